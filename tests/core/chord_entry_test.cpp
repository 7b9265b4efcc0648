// Chord entry into a chord-sheet cell: command strings, one or two chords,
// what is written into the chord-sheet arrays, and chased chords.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/chord/chord_entry.h"
#include "core/chord/typed_chords.h"
#include "core/undo_snapshots.h"
#include "platform/user_notices.h"
#include "support/chords_fixture.h"

namespace {

// Turns beeping on and lets numbers stand for chords. TearDown sets NoNumbersForChords back so a
// test that sets it does not leak into the next test.
class ChordEntryTest : public ChordsTest {
  protected:
    void SetUp() override {
        ChordsTest::SetUp();
        // The rejection tests count beeps through HeadlessNotices, and they only see one while
        // xBeepOK is set.
        JVWI->xBeepOK = true;
        NoNumbersForChords = false;
    }
    void TearDown() override {
        NoNumbersForChords = false;
        ChordsTest::TearDown();
    }
    // Joins root, type, slash, push and rest for one bar and beat as "r/c/s/p/n", so a single
    // string compare checks all five sheet arrays.
    std::string Beat(int bar, int beat) {
        return std::to_string((*BarRootNum)[bar][beat]) + "/" +
               std::to_string((*BarChordNum)[bar][beat]) + "/" +
               std::to_string((*BarSlashNum)[bar][beat]) + "/" +
               std::to_string((*SongPushes)[bar][beat]) + "/" +
               std::to_string((*RestNumber)[bar][beat]);
    }
};

TEST_F(ChordEntryTest, ResultCodesOfTypedStrings) {
    struct Case {
        const char* text;
        int result;
    };
    // All cases enter cell 4. Texts starting with K, H (also after a leading comma) or L with
    // nothing, a digit or o/O are commands. La7 and Li still parse as chords, Lx is refused, and
    // the empty text counts as assigned.
    const Case cases[] = {
        {"K4,9", kEntryKCommand},     {"k...", kEntryKCommand},      {"L", kEntryLoopCommand},
        {"L2", kEntryLoopCommand},    {"Lo", kEntryLoopCommand},     {"LO", kEntryLoopCommand},
        {"l8,5", kEntryLoopCommand},  {"La7", kEntryChordsAssigned}, {"Li", kEntryChordsAssigned},
        {"H4", kEntryHCommand},       {",H4", kEntryHCommand},       {"h", kEntryHCommand},
        {"C", kEntryChordsAssigned},  {"", kEntryChordsAssigned},    {"Lx", kEntryNotHandled},
        {"C7,XYZ", kEntryNotHandled}, {"1", kEntryChordsAssigned},   {"4m", kEntryChordsAssigned}};
    for (const Case& c : cases) {
        EXPECT_EQ(ValidateAndAssignEnteredString(c.text, 4, 0), c.result) << c.text;
    }
}

TEST_F(ChordEntryTest, TwoChordsFillTheTwoBeatsOfTheCell) {
    // Cell 0 covers bar 1 beats 1 and 2, so the first chord lands on beat 1 and the second on beat
    // 2.
    ASSERT_EQ(ValidateAndAssignEnteredString("C7,F", 0, 0), kEntryChordsAssigned);
    EXPECT_EQ(Beat(1, 1), "1/64/0/0/0");
    EXPECT_EQ(Beat(1, 2), "6/1/0/0/0");
    // Cell 1 is beats 3 and 4 of bar 1. D to G is five semitones, hence slash 5. The caret and the
    // trailing dots and letters fill the push and rest fields of the second chord.
    ASSERT_EQ(ValidateAndAssignEnteredString("Dm7/G,^G7..bd", 1, 0), kEntryChordsAssigned);
    EXPECT_EQ(Beat(1, 3), "3/19/5/0/0");
    EXPECT_EQ(Beat(1, 4), "8/64/0/1/28");
    EXPECT_EQ(NV->user_ch_name.str(), "Dm7/G");
    EXPECT_EQ(NV->SecondUserChName.str(), "^G7..bd");
    EXPECT_EQ(NV->UndoText.str(), "Chord Entry Dm7/G,^G7..bd");
    // Cell 9 is the second cell of bar 5 (9/2+1 = 5), so Bb goes on beat 3.
    ASSERT_EQ(ValidateAndAssignEnteredString("Bb", 9, 0), kEntryChordsAssigned);
    EXPECT_EQ(Beat(5, 3), "11/1/0/0/0");
}

// A refused entry beeps once and leaves the sheet and the undo text as they were. The second half
// of the text is still copied into SecondUserChName.
TEST_F(ChordEntryTest, RejectedEntryBeepsAndWritesNothing) {
    ValidateAndAssignEnteredString("G", 0, 0);
    NV->UndoText = "before";
    const int beeps = HeadlessNotices().beeps;
    EXPECT_EQ(ValidateAndAssignEnteredString("C7,XYZ", 0, 0), kEntryNotHandled);
    EXPECT_EQ(HeadlessNotices().beeps, beeps + 1);
    EXPECT_EQ(Beat(1, 1), "8/1/0/0/0");
    EXPECT_EQ(NV->UndoText.str(), "before");
    EXPECT_EQ(NV->SecondUserChName.str(), "XYZ");
    JVWI->xBeepOK = false;
    // With xBeepOK cleared the refusal is silent, so the count stays one above the start.
    EXPECT_EQ(ValidateAndAssignEnteredString("Q", 0, 0), kEntryNotHandled);
    EXPECT_EQ(HeadlessNotices().beeps, beeps + 1);
}

TEST_F(ChordEntryTest, SpaceOrCommaClearsTheCell) {
    ValidateAndAssignEnteredString("C,G", 2, 0);
    // A blank clears both beats, and the undo text records it as a lone comma. "C," writes the
    // first beat and clears only the second.
    ASSERT_EQ(ValidateAndAssignEnteredString(" ", 2, 0), kEntryChordsAssigned);
    EXPECT_EQ(Beat(2, 1), "0/0/0/0/0");
    EXPECT_EQ(Beat(2, 2), "0/0/0/0/0");
    EXPECT_EQ(NV->UndoText.str(), "Chord Entry ,");
    ValidateAndAssignEnteredString("C,G", 2, 0);
    ASSERT_EQ(ValidateAndAssignEnteredString("C,", 2, 0), kEntryChordsAssigned);
    EXPECT_EQ(Beat(2, 1), "1/1/0/0/0");
    EXPECT_EQ(Beat(2, 2), "0/0/0/0/0");
    // A leading space is dropped and the text cut to 32 characters.
    ASSERT_EQ(ValidateAndAssignEnteredString(" E", 2, 0), kEntryChordsAssigned);
    EXPECT_EQ(Beat(2, 1), "5/1/0/0/0");
}

// The bar count after the hold dots is not applied here. The first beat gets rest byte 95, and the
// count is left in DelayedProcessHString for the caller.
TEST_F(ChordEntryTest, HoldWithBarCountIsLeftForTheCaller) {
    ASSERT_EQ(ValidateAndAssignEnteredString("C...4", 0, 0), kEntryChordsAssigned);
    EXPECT_EQ(Beat(1, 1), "1/1/0/0/95");
    EXPECT_EQ(DelayedProcessHString, 4);
}

// With NoNumbersForChords set, digit chords are refused without a beep, while Roman numerals still
// parse.
TEST_F(ChordEntryTest, MarkerFileTurnsOffNumbers) {
    NoNumbersForChords = true;
    const int beeps = HeadlessNotices().beeps;
    EXPECT_EQ(ValidateAndAssignEnteredString("1", 0, 0), kEntryNotHandled);
    EXPECT_EQ(ValidateAndAssignEnteredString("4m", 0, 0), kEntryNotHandled);
    EXPECT_EQ(HeadlessNotices().beeps, beeps);
    EXPECT_EQ(ValidateAndAssignEnteredString("IV", 0, 0), kEntryChordsAssigned);
}

// The slash is saved as semitones above the root (D to F# is 4, C/C is 0). On read-back it becomes
// a spelled note number in the root's key.
TEST_F(ChordEntryTest, SlashIsStoredAsAnIntervalAndReadBackInTheRootsKey) {
    ValidateAndAssignEnteredString("C/C,D/F#", 0, 0);
    EXPECT_EQ((*BarSlashNum)[1][1], 0);
    EXPECT_EQ((*BarSlashNum)[1][2], 4);
    TChord chord{};
    AssignVariablesToTChord(chord, 1, 2);
    EXPECT_EQ(chord.NoteNum, 3);
    EXPECT_EQ(chord.SlashNum, 15);  // F#, as D writes it
    ValidateAndAssignEnteredString("Cm/Eb", 0, 0);
    AssignVariablesToTChord(chord, 1, 1);
    EXPECT_EQ(chord.SlashNum, 4);  // Eb
}

// A rest kind with no instrument bits is written as 0. Once an instrument bit is set, the byte is
// kept as given, here 129.
TEST_F(ChordEntryTest, RestByteWithoutInstrumentsIsStoredAsNone) {
    TChord chord{1, 1, 0, 0, kRestKindRest};
    AssignTChordToVariables(chord, 7, 1);
    EXPECT_EQ((*RestNumber)[7][1], 0);
    chord.RestNum = kRestExcluded | 1;
    AssignTChordToVariables(chord, 7, 1);
    EXPECT_EQ((*RestNumber)[7][1], 129);
    // Positions outside the sheet are ignored.
    AssignTChordToVariables(chord, 256, 1);
    AssignTChordToVariables(chord, 7, 5);
    // Reading from bar -1 leaves NoteNum at 0, the value the struct already held.
    AssignVariablesToTChord(chord, -1, 1);
    EXPECT_EQ(chord.NoteNum, 0);
}

// Chasing walks back to the latest chord at or before the position. 3:2 lies before G7 at 3:3, so
// it finds C at 1:1, and 4:1 finds 3:3.
TEST_F(ChordEntryTest, ChasedChordIsTheLastOneStated) {
    ValidateAndAssignEnteredString("C", 0, 0);   // bar 1 beat 1
    ValidateAndAssignEnteredString("G7", 5, 0);  // bar 3 beat 3
    int bar = 0, beat = 0;
    FindBarBeatThatHasAChordOnItForThisBarBeat(3, 2, bar, beat);
    EXPECT_EQ(bar, 1);
    EXPECT_EQ(beat, 1);
    FindBarBeatThatHasAChordOnItForThisBarBeat(4, 1, bar, beat);
    EXPECT_EQ(bar, 3);
    EXPECT_EQ(beat, 3);
    TChord chord{};
    CHASEDAssignVariablesToTChord(chord, 3, 4);
    EXPECT_EQ(chord.NoteNum, 8);
    EXPECT_EQ(chord.ChordNum, 64);
    // Nothing stated before: the position itself.
    std::memset(BarRootNum, 0, sizeof *BarRootNum);
    FindBarBeatThatHasAChordOnItForThisBarBeat(2, 2, bar, beat);
    EXPECT_EQ(bar, 2);
    EXPECT_EQ(beat, 2);
    ValidateAndAssignEnteredString("A", 4, 0);
    // Bar 40 is mapped to sheet bar 3 through BarSequence. Chasing from 3:2 then finds the A that
    // cell 4 put on bar 3 beat 1.
    BarSequence()[40] = 3;
    RCCHASEDAssignVariablesToTChord(chord, 40, 2);
    EXPECT_EQ(chord.NoteNum, 10);
}

TEST_F(ChordEntryTest, CellsBarsAndBeats) {
    struct Case {
        int cell, bar, beat;
    };
    // Two cells per bar: bar = cell/2+1, and even cells start on beat 1, odd ones on beat 3. Cell
    // 509 gives bar 255, and 600 would give 301, which is held to 255.
    const Case cases[] = {{0, 1, 1}, {1, 1, 3}, {2, 2, 1}, {9, 5, 3}, {509, 255, 3}, {600, 255, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(BarOfCell(c.cell), c.bar) << c.cell;
        EXPECT_EQ(BeatOfCell(c.cell), c.beat) << c.cell;
    }
    // CellOfBarBeat is the inverse, (bar-1)*2 plus 1 for beats 3 and 4. So 5:4 gives 8+1 = 9, and
    // bar 0 gives 0.
    EXPECT_EQ(CellOfBarBeat(0, 3), 0);
    EXPECT_EQ(CellOfBarBeat(1, 2), 0);
    EXPECT_EQ(CellOfBarBeat(1, 3), 1);
    EXPECT_EQ(CellOfBarBeat(5, 4), 9);
}

// While undo is disabled an entry leaves UndoText alone. After EnableUndo it is rewritten as
// "Chord Entry " plus the typed text.
TEST_F(ChordEntryTest, UndoCanBeSuspended) {
    DisableUndo();
    NV->UndoText = "kept";
    ValidateAndAssignEnteredString("C", 0, 0);
    EXPECT_EQ(NV->UndoText.str(), "kept");
    EnableUndo();
    ValidateAndAssignEnteredString("C", 0, 0);
    EXPECT_EQ(NV->UndoText.str(), "Chord Entry C");
}

}  // namespace
