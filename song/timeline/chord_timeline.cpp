/*
 * Unrolls the chord sheet into per-played-bar arrays and answers questions about each played bar.
 * AssignRCChords is the entry point. ScanSheet fixes part markers and carries substyle, position,
 * style and beats across sheet bars. UnrollForm writes sheet bar, style, time signature and a mode
 * value per played bar for the intro, each chorus and the tag. FillChordBeats carries chords
 * across empty beats, and FillEndingBars adds two ending bars; then totals, chorus numbers and
 * keys are rebuilt and dependent views refreshed. A mode value packs a section base of 40, 80, 120
 * or 160, plus 20 per substyle step, plus the bar's position 1..16 in its part; Modeof and RelBar
 * unpack it.
 */
#include "song/timeline/chord_timeline.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "core/chord/chord_arrays.h"
#include "core/chord/chord_entry.h"
#include "core/chord/typed_chords.h"
#include "core/globals_gen.h"
#include "core/main_window_requests.h"
#include "platform/message_dispatch.h"
#include "song/pending_application_core.h"
#include "song/pending_chord_sheet.h"
#include "song/pending_mixer_windows.h"
#include "song/pending_recorded_parts.h"
#include "song/settings/bar_markers.h"
#include "song/settings/song_settings.h"
#include "song/settings/style_option_bytes.h"
#include "song/settings/time_signatures.h"
#include "song/style/style_changes.h"
#include "song/timeline/bar_includes.h"
#include "song/timeline/chorus_form.h"
#include "song/timeline/scale_chords.h"
#include "song/timeline/song_positions.h"
#include "song/tracks/track_store.h"
#include "song/window_title.h"

// Cleared by AssignRCChordsNoEndBar for one rebuild, which stops the last chord from being copied
// into an empty ending bar.
bool OKtoSetLastBarWithChord = true;
// Set by AssignRCChordsEndBar for one rebuild; it lets the copy happen even when the last chord is
// in sheet bar 1.
bool gSetLastBarWithChord = false;

namespace {

// Append never passes this index, so extra bars overwrite entry 1995. That leaves the two ending
// bars at most at 1997.
constexpr int kLastPlayedEntry = 1995;
constexpr int kEndingChordType = 250;

// Out-of-range notes are clamped into 0..34, not mapped to entry 0.
uint8_t PitchClass(int note) {
    return ModNoteOfKeyNum[std::clamp(note, 0, 34)];
}

// Semitones above the song key: root pitch class 7 in key pitch class 2 gives 5. Adding 24 keeps
// the sum non-negative.
uint8_t Degree(int root) {
    return static_cast<uint8_t>((PitchClass(root) - PitchClass(SongKeyNum) + 24) % 12);
}

// A shot or hold goes on as a rest of the same instruments.
uint8_t AsRest(uint8_t rest, bool keepExcluded) {
    if (rest == 0)
        return 0;
    return static_cast<uint8_t>((rest & kRestInstruments) | kRestKindRest |
                                (keepExcluded ? rest & kRestExcluded : 0));
}

// A tag plays only when there is more than one chorus.
bool TagPlayed() {
    return SongTagExists && SongTotalChoruses > 1;
}

int32_t TotalBarsPlus() {
    return std::min<int32_t>(Shared->RCTotalBarsPlus, 1997);
}

// Sheet bar of a played bar, 0 outside the timeline.
int32_t SheetBar(int32_t playedBar) {
    return playedBar >= 0 && playedBar <= 2000 ? BarSequence()[playedBar] : 0;
}

int32_t ModeValue(int32_t playedBar) {
    return playedBar >= 0 && playedBar <= 2000 ? RCModeArray()[playedBar] : 0;
}

// Both arrays are indexed by sheet bar 1..255; index 0 is unused.
struct SheetForm {
    std::array<uint8_t, 256> substyle{};
    std::array<uint8_t, 256> relBar{};
};

// Part markers at the chorus start and after it, then per sheet bar the
// substyle, the bar's place in its part, the style and the beats in force.
SheetForm ScanSheet() {
    // Ensures a marker on the chorus start and on the bar after the chorus end, restating the last
    // earlier marker. Both bars therefore begin a part, with position 1.
    if (GetMultiPartMarker(SongChorusBegin) == 0) {
        SetMultiPartMarker(SongChorusBegin, uint8_t(LastStatedMultiPart(SongChorusBegin)), false);
    }
    if (SongChorusEnd < 255 && GetMultiPartMarker(SongChorusEnd + 1) == 0) {
        SetMultiPartMarker(SongChorusEnd + 1, uint8_t(LastStatedMultiPart(SongChorusEnd + 1)),
                           false);
    }
    SheetForm form;
    uint8_t style = SongStyleNum, beats = StyleBeats, substyle = 1, position = 1;
    for (int b = 1; b <= 255; ++b) {
        const uint8_t marker = NV->BarNewPart[b];
        if (marker != 0)
            substyle = marker;
        form.substyle[b] = substyle;
        // The position resets on a marker and wraps after 16. With a marker at bar 5 only, bar 5
        // is 1, bar 20 is 16 and bar 21 is 1 again.
        position = marker != 0 || position == 16 ? 1 : position + 1;
        form.relBar[b] = position;
        if (NV->BarStyleNum[b] != 0)
            style = NV->BarStyleNum[b];
        if (NV->BarTimeSig[b] != 0)
            beats = NV->BarTimeSig[b];
        // The last stated style and beats are carried into every following sheet bar.
        NV->TempStyleNum[b] = style;
        NV->TempTimeSig[b] = beats;
    }
    return form;
}

class PlayedBarWriter {
  public:
    explicit PlayedBarWriter(const SheetForm& form) : form_(form) {}

    // Intro positions count from sheet bar 1, ignoring markers. There is no base, so intro modes
    // stay below 40.
    void Intro() {
        for (int s = 1; s < SongChorusBegin; ++s)
            Append(s, (s - 1) % 16 + 1 + 20 * Sub(s));
    }
    // Sheet bars beyond 255 are never appended.
    void Section(int first, int last, int modeBase) {
        for (int s = first; s <= last && s <= 255; ++s) {
            Append(s, form_.relBar[s] + 20 * Sub(s) + modeBase);
        }
    }
    // Returned by reference so UnrollForm can drop bars from the end.
    int& Count() { return p_; }

  private:
    int Sub(int s) const { return form_.substyle[s] - 1; }
    void Append(int s, int mode) {
        p_ = std::min(p_ + 1, kLastPlayedEntry);
        BarSequence()[p_] = static_cast<uint8_t>(s);
        RCStyleArray()[p_] = NV->TempStyleNum[s];
        Shared->RCTimeSig[p_] = NV->TempTimeSig[s];
        RCModeArray()[p_] = static_cast<uint8_t>(mode);
    }

    const SheetForm& form_;
    int p_ = 0;
};

// Play order: the intro, then the first chorus at base 40, then middle choruses at 80 (or 40
// without the vary option). Then either the chorus up to the tag jump plus the tag bars, at 120
// and 160, or one more chorus at 120. A one-chorus song has no section of 120 or more. The return
// value is the number of played bars.
int UnrollForm(const SheetForm& form) {
    PlayedBarWriter writer(form);
    writer.Intro();
    writer.Section(SongChorusBegin, SongChorusEnd, 40);
    if (SongTotalChoruses > 1) {
        for (int c = 0; c < SongNumberMiddleChoruses(); ++c) {
            writer.Section(SongChorusBegin, SongChorusEnd, SongVaryMiddleStyle ? 80 : 40);
        }
        if (TagPlayed()) {
            writer.Section(SongChorusBegin, SongTagJump, 120);
            writer.Section(SongTagBegin, SongTagEnd, 160);
        } else {
            writer.Section(SongChorusBegin, SongChorusEnd, 120);
        }
    }
    int& p = writer.Count();
    // Without a tag, the end-early byte drops the last two played bars once more than two exist.
    if (!TagPlayed() && GetSongByte(v7::kEndEarly) != 0 && p > 2)
        p -= 2;
    return p;
}

// Working chords carried over empty beats, then rest bytes and degrees.
// Returns the rest value in force at the end of the song.
uint8_t FillChordBeats(int small) {
    // A stated beat updates the carried root, type, slash and rest. An empty beat reuses them with
    // the rest passed through AsRest, so "C" on beat 1 alone fills beats 2..4 with C. Both the
    // temporary arrays and the RC arrays, including the degree and its RC type, are written for
    // played bars 1..small.
    uint8_t lastRoot = 0, lastChord = 0, lastSlash = 0, rest = 0;
    for (int pb = 1; pb <= small; ++pb) {
        const int s = SheetBar(pb);
        for (int t = 1; t <= 4; ++t) {
            uint8_t root = lastRoot, type = lastChord, slash = lastSlash;
            const bool stated = (*BarRootNum)[s][t] != 0;
            if (stated) {
                root = lastRoot = (*BarRootNum)[s][t];
                type = lastChord = (*BarChordNum)[s][t];
                slash = lastSlash = (*BarSlashNum)[s][t];
                rest = (*RestNumber)[s][t];
            } else {
                // On an empty beat holding kEndingChordType, only the root becomes 15; the carried
                // type stays.
                if ((*BarChordNum)[s][t] == kEndingChordType)
                    root = 15;
                rest = AsRest(rest, true);
            }
            TempBarRoots()[pb][t] = root;
            TempBarChords()[pb][t] = type;
            (*RCSlash)[pb][t] = slash;
            Shared->xRCRestNumber[pb][t] = rest;
            const uint8_t degree = Degree(root);
            (*RCRoot)[pb][t] = degree;
            (*RCChord)[pb][t] = RCTypeTable()[type][degree];
            (*RCActualChord)[pb][t] = type;
        }
    }
    LastRoot = lastRoot;
    LastChord = lastChord;
    return rest;
}

// An empty ending bar takes the song's last chord, push and rest cleared.
void CopyLastChordToEndingBar(int e, int small) {
    // Finds the last stated chord in play order. When the ending bar's first beat is empty, it
    // sends that chord, with push and rest cleared, to bar e beat 1, subject to the two flags and
    // the bar-1 rule.
    int lastBar = 0, lastBeat = 0;
    for (int pb = 1; pb <= small; ++pb) {
        for (int t = 1; t <= 4; ++t) {
            if ((*BarChordNum)[SheetBar(pb)][t] != 0) {
                lastBar = SheetBar(pb);
                lastBeat = t;
            }
        }
    }
    if ((*BarChordNum)[e][1] == 0 && lastBar > 0 && (gSetLastBarWithChord || lastBar > 1) &&
        OKtoSetLastBarWithChord) {
        TChord chord{};
        AssignVariablesToTChord(chord, lastBar, lastBeat);
        chord.PushNum = 0;
        chord.RestNum = 0;
        AssignTChordToVariables(chord, e, 1);
    }
}

// Played bars small + 1 and small + 2 map to sheet bars e and e + 1, both capped at 255. With its
// own chord, the ending bar fills all eight beats, its rest only on the first beat and a rest form
// afterwards. Otherwise each beat repeats the last played bar's beat StyleBeats, clamped to 1..4,
// with the carried rest.
void FillEndingBars(int small, uint8_t carriedRest) {
    const int e = std::min(EndingBar(), 255);
    BarSequence()[small + 1] = static_cast<uint8_t>(e);
    BarSequence()[small + 2] = static_cast<uint8_t>(std::min(e + 1, 255));
    if ((*BarChordNum)[e][1] == 0)
        CopyLastChordToEndingBar(e, small);
    // Reread after CopyLastChordToEndingBar, so a copied chord counts as the bar's own.
    const bool ownChord = (*BarChordNum)[e][1] != 0;
    const int lastBeat = std::clamp<int>(StyleBeats, 1, 4);
    const int lastSheetBar = SheetBar(small);
    uint8_t rest = ownChord ? (*RestNumber)[e][1] : AsRest(carriedRest, false);
    for (int pb = small + 1; pb <= small + 2; ++pb) {
        for (int t = 1; t <= 4; ++t) {
            Shared->xRCRestNumber[pb][t] = rest;
            if (ownChord) {
                const uint8_t type = (*BarChordNum)[e][1];
                const uint8_t degree = Degree((*BarRootNum)[e][1]);
                (*RCRoot)[pb][t] = degree;
                (*RCChord)[pb][t] = RCTypeTable()[type][degree];
                (*RCActualChord)[pb][t] = type;
                (*RCSlash)[pb][t] = (*BarSlashNum)[e][1];
                rest = AsRest(rest, false);
            } else {
                (*RCRoot)[pb][t] = (*RCRoot)[small][lastBeat];
                (*RCChord)[pb][t] = (*RCChord)[small][lastBeat];
                (*RCActualChord)[pb][t] = (*BarChordNum)[lastSheetBar][lastBeat];
                (*RCSlash)[pb][t] = (*BarSlashNum)[lastSheetBar][lastBeat];
            }
        }
    }
}

// The key is carried forward and changed by any non-zero key on a bar's sheet bar, for played bars
// up to five past the end, capped at 2000.
void AssignKeysOfPlayedBars() {
    RCSongKeyNum.fill(0);
    uint8_t key = SongKeyNum;
    NewVar->SongHasKeySignChanges = false;
    const int last = std::min(TotalBarsPlus() + 5, 2000);
    for (int pb = 1; pb <= last; ++pb) {
        const uint8_t change = GetBarSongKeyNum(SheetBar(pb), 0);
        if (change > 0) {
            key = change;
            NewVar->SongHasKeySignChanges = true;
        }
        RCSongKeyNum[pb] = key;
    }
}

void RefreshDependents() {
    // Scale-chord data is not rebuilt while a solo track is being written.
    if (!Shared->WritingSoloTrack)
        AssignScaleChordDataArray(true);
    CalculateMuteMelodyData(JVWI->SongMuteMelodyDuringMiddleChoruses, false);
    TGuitarWin_AutoSetOctave(false);
    VTUPdateBigPianoGuideNotes(false);
    CheckIfAnyMeterChangesInThisSong();
    GenerateBarIncludesAndSymbols();
    AssignShoeHornStyleChangesAndRCPartMarker();
    UpdateForEnding4Bar();
    CalculategTotalTimeMS();
    DrawWindowTitle("");
    RedrawTheChordSheet();
}

}  // namespace

// The sheet bar after the tag when a tag plays, otherwise after the chorus end.
int32_t EndingBar() {
    return (TagPlayed() ? SongTagEnd : SongChorusEnd) + 1;
}

// The last non-zero marker on sheet bars 1..bar, or 0 if there is none.
int32_t LastStatedMultiPart(int32_t bar) {
    int32_t last = 0;
    for (int b = 1; b <= std::min(bar, 255); ++b) {
        const int32_t marker = GetMultiPartMarker(b);
        if (marker != 0)
            last = marker;
    }
    return last;
}

void AssignRCChords() {
    // RCRoot is cleared even when building a song list returns early, which leaves it empty then.
    std::memset(RCRoot, 0, sizeof *RCRoot);
    if (CurrentlyBuildingSongListDOC)
        return;
    // An empty first beat gets the key's tonic as type 1; the root is its pitch class plus one. A
    // root without a type gets kEndingChordType.
    if ((*BarRootNum)[1][1] == 0) {
        (*BarRootNum)[1][1] = static_cast<uint8_t>(PitchClass(SongKeyNum) + 1);
        (*BarChordNum)[1][1] = 1;
    } else if ((*BarChordNum)[1][1] == 0) {
        (*BarChordNum)[1][1] = kEndingChordType;
    }
    const SheetForm form = ScanSheet();
    // Entries past the new end keep nothing of an earlier, longer song.
    BarSequence().fill(0);
    RCModeArray().fill(0);
    const int small = UnrollForm(form);
    Shared->RCTotalBarsSmall = static_cast<uint16_t>(small);
    // The two ending bars count only when song endings are generated.
    Shared->RCTotalBarsPlus = static_cast<uint16_t>(GenerateSongEndings() ? small + 2 : small);
    // The first ending bar takes the last played bar's style and time signature.
    RCStyleArray()[small + 1] = RCStyleArray()[small];
    Shared->RCTimeSig[small + 1] = Shared->RCTimeSig[small];
    const uint8_t carriedRest = FillChordBeats(small);
    // This test reads the numerator left by an earlier run; AssignTheOverallTimeSigNumerator
    // refreshes it afterwards. When it is 3, four-beat bars become three-beat bars.
    if (Shared->OverallTimeSigNumerator == 3) {
        for (int pb = 1; pb <= TotalBarsPlus(); ++pb) {
            if (Shared->RCTimeSig[pb] == 4)
                Shared->RCTimeSig[pb] = 3;
        }
    }
    FillEndingBars(small, carriedRest);
    AssignTheOverallTimeSigNumerator();
    AssignRCTotalBeats();
    CalcRowData();
    AssignRCChorusNum();
    JVWHook(14, false, 0);
    AssignKeysOfPlayedBars();
    RefreshDependents();
}

void AssignRCChordsEndBar() {
    gSetLastBarWithChord = true;
    AssignRCChords();
    gSetLastBarWithChord = false;
}

void AssignRCChordsNoEndBar() {
    OKtoSetLastBarWithChord = false;
    AssignRCChords();
    OKtoSetLastBarWithChord = true;
}

// Played bars from SongChorusBegin onward get chorus numbers, chorus length bars each. With bars
// 3..10 and three choruses, bars 3..26 get 1, 2 and 3, and bars 27 and 28 get 99. A tag restarts
// at MeasureForTagBegin() − 2, writes 98 over the bars after it, and 99 follows the tag.
void AssignRCChorusNum() {
    Shared->RCChorusNum.fill(0);
    int p = SongChorusBegin;
    auto write = [&p](int count, uint8_t value) {
        for (int i = 0; i < count; ++i, ++p) {
            if (p >= 0 && p <= 2000)
                Shared->RCChorusNum[p] = value;
        }
    };
    const int chorusLength = SongChorusEnd - SongChorusBegin + 1;
    for (int c = 1; c <= SongTotalChoruses; ++c)
        write(chorusLength, static_cast<uint8_t>(c));
    if (TagPlayed()) {
        p = MeasureForTagBegin() - 2;
        write(SongTagEnd - SongTagBegin + 1, 98);
    }
    write(2, 99);
}

// 98 becomes one past the last chorus. 99 becomes two past it with a tag, one past without: with
// three choruses and a tag, the tag is 4 and the ending 5. Bars never written read 0.
int32_t ChorusOfBar(int32_t playedBar) {
    if (playedBar < SongChorusBegin)
        return 1;
    int32_t c = Shared->RCChorusNum[std::clamp(playedBar, 0, 2000)];
    if (c == 98)
        c = SongTotalChoruses + 1;
    if (c == 99)
        c = SongTotalChoruses + (TagPlayed() ? 2 : 1);
    return std::clamp(c, 0, 40);
}

// With meter changes, each played bar's own beats are summed. Otherwise all bars take StyleBeats:
// 30 bars give (30 + 2) × 4 = 128. Both sums include two extra bars of StyleBeats.
void AssignRCTotalBeats() {
    if (Shared->xAnyMeterChangesInThisSong) {
        int32_t beats = 2 * StyleBeats;
        for (int pb = 1; pb <= TotalBarsPlus(); ++pb) {
            beats += Shared->RCTimeSig[pb] != 0 ? Shared->RCTimeSig[pb] : StyleBeats;
        }
        Shared->RCTotalBeats = static_cast<uint16_t>(beats);
    } else {
        Shared->RCTotalBeats = static_cast<uint16_t>((Shared->RCTotalBarsPlus + 2) * StyleBeats);
    }
}

// A changed value rebuilds through AssignRCChords, which calls back here. The second pass finds no
// change, so the loop stops.
void GetStyleBeats() {
    if (gNormalHalftimeDoubletime == 3 || !NewVar || NewVar->StyleIsTemporary)
        return;
    const uint8_t before = StyleBeats;
    StyleBeats = GetStyleByte(34, 4);
    if (StyleBeats != before) {
        AssignRCChords();
        HRow = 0;
        SendMessage(GWindow, kScrollNotationToRowMessage, 0, 0);
    }
}

void StoreStyleBeats() {
    // Any value other than 3 is stored as 4.
    StyleBeats = StyleBeats == 3 ? 3 : 4;
    Shared->OverallTimeSigNumerator = StyleBeats;
    StoreStyleByte(34, StyleBeats);
}

void AssignTheOverallTimeSigNumerator() {
    GetStyleBeats();
    Shared->OverallTimeSigNumerator = StyleBeats == 3 ? 3 : 4;
}

// 63 gives mode 3 (relative bar 3). The cap at 9 keeps values from 200 up at 9.
int32_t Modeof(int32_t playedBar) {
    return std::min(ModeValue(playedBar) / 20, 9);
}
int32_t RelBar(int32_t playedBar) {
    return ModeValue(playedBar) % 20;
}
// Modes 4 and 5 come only from base 80, so middle choruses without the vary option do not count.
bool ThisIsMiddleChorus(int32_t playedBar) {
    return Modeof(playedBar) == 4 || Modeof(playedBar) == 5;
}
// True for the last chorus and the tag, whose bases are 120 and 160.
bool ThisIsLastChorus(int32_t playedBar) {
    return ModeValue(playedBar) > 119;
}

int32_t ThisMode() {
    return Modeof(ThisBarNum);
}
int32_t ThisRelBar() {
    return RelBar(ThisBarNum);
}
int32_t ThisSubstyle() {
    return ThisMode() % 2 == 0 ? 1 : 2;
}

namespace {

// Whether `bar` is the last bar of its section: the next bar changes mode,
// or starts a new part (relative bar 1) with a part marker.
bool LastOfSection(int32_t bar) {
    // A bar whose next bar restarts its position counts as last only if that next bar carries a
    // part marker. Wraps after 16 bars without a marker do not count.
    if (RelBar(bar + 1) == 1)
        return NV->BarNewPart[SheetBar(bar + 1)] != 0;
    return Modeof(bar + 1) != Modeof(bar);
}

}  // namespace

// The overrides apply in order and the later ones win: writing an ending gives false, ForceFill
// true, and synthetic ending bar 2 false again.
bool ThisIsLastBar() {
    bool last = LastOfSection(ThisBarNum);
    if (NowWritingEnding)
        last = false;
    if (ForceFill)
        last = true;
    if (SyntheticEndingBarNum == 2)
        last = false;
    return last;
}

bool ThisIsSecondLastBar() {
    if (ThisIsLastBar() || NowWritingEnding)
        return false;
    return LastOfSection(ThisBarNum + 1);
}

// 0 when the current bar is neither the last nor the second-last of its section.
int32_t NextMode() {
    if (ThisIsLastBar())
        return Modeof(ThisBarNum + 1);
    if (ThisIsSecondLastBar())
        return Modeof(ThisBarNum + 2);
    return 0;
}

int32_t NextModeSubstyle() {
    return NextMode() % 2 == 0 ? 1 : 2;
}

// Assumes four beats per bar: beats 1..4 give bar 1, and beat 5 gives bar 2.
int32_t BarofBeat(int32_t beat) {
    return (beat - 1) / 4 + 1;
}

int32_t ThisBeatStyle(int32_t beat) {
    const int32_t bar = BarofBeat(beat);
    const int32_t style = bar >= 0 && bar <= 2000 ? RCStyleArray()[bar] : 0;
    // A style that is not built in falls back to the song's style.
    return StyleIsBuiltIn(style) ? style : SongStyleNum;
}

bool GenerateSongEndings() {
    // False while Shared is null.
    return Shared && Shared->GenerateSongEndingBars;
}
