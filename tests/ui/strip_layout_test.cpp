// The stacked strips above the chord sheet and the chord sheet's rows, and
// the chord display type command.
#include <gtest/gtest.h>

#include "core/chord_display_type.h"
#include "core/globals_gen.h"
#include "core/screen_layout.h"
#include "support/startup_fixture.h"
#include "ui/shell/strip_layout.h"

namespace {

// Each test starts with the old toolbars shown, a screen 800 tall, 16-pixel lines and 5 rows, so
// any change made by the relayout shows.
class StripLayout : public StartUpTest {
  protected:
    void SetUp() override {
        StartUpTest::SetUp();
        gShowOldToolBars = true;
        MostRecentToolBarMode = JVWI->MainToolbarMode;
        VertScreen = 800;
        SmallFontLineHeight = 16;
        NumSSRows = 5;
    }
    void TearDown() override {
        gShowOldToolBars = false;
        StartUpTest::TearDown();
    }
};

// With true passed while ShowPianoWindow is also true, nothing is laid out again and the row count
// keeps 5.
TEST_F(StripLayout, NothingMovesWhileThePianoStripMatchesThePreference) {
    JVWI->ShowPianoWindow = true;
    const StripRelayout r = RelayoutStrips(true, 40, 300, 400);
    EXPECT_FALSE(r.relaid);
    EXPECT_EQ(r.piano, PianoStripChange::None);
    EXPECT_EQ(NumSSRows, 5);
}

// The strips stack from 40: synth 40 to 112, piano 112 to 165, an empty tool strip at 165, and the
// title from 165 with a height of 79. Rows are (800 - 300) / 16, which is 31, minus 2, giving 29.
TEST_F(StripLayout, ThePianoStripShownStacksTheStripsBelowTheToolPanel) {
    JVWI->ShowPianoWindow = true;
    const StripRelayout r = RelayoutStrips(false, 40, 300, 400);
    EXPECT_TRUE(r.relaid);
    EXPECT_EQ(r.piano, PianoStripChange::Show);
    EXPECT_EQ(SynthY, 40);
    EXPECT_EQ(SynthH, 72);
    EXPECT_EQ(PianoY, 112);
    EXPECT_EQ(PianoH, 53);
    EXPECT_EQ(ToolY, 165);
    EXPECT_EQ(ToolH, 0);
    EXPECT_EQ(TitleY, 165);
    EXPECT_EQ(TitleH, 79);
    EXPECT_EQ(NumSSRows, (800 - 300) / 16 - 2);
    EXPECT_EQ(xSmallNumSSRows, NumSSRows);
    EXPECT_EQ(SSLineHeight, 16);
}

// The piano strip hidden and the old bars off leave synth, piano and title at zero height, so the
// title starts at 40.
TEST_F(StripLayout, ThePianoStripHiddenTakesNoHeightAndNorDoOldBarsWhenOff) {
    JVWI->ShowPianoWindow = false;
    gShowOldToolBars = false;
    const StripRelayout r = RelayoutStrips(true, 40, 300, 400);
    EXPECT_EQ(r.piano, PianoStripChange::Hide);
    EXPECT_EQ(SynthH, 0);
    EXPECT_EQ(PianoH, 0);
    EXPECT_EQ(TitleY, 40);
    EXPECT_EQ(TitleH, 0);
}

// A line height of 0 and no desired rows still count as a relayout, but the row count keeps 5
// rather than dividing by zero.
TEST_F(StripLayout, UnmeasuredFontOrNoDesiredRowsDividesByNothing) {
    JVWI->ShowPianoWindow = true;
    SmallFontLineHeight = 0;
    JVWI->cs_DesiredNumberofSSRows = 0;
    const StripRelayout r = RelayoutStrips(false, 40, 300, 400);
    EXPECT_TRUE(r.relaid);
    EXPECT_EQ(NumSSRows, 5);
}

// With FloatingToolbarsShowText off, the remembered floating mode becomes 0 even though no strip
// moves.
TEST_F(StripLayout, TheFloatingBarModeIsRememberedEvenWhenNothingMoves) {
    JVWI->ShowPianoWindow = true;
    JVWI->FloatingToolbarsShowText = false;
    MostRecentFloatingToolBarMode = 1;
    RelayoutStrips(true, 0, 0, 0);
    EXPECT_EQ(MostRecentFloatingToolBarMode, 0);
}

// Going forward, 4 wraps to 0; with shift, 0 gives 4.
TEST(ChordDisplayType, StepsWrapPastTheLastType) {
    struct Case {
        uint8_t from;
        bool shift;
        uint8_t to;
    } cases[] = {{0, false, 1}, {3, false, 4}, {4, false, 0},
                 {3, true, 0},  {0, true, 4},  {1, true, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(NextChordDisplayType(c.from, c.shift), c.to) << int(c.from) << c.shift;
}

class ChordDisplayNames : public StartUpTest {};

TEST_F(ChordDisplayNames, EachTypeHasItsName) {
    EXPECT_EQ(ChordDisplayTypeName(0), "Normal");
    EXPECT_EQ(ChordDisplayTypeName(3), "Solfeggio Notation");
    EXPECT_EQ(ChordDisplayTypeName(4), "Fixed Do (Italy/Europe)");
}

}  // namespace
