/*
 * Prepares the song's ending and tidies the generated tracks around it. PrepareTheEnding sets the
 * chunk to two style bars, marks the end and calls SetUpSongEnding. SetUpSongEnding gives the two
 * played bars after the last song bar the ending bars' time signatures and the last bar's style,
 * then moves the chord cursor onto the first of them with the ending bar's chord. Other routines
 * decide whether an ending can be synthesized, choose how early notes are cut, lift low guitar and
 * bass notes, and reset the comping streams' running status, tick totals and waits before play.
 */
#include "arrange/song_ending.h"

#include <algorithm>
#include <string>

#include "arrange/builtin_style_lookups.h"
#include "arrange/chord_cursor.h"
#include "arrange/generation_chances.h"
#include "arrange/pattern_choice.h"
#include "arrange/style_file/style_extra.h"
#include "arrange/style_file/style_storage.h"
#include "core/chord/chord_arrays.h"
#include "core/current_style_name.h"
#include "core/files/file_lookup.h"
#include "core/globals_gen.h"
#include "core/records_gen.h"
#include "core/shared_operations.h"
#include "core/text_cuts.h"
#include "song/pending_application_core.h"
#include "song/pending_recorded_drums.h"
#include "song/settings/song_settings.h"
#include "song/timeline/chord_timeline.h"
#include "song/tracks/track_store.h"

int32_t LastBarLength = 4;
int32_t Ending1Length = 4;
int32_t Ending2Length = 4;
uint8_t SavedBarChordNum = 0;
uint8_t SavedBarRootNum = 0;
int32_t SCStartHead[3] = {};
int32_t SCEndHead[3] = {};
uint8_t NewPianoRunningStatus = 0, NewGuitRunningStatus = 0, xNewPadRunningStatus = 0,
        NewDRURunningStatus = 0;
uint8_t PianoRunningStatus = 0, GuitRunningStatus = 0, xPadRunningStatus = 0, DRURunningStatus = 0;
int32_t PianoTickTot = 0, GuitTickTot = 0, xPadTickTot = 0, DRUTickTot = 0;
uint16_t PianoWait = 0, GuitWait = 0, xPADWait = 0, DRUWait = 0;

namespace {

// A sheet bar outside 0..255 is clamped to the nearest end. A stored signature of 0 counts as
// unset and gives the fallback.
uint8_t BarBeats(int32_t sheetBar, int32_t fallback) {
    const uint8_t beats = NV->BarTimeSig[static_cast<uint8_t>(std::clamp(sheetBar, 0, 255))];
    return beats != 0 ? beats : static_cast<uint8_t>(fallback);
}

bool IsBassPatch(uint8_t patch) {
    return patch >= 33 && patch <= 40;
}

// A style that IsStyle16 finds always takes the slow value. Otherwise a tempo above 99 picks the
// fast value, so 100 gives fast and 99 gives slow.
int32_t SlowFast(int32_t slow, int32_t fast, bool isStyleMaker) {
    bool found = false;
    if (IsStyle16(gUserSTYName12(), found) && found)
        return slow;
    const int32_t tempo = isStyleMaker ? SV->Tempo : SongNewTempo;
    return tempo > 99 ? fast : slow;
}

// Track channels count from 1 here, so channel 10 gives status 0x99. A missing track or channel 0
// gives 0x90.
uint8_t NoteStatus(uint8_t track) {
    const uint8_t chan = Tr[track] ? Tr[track]->Chan : 1;
    return static_cast<uint8_t>(0x90 + (chan > 0 ? chan - 1 : 0));
}

// The next time the note sounds on the track within `length` ticks after the
// event at `index`; -1 when it does not.
int32_t NoteOccursWithin(TTrack& track, int32_t index, uint8_t note, int32_t stamp,
                         int32_t length) {
    BigEvent ev{};
    for (int32_t i = index + 1; i < track.xPlayHd; ++i) {
        track.ReadEvt(ev, static_cast<uint16_t>(i));
        if (ev.Stamp > stamp + length)
            break;
        if ((ev.Data[0] & 0xF0) == 0x90 && ev.Data[1] == note && ev.Data[2] > 0)
            return ev.Stamp;
    }
    return -1;
}

}  // namespace

void PrepareTheEnding() {
    ReducedProcessNumber = static_cast<uint8_t>(StyleBeats * 2);
    ThisIsTheEnd = true;
    SetUpSongEnding();
}

void SetUpSongEnding() {
    const int32_t e = EndingBar();
    const int32_t b = Shared->RCTotalBarsSmall;
    // Each ending bar without its own signature inherits the one before it, so the chain falls
    // back from ending 2 to ending 1 to the cursor's bar.
    LastBarLength = Shared->RCTimeSig[PlayedBar(ThisBarNum)];
    Ending1Length = BarBeats(e, LastBarLength);
    Ending2Length = BarBeats(e + 1, Ending1Length);
    Shared->RCTimeSig[PlayedBar(b + 1)] = static_cast<uint8_t>(Ending1Length);
    Shared->RCTimeSig[PlayedBar(b + 2)] = static_cast<uint8_t>(Ending2Length);
    RCStyleArray()[PlayedBar(b + 1)] = RCStyleArray()[PlayedBar(b)];
    RCStyleArray()[PlayedBar(b + 2)] = RCStyleArray()[PlayedBar(b)];
    xThisJump = 0;
    ThisSlashJump = 0;
    ThisSFBar = static_cast<uint16_t>(e);
    ThisBarNum = static_cast<int16_t>(b + 1);
    NextRoot = 0;
    NextChord = 0;
    NextSFBar = 1;
    const int32_t sheet = std::clamp(e, 0, 255);
    SavedBarChordNum = (*BarChordNum)[sheet][1];
    SavedBarRootNum = (*BarRootNum)[sheet][1];
    ThisSlash = 0;
    // The chord is replaced only when beat 1 of the ending bar has a root. The root is taken
    // relative to the song key, and adding 24 before mod 12 keeps it non-negative: key note 9 and
    // root note 2 give (2-9+24)%12 = 5.
    if (SavedBarRootNum != 0) {
        ThisRoot = (ModNoteOfKeyNum[std::min<int>(SavedBarRootNum, 34)] -
                    ModNoteOfKeyNum[std::min<int>(SongKeyNum, 34)] + 24) %
                   12;
        ThisChord = RCTypeTable()[SavedBarChordNum][ThisRoot];
        ThisActualChord = SavedBarChordNum;
    }
}

bool SyntheticEnding() {
    // Recorded drums or live layers rule out a synthetic ending. So do a rest code on beat 1 of
    // the first ending bar, an ending bar whose signature differs from the style's, or anything in
    // style rows 3, 12, 21, 30 or 39.
    if (UsingDrumAudio() || AnyLiveLayers())
        return false;
    const int32_t b = Shared->RCTotalBarsSmall;
    if (Shared->xRCRestNumber[PlayedBar(b + 1)][1] != 0)
        return false;
    if (StyleBeats != Shared->RCTimeSig[PlayedBar(b + 1)] ||
        StyleBeats != Shared->RCTimeSig[PlayedBar(b + 2)])
        return false;
    for (int32_t row : {3, 12, 21, 30, 39}) {
        if (AnythingInTheseRows(row, row))
            return false;
    }
    return true;
}

int32_t GetEndNoteCutoffTicks(uint8_t kompNumber, bool isBass, bool isStyleMaker) {
    if (!isStyleMaker) {
        // Outside the style maker, a chance can return the short 10-tick cutoff. Without the
        // style's own percentage (byte 129 is 0), the global late-note allowance is the chance of
        // returning 10. With it, byte 130 (default 100) is the chance of going on to the longer
        // cutoff.
        const bool ownPercentage = GetStyleByte(129, 0) != 0;
        if (!ownPercentage && ThisTimePercent(JVWI->AllowLateNotesInPatterns))
            return 10;
        if (ownPercentage && !ThisTimePercent(GetStyleByte(130, 100)))
            return 10;
    }
    int32_t ticks = 10;
    // Bass uses 25 slow or 45 fast, and comping numbers 0..2 use 45 or 65. In songs, a style byte
    // may replace either value. Any other comping number keeps 10.
    if (isBass) {
        ticks = SlowFast(25, 45, isStyleMaker);
        if (!isStyleMaker)
            ticks = GetStyleByte(125, static_cast<uint8_t>(ticks));
    } else if (kompNumber <= 2) {
        ticks = SlowFast(45, 65, isStyleMaker);
        if (!isStyleMaker)
            ticks = GetStyleByte(126 + kompNumber, static_cast<uint8_t>(ticks));
    }
    return ticks;
}

bool StyleIs16thSolosForSure() {
    // Only straight styles that have a sixteenth-style list qualify. A style that IsStyle16 finds
    // is decided at once. Otherwise the list is searched, ignoring case, for the first 12
    // characters of the name, and IsStyleDoubleOK gives the answer.
    if (!F4StyleIsStraight || SixteenthStyleNameSize == 0 || !SixteenthStyleName)
        return false;
    bool found = false;
    const std::string name = gUserSTYName12();
    if (IsStyle16(name, found) && found)
        return IsStyleDoubleOK(name);
    const std::string list(static_cast<const char*>(SixteenthStyleName), SixteenthStyleNameSize);
    const std::string key = AsciiUpper(name.substr(0, 12));
    if (!key.empty() && AsciiUpper(list).find(key) != std::string::npos)
        return IsStyleDoubleOK(name);
    return false;
}

void FixLowGuitarNotes() {
    if (SSRow < 4 || KompNumber > 2)
        return;
    const uint8_t k = KompNumber;
    TTrack* track = Tr[k + 2];
    if (!track)
        return;
    SCEndHead[k] = track->xPlayHd;
    const uint8_t patch = SV->xNewInstrumentNumber[k == 0 ? 2 : (k == 1 ? 4 : 3)];
    if (!JVWI->OKToFixLowGuitarNotes || patch < 25 || patch > 32)
        return;
    if (SCStartHead[k] >= SCEndHead[k])
        return;
    BigEvent ev{};
    for (int32_t i = SCStartHead[k]; i < SCEndHead[k]; ++i) {
        track->ReadEvt(ev, static_cast<uint16_t>(i));
        const uint8_t status = ev.Data[0];
        if (status < 0x80 || status > 0x98 || (status & 0x0F) > 8)
            continue;
        if (ev.Data[1] < 17 || ev.Data[1] > 39)
            continue;
        // Notes 17..27 rise two octaves and notes 28..39 rise one, so 20 becomes 44 and 33 becomes
        // 45. The duration is then cut to end one tick before the same raised note sounds again
        // within it.
        ev.Data[1] = static_cast<uint8_t>(ev.Data[1] + (ev.Data[1] < 28 ? 24 : 12));
        const int32_t again = NoteOccursWithin(*track, i, ev.Data[1], ev.Stamp, ev.Dur);
        if (again >= 0)
            ev.Dur = static_cast<uint16_t>(std::max(0, again - ev.Stamp - 1));
        track->WriteEvt(ev, static_cast<uint16_t>(i));
    }
}

void FixLowBassNotesInTrack() {
    if (!IsBassPatch(SV->xNewInstrumentNumber[1]) || FileBoolean("LOWBASOK.TXT"))
        return;
    if (!Tr[0] || !Tr[9])
        return;
    int32_t low = JVWI->xBassPartLowNote;
    const int32_t styleLow = GetStyleByte(97, 255);
    if (styleLow != 255 && styleLow < low)
        low = styleLow;
    const bool markSkips = !FileBoolean("SHOWSKIP.TXT");
    TTrack& bass = *Tr[0];
    TTrack& scratch = *Tr[9];
    // The bass is rebuilt into scratch track 9, copied back to track 0, and track 9 is blanked, so
    // both tracks must exist.
    scratch.PrepareTrackToCompose();
    BigEvent ev{};
    BigEvent next{};
    for (uint16_t i = 0; i < bass.PlayEvCount; ++i) {
        bass.ReadEvt(ev, i);
        const bool note = IsMIDINote(ev) && ev.Data[2] > 0;
        if (note && ev.Data[1] < low && ev.Data[1] > 10) {
            const int32_t inBeat = ev.Stamp % 120;
            // A low note of 50 ticks or less starting 25..110 ticks into its beat keeps its pitch
            // when it is the last event, or when the next event's second byte is at least low-2
            // and more than 3 above it. Unless SHOWSKIP.TXT is set, an added controller event on
            // its channel marks such a note.
            bool skip = inBeat >= 25 && inBeat <= 110 && ev.Dur <= 50;
            if (skip && i + 1 < bass.PlayEvCount) {
                bass.ReadEvt(next, static_cast<uint16_t>(i + 1));
                skip = next.Data[1] >= low - 2 && next.Data[1] > ev.Data[1] + 3;
            }
            if (skip) {
                scratch.AppendEvent(ev);
                if (markSkips)
                    scratch.AppendThisEv(ev.Stamp, static_cast<uint8_t>(0xB0 | (ev.Data[0] & 0x0F)),
                                         85, 34, 0);
                continue;
            }
            // Other low notes above 10 rise by whole octaves to the first pitch at or above the
            // limit. With low 28, note 15 gives (28-15-1)/12 = 1, so 15+12+12 = 39, and note 16
            // gives exactly 28.
            ev.Data[1] = static_cast<uint8_t>(ev.Data[1] + ((low - ev.Data[1] - 1) / 12) * 12 + 12);
        }
        scratch.AppendEvent(ev);
    }
    scratch.FinishTrackCompose();
    CopyTrack(9, 0);
    scratch.BlankTrack();
}

// The style's byte 97 replaces the limit only when it is set and lower. g is the pattern's lowest
// note two octaves down, or 0 when that note is below 25. A g of 28 or more gives a 100% chance,
// 25..27 gives 25% per step above 24, and anything lower gives 10%; a lowest note of 50 gives g 26
// and 50%. The transpose also needs the lowest note to be at least two octaves above the limit.
bool ThisTimeLowNoteTranspose(int32_t aLowestNoteOfPattern) {
    if (!IsBassPatch(SV->xNewInstrumentNumber[1]))
        return false;
    int32_t f = JVWI->xBassPartLowNote;
    const int32_t styleLow = GetStyleByte(97, 28);
    if (GetStyleByte(97, 255) != 255 && styleLow < f)
        f = styleLow;
    int32_t g = aLowestNoteOfPattern - 24;
    if (aLowestNoteOfPattern < 25)
        g = 0;
    uint8_t chance = 10;
    if (g >= 28) {
        chance = 100;
    } else if (g >= 25) {
        chance = static_cast<uint8_t>(25 * (g - 24));
    }
    return ThisTimePercent(chance) && aLowestNoteOfPattern >= f + 24;
}

void InitializeKompVariablesPriorToPlay() {
    NewPianoRunningStatus = NewKompRunningStatus = NoteStatus(2);
    NewGuitRunningStatus = NoteStatus(3);
    xNewPadRunningStatus = NoteStatus(4);
    NewDRURunningStatus = NoteStatus(1);
    PianoRunningStatus = GuitRunningStatus = xPadRunningStatus = DRURunningStatus = 0;
    KompRunningStatus = 0;
    PianoTickTot = GuitTickTot = xPadTickTot = DRUTickTot = 0;
    KompTickTot = 0;
    PianoWait = GuitWait = xPADWait = DRUWait = 0;
    KompWait = 0;
    KompOn[0] = KompOn[1] = KompOn[2] = true;
    // Outside the SSIO screen and user-style playback, a built-in style puts tracks 3 and 4 on
    // channel 0 with their comping off. Locked tracks 2..4 are switched off in every case.
    if (!SSIOScreen && !UserStylePlayback && StyleIsBuiltIn(SongStyleNum)) {
        for (uint8_t tk = 3; tk <= 4; ++tk) {
            if (Tr[tk])
                Tr[tk]->Chan = 0;
            KompOn[tk - 2] = false;
        }
    }
    for (uint8_t tk = 2; tk <= 4; ++tk) {
        if (TrackLocked(tk))
            KompOn[tk - 2] = false;
    }
}

int16_t KompEndingLocation(int32_t k) {
    switch (k) {
        case 0:
            return PianoEndingLocation;
        case 1:
            return GuitEndingLocation;
        case 2:
            return PadEndingLocation;
        case 3:
            return Drum1EndingLocation;
        default:
            return 0;
    }
}

int16_t PanicKompLocationASub(int32_t k) {
    static int16_t* const kPanic[3] = {&PanicPianoLocationASub, &PanicGuitLocationASub,
                                       &PanicPadLocationASub};
    return k >= 0 && k < 3 ? *kPanic[k] : 0;
}

int16_t PanicKompLocationBSub(int32_t k) {
    static int16_t* const kPanic[3] = {&PanicPianoLocationBSub, &PanicGuitLocationBSub,
                                       &PanicPadLocationBSub};
    return k >= 0 && k < 3 ? *kPanic[k] : 0;
}

bool AnyBKompPatternsAvailable(int32_t k) {
    if (k < 0 || k > 2)
        return true;
    const int32_t first = 9 * k + 17;
    return AnythingInTheseRows(first, first + 3);
}

bool CustomDrumKit() {
    return SV->FillerTo4K[36] == '$';
}

void InstallStandardGMDrums() {
    static constexpr uint8_t kStandard[18] = {36, 38, 42, 46, 37, 56, 51, 49, 41,
                                              45, 48, 63, 62, 65, 54, 39, 70, 69};
    for (int i = 0; i < 18; ++i)
        SDNoteNum[i] = kStandard[i];
}

void InstallCustomDrums() {
    InstallStandardGMDrums();
    if (!CustomDrumKit())
        return;
    // Each of the 18 slots starts from the standard map, and an index above 60 keeps it. Otherwise
    // the GM note, masked to 0..127, goes through the drum-kit map, where a 0 entry leaves the GM
    // note.
    for (int i = 0; i < 18; ++i) {
        const uint8_t index = SV->FillerTo4K[37 + i];
        if (index > 60)
            continue;
        const uint8_t gm = NV2->GMDrumMap[index];
        const uint8_t mapped = NV2->drumkit[gm & 0x7F];
        SDNoteNum[i] = mapped != 0 ? mapped : gm;
    }
}

uint8_t DisplayedSSIOPAge() {
    if (CurrentSSIOInstrument == 4)
        return 2;
    return CurrentSSIOInstrument == 3 ? 1 : 0;
}
