// Conversion between PCM WAV and compressed formats for the rest of the
// program, and the beat-tempo side files (".bt1") that the recorded-part
// engine reads beside an audio file. Conversions return 0 on success.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "audio/media_library.h"

// The first 288 bytes are the side file.
#pragma pack(push, 1)
struct TBeatTempoRec {
    int32_t Version;
    int32_t NumAudioBeats;
    int32_t NumBars;
    uint32_t BTR_Flags;
    uint32_t WAVSampRate;
    uint32_t WAVDataSizeSampFrames;
    uint16_t WAVDataOffset;
    uint8_t WAVBitsPerSamp;
    uint8_t WAVNumChans;
    uint8_t AnalyzedStretchType;
    uint8_t DummyByte1, DummyByte2, DummyByte3;
    double BaseSrcTempo;
    uint32_t FuturVars[62];
    uint32_t Data;  // not part of the file
};
#pragma pack(pop)
static_assert(sizeof(TBeatTempoRec) == 292);
static_assert(offsetof(TBeatTempoRec, WAVDataOffset) == 24);
static_assert(offsetof(TBeatTempoRec, BaseSrcTempo) == 32);
static_assert(offsetof(TBeatTempoRec, Data) == 288);
constexpr size_t kBeatTempoFileBytes = 288;

// ".wav", ".mp3", ".wma", ".m4a", or "unknown audio type".
std::string extensionOfFileType(int32_t oType);
// A flash message: the lead-in, the text and, unless 0, the error number.
void reportError(const std::string& msg, int32_t error);

// Encodes a WAV to MP3 (85), AAC/M4A (5648) or WMA (353..355), through a
// temporary 16-bit 44,100 Hz copy, with the fall-backs the platform has.
int32_t compressWAV(const std::filesystem::path& ipath, const std::filesystem::path& opath,
                    int32_t oType, int32_t oBitRate, bool deleteSource, bool showErrors);
// Decodes any audio file to PCM WAV; 0 in a value keeps the source's.
int32_t decompressWAV(const std::filesystem::path& ipath, const std::filesystem::path& opath,
                      int32_t oChannels, int32_t oBitDepth, int32_t oSampleRate, bool deleteSource,
                      bool showErrors);
// The receiving end of the streaming decode; refcon is the decode's state.
uint8_t jvhost_ProcReceiveAudioData(void* refcon, const void* data, uint32_t dataSize,
                                    uint32_t actionFlags);

// QuickTime is not part of this platform: −1, or "" for the text form.
int32_t QTLibraryFileVersion(int32_t& hi, int32_t& mid, int32_t& lo);
std::string QTLibraryFileVersion();
bool canRenderAAC(bool* thisMachineRequiresQuickTime);
std::string canRenderAACwarningMessage();
// Decodes an AAC, MP4 or AIFF file to a WAV.
bool QTConvertAACToWav(const std::filesystem::path& aacPath, const std::filesystem::path& wavPath);

bool createBT1file(const std::filesystem::path& srcaudiopath,
                   const std::filesystem::path& dstbt1path);
// Side files for the ".wav", ".wma", ".mp3" and ".m4a" files of a folder.
bool createBT1files(const std::filesystem::path& dirpath);
