// The song settings array V7 (10,000 bytes in NewVar) at its fixed indexes,
// read and written through checked, typed accessors.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/number_entry.h"
#include "core/record_types.h"

#pragma pack(push, 1)
// Several LiveLayers parts on one track.
struct TMultipleLL {
    // Packed with no padding, so the fields line up byte for byte with the 56-byte per-track slots
    // that v7::kMultipleLL reserves.
    PArray<int16_t, 0, 10> LLNumbersForTrack;
    uint8_t ChangeMode;
    PBool StartOnSecond;
    PBool PlayAllSimultaneously;
    PArray<uint8_t, 0, 10> dbOffsetIntBytes;
    PArray<uint8_t, 0, 10> PanningIntBytes;
    PArray<uint8_t, 0, 8> FutureBytes;
};
#pragma pack(pop)
// Fails the build if a field change alters the size. Seven tracks at a 56-byte stride fill
// 9322..9713 and end exactly where kMoreThanOneLL begins, so a larger struct would run into it.
static_assert(sizeof(TMultipleLL) == 56);

// Indexes of V7 that files and other modules rely on.
namespace v7 {
// Valid indexes run 0..9999. An access must end inside the array, so a 4-byte value may start at
// 9996 at most.
constexpr int kSize = 10000;
// Thirteen one-byte parts, ending just before kBarPatch at 13.
constexpr int kSongFileOKToPlay = 0;  // 0..12, 1 = muted
// 256 bytes per instrument. Eight instruments fill 13..2060 up to kHarmonyChange; for example,
// instrument 1, bar 4 is at 13 + 256 + 4 = 273.
constexpr int kBarPatch = 13;         // + instrument * 256 + bar
constexpr int kHarmonyChange = 2061;  // + m * 256 + bar
constexpr int kHarmonyBeat = 2573;    // + m * 256 + bar
constexpr int kSoloistStored = 3085;
// Two 256-byte tables, for m 0 and 1, fill 2061..2572. kHarmonyBeat below has the same shape and
// ends at 3084, just before kSoloistStored.
constexpr int kSoloistNumberLow = 3086;
constexpr int kSoloistEventCount = 3094;
// Eight bytes per bar: bar 1 starts at 3100 and bar 255 at 5132. The bar-0 position 3092..3099 is
// never used by bars, and kSoloistEventCount at 3094 sits inside it.
constexpr int kStyleChange = 3092;  // + 8 * bar, bars 1..255
constexpr int kNoPatchWithStyleChange = 5148;
// Occupies 5149..5202, so the memo begins right after it.
constexpr int kSongYes = 5149;  // 54 bytes
// Occupies 5203..7202.
constexpr int kMemo = 5203;     // 2,000 bytes
constexpr int kMemoSize = 2000;
// kPedalBassType, kPedalBassNumBars and kPercentTempo are 256-byte tables, one byte per bar
// 0..255. For example, 7204 + 256 = 7460 and 7717 + 256 = 7973, so each table ends where the next
// field begins.
constexpr int kPedalBassType = 7204;
constexpr int kPedalBassNumBars = 7460;
constexpr int kPedalBassNotInMiddle = 7716;
constexpr int kPercentTempo = 7717;
constexpr int kNotationLayoutMark = 7973;
constexpr int kNotationBarsPerScreen = 7974;
constexpr int kNotationNewLineType = 7975;
constexpr int kNotationNewLine = 7976;
constexpr int kEndEarly = 8236;
constexpr int kTrackType = 8237;  // tracks 5, 6
constexpr int kAudioFileSize = 8243;
constexpr int kMergeAudioDB = 8247;
constexpr int kSoloistNumberHigh = 8252;
// 65 one-byte rows, 8253..8317.
constexpr int kFakeSheetBarsPerRow = 8253;  // rows 0..64
constexpr int kMultiChannelPlay = 8322;
constexpr int kMultiChannelShow = 8354;
constexpr int kCustomLiveSettings = 8392;
constexpr int kLiveWindowSectionBar = 8393;
constexpr int kOwnLiveKits = 8437;
constexpr int kLiveKitsName = 8438;
constexpr int kForceMIDIDrums = 8478;
// One byte per bar: 8489 + 256 = 8745, the start of kMultiStyleNames.
constexpr int kKeyChange = 8489;
constexpr int kMultiStyleNames = 8745;
constexpr int kExtraMultiStylePairs = 8853;
// 256 bytes, 8854..9109, up to kFadeOut.
constexpr int kSubstyleBoost = 8854;
constexpr int kFadeOut = 9110;
// Two bytes, 9111 and 9112, enough for the int16_t tempo its accessors use.
constexpr int kAudioMasterTempo = 9111;
constexpr int kNoSectionParagraphs = 9113;
// Four bytes, 9114..9117, before kLiveLayers.
constexpr int kBuildNumber = 9114;
// Two bytes per track, so track 9 uses 9136..9137.
constexpr int kLiveLayers = 9118;   // + 2 * track, tracks 0..9
// Track 6 uses 9151..9152, below kFrozen at 9154.
constexpr int kTrackOffset = 9139;  // + 2 * track, tracks 0..6
constexpr int kFrozen = 9154;
// Eight one-byte slots, 9156..9163. kLockType repeats the same layout at 9166..9173.
constexpr int kTrackLocked = 9156;  // + slot 0..7
constexpr int kLockType = 9166;     // + slot 0..7
constexpr int kNoTempoSwapLiveLayers = 9176;
constexpr int kNoHalfDoubleLiveLayers = 9177;
constexpr int kNoShotsLiveLayers = 9189;
constexpr int kNoFourBarEnding = 9210;
// Ten bytes, 9312..9321, ending where kMultipleLL starts.
constexpr int kTimeBase = 9312;    // + track, tracks 0..9
constexpr int kMultipleLL = 9322;  // + 56 * track, tracks 0..6
constexpr int kMoreThanOneLL = 9714;
constexpr int kNoStyleAliases = 9724;
constexpr int kBluesy = 9725;
// Nine bytes per track; the 90 bytes up to kCustomMIDITrack hold tracks 0..9. For example, track 3
// starts at 9738 + 27 = 9765.
constexpr int kCustomMIDIStyle = 9738;  // + 9 * track
// kCustomMIDITrack, kSimpleTrack and kDirectInput lie 10 apart, which leaves room for one byte per
// track for ten tracks.
constexpr int kCustomMIDITrack = 9828;
constexpr int kSimpleTrack = 9838;
constexpr int kDirectInput = 9848;
// Occupies 9858..9953, ending at kDBBoost.
constexpr int kSongForm = 9858;  // 96 bytes
constexpr int kDBBoost = 9954;
constexpr int kAudioVolumeMark = 9958;
constexpr int kAudioVolume = 9959;
constexpr int kHeldTrack = 9960;  // + track, tracks 0..6
constexpr int kAudioTranspose = 9970;
constexpr int kTimeMode = 9983;
}  // namespace v7

// The index check: an access of `size` bytes at `index` is valid when it lies
// inside the array. An invalid one counts a debug break, sets the index to 0
// when `zeroIfBad`, and shows a developer message when `warning`.
bool v7IndexOK(int32_t& index, uint32_t size, bool zeroIfBad, bool warning);

// These accessors take an absolute V7 index, such as v7::kPedalBassType + bar, rather than an
// offset into a field.
uint8_t GetSongByte(int32_t index);
void SetSongByte(int32_t index, uint8_t value);
bool GetSongBoolean(int32_t index);
void SetSongBoolean(int32_t index, bool value);
int16_t GetSongSmallInt(int32_t index);
void SetSongSmallInt(int32_t index, int16_t value);
int32_t GetSongLongInt(int32_t index);
void SetSongLongInt(int32_t index, int32_t value);
// type 0 V7, 1 ScrapV7, any other CopyV7.
uint8_t GetSongByteType(int32_t index, uint8_t type);
// Uses the same selector as GetSongByteType, so per-bar values can be read and written in the
// scrap or copy array as well as in V7.
void SetSongByteType(int32_t index, uint8_t value, uint8_t type);

// The text of s before the first c; s when c does not occur.
std::string Before(char c, std::string_view s);

// Song-wide.
uint8_t GetSongFadeOut();
void SetSongFadeOut(uint8_t bars);
int16_t GetAudioMasterTempo(int16_t defaultIfNoTempoFound);
void SetAudioMasterTempo(int16_t tempo);
int16_t GetSongdBBoost();
void SetSongdBBoost(int16_t db);
void SetMergeinAudioTrackatthisdB(int16_t db);
bool GetSongFrozen();
void SetSongFrozen(bool frozen);
bool GetSongAllowTempoSwapLiveLayers();
void SetSongAllowTempoSwapLiveLayers(bool allow);
bool GetAllowSongStyleAliases();
void SetAllowSongStyleAliases(bool allow);
bool GetAllowPedalBass();
void SetAllowPedalBass(bool allow);
bool GetSongSectionParagraphsOK();
void SetSongSectionParagraphsOK(bool ok);
bool V7CustomLiveSettings();
void SetV7CustomLiveSettings(bool on);
uint8_t GetSongMode128_Mode128or98_Mode68SplitBar_Mode68WholeBar();
void SetSongMode128_Mode128or98_Mode68SplitBar_Mode68WholeBar(uint8_t mode);
uint16_t GetSongBuildNumber();
uint16_t GetSongBuildNumberRetroWin();
void SetSongBuildNumberRetroWin();
std::string GetSongLiveKitsName();
void SetSongLiveKitsName(std::string_view name);
void SaveSongForm();
void LoadSongForm();
void SaveAudioTrackVolume();
void LoadAudioTrackVolume();
void SaveNotationLayout();
void LOADNOTATIONLAYOUT();
void MultiChannelTrackSaveToV7();
void MultiChannelTrackLoadFromV7();

// Per track.
int16_t GetSongLiveLayers(uint8_t tk, bool forceSafeRange);
void SetSongLiveLayers(uint8_t tk, int16_t n);
int16_t GetSongTrackOffsetOfTk(uint8_t tk);
void SetSongTrackOffsetOfTk(uint8_t tk, int16_t offset);
bool GetTrackBluesy(uint8_t tk);
void SetTrackBluesy(uint8_t tk, bool bluesy);
bool GetTrackLLIsDirectInput(uint8_t tk);
void SetTrackLLIsDirectInput(uint8_t tk, bool on);
bool SongGetOKToEmbellishTrack(uint8_t tk);
bool GetOKToEmbellishTrack(uint8_t tk);
void SetOKToEmbellishTrack(uint8_t tk, bool ok);
uint8_t GetcMIDITrackNumInStyleForTrack(uint8_t tk);
void SetcMIDITrackNumInStyleForTrack(uint8_t tk, uint8_t n);
std::string GetCustomMIDIStyleForTrack(uint8_t tk);
void SetCustomMIDIStyleForTrack(uint8_t tk, std::string_view name);
uint8_t GetTrackHasMoreThanOneLiveLayer(uint8_t tk);
void SetTrackHasMoreThanOneLiveLayer(uint8_t tk, uint8_t n);
bool TrackHasMoreThanOneLiveLayer(uint8_t tk);
void ClearAll_TrackHasMoreThanOneLiveLayer();
bool GetSingleTrackLocked(uint8_t tk);
bool TrackLocked(uint8_t tk);
uint8_t TrackLockType_noneMIDILiveLivechartLiveguitarchartLivebassLivekits(uint8_t tk);
void SetTrackLockType_noneMIDILiveLivechartLiveguitarchartLivebassLivekits(uint8_t tk,
                                                                           uint8_t type);
std::string GetAnyLoopStringsForTrack(uint8_t tk);
// Feel of a track's part: 0 normal, 1 half-time, 2 double-time, 3 triple.
uint8_t GetTrack_NoneHalftimeDoubleTime(uint8_t tk);
void SetTrack_NoneHalftimeDoubleTime(uint8_t tk, uint8_t feel);
bool SongGetHeldTrack(uint8_t tk);
void SongSetHeldTrack(uint8_t tk, bool held);

// Several LiveLayers.
TMultipleLL GetSongMultiLL(uint8_t tk);
void SetSongMultiLL(uint8_t tk, const TMultipleLL& r);
TMultipleLL GetStyleMultiLL(uint8_t tk);
void SetStyleMultiLL(uint8_t tk, const TMultipleLL& r);
TMultipleLL GetSOLMultiLL(int32_t n);
void SetSOLMultiLL(int32_t n, const TMultipleLL& r);
int32_t LLMultiCountForMultipleLL(const TMultipleLL& r);
int32_t LLMultiCountForTrackSong(uint8_t tk);
int32_t LLMultiCountForTrackStyle(uint8_t tk);
int32_t LLMultiCountForLL(int32_t n);

// Per bar (bar 0..255); type selects V7, ScrapV7 or CopyV7.
uint8_t GetPedalBassType(int32_t bar, uint8_t type);
void SetPedalBassType(int32_t bar, uint8_t value, uint8_t type);
uint8_t GetPedalBassNumBars(int32_t bar, uint8_t type);
void SetPedalBassNumBars(int32_t bar, uint8_t value, uint8_t type);
uint8_t GetBarSongKeyNum(int32_t bar, uint8_t type);
void SetBarSongKeyNum(int32_t bar, uint8_t key, uint8_t type);
int InternalGetPercentTempoChange(int32_t bar, uint8_t type);
void InternalSetPercentTempoChange(int32_t bar, int percent, uint8_t type);
uint8_t InternalGetNotationLayoutNewLine(int32_t bar, uint8_t type);
void InternalSetNotationLayoutNewLine(int32_t bar, uint8_t value, uint8_t type);
std::string internalGetStyleChange(int32_t bar);
void InternalSetStyleChange(int32_t bar, std::string_view name, bool undo);
uint8_t InternalGetHarmonyChange(int32_t m, int32_t bar);
void InternalSetHarmonyChange(int32_t m, int32_t bar, uint8_t value);
uint8_t InternalGetBEATHarmonyChange(int32_t m, int32_t bar);
void InternalSetBEATHarmonyChange(int32_t m, int32_t bar, uint8_t value);
uint8_t InternalGetbarGM2Patch(int32_t instrument, int32_t bar);
uint8_t InternalGetbar128Patch(int32_t instrument, int32_t bar);
void InternalSetBarGM2Patch(int32_t instrument, int32_t bar, uint8_t selection);
void BlankBarPatches();
uint8_t GetFakeSheetBarsForRow(int32_t row);
void SetFakeSheetBarsForRow(int32_t row, uint8_t bars);
int16_t GetV7GetLiveWindowSectionBar(int32_t section);
int16_t SetV7GetLiveWindowSectionBar(int32_t section, int16_t bar);
bool GetSongFileOKToPlay(int32_t part);
void SetSongFileOKToPlay(int32_t part, bool on);

// Module state: the audio-loop text of each track, and whether any track
// may count as locked.
extern PArray<PString<255>, 0, 9> AnyLoopStringsForTrack;
extern bool TrackLockingAllowable;
