// The chord that sounds at a position of the sheet, found by chasing back
// from it, after the program's own start-up.
#include <gtest/gtest.h>

#include "core/chord/chord_entry.h"
#include "core/globals_gen.h"
#include "support/startup_fixture.h"

namespace {

class ChordEntryChaseTest : public StartUpTest {};

// The last beat of a bar is scanned like the others: a chord typed on beat 4
// (the second chord of the bar's second cell) sounds on until the next one.
TEST_F(ChordEntryChaseTest, AChordOnBeatFourIsFoundFromLaterBeats) {
    ASSERT_EQ(ValidateAndAssignEnteredString("C", 0, 0), kEntryChordsAssigned);
    ASSERT_EQ(ValidateAndAssignEnteredString("Dm7,G7", 3, 0), kEntryChordsAssigned);
    ASSERT_EQ((*BarRootNum)[2][4], 8);
    struct Case {
        int bar, beat, foundBar, foundBeat;
    };
    const Case cases[] = {{2, 4, 2, 4}, {3, 1, 2, 4}, {3, 3, 2, 4}, {5, 4, 2, 4}, {2, 3, 2, 3}};
    for (const Case& c : cases) {
        int bar = 0, beat = 0;
        FindBarBeatThatHasAChordOnItForThisBarBeat(c.bar, c.beat, bar, beat);
        EXPECT_EQ(bar, c.foundBar) << c.bar << ":" << c.beat;
        EXPECT_EQ(beat, c.foundBeat) << c.bar << ":" << c.beat;
    }
    TChord chord{};
    CHASEDAssignVariablesToTChord(chord, 4, 2);
    EXPECT_EQ(chord.NoteNum, 8);
    EXPECT_EQ(chord.ChordNum, 64);
}

}  // namespace
