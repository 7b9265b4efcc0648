/*
 * Reads and writes song settings kept as raw bytes in NewVar's V7 array, with a scrap array and a
 * copy array in NewVar2 that the per-bar accessors select through a type argument. Every access
 * goes through ReadRaw or WriteRaw, which check the range with v7IndexOK: a failed read yields
 * zeros and a failed write does nothing, as does any access while the owning record is null.
 * Several booleans are stored inverted, and several values carry an offset or a marker byte. While
 * THACtive, the key, tempo and style per-bar settings are mirrored into chorus 0 of
 * Shared->f5ChorusChanges, and their getters fall back to that copy when the V7 value is zero.
 */
#include "song/settings/song_settings.h"

#include <algorithm>
#include <cstring>

#include "core/debug_hooks.h"
#include "core/flash_messages.h"
#include "core/globals_gen.h"
#include "core/string_lookup.h"
#include "core/undo_snapshots.h"
#include "midi/patch_model.h"
#include "song/pending_application_core.h"
#include "song/pending_arrangement.h"
#include "song/pending_audio_engine.h"
#include "song/pending_recorded_drums.h"
#include "song/pending_recorded_parts.h"
#include "song/pending_soloist.h"
#include "song/pending_song_document.h"
#include "song/pending_strips_menus.h"
#include "song/style/style_engine_link.h"
#include "song/tracks/track_locks.h"

// Holds one loop string per track 0..9. GetAnyLoopStringsForTrack returns it unless a performance
// track exists, and SetSongLiveLayers and SetCustomMIDIStyleForTrack clear it.
PArray<PString<255>, 0, 9> AnyLoopStringsForTrack = {};
// When false, GetSingleTrackLocked, and so TrackLocked, reports every track as unlocked.
bool TrackLockingAllowable = true;

namespace {

// Type 0 selects NewVar's V7, 1 the scrap array and any other value the copy array in NewVar2. The
// result is null while the owning record is null.
uint8_t* SettingsArray(uint8_t type) {
    if (type == 0) {
        return NewVar ? &NewVar->V7[0] : nullptr;
    }
    if (!NewVar2) {
        return nullptr;
    }
    return type == 1 ? &NewVar2->ScrapV7[0] : &NewVar2->CopyV7[0];
}

// Reads `size` bytes at `index` of the chosen array into `out`; zero when
// the access is out of range.
void ReadRaw(int32_t index, void* out, uint32_t size, uint8_t type = 0) {
    // Zeroed first, so a failed range check or a null array leaves out as zeros.
    std::memset(out, 0, size);
    const uint8_t* array = SettingsArray(type);
    // v7IndexOK takes the index by reference, but with zeroIfBad false the index is left as it is.
    // The same kSize bound applies whichever array the type selects.
    if (v7IndexOK(index, size, false, true) && array) {
        std::memcpy(out, array + index, size);
    }
}

void WriteRaw(int32_t index, const void* in, uint32_t size, uint8_t type = 0) {
    uint8_t* array = SettingsArray(type);
    if (v7IndexOK(index, size, false, true) && array) {
        std::memcpy(array + index, in, size);
    }
}

// Reads from V7 only. A failed read returns a zero of T because ReadRaw zero-fills, and multi-byte
// values are copied in the machine's byte order.
template <typename T>
T Read(int32_t index) {
    T value;
    ReadRaw(index, &value, sizeof value);
    return value;
}

template <typename T>
void Write(int32_t index, T value) {
    WriteRaw(index, &value, sizeof value);
}

// Unlike the key and style accessors, bar 0 counts as valid here.
bool ValidBar(int32_t bar) {
    return bar >= 0 && bar <= 255;
}

Tf5ChorusChange* ChorusZero(int32_t bar) {
    return Shared && bar >= 0 && bar <= 255 ? &Shared->f5ChorusChanges[0][bar] : nullptr;
}

// Tracks above 6 share slot 7, so track 9 uses the same lock bytes as track 7.
uint8_t LockSlot(uint8_t tk) {
    return tk > 6 ? 7 : tk;
}

// Only a..z are changed; every other byte passes through unchanged.
std::string UpperAscii(std::string s) {
    for (char& c : s) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return s;
}

constexpr TMultipleLL kEmptyMultipleLL = {};

// A null base gives the empty record.
TMultipleLL ReadMultipleLL(const uint8_t* base) {
    TMultipleLL r = kEmptyMultipleLL;
    if (base) {
        std::memcpy(&r, base, sizeof r);
    }
    return r;
}

}  // namespace

// ---------------------------------------------------------------- raw access

bool v7IndexOK(int32_t& index, uint32_t size, bool zeroIfBad, bool warning) {
    // The last byte, index + size - 1, must lie within kSize. The sum is taken in 64 bits so that
    // a large index cannot wrap. With size 2, the highest accepted index is kSize - 2.
    if (index >= 0 && int64_t(index) + int64_t(size) - 1 <= v7::kSize - 1) {
        return true;
    }
    dbgBreak(0);
    if (warning) {
        DebugFlashMessage("v7 index out of range: " + std::to_string(index), 20000, 0);
    }
    // With zeroIfBad, the caller's index becomes 0, so a caller that carries on uses the first
    // byte instead.
    if (zeroIfBad) {
        index = 0;
    }
    return false;
}

uint8_t GetSongByte(int32_t index) {
    return Read<uint8_t>(index);
}
void SetSongByte(int32_t index, uint8_t value) {
    Write(index, value);
}
bool GetSongBoolean(int32_t index) {
    return Read<uint8_t>(index) != 0;
}
void SetSongBoolean(int32_t index, bool value) {
    Write<uint8_t>(index, value ? 1 : 0);
}
int16_t GetSongSmallInt(int32_t index) {
    return Read<int16_t>(index);
}
void SetSongSmallInt(int32_t index, int16_t value) {
    Write(index, value);
}
int32_t GetSongLongInt(int32_t index) {
    return Read<int32_t>(index);
}
void SetSongLongInt(int32_t index, int32_t value) {
    Write(index, value);
}

uint8_t GetSongByteType(int32_t index, uint8_t type) {
    uint8_t value;
    ReadRaw(index, &value, 1, type);
    return value;
}

void SetSongByteType(int32_t index, uint8_t value, uint8_t type) {
    WriteRaw(index, &value, 1, type);
}

// Returns the text up to the first c, or all of s when c is absent: "JAZZ.STY" gives "JAZZ".
std::string Before(char c, std::string_view s) {
    const size_t at = s.find(c);
    return std::string(at == std::string_view::npos ? s : s.substr(0, at));
}

// ---------------------------------------------------------------- song-wide

uint8_t GetSongFadeOut() {
    return GetSongByte(v7::kFadeOut);
}
void SetSongFadeOut(uint8_t bars) {
    SetSongByte(v7::kFadeOut, bars);
}

int16_t GetAudioMasterTempo(int16_t defaultIfNoTempoFound) {
    // A stored 0 means no tempo was saved, so the caller's default is returned.
    const int16_t tempo = GetSongSmallInt(v7::kAudioMasterTempo);
    return tempo != 0 ? tempo : defaultIfNoTempoFound;
}

void SetAudioMasterTempo(int16_t tempo) {
    SetSongSmallInt(v7::kAudioMasterTempo, tempo);
}
int16_t GetSongdBBoost() {
    return GetSongSmallInt(v7::kDBBoost);
}
void SetSongdBBoost(int16_t db) {
    SetSongSmallInt(v7::kDBBoost, db);
}
void SetMergeinAudioTrackatthisdB(int16_t db) {
    SetSongSmallInt(v7::kMergeAudioDB, db);
}
bool GetSongFrozen() {
    return GetSongBoolean(v7::kFrozen);
}
void SetSongFrozen(bool frozen) {
    SetSongBoolean(v7::kFrozen, frozen);
}

// Inverted booleans: a stored 1 means not allowed.
bool GetSongAllowTempoSwapLiveLayers() {
    return !GetSongBoolean(v7::kNoTempoSwapLiveLayers);
}
void SetSongAllowTempoSwapLiveLayers(bool allow) {
    SetSongBoolean(v7::kNoTempoSwapLiveLayers, !allow);
}
bool GetAllowSongStyleAliases() {
    return !GetSongBoolean(v7::kNoStyleAliases);
}
void SetAllowSongStyleAliases(bool allow) {
    SetSongBoolean(v7::kNoStyleAliases, !allow);
}
bool GetAllowPedalBass() {
    return !GetSongBoolean(v7::kPedalBassNotInMiddle);
}
void SetAllowPedalBass(bool allow) {
    SetSongBoolean(v7::kPedalBassNotInMiddle, !allow);
}
bool GetSongSectionParagraphsOK() {
    return !GetSongBoolean(v7::kNoSectionParagraphs);
}
void SetSongSectionParagraphsOK(bool ok) {
    SetSongBoolean(v7::kNoSectionParagraphs, !ok);
}

bool V7CustomLiveSettings() {
    return GetSongBoolean(v7::kCustomLiveSettings);
}
void SetV7CustomLiveSettings(bool on) {
    SetSongBoolean(v7::kCustomLiveSettings, on);
}

namespace {
// Hook for the cut-time modes; nothing to do yet.
void SetModeCutTime() {}
}  // namespace

uint8_t GetSongMode128_Mode128or98_Mode68SplitBar_Mode68WholeBar() {
    // A nonzero mode runs the cut-time hook on reads as well as on writes.
    const uint8_t mode = GetSongByte(v7::kTimeMode);
    if (mode != 0) {
        SetModeCutTime();
    }
    return mode;
}

void SetSongMode128_Mode128or98_Mode68SplitBar_Mode68WholeBar(uint8_t mode) {
    SetSongByte(v7::kTimeMode, mode);
    if (mode != 0) {
        SetModeCutTime();
    }
}

uint16_t GetSongBuildNumber() {
    // V8's build number wins when it is nonzero; otherwise the V7 small int is used.
    const uint16_t fromRecord = NewVar ? static_cast<uint16_t>(NewVar->V8.VersionBuild) : 0;
    return fromRecord != 0 ? fromRecord : static_cast<uint16_t>(GetSongSmallInt(v7::kBuildNumber));
}

uint16_t GetSongBuildNumberRetroWin() {
    // The value is read as unsigned and capped at 499, so 620 and a stored -1 (65535) both give
    // 499.
    const uint16_t stored = static_cast<uint16_t>(GetSongSmallInt(v7::kBuildNumber));
    return stored < 500 ? stored : 499;
}

void SetSongBuildNumberRetroWin() {
    SetSongSmallInt(v7::kBuildNumber, 499);
}

std::string GetSongLiveKitsName() {
    char name[34];
    // Reads 34 bytes and ends the name at the first zero byte, or after 34 characters.
    ReadRaw(v7::kLiveKitsName, name, sizeof name);
    return std::string(name, strnlen(name, sizeof name));
}

void SetSongLiveKitsName(std::string_view name) {
    // At most 32 characters go into the zero-filled 33-byte field, so the field always ends in a
    // zero byte.
    char field[33] = {};
    std::memcpy(field, name.data(), std::min<size_t>(name.size(), 32));
    WriteRaw(v7::kLiveKitsName, field, sizeof field);
    // The folder call gets the name as read back, so it sees the stored, shortened name.
    SetSongMultipleLiveKitsFromFolder(GetSongLiveKitsName());
}

void SaveSongForm() {
    WriteRaw(v7::kSongForm, SongForm, sizeof SongForm);
}
void LoadSongForm() {
    ReadRaw(v7::kSongForm, SongForm, sizeof SongForm);
}

void SaveAudioTrackVolume() {
    // Marker 37 lets LoadAudioTrackVolume tell a saved volume from an empty field. Without the
    // marker, the current volume is kept.
    SetSongByte(v7::kAudioVolumeMark, 37);
    SetSongByte(v7::kAudioVolume, AudioTrackVolume);
}

void LoadAudioTrackVolume() {
    if (GetSongByte(v7::kAudioVolumeMark) == 37) {
        AudioTrackVolume = GetSongByte(v7::kAudioVolume);
    }
}

void SaveNotationLayout() {
    // Marker 23 lets LOADNOTATIONLAYOUT tell a saved layout from an empty field.
    SetSongByte(v7::kNotationLayoutMark, 23);
    SetSongByte(v7::kNotationBarsPerScreen, JVWI->xForceBarsPerScreen);
    SetSongByte(v7::kNotationNewLineType, JVWI->NewLineType);
}

void LOADNOTATIONLAYOUT() {
    if (JVWI->xOKToLoadNotationLayoutWithSongs) {
        if (GetSongByte(v7::kNotationLayoutMark) == 23) {
            JVWI->xForceBarsPerScreen = GetSongByte(v7::kNotationBarsPerScreen);
            JVWI->NewLineType = GetSongByte(v7::kNotationNewLineType);
        } else {
            // With loading enabled but no marker, the layout returns to its defaults.
            SetNotationLayoutToDefaults();
        }
    }
    // An open style window forces 2 bars per screen, even when layout loading is off.
    if (gStyleWindow != 0) {
        JVWI->xForceBarsPerScreen = 2;
    }
}

void MultiChannelTrackSaveToV7() {
    if (!JVWI->MultiChannelTrackLoadSave) {
        return;
    }
    for (int i = 0; i < 32; ++i) {
        // Index i maps to row i / 16 and column i % 16, so index 17 is [1][1]. The flags are
        // stored inverted: a stored 1 means the flag is off.
        SetSongBoolean(v7::kMultiChannelPlay + i,
                       !NewVar->MultiChannelTrackPLAY_Melody_Soloist[i / 16][i % 16]);
        SetSongBoolean(v7::kMultiChannelShow + i,
                       !NewVar->MultiChannelTrackSHOW_Melody_Soloist[i / 16][i % 16]);
    }
}

void MultiChannelTrackLoadFromV7() {
    if (!JVWI->MultiChannelTrackLoadSave) {
        return;
    }
    for (int i = 0; i < 32; ++i) {
        NewVar->MultiChannelTrackPLAY_Melody_Soloist[i / 16][i % 16] =
            !GetSongBoolean(v7::kMultiChannelPlay + i);
        NewVar->MultiChannelTrackSHOW_Melody_Soloist[i / 16][i % 16] =
            !GetSongBoolean(v7::kMultiChannelShow + i);
    }
}

// ---------------------------------------------------------------- per track

int16_t GetSongLiveLayers(uint8_t tk, bool forceSafeRange) {
    // Tracks 0..9 are accepted, two bytes each.
    if (tk > 9) {
        dbgBreak(0);
        return 0;
    }
    const int16_t n = GetSongSmallInt(v7::kLiveLayers + 2 * tk);
    // The value is compared as unsigned, so with forceSafeRange a stored -1 (65535), or any value
    // above 3999, reads as 0.
    return forceSafeRange && uint16_t(n) > 3999 ? 0 : n;
}

void SetSongLiveLayers(uint8_t tk, int16_t n) {
    if (tk > 9) {
        dbgBreak(0);
        return;
    }
    SetSongSmallInt(v7::kLiveLayers + 2 * tk, n);
    // Counts above 360 clear the track's loop string and its custom MIDI style.
    if (n > 360) {
        AnyLoopStringsForTrack[tk].clear();
        SetCustomMIDIStyleForTrack(tk, "");
    }
}

int16_t GetSongTrackOffsetOfTk(uint8_t tk) {
    if (tk > 6) {
        dbgBreak(0);
        return 0;
    }
    return GetSongSmallInt(v7::kTrackOffset + 2 * tk);
}

void SetSongTrackOffsetOfTk(uint8_t tk, int16_t offset) {
    if (tk > 6) {
        dbgBreak(0);
        return;
    }
    SetSongSmallInt(v7::kTrackOffset + 2 * tk, offset);
}

bool GetTrackBluesy(uint8_t tk) {
    // Tracks above 6 read false, and the setter ignores them.
    return tk <= 6 && GetSongBoolean(v7::kBluesy + tk);
}

void SetTrackBluesy(uint8_t tk, bool bluesy) {
    if (tk <= 6) {
        SetSongBoolean(v7::kBluesy + tk, bluesy);
    }
}

bool GetTrackLLIsDirectInput(uint8_t tk) {
    return tk <= 9 && GetSongBoolean(v7::kDirectInput + tk);
}

void SetTrackLLIsDirectInput(uint8_t tk, bool on) {
    if (tk <= 9) {
        SetSongBoolean(v7::kDirectInput + tk, on);
    }
}

bool SongGetOKToEmbellishTrack(uint8_t tk) {
    // Tracks 0..6 store a simple flag, where nonzero means not OK; tracks 7 and up share
    // SongEmbellishOk.
    return tk < 7 ? GetSongByte(v7::kSimpleTrack + tk) == 0 : SongEmbellishOk;
}

bool GetOKToEmbellishTrack(uint8_t tk) {
    // Also returns false when the linked style wants its simple version of the track.
    return SongGetOKToEmbellishTrack(tk) && !LinkedStyleXStyleSimpleVersionWanted(tk);
}

void SetOKToEmbellishTrack(uint8_t tk, bool ok) {
    if (tk < 7) {
        SetSongBoolean(v7::kSimpleTrack + tk, !ok);
    } else {
        SongEmbellishOk = ok;
    }
}

uint8_t GetcMIDITrackNumInStyleForTrack(uint8_t tk) {
    if (tk > 6) {
        return 0;
    }
    const uint8_t stored = GetSongByte(v7::kCustomMIDITrack + tk);
    // Stored as the track number plus 1, with 0 meaning the track itself: a stored 4 gives track
    // 3.
    return stored == 0 ? tk : stored - 1;
}

void SetcMIDITrackNumInStyleForTrack(uint8_t tk, uint8_t n) {
    if (tk > 6) {
        return;
    }
    // Setting a track to itself, or to any number above 6, stores 0, so
    // SetcMIDITrackNumInStyleForTrack(2, 2) later reads back 2.
    SetSongByte(v7::kCustomMIDITrack + tk, n > 6 || n == tk ? 0 : n + 1);
}

std::string GetCustomMIDIStyleForTrack(uint8_t tk) {
    // Tracks 7..9 have no field and read empty; a track above 9 also calls dbgBreak.
    if (tk >= 7 && tk <= 9) {
        return {};
    }
    if (tk > 9) {
        dbgBreak(0);
        return {};
    }
    uint8_t field[9];
    ReadRaw(v7::kCustomMIDIStyle + 9 * tk, field, sizeof field);
    // A length above the field's eight characters reads as eight.
    return std::string(reinterpret_cast<const char*>(field + 1), std::min<uint8_t>(field[0], 8));
}

void SetCustomMIDIStyleForTrack(uint8_t tk, std::string_view name) {
    if (tk > 9) {
        dbgBreak(0);
        return;
    }
    // An empty name also resets the MIDI track number through SetcMIDITrackNumInStyleForTrack.
    if (name.empty()) {
        SetcMIDITrackNumInStyleForTrack(tk, 0);
    }
    const std::string shortName = Before('.', name);
    if (tk <= 6) {
        uint8_t field[9] = {};
        // The length byte holds the short name's full length up to 255, but only eight characters
        // are copied, which is why the getter caps the length at 8.
        field[0] = static_cast<uint8_t>(std::min<size_t>(shortName.size(), 255));
        std::memcpy(field + 1, shortName.data(), std::min<size_t>(shortName.size(), 8));
        WriteRaw(v7::kCustomMIDIStyle + 9 * tk, field, sizeof field);
    }
    // A non-empty name clears the loop string and the LiveLayer count. SetSongLiveLayers(tk, 0)
    // does not call back here, and the empty-name call made from SetSongLiveLayers skips this
    // branch, so the two setters never recurse. Tracks 7..9 reach this branch without any field
    // being written.
    if (!name.empty()) {
        AnyLoopStringsForTrack[tk].clear();
        SetSongLiveLayers(tk, 0);
    }
}

uint8_t GetTrackHasMoreThanOneLiveLayer(uint8_t tk) {
    return tk <= 6 ? GetSongByte(v7::kMoreThanOneLL + tk) : 0;
}

void SetTrackHasMoreThanOneLiveLayer(uint8_t tk, uint8_t n) {
    if (tk <= 6) {
        // A count of 1 is stored as 0, so 0 and 1 both mean a single layer, and
        // TrackHasMoreThanOneLiveLayer is true only above 1.
        SetSongByte(v7::kMoreThanOneLL + tk, n == 1 ? 0 : n);
    }
}

bool TrackHasMoreThanOneLiveLayer(uint8_t tk) {
    return GetTrackHasMoreThanOneLiveLayer(tk) > 1;
}

void ClearAll_TrackHasMoreThanOneLiveLayer() {
    for (uint8_t tk = 0; tk <= 6; ++tk) {
        SetSongByte(v7::kMoreThanOneLL + tk, 0);
    }
}

bool GetSingleTrackLocked(uint8_t tk) {
    const uint8_t slot = LockSlot(tk);
    if (!TrackLockingAllowable || GetSongByte(v7::kTrackLocked + slot) == 0) {
        return false;
    }
    // Lock types 2..5 count only with LiveLayers enabled, and type 6 only with LiveKits enabled; a
    // null JVWI disables all of types 2..6. Any other type counts as locked once the lock byte is
    // nonzero.
    const uint8_t kind = GetTrackLockType(slot);
    if (kind == 6 && !(JVWI && JVWI->LiveKitsEnabled)) {
        return false;
    }
    if (kind >= 2 && kind <= 5 && !(JVWI && JVWI->LiveLayersEnabled)) {
        return false;
    }
    return true;
}

bool TrackLocked(uint8_t tk) {
    return GetSingleTrackLocked(tk);
}

uint8_t TrackLockType_noneMIDILiveLivechartLiveguitarchartLivebassLivekits(uint8_t tk) {
    // Read through LockSlot, so tracks 7 and up share one lock type.
    return GetSongByte(v7::kLockType + LockSlot(tk));
}

void SetTrackLockType_noneMIDILiveLivechartLiveguitarchartLivebassLivekits(uint8_t tk,
                                                                           uint8_t type) {
    SetSongByte(v7::kLockType + LockSlot(tk), type);
}

std::string GetAnyLoopStringsForTrack(uint8_t tk) {
    if (tk > 9) {
        return {};
    }
    // A performance track overrides the stored string with string 33707 followed by the track
    // name.
    if (gPerfTrackExists(tk)) {
        return SR80(33707) + TkName(tk);
    }
    return AnyLoopStringsForTrack[tk].str();
}

uint8_t GetTrack_NoneHalftimeDoubleTime(uint8_t tk) {
    return tk <= 9 ? GetSongByte(v7::kTimeBase + tk) : 0;
}

void SetTrack_NoneHalftimeDoubleTime(uint8_t tk, uint8_t feel) {
    if (tk <= 9) {
        SetSongByte(v7::kTimeBase + tk, feel);
    }
}

bool SongGetHeldTrack(uint8_t tk) {
    return tk <= 6 && GetSongBoolean(v7::kHeldTrack + tk);
}

void SongSetHeldTrack(uint8_t tk, bool held) {
    if (tk <= 6) {
        SetSongBoolean(v7::kHeldTrack + tk, held);
    }
}

// ---------------------------------------------------------------- several LiveLayers

TMultipleLL GetSongMultiLL(uint8_t tk) {
    TMultipleLL r = kEmptyMultipleLL;
    if (tk <= 6) {
        // Each track takes 56 bytes; tracks above 6 get the empty record.
        ReadRaw(v7::kMultipleLL + 56 * tk, &r, sizeof r);
    }
    return r;
}

void SetSongMultiLL(uint8_t tk, const TMultipleLL& r) {
    if (tk <= 6) {
        WriteRaw(v7::kMultipleLL + 56 * tk, &r, sizeof r);
    }
}

TMultipleLL GetStyleMultiLL(uint8_t tk) {
    uint8_t* style = StyleXBytes();
    // The style copy starts at byte 10852 of the style bytes, also 56 bytes per track. A null
    // style, or a track above 6, gives the empty record.
    return ReadMultipleLL(tk <= 6 && style ? style + 10852 + 56 * tk : nullptr);
}

void SetStyleMultiLL(uint8_t tk, const TMultipleLL& r) {
    if (uint8_t* style = StyleXBytes(); tk <= 6 && style) {
        std::memcpy(style + 10852 + 56 * tk, &r, sizeof r);
    }
}

TMultipleLL GetSOLMultiLL(int32_t n) {
    uint8_t* entry = LLExtraEntryBytes(n);
    // Each LL extra entry holds the record at byte 340; a null entry gives the empty record.
    return ReadMultipleLL(entry ? entry + 340 : nullptr);
}

void SetSOLMultiLL(int32_t n, const TMultipleLL& r) {
    if (uint8_t* entry = LLExtraEntryBytes(n)) {
        std::memcpy(entry + 340, &r, sizeof r);
    }
}

int32_t LLMultiCountForMultipleLL(const TMultipleLL& r) {
    // The count is zero unless the first two numbers and ChangeMode are nonzero. Otherwise the
    // last positive entry among 0..10 sets the count, gaps included: numbers {3, 5, 0, 7, 0, ...}
    // give 4.
    if (r.LLNumbersForTrack[0] == 0 || r.LLNumbersForTrack[1] == 0 || r.ChangeMode == 0) {
        return 0;
    }
    for (int i = 10; i >= 0; --i) {
        if (r.LLNumbersForTrack[i] > 0) {
            return i + 1;
        }
    }
    return 0;
}

int32_t LLMultiCountForTrackSong(uint8_t tk) {
    return LLMultiCountForMultipleLL(GetSongMultiLL(tk));
}
int32_t LLMultiCountForTrackStyle(uint8_t tk) {
    return LLMultiCountForMultipleLL(GetStyleMultiLL(tk));
}
int32_t LLMultiCountForLL(int32_t n) {
    return LLMultiCountForMultipleLL(GetSOLMultiLL(n));
}

// ---------------------------------------------------------------- per bar

uint8_t GetPedalBassType(int32_t bar, uint8_t type) {
    // type picks V7, scrap or copy as in SettingsArray, and bars 0..255 are accepted.
    return ValidBar(bar) ? GetSongByteType(v7::kPedalBassType + bar, type) : 0;
}

void SetPedalBassType(int32_t bar, uint8_t value, uint8_t type) {
    if (ValidBar(bar)) {
        SetSongByteType(v7::kPedalBassType + bar, value, type);
    }
}

uint8_t GetPedalBassNumBars(int32_t bar, uint8_t type) {
    return ValidBar(bar) ? GetSongByteType(v7::kPedalBassNumBars + bar, type) : 0;
}

void SetPedalBassNumBars(int32_t bar, uint8_t value, uint8_t type) {
    if (ValidBar(bar)) {
        SetSongByteType(v7::kPedalBassNumBars + bar, value, type);
    }
}

uint8_t GetBarSongKeyNum(int32_t bar, uint8_t type) {
    if (bar < 1 || bar > 255) {
        return 0;
    }
    const uint8_t key = GetSongByteType(v7::kKeyChange + bar, type);
    // A zero key in the chosen array falls back to chorus 0's key while THACtive.
    if (key == 0 && THACtive) {
        if (const Tf5ChorusChange* zero = ChorusZero(bar)) {
            return zero->KeySignatureChangeTo;
        }
    }
    return key;
}

void SetBarSongKeyNum(int32_t bar, uint8_t key, uint8_t type) {
    // Keys above 34 and bars outside 1..255 are ignored.
    if (bar < 1 || bar > 255 || key > 34) {
        return;
    }
    SetSongByteType(v7::kKeyChange + bar, key, type);
    // The chorus-0 copy is written whichever array the type selects, and a key of 0 clears it as
    // well.
    if (THACtive) {
        if (Tf5ChorusChange* zero = ChorusZero(bar)) {
            zero->KeySignatureChangeTo = key;
        }
    }
}

int InternalGetPercentTempoChange(int32_t bar, uint8_t type) {
    if (!ValidBar(bar)) {
        return 0;
    }
    const int percent = ByteToShortInt(GetSongByteType(v7::kPercentTempo + bar, type));
    // Only a converted value of 0 falls back to chorus 0 while THACtive.
    if (percent == 0 && THACtive) {
        if (const Tf5ChorusChange* zero = ChorusZero(bar)) {
            return zero->PercentChangeInTempo;
        }
    }
    return percent;
}

void InternalSetPercentTempoChange(int32_t bar, int percent, uint8_t type) {
    if (!ValidBar(bar)) {
        return;
    }
    SetSongByteType(v7::kPercentTempo + bar, ShortIntToByte(percent), type);
    if (THACtive) {
        if (Tf5ChorusChange* zero = ChorusZero(bar)) {
            // Chorus 0 receives percent itself as a 16-bit value, not the byte that ShortIntToByte
            // stored.
            zero->PercentChangeInTempo = static_cast<int16_t>(percent);
        }
    }
}

uint8_t InternalGetNotationLayoutNewLine(int32_t bar, uint8_t type) {
    return ValidBar(bar) ? GetSongByteType(v7::kNotationNewLine + bar, type) : 0;
}

void InternalSetNotationLayoutNewLine(int32_t bar, uint8_t value, uint8_t type) {
    if (ValidBar(bar)) {
        SetSongByteType(v7::kNotationNewLine + bar, value, type);
    }
}

std::string internalGetStyleChange(int32_t bar) {
    std::string name;
    if (bar >= 1 && bar <= 255) {
        char field[8];
        // A full 8-byte field has no terminator, and strnlen stops at 8. Bars outside 1..255 skip
        // both lookups and return an empty name.
        ReadRaw(v7::kStyleChange + 8 * bar, field, sizeof field);
        name.assign(field, strnlen(field, sizeof field));
        if (name.empty() && THACtive) {
            if (const Tf5ChorusChange* zero = ChorusZero(bar)) {
                name = zero->StyleChangesAtAnyBar.str();
            }
        }
    }
    // Applied to both sources: "jazz.sty" from chorus 0 comes back as "JAZZ.STY", and an empty
    // name stays empty, without the extension.
    name = Before('.', name);
    return name.empty() ? name : UpperAscii(name) + ".STY";
}

void InternalSetStyleChange(int32_t bar, std::string_view name, bool undo) {
    if (bar < 1 || bar > 255) {
        return;  // bar 0 would overlap the soloist bytes
    }
    // The undo snapshot, using string 3531, is taken before the field changes.
    if (undo) {
        SetUndo(SR80(3531), true, false, false, false);
    }
    const std::string shortName = UpperAscii(Before('.', name));
    char field[8] = {};
    // An eight-character name fills the field without a terminator; the getter's strnlen over
    // eight bytes still finds the end.
    std::memcpy(field, shortName.data(), std::min<size_t>(shortName.size(), 8));
    WriteRaw(v7::kStyleChange + 8 * bar, field, sizeof field);
    if (THACtive) {
        if (Tf5ChorusChange* zero = ChorusZero(bar)) {
            // Chorus 0 keeps the name as passed, extension and case included, up to 48 characters,
            // while V7 keeps only the short upper-case form.
            zero->StyleChangesAtAnyBar.assign(name.substr(0, 48));
        }
    }
}

uint8_t InternalGetHarmonyChange(int32_t m, int32_t bar) {
    // KZNMode makes every harmony change read as 0; the beat-harmony getter has no such check.
    if (Shared && Shared->KZNMode) {
        return 0;
    }
    // m picks one of two 256-byte rows: m 1, bar 10 reads kHarmonyChange + 266.
    return (m == 0 || m == 1) && ValidBar(bar) ? GetSongByte(v7::kHarmonyChange + m * 256 + bar)
                                               : 0;
}

void InternalSetHarmonyChange(int32_t m, int32_t bar, uint8_t value) {
    if ((m == 0 || m == 1) && ValidBar(bar)) {
        SetSongByte(v7::kHarmonyChange + m * 256 + bar, value);
    }
}

uint8_t InternalGetBEATHarmonyChange(int32_t m, int32_t bar) {
    return (m == 0 || m == 1) && ValidBar(bar) ? GetSongByte(v7::kHarmonyBeat + m * 256 + bar) : 0;
}

void InternalSetBEATHarmonyChange(int32_t m, int32_t bar, uint8_t value) {
    if ((m == 0 || m == 1) && ValidBar(bar)) {
        SetSongByte(v7::kHarmonyBeat + m * 256 + bar, value);
    }
}

namespace {
bool ValidInstrumentBar(int32_t instrument, int32_t bar) {
    return instrument >= 0 && instrument <= 7 && ValidBar(bar);
}
}  // namespace

uint8_t InternalGetbar128Patch(int32_t instrument, int32_t bar) {
    // There are eight instrument rows of 256 bytes each: instrument 3, bar 4 reads kBarPatch +
    // 772.
    return ValidInstrumentBar(instrument, bar) ? GetSongByte(v7::kBarPatch + instrument * 256 + bar)
                                               : 0;
}

uint8_t InternalGetbarGM2Patch(int32_t instrument, int32_t bar) {
    const uint8_t stored = InternalGetbar128Patch(instrument, bar);
    // The NewVar4 selection overrides only when V7 holds a nonzero patch and GM2() is on; a zero
    // selection leaves the V7 byte.
    if (stored != 0 && GM2() && NewVar4 && ValidInstrumentBar(instrument, bar)) {
        const uint8_t selection = NewVar4->BarGM2PatchChange[instrument][bar];
        if (selection != 0) {
            return selection;
        }
    }
    return stored;
}

void InternalSetBarGM2Patch(int32_t instrument, int32_t bar, uint8_t selection) {
    if (!ValidInstrumentBar(instrument, bar) || !NewVar4) {
        return;
    }
    selection = MaybeAdjustGM2Selection(selection);
    // The selection is adjusted first, and V7 then gets the patch number that NewVar4->GM2PatchNum
    // gives for it.
    SetSongByte(v7::kBarPatch + instrument * 256 + bar, NewVar4->GM2PatchNum[selection]);
    // Only selections of 129 and above are kept; any lower selection clears the entry, so the
    // getter returns the V7 byte.
    NewVar4->BarGM2PatchChange[instrument][bar] = selection >= 129 ? selection : 0;
}

void BlankBarPatches() {
    // Clears every byte from kBarPatch through index 2060 inclusive.
    for (int32_t index = v7::kBarPatch; index <= 2060; ++index) {
        SetSongByte(index, 0);
    }
}

uint8_t GetFakeSheetBarsForRow(int32_t row) {
    // Rows outside 0..64 and a stored 0 both give 4 bars.
    if (row < 0 || row > 64) {
        return 4;
    }
    const uint8_t bars = GetSongByte(v7::kFakeSheetBarsPerRow + row);
    return bars == 0 ? 4 : bars;
}

void SetFakeSheetBarsForRow(int32_t row, uint8_t bars) {
    if (row >= 0 && row <= 64) {
        SetSongByte(v7::kFakeSheetBarsPerRow + row, bars);
    }
}

int16_t GetV7GetLiveWindowSectionBar(int32_t section) {
    if (section < 0 || section > 9) {
        dbgBreak(0);
        return 0;
    }
    // Stored with 2 added, so a never-written 0 reads as -2 and bar 5 is kept as 7. The setter
    // returns that stored value.
    return static_cast<int16_t>(GetSongSmallInt(v7::kLiveWindowSectionBar + 2 * section) - 2);
}

int16_t SetV7GetLiveWindowSectionBar(int32_t section, int16_t bar) {
    if (section < 0 || section > 9) {
        dbgBreak(0);
        return 0;
    }
    const int16_t stored = static_cast<int16_t>(bar + 2);
    SetSongSmallInt(v7::kLiveWindowSectionBar + 2 * section, stored);
    return stored;
}

bool GetSongFileOKToPlay(int32_t part) {
    // Parts outside 1..11 count as OK. Inside that range the flag is stored inverted, so a zero
    // byte means OK.
    if (part < 1 || part > 11) {
        return true;
    }
    return GetSongByte(v7::kSongFileOKToPlay + part) == 0;
}

void SetSongFileOKToPlay(int32_t part, bool on) {
    if (part >= 0 && part <= 12) {
        SetSongBoolean(v7::kSongFileOKToPlay + part, !on);
    }
}
