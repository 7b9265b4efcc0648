// The compiled style file (.STY): a zero-run-compressed flat style image
// made of the 12,500-byte header record followed by numbered 1,024-byte
// pattern slots. The loader keeps the compressed file in memory (MemSS),
// expands the header into SV and indexes the slots by their markers, so that
// one pattern at a time can be expanded while a song is generated.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/window_messages.h"

struct StyleRec;

constexpr int32_t kStyleRecSize = 12500;  // SS_REC_SIZE
constexpr int32_t kPatternSlotSize = 1024;
constexpr uint16_t kSlotMarker = 0xE0D0;
constexpr uint16_t kBassPatternId = 0xB0B0;
constexpr uint16_t kCompPatternId = 0xC0C0;
constexpr uint16_t kDrumPatternId = 0xD0D0;
constexpr int32_t kMemSSSize = 65001;
// A compressed style of this size or more is "too big".
constexpr int32_t kStyleSizeLimit = 65000;
// Entries of LocOffset: the most slots a loaded style can index.
constexpr int32_t kMaxLocations = 601;
// Locations a style can number (its Deleted table).
constexpr int32_t kMaxStyleLocations = 1200;

// Start-up: SS_REC_SIZE, the style record SV, the compressed image MemSS and
// the staging buffer; SV and MemSS are cleared. Tests call it for a fresh
// style engine.
void InitStyleEngine();

// The compressed image and how many bytes it can hold.
uint8_t* MemSSBytes();
int32_t MemSSCapacity();

// Where the next pattern expansion writes (1,024 bytes).
extern uint8_t* OneK;
// The .STY open during a load.
extern bool CSFFileIsOpen;
// The name asked for and the alias that replaced it in the last load.
extern std::string StylePriorToAlias;
extern std::string StyleAfterAlias;
// How many entries of LocOffset the last load filled (the slot markers found).
extern int32_t LocOffsetCount;
// A style change may replace the style while LiveKits drums play.
extern bool OKToChangeStylesWithLiveKits;
// Why the last load, compression or expansion failed; empty after success.
extern std::string StyleFileError;

// The style's zero-run code (the song code's tokens, without closing bytes).
// A run of 208 zeros that would be followed by E0 and a
// slot identifier is written as 207 + 1, so that no slot marker appears
// where no slot starts.
std::vector<uint8_t> StyleZeroRunCompress(const uint8_t* flat, int32_t count);
// The flat bytes of a compressed stream; false (with `out` as far as it got)
// when the stream ends inside a zero run or would grow past `maxOut` bytes.
bool StyleZeroRunExpand(const uint8_t* packed, int32_t size, std::vector<uint8_t>& out,
                        int32_t maxOut);
// True when b is the first byte of a slot identifier (B0, C0 or D0).
inline bool IsSlotIdByte(uint8_t b) {
    return b == 0xB0 || b == 0xC0 || b == 0xD0;
}
// The offsets of every D0 E0 {B0, C0, D0} triple in a byte stream.
std::vector<int32_t> SlotMarkerOffsets(const uint8_t* bytes, int32_t size);

// Offset of a location's slot in the flat image.
int32_t SSFilePos(int32_t theLocation);

// Compresses the flat image BigName into the .STY SmallName. Nothing is
// written, and the result is false, when the image cannot be read, when the
// compressed style would be too big, or when it would hold a slot marker
// where no slot starts; the old .STY then stays as it was.
bool CompressFile(const std::string& smallName, const std::string& bigName, bool optimize);
// Expands the .STY SmallName into the flat image BigName.
bool ExpandFile(HWND theWin, const std::string& smallName, const std::string& bigName);

// Expands the header of the image in MemSS into SV; false when the image
// ends before the header does (SV is then left as it was).
bool GetSSFromMemSS();
// Indexes the slot markers of MemSS; returns how many were found.
int32_t AssignLocOffsets(int32_t fileSize);
// Expands the slot that starts at a compressed offset into OneK.
int32_t GetPatternFromMemSS(int32_t theMemSSOffset, bool okToQuitEarly);
// The compressed offset of a location's slot; -1 when the style has no
// such slot.
int32_t LocationOffset(int32_t theLocation);

// Loads the style named by NV.gUserSTYNameBig (or its alias). The result is
// false whenever nothing was loaded or a disabled style was loaded for a
// song; a refused file leaves the current style as it was.
bool ReadCompiledStyleIntoMemory(HWND theWin, bool changeToBootDirectory, bool okIfSSIOOpen,
                                 int32_t styleSongChangeStyle);
void CloseTheSTY();
