/*
 * Converts the current song between program state and the song file's linear byte array, at
 * offsets named in songfile::linear. NewPutVariablesIntoLinearArray zeroes the array and writes
 * the title, key, tempo, chords and chorus settings. PutBellsAndWhistlesIntoLinearArray then adds
 * per-bar data, lyrics, style name, harmonies and texts, and finally a whole copy of V7.
 * LinearArrayToSongVariables mirrors this, storing the file's version in VersionNumber first
 * because every later reader gates its parts on it. Notation layout and SongYes data travel inside
 * V7, so they are moved into V7 before it is copied out and taken from it only after it is copied
 * in.
 */
#include "song/settings/song_settings_area.h"

#include <algorithm>
#include <cstring>

#include "core/current_style_name.h"
#include "core/globals_gen.h"
#include "core/text_cuts.h"
#include "platform/message_dispatch.h"
#include "song/files/song_file_layout.h"
#include "song/files/song_info.h"
#include "song/pending_harmonies_guitar.h"
#include "song/pending_midi_playback.h"
#include "song/settings/bar_lyrics.h"
#include "song/settings/song_settings.h"
#include "song/settings/song_state_reset.h"
#include "song/settings/time_signatures.h"
#include "song/style/song_style.h"
#include "song/tracks/track_store.h"

using namespace songfile::linear;

// Set from the file's version byte at the start of LinearArrayToSongVariables. It is read by the
// lyric, style-name, melody and harmony readers, so they must run after it is set.
uint8_t VersionNumber = 0;
// Hold the harmony number that TakeHarmony replaced, saved just before the file's value is made
// current.
uint8_t MelodyHarmonyPrevious = 0;
uint8_t THRUHarmonyPrevious = 0;

namespace {

// Posted to MainWinHandle once after loading if either harmony was taken from the file.
constexpr UINT kHarmoniesChangedMessage = 2054;
// A file byte of 0 means no harmony was saved, so harmony number 0 is written as 255 to tell the
// two apart.
constexpr uint8_t kNoHarmony = 255;

// Little-endian, low byte first: 300 becomes 44 then 1, and Get16 rebuilds 44 | 1 << 8 = 300.
void Put16(uint8_t* at, uint16_t v) {
    at[0] = static_cast<uint8_t>(v);
    at[1] = static_cast<uint8_t>(v >> 8);
}

uint16_t Get16(const uint8_t* at) {
    return static_cast<uint16_t>(at[0] | (at[1] << 8));
}

// Copies the block's bytes exactly as they lie in memory, so a change to a block's type changes
// the file layout.
template <typename Block>
void PutBlock(uint8_t* linear, int32_t at, const Block& block) {
    std::memcpy(linear + at, &block, sizeof block);
}

template <typename Block>
void GetBlock(const uint8_t* linear, int32_t at, Block& block) {
    std::memcpy(&block, linear + at, sizeof block);
}

// Keeps all three arguments as uint8_t so std::clamp deduces one type.
uint8_t Clamp(uint8_t v, uint8_t low, uint8_t high) {
    return std::clamp(v, low, high);
}

// The byte written for a harmony loaded with the song: its number, 255 for
// harmony 0; 0 when the song brought none.
uint8_t HarmonyByte(bool loaded, uint8_t number) {
    if (!loaded)
        return 0;
    // For example, if the song loaded harmony 0 it is written as 255, harmony 7 as 7, and an
    // unloaded harmony as 0.
    return number == 0 ? kNoHarmony : number;
}

void PutLyricLines(uint8_t* linear) {
    std::memset(linear + kLyricLines, 0, kLyricAreaSize);
    for (int line = 0; line < 65; ++line) {
        // Cut to kLyricLineMax with trailing spaces and NULs dropped, so the length fits in the
        // slot's single length byte.
        const std::string text = StripEndingSpaces(BarLyricLine(line), kLyricLineMax);
        uint8_t* slot = linear + kLyricLines + kLyricLineSize * line;
        slot[0] = static_cast<uint8_t>(text.size());
        std::memcpy(slot + 1, text.data(), text.size());
    }
}

// A slot with length 0 is skipped, which leaves the current lyric for that line unchanged rather
// than clearing it.
void GetLyricLines(const uint8_t* linear) {
    for (int line = 0; line <= 65; ++line) {
        const uint8_t* slot = linear + kLyricLines + kLyricLineSize * line;
        if (slot[0] == 0)
            continue;
        if (line == 0 || line == 65) {
            // Line 0 is never used and the slot of line 65 holds the style name.
            std::memset(&BarLyricLines()[line], 0, sizeof(PString<kLyricLineMax>));
            continue;
        }
        // Caps the length byte so a bad value cannot read past the slot.
        const int length = std::min<int>(slot[0], kLyricLineMax);
        std::string text(reinterpret_cast<const char*>(slot + 1), size_t(length));
        // Files before version 68 lose up to three leading spaces, always keeping at least one
        // character: "   a" becomes "a", while " " stays as it is.
        if (VersionNumber < 68) {
            for (int k = 0; k < 3 && text.size() > 1 && text[0] == ' '; ++k)
                text.erase(0, 1);
        }
        SetBarLyricLine(line, text);
    }
}

// Acts only when the mark byte is 66 or 67. The stored text is appended to whatever
// EmbeddedSTYName already holds, uppercased, and copied to AbsoluteStyleNameStoredInFile.
void GetStyleName(const uint8_t* linear) {
    const uint8_t mark = linear[kStyleNameMark];
    if (mark != 66 && mark != 67)
        return;
    const int length = std::min<int>(linear[kStyleName], kStyleNameMax);
    std::string name = EmbeddedSTYName.str();
    name.append(reinterpret_cast<const char*>(linear + kStyleName + 1), size_t(length));
    EmbeddedSTYName.assign(AsciiUpper(name));
    AbsoluteStyleNameStoredInFile.assign(EmbeddedSTYName.view());
    // Only a name containing ".STY" triggers loading the embedded style.
    if (EmbeddedSTYName.view().find(".STY") != std::string_view::npos) {
        LoadEmbeddedStyle(FnOKToLoadStyleWithSongs(), 1);
    }
}

// One harmony byte of the file; true when it was made current.
bool TakeHarmony(uint8_t stored, uint8_t& current, uint8_t& previous, bool& loaded) {
    // A byte of 0 means nothing was saved. An open harmony editor also keeps the current harmony,
    // and in both cases nothing changes.
    if (stored == 0 || HarmonyEditorWindowIsOpen())
        return false;
    // From version 69, 255 is turned back into harmony 0; older files keep 255 as the number.
    if (stored == kNoHarmony && VersionNumber >= 69)
        stored = 0;
    previous = current;
    current = stored;
    loaded = true;
    RetrieveHarmony(current);
    return true;
}

// The loaded flags are cleared first so that a song without harmonies does not inherit the
// previous song's flags, which HarmonyByte reads on the next save.
void GetHarmonies(const uint8_t* linear) {
    MelodyHarmonyLoadedWithThisSong = false;
    ThruHarmonyLoadedWithThisSong = false;
    if (!JVWI->xLoadHarmonySettingsWithSongs || !JVWI->xAllowReverbEtcSavedWithSong)
        return;
    const bool melody = TakeHarmony(linear[kMelodyHarmony], JVWI->MelodyHarmonyNumber,
                                    MelodyHarmonyPrevious, MelodyHarmonyLoadedWithThisSong);
    const bool thru = TakeHarmony(linear[kThruHarmony], JVWI->xThruHarmonyNumber,
                                  THRUHarmonyPrevious, ThruHarmonyLoadedWithThisSong);
    // One message covers both harmonies.
    if (melody || thru)
        SendMessage(MainWinHandle, kHarmoniesChangedMessage, 0, 0);
}

template <typename Text>
void GetText(const uint8_t* linear, int32_t at, Text& text) {
    copyStringIntoSong(linear + at, reinterpret_cast<uint8_t*>(&text), false,
                       static_cast<int>(sizeof text), true);
}

}  // namespace

// A negative maxLength yields an empty string. For example, "ab  " with a NUL at the end becomes
// "ab".
std::string StripEndingSpaces(std::string_view text, int maxLength) {
    std::string s(text.substr(0, static_cast<size_t>(std::max(maxLength, 0))));
    while (!s.empty() && (s.back() == ' ' || s.back() == '\0'))
        s.pop_back();
    return s;
}

uint16_t NewPutVariablesIntoLinearArray(uint8_t* linear) {
    // Zeroing first means every offset not written below reads as 0 in the file. The function
    // returns the fixed used length songfile::kLinearUsed.
    std::memset(linear, 0, songfile::kLinearArraySize);
    linear[kVersion] = songfile::kWrittenVersion;
    const std::string_view title = SongTitle.view().substr(0, kTitleMax);
    linear[kTitleLength] = static_cast<uint8_t>(title.size());
    std::memcpy(linear + kTitle, title.data(), title.size());
    linear[kStyleNum] = SongStyleNum;
    linear[kKeyNum] = SongKeyNum;
    Put16(linear + kTempo, SongNewTempo);
    for (int bar = 1; bar <= 255; ++bar) {
        linear[kPartMarker + bar] = NV->BarNewPart[bar];
        for (int beat = 1; beat <= 4; ++beat) {
            // Root and slash share one byte as root + 18 * slash: root 5 with slash 2 is stored as
            // 41, and reading gives 41 % 18 = 5 and 41 / 18 = 2.
            linear[ChordIndex(bar, beat)] = (*BarChordNum)[bar][beat];
            linear[RootIndex(bar, beat)] =
                static_cast<uint8_t>((*BarRootNum)[bar][beat] + 18 * (*BarSlashNum)[bar][beat]);
        }
    }
    linear[kLoopFlag] = SongGenericLoopDesirable ? 1 : 0;
    linear[kChorusBegin] = SongChorusBegin;
    linear[kChorusEnd] = SongChorusEnd;
    linear[kChoruses] = SongTotalChoruses;
    linear[kVaryMiddle] = SongVaryMiddleStyle ? 1 : 0;
    linear[kTagExists] = SongTagExists ? 1 : 0;
    linear[kTagJump] = SongTagJump;
    linear[kTagBegin] = SongTagBegin;
    linear[kTagEnd] = SongTagEnd;
    std::memset(linear + kElevens, 11, 4);
    PutBellsAndWhistlesIntoLinearArray(linear);
    return songfile::kLinearUsed;
}

// Order matters at the end: SongYes data and the notation layout are written into NewVar->V7
// before the V7 block is copied, so both reach the file.
void PutBellsAndWhistlesIntoLinearArray(uint8_t* linear) {
    for (int bar = 0; bar <= 255; ++bar) {
        linear[kBarStyle + bar] = NV->BarStyleNum[bar];
        linear[kBarMeter + bar] = NV->BarTimeSig[bar];
        linear[kBarPatch0 + bar] = InternalGetbar128Patch(0, bar);
        linear[kBarPatch1 + bar] = InternalGetbar128Patch(1, bar);
        Put16(linear + kBarTempo + 2 * bar, (*BarTempoNum)[bar]);
    }
    PutLyricLines(linear);
    linear[kStyleNameMark] = kStyleNameMarkValue;
    const std::string style = gUserSTYName12().substr(0, kStyleNameMax);
    linear[kStyleName] = static_cast<uint8_t>(style.size());
    std::memcpy(linear + kStyleName + 1, style.data(), style.size());
    const uint16_t melody = Tr[5]->PlayEvCount;
    // A nonzero count is stored one higher, so 10 becomes 11 while 0 stays 0.
    Put16(linear + kMelodyCount, melody == 0 ? 0 : static_cast<uint16_t>(melody + 1));
    PutBlock(linear, kSavedPatches, NV->SavedSongPatch);
    PutBlock(linear, kPushes, *SongPushes);
    PutBlock(linear, kRests, *RestNumber);
    linear[kAllowPushesMiddle] = AllowPushesInMiddleChoruses ? 1 : 0;
    linear[kAllowRestsMiddle] = AllowRestsInMiddleChoruses ? 1 : 0;
    linear[kAllowRestsLast] = AllowRestsInLastChorus ? 1 : 0;
    // Inverted flags: a byte of 1 means the feature is off, and the reader only ever clears the
    // setting when it sees 1.
    linear[kNoEndingBars] = Shared->GenerateSongEndingBars ? 0 : 1;
    linear[kNoEmbellish] = SongEmbellishOk ? 0 : 1;
    linear[kMelodyHarmony] =
        HarmonyByte(MelodyHarmonyLoadedWithThisSong, JVWI->MelodyHarmonyNumber);
    linear[kThruHarmony] = HarmonyByte(ThruHarmonyLoadedWithThisSong, JVWI->xThruHarmonyNumber);
    linear[kRestsFirstChorus] = NewAllowRestsInFirstChorus ? 1 : 0;
    linear[kTextsMark] = kTextsMarkValue;
    PutBlock(linear, kStyle1, NewVar->Style1);
    PutBlock(linear, kStyle2, NewVar->Style2);
    PutBlock(linear, kComposer1, NewVar->Composer1);
    PutBlock(linear, kComposer2, NewVar->Composer2);
    PutBlock(linear, kSongCR, NewVar->SongCR);
    // The reader chooses where V7 starts by comparing the byte at kV7Moved with kV7MovedValue.
    const uint8_t oldEnd[4] = {0xA0, 0xB0, 0xC0, kV7MovedValue};
    std::memcpy(linear + kOldEnd, oldEnd, sizeof oldEnd);
    FillPriorToSaving_SongYesBPDGHSMT_VPRCB();
    std::memcpy(&NewVar->V7[kSongYesInV7], &NewVar->SongYesBPDGHSMT_VPRCBL, kSongYesSize);
    linear[kV7MarkNew] = kV7MarkValue;
    SaveNotationLayout();
    PutBlock(linear, kV7MarkNew + 1, NewVar->V7);
}

// The title length is capped at kTitleMax and strnlen stops at an embedded NUL.
void LinearArrayToSongVariables(const uint8_t* linear) {
    VersionNumber = linear[kVersion];
    const int length = std::min<int>(linear[kTitleLength], kTitleMax);
    const auto* chars = reinterpret_cast<const char*>(linear + kTitle);
    SongTitle.assign(std::string_view(chars, strnlen(chars, size_t(length))));
    SongStyleNum = linear[kStyleNum];
    SongKeyNum = linear[kKeyNum];
    SongNewTempo = Get16(linear + kTempo);
    for (int bar = 1; bar <= 255; ++bar) {
        const uint8_t part = linear[kPartMarker + bar];
        // Part markers above 2 are read as 0.
        NV->BarNewPart[bar] = part > 2 ? 0 : part;
        for (int beat = 1; beat <= 4; ++beat) {
            (*BarChordNum)[bar][beat] = linear[ChordIndex(bar, beat)];
            const uint8_t combined = linear[RootIndex(bar, beat)];
            (*BarRootNum)[bar][beat] = combined % 18;
            (*BarSlashNum)[bar][beat] = combined / 18;
        }
    }
    SongGenericLoopDesirable = linear[kLoopFlag] == 1;
    // For example, begin 0 becomes 1; an end below begin becomes begin; choruses 0 becomes 1 and
    // 50 becomes 40.
    SongChorusBegin = Clamp(linear[kChorusBegin], 1, 254);
    SongChorusEnd = Clamp(linear[kChorusEnd], SongChorusBegin, 255);
    SongTotalChoruses = Clamp(linear[kChoruses], 1, 40);
    SongVaryMiddleStyle = linear[kVaryMiddle] == 1;
    // A tag is dropped when the song has only one chorus.
    SongTagExists = linear[kTagExists] == 1 && SongTotalChoruses != 1;
    SongTagJump = linear[kTagJump];
    SongTagBegin = linear[kTagBegin];
    SongTagEnd = linear[kTagEnd];
    // Files without extended settings get the defaults from BlankBellsAndWhistles instead.
    if (songfile::HasExtendedSettings(VersionNumber)) {
        GetBellsAndWhistlesFromLinearArray(linear);
    } else {
        BlankBellsAndWhistles();
    }
}

void GetBellsAndWhistlesFromLinearArray(const uint8_t* linear) {
    for (int bar = 0; bar <= 255; ++bar) {
        NV->BarStyleNum[bar] = linear[kBarStyle + bar];
        const uint8_t meter = linear[kBarMeter + bar];
        NV->BarTimeSig[bar] = meter > 4 ? 0 : meter;
        // Meters above 4 and tempos outside 30..500 are read as 0.
        const uint16_t tempo = Get16(linear + kBarTempo + 2 * bar);
        (*BarTempoNum)[bar] = tempo > 500 || tempo < 30 ? 0 : tempo;
    }
    // Runs after all meters are loaded, before the version-gated parts.
    CheckIfAnyMeterChangesInThisSong();
    GetLyricLines(linear);
    // Version gates: 66 adds the style name, 67 adds the melody count and patches, and later
    // versions add everything below.
    if (VersionNumber >= 66)
        GetStyleName(linear);
    Tr[5]->PlayEvCount = 0;
    if (VersionNumber >= 67) {
        Tr[5]->PlayEvCount = Get16(linear + kMelodyCount);
        GetBlock(linear, kSavedPatches, NV->SavedSongPatch);
    }
    if (VersionNumber <= 67)
        return;
    GetBlock(linear, kPushes, *SongPushes);
    GetBlock(linear, kRests, *RestNumber);
    AllowPushesInMiddleChoruses = linear[kAllowPushesMiddle] != 0;
    AllowRestsInMiddleChoruses = linear[kAllowRestsMiddle] != 0;
    AllowRestsInLastChorus = linear[kAllowRestsLast] != 0;
    if (linear[kNoEndingBars] == 1)
        Shared->GenerateSongEndingBars = false;
    if (linear[kNoEmbellish] == 1)
        SongEmbellishOk = false;
    GetHarmonies(linear);
    NewAllowRestsInFirstChorus = linear[kRestsFirstChorus] != 0;
    if (linear[kTextsMark] == kTextsMarkValue) {
        GetText(linear, kStyle1, NewVar->Style1);
        GetText(linear, kStyle2, NewVar->Style2);
        GetText(linear, kComposer1, NewVar->Composer1);
        GetText(linear, kComposer2, NewVar->Composer2);
        GetText(linear, kSongCR, NewVar->SongCR);
    }
    // Newer files mark the moved V7 position; otherwise the old position is used.
    const int32_t mark = linear[kV7Moved] == kV7MovedValue ? kV7MarkNew : kV7MarkOld;
    // V7 is taken only when its marker byte is present, and the harmony changes and notation
    // layout are read from it afterwards.
    if (linear[mark] == kV7MarkValue) {
        GetBlock(linear, mark + 1, NewVar->V7);
        AssignAnyHarmonyChangesInTheSong();
        LOADNOTATIONLAYOUT();
    }
    // SongYes data is restored from V7 only when this setting allows it, although saving always
    // writes it.
    if (JVWI->xAllowReverbEtcSavedWithSong) {
        std::memcpy(&NewVar->SongYesBPDGHSMT_VPRCBL, &NewVar->V7[kSongYesInV7], kSongYesSize);
    }
}
