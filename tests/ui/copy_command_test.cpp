/*
 * Checks the copy command, which has three outcomes. A marked range copies whole bars into the
 * scrap arrays. No range copies the current half bar into the one-cell clipboard. A range with an
 * open end changes nothing.
 */
#include "ui/shell/copy_command.h"

#include <gtest/gtest.h>

#include "core/chord/chord_entry.h"
#include "core/globals_gen.h"
#include "support/startup_fixture.h"

namespace {

class CopyCommandTest : public StartUpTest {
  protected:
    // Gives every beat of bars 1-255 a chord type and root of its own.
    void SetUp() override {
        StartUpTest::SetUp();
        // Each cell gets values taken from its own position: chord type is the bar and root is the
        // beat, so bar 10 beat 3 holds chord 10 and root 3. The time signature cycles from 0 to 6,
        // and the tempo is 1000 plus the bar.
        for (int bar = 0; bar <= 255; ++bar) {
            for (int beat = 1; beat <= 4; ++beat) {
                (*BarChordNum)[bar][beat] = static_cast<uint8_t>(bar);
                (*BarRootNum)[bar][beat] = static_cast<uint8_t>(beat);
            }
            NV->BarTimeSig[bar] = static_cast<uint8_t>(bar % 7);
            (*BarTempoNum)[bar] = static_cast<uint16_t>(1000 + bar);
        }
        // Neither copy path sets 9 in these tests, so an unchanged 9 shows that nothing was
        // copied.
        ClipboardType = 9;
    }
    static void Mark(int32_t start, int32_t finish) {
        Scrap.Displayed = true;
        Scrap.BlackStart = start;
        Scrap.BlackFinish = finish;
    }
};

TEST_F(CopyCommandTest, AMarkedRangeCopiesItsBarsInOrderWhicheverEndCameFirst) {
    // The ends are given high first, and bars 9 to 12 are expected. Scrap slot k holds bar 8 + k,
    // so slot 1 has chord 9 and tempo 1009.
    Mark(12, 9);
    JVWCopyChosen();
    EXPECT_EQ(ClipboardType, 0);
    EXPECT_EQ(Scrap.StoredSize, 4);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ((*ScrapBarChordNum)[k][2], 8 + k) << k;
        EXPECT_EQ((*ScrapBarRootNum)[k][3], 3);
        EXPECT_EQ((*ScrapBarTimeSig)[k], (8 + k) % 7);
        EXPECT_EQ((*ScrapBarTempoNum)[k], 1008 + k);
    }
}

TEST_F(CopyCommandTest, ARangeRunningPastTheLastBarStopsThere) {
    Mark(250, 255);
    JVWCopyChosen();
    // Bars 250 to 255 inclusive fill six slots, and the sixth holds bar 255.
    EXPECT_EQ(Scrap.StoredSize, 6);
    EXPECT_EQ((*ScrapBarChordNum)[6][1], 255);
}

TEST_F(CopyCommandTest, WithoutARangeTheCurrentHalfBarIsCopied) {
    Scrap.Displayed = false;
    const struct { int32_t beat, firstBeat; } cases[] = {{1, 1}, {3, 3}};
    for (const auto& c : cases) {
        // Beat 1 copies beats 1 and 2, and beat 3 copies beats 3 and 4. Each beat's root equals
        // its beat number, so it shows up as NoteNum.
        CurrentCell = CellOfBarBeat(7, c.beat);
        JVWCopyChosen();
        EXPECT_EQ(ClipboardType, 1);
        EXPECT_TRUE(NewVar->OneCellClipboardValid);
        EXPECT_EQ(NewVar->OneCellClipboardFirstChord.NoteNum, c.firstBeat);
        EXPECT_EQ(NewVar->OneCellClipboardSecondChord.NoteNum, c.firstBeat + 1);
    }
}

TEST_F(CopyCommandTest, ARangeWithAnOpenEndCopiesNothing) {
    Mark(0, 5);
    JVWCopyChosen();
    EXPECT_EQ(ClipboardType, 9);
}

}  // namespace
