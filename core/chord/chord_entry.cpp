/*
 * Parses a cell entry. Command prefixes are recognised first from the upper-cased start; otherwise
 * the text is split at a comma into two chord symbols looked up with `FindChord`. Only when every
 * non-empty part is found is an undo point set and the chords written to the cell's beat and the
 * next one. The TChord/array conversions store the slash bass as a semitone distance above the
 * root and rebuild its spelled note through the key spelling table, so `AllocateChordArrays` must
 * have run. Cells are half bars: cell 0 is bar 1 beat 1, and cell 1 is bar 1 beat 3.
 */
#include "core/chord/chord_entry.h"

#include <algorithm>
#include <string>

#include "core/chord/chord_arrays.h"
#include "core/chord/typed_chords.h"
#include "core/globals_gen.h"
#include "core/message_boxes.h"
#include "core/pending_command_routing.h"
#include "core/text_cuts.h"
#include "core/undo_snapshots.h"

bool NoNumbersForChords = false;

namespace {

constexpr std::string_view kChordEntryUndoTitle = "Chord Entry";

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool InSheet(int32_t bar, int32_t beat) {
    return bar >= 0 && bar <= 255 && beat >= 1 && beat <= 4;
}

uint8_t PitchClass(uint8_t note) {
    // A note number above 34 is read as note 0.
    return ModNoteOfKeyNum[note <= 34 ? note : 0];
}

}  // namespace

int ValidateAndAssignEnteredString(std::string_view typed, int32_t cell, int32_t) {
    // With the flag set, text starting with a digit is left unhandled.
    if (NoNumbersForChords && !typed.empty() && IsDigit(typed[0]))
        return kEntryNotHandled;
    const std::string upper = AsciiUpper(typed);
    if (upper.starts_with("K"))
        return kEntryKCommand;
    // "LO" turns looping off in any case, so a capital O is a loop command too.
    if (upper.starts_with("L") &&
        (typed.size() == 1 || IsDigit(typed[1]) || typed[1] == 'o' || typed[1] == 'O')) {
        return kEntryLoopCommand;
    }
    if (upper.starts_with("H") || upper.starts_with(",H"))
        return kEntryHCommand;

    // A lone space becomes ",", so both parts are empty; any other leading space is dropped and at
    // most 32 bytes are kept.
    std::string text(typed);
    if (text == " ") {
        text = ",";
    } else if (text.size() > 1 && text[0] == ' ') {
        text = text.substr(1, 32);
    }
    std::string first = text;
    std::string second;
    if (text.find(',') != std::string::npos) {
        second = After(',', text);
        first = Before(',', text);
    }
    NV->user_ch_name = first;
    NV->SecondUserChName = second;
    TChord chord1{}, chord2{};
    const bool ok1 = FindChord(first, chord1);
    const bool ok2 = FindChord(second, chord2);
    // An empty part is never an error, whatever `FindChord` returns for it.
    if ((!first.empty() && !ok1) || (!second.empty() && !ok2)) {
        softbeep();
        return kEntryNotHandled;
    }
    const int32_t bar = BarOfCell(cell);
    const int32_t beat = BeatOfCell(cell);
    ImmediatePlayBack = false;
    FrozenMessage();
    // The undo snapshot is taken before the arrays are written.
    SetUndo(std::string(kChordEntryUndoTitle) + " " + text, true, false, false, false);
    AssignTChordToVariables(chord1, bar, beat);
    // The second chord lands on the following beat: beat 1 gives 2, and beat 3 gives 4.
    AssignTChordToVariables(chord2, bar, beat + 1);
    return kEntryChordsAssigned;
}

// The slash is stored as (slash pc − root pc + 24) mod 12; for root pc 2 and slash pc 9 that is 7.
// A slash number of 0 stores 0. The rest number is kept only when a `kRestInstruments` bit is set.
// Positions outside bar 0..255 or beat 1..4 are ignored.
void AssignTChordToVariables(const TChord& chord, int32_t bar, int32_t beat) {
    if (!InSheet(bar, beat))
        return;
    (*BarRootNum)[bar][beat] = chord.NoteNum;
    (*BarChordNum)[bar][beat] = chord.ChordNum;
    (*SongPushes)[bar][beat] = chord.PushNum;
    (*BarSlashNum)[bar][beat] =
        chord.SlashNum == 0
            ? 0
            : static_cast<uint8_t>((PitchClass(chord.SlashNum) - PitchClass(chord.NoteNum) + 24) %
                                   12);
    (*RestNumber)[bar][beat] = (chord.RestNum & kRestInstruments) == 0 ? 0 : chord.RestNum;
}

void AssignVariablesToTChord(TChord& chord, int32_t bar, int32_t beat) {
    // The chord is cleared first, so a position outside the sheet yields an empty TChord.
    chord = TChord{};
    if (!InSheet(bar, beat))
        return;
    chord.NoteNum = (*BarRootNum)[bar][beat];
    chord.ChordNum = (*BarChordNum)[bar][beat];
    chord.PushNum = (*SongPushes)[bar][beat];
    chord.RestNum = (*RestNumber)[bar][beat];
    const uint8_t slash = (*BarSlashNum)[bar][beat];
    // The inverse step adds the root pc back to the stored distance and indexes the root key's
    // row. For root pc 9 and stored 7: (7+9+24) mod 12 = 4, so the row's entry 4 is used.
    if (slash != 0 && chord.NoteNum <= 34) {
        chord.SlashNum =
            NoteNumOfTable()[chord.NoteNum][(slash + PitchClass(chord.NoteNum) + 24) % 12];
    }
}

void FindBarBeatThatHasAChordOnItForThisBarBeat(int32_t bar, int32_t beat, int32_t& foundBar,
                                                int32_t& foundBeat) {
    foundBar = bar;
    foundBeat = beat;
    // A position that holds a root, or lies outside the sheet, is returned as it is.
    if (!InSheet(bar, beat) || (*BarRootNum)[bar][beat] != 0)
        return;
    // Scans from bar 1 beat 1 up to the asked beat and keeps the last root seen, giving the latest
    // earlier chord. When none is found, the input position stays; bar 0 is never scanned.
    for (int32_t b = 1; b <= bar; ++b) {
        for (int32_t t = 1; t <= (b == bar ? beat : 4); ++t) {
            if ((*BarRootNum)[b][t] != 0) {
                foundBar = b;
                foundBeat = t;
            }
        }
    }
}

void CHASEDAssignVariablesToTChord(TChord& chord, int32_t bar, int32_t beat) {
    int32_t foundBar = 0, foundBeat = 0;
    FindBarBeatThatHasAChordOnItForThisBarBeat(bar, beat, foundBar, foundBeat);
    AssignVariablesToTChord(chord, foundBar, foundBeat);
}

void RCCHASEDAssignVariablesToTChord(TChord& chord, int32_t playedBar, int32_t beat) {
    // The played bar is clamped to 0..2000 and mapped to its sheet bar through `BarSequence`.
    CHASEDAssignVariablesToTChord(chord, BarSequence()[std::clamp(playedBar, 0, 2000)], beat);
}

int32_t BarOfCell(int32_t cell) {
    // Cell 5 gives bar 3; results are held within 1..255.
    return std::clamp(cell / 2 + 1, 1, 255);
}

int32_t BeatOfCell(int32_t cell) {
    // Even cells start at beat 1, and odd cells at beat 3.
    return cell % 2 == 0 ? 1 : 3;
}

int32_t CellOfBarBeat(int32_t bar, int32_t beat) {
    // This is the inverse: bar 3 beat 3 gives 2·3−2+1 = 5. Bar 0 gives cell 0.
    return bar == 0 ? 0 : 2 * bar - 2 + (beat > 2 ? 1 : 0);
}
