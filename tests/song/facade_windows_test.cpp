/*
 * Drives the facade's window management through a FacadeWindowLink of lambdas in place of the main
 * form. The link gives fixed geometry (left 100, top 50, client 800 by 421, tool panel 120) and
 * open/close callbacks that record in gWin what was asked. SetUp installs the link and sets layout
 * 256. TearDown installs an empty link and restores that layout, so the global state does not
 * reach other tests. The tests check dedicated window switching, group flags per layout, area
 * coordinates, hint formatting and the saving of window dimensions.
 */
#include "song/facade_windows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/globals_gen.h"
#include "core/machine_state.h"
#include "core/main_window_requests.h"
#include "song/tracks/facade_tracks.h"
#include "support/records_fixture.h"

namespace {

// Windows that the link opens and closes, with a log of what it did.
struct Windows {
    bool chordSheet = false;
    bool notation = false;
    bool audioEditor = false;
    bool pianoRoll = false;
    // Callbacks append here in call order, and the tests compare the whole log.
    std::vector<std::string> log;
};
// Global, because the link's lambdas capture nothing.
Windows gWin;

class FacadeWindows : public RecordsTest {
  protected:
    void SetUp() override {
        RecordsTest::SetUp();
        gWin = Windows{};
        FacadeWindowLink link;
        link.formLeft = [] { return 100; };
        link.formTop = [] { return 50; };
        link.formClientWidth = [] { return 800; };
        link.formClientHeight = [] { return 421; };
        link.toolPanelHeight = [] { return 120; };
        link.chordSheetVisible = [] { return gWin.chordSheet; };
        link.notationOpenWithoutTitleBar = [] { return gWin.notation; };
        link.audioEditorEmbedded = [] { return gWin.audioEditor; };
        link.pianoRollEmbedded = [] { return gWin.pianoRoll; };
        link.showChordSheet = [](bool on) {
            gWin.chordSheet = on;
            gWin.log.push_back(on ? "show sheet" : "hide sheet");
        };
        link.openAudioEditor = [](bool on) {
            gWin.audioEditor = on;
            gWin.log.push_back(on ? "open editor" : "close editor");
        };
        link.openPianoRoll = [](bool on) {
            gWin.pianoRoll = on;
            gWin.log.push_back(on ? "open roll" : "close roll");
        };
        link.toggleNotationWindow = [] {
            gWin.notation = !gWin.notation;
            gWin.log.push_back("toggle notation");
        };
        InstallFacadeWindowLink(link);
        // 256 is layout 0x100, the same layout that TearDown restores.
        Tjvx::currentWindowLayout(256);
    }
    void TearDown() override {
        InstallFacadeWindowLink({});
        Tjvx::currentWindowLayout(256);
        RecordsTest::TearDown();
    }
};

TEST_F(FacadeWindows, AskingAgainForTheWindowsShowingGoesBackToTheChordSheet) {
    gWin.notation = true;
    // With notation already open, asking for it again toggles it shut and brings the chord sheet
    // back into the lower group.
    Tjvx::switchDedicatedWindow(Tjvx::kNotation);
    EXPECT_EQ(gWin.log, (std::vector<std::string>{"toggle notation", "show sheet"}));
    EXPECT_EQ(Tjvx::currentDedicatedWindow(Tjvx::kGroupLower), Tjvx::kChordSheet);

    gWin.log.clear();
    // The bits above the window flags select the layout, here 0x200. The sheet is hidden before
    // the editor and the piano roll open.
    Tjvx::switchDedicatedWindow(0x200 | Tjvx::kAudioEditor | Tjvx::kPianoRoll);
    EXPECT_EQ(Tjvx::currentWindowLayout(), 0x200u);
    EXPECT_EQ(gWin.log, (std::vector<std::string>{"hide sheet", "open editor", "open roll"}));

    // 0 returns to layout 256 with window 1 in the upper group; group 0x40000 holds nothing in
    // that layout.
    Tjvx::switchDedicatedWindow(0);
    EXPECT_EQ(Tjvx::currentWindowLayout(), 256u);
    EXPECT_EQ(Tjvx::currentDedicatedWindow(Tjvx::kGroupUpper), 1u);
    EXPECT_EQ(Tjvx::currentDedicatedWindow(0x40000), 0u);
}

TEST_F(FacadeWindows, GroupFlagsByLayout) {
    struct Case {
        uint32_t layout, winID, flags;
    };
    // The result is the group bit ORed with the layout. In 0x100, window 1 is upper (0x10000) and
    // windows 2, 4 and 16 are lower (0x20000). In 0x200, window 8 gets a third group, 0x40000, and
    // windows 4 and 16 get none; window 3 and layout 0 give 0.
    const Case cases[] = {
        {0x100, 1, 0x10100}, {0x100, 2, 0x20100}, {0x100, 4, 0x20100}, {0x100, 16, 0x20100},
        {0x100, 3, 0},       {0x200, 1, 0x10200}, {0x200, 2, 0x20200}, {0x200, 8, 0x40200},
        {0x200, 4, 0},       {0x200, 16, 0},      {0, 1, 0},
    };
    for (const Case& c : cases) {
        Tjvx::currentWindowLayout(c.layout);
        EXPECT_EQ(Tjvx::getWinGroupFlags(c.winID), c.flags) << c.layout << " " << c.winID;
    }
}

TEST_F(FacadeWindows, CoordinatesOfTheAreas) {
    struct Case {
        uint32_t layout, group;
        bool screen;
        int32_t x, y, w, h;
    };
    // The lower half is 421 - 120 = 301 pixels high.
    const Case cases[] = {
        {0x100, 0x10000, false, 0, 0, 800, 120},    {0x100, 0x20000, false, 0, 120, 800, 301},
        {0x100, 0x20000, true, 100, 170, 800, 301}, {0x200, 0x20000, false, 0, 120, 800, 150},
        {0x200, 0x40000, false, 0, 270, 800, 150},  {0x200, 0x10000, false, 0, 0, 800, 120},
    };
    // Screen coordinates add the form's left and top, giving 100 and 50 + 120 = 170. Layout 0x200
    // halves the lower 301 pixels into 150 at y 120 and 150 at y 270.
    for (const Case& c : cases) {
        Tjvx::currentWindowLayout(c.layout);
        int32_t x = -1, y = -1, w = -1, h = -1;
        Tjvx::getJVWindowCoords(x, y, w, h, c.group, c.screen, false);
        EXPECT_EQ((std::vector<int32_t>{x, y, w, h}), (std::vector<int32_t>{c.x, c.y, c.w, c.h}))
            << c.layout << " " << c.group;
    }
    Tjvx::currentWindowLayout(0);
    int32_t x = -1, y = -1, w = -1, h = -1;
    Tjvx::getJVWindowCoords(x, y, w, h, 0x20000u, false, false);
    EXPECT_EQ(x, -1);  // no layout: nothing written

    // The minimum size is 200 by 180. Right is left plus width (100 + 800 = 900) and bottom is top
    // plus height (50 + 421 = 471).
    Tjvx::getJVMinDimensions(w, h);
    EXPECT_EQ(w, 200);
    EXPECT_EQ(h, 180);
    EXPECT_EQ(Tjvx::applicationRight(), 900);
    EXPECT_EQ(Tjvx::applicationBottom(), 471);
}

TEST_F(FacadeWindows, HintsShowTheFirstSentenceUnlessComprehensive) {
    const std::string hint = "Plays the song. Starts at the cursor.\r\nStops at the end.";
    JVWI->ShowComprehensiveHints = false;
    // Without comprehensive hints only the first sentence shows.
    EXPECT_EQ(Tjvx::FormatHint(hint, false, 60), "Plays the song.");
    JVWI->ShowComprehensiveHints = true;
    // Comprehensive hints put the first sentence on its own line and wrap the rest to width 60.
    const std::string full = Tjvx::FormatHint(hint, true, 60);
    EXPECT_EQ(full.rfind("Plays the song.\r\n", 0), 0u);
    EXPECT_NE(full.find("cursor. Stops"), std::string::npos);  // its own break became a blank
    // With XLanguage 10 and width 20, each sentence ends up on its own line.
    XLanguage = 10;
    EXPECT_EQ(Tjvx::FormatHint(hint, true, 20),
              "Plays the song.\r\nStarts at the cursor.\r\nStops at the end.");
}

TEST_F(FacadeWindows, WindowDimensionsGoToThePlugInModeFieldsWhenItIsOn) {
    FirstTimePaint = false;
    GWindow = 12345;
    // With a window present and painting done, the main position and size fields are saved.
    Tjvx::saveWindowDimensions();
    EXPECT_EQ(JVWI->BandWindowXPosition, 100);
    EXPECT_EQ(JVWI->SavedWindowHeight, 421);
    // In plug-in mode the same values go to the DragDrop_ fields.
    JVWI->DragDrop_PlugInModeIsActive = true;
    Tjvx::saveWindowDimensions();
    EXPECT_EQ(JVWI->DragDrop_BandWindowYPosition, 50);
    EXPECT_EQ(JVWI->DragDrop_SavedWindowWidth, 800);
    GWindow = 0;
    FirstTimePaint = true;
    // With no window and a first paint still pending, adjustWindowSizes answers false.
    EXPECT_FALSE(Tjvx::adjustWindowSizes(true));
}

TEST(NotationConform, ZoomFollowsTheWidth) {
    // The percent is new width over old width, minus one: 500/400 gives +25%, 400/500 gives -20%,
    // and an old width of 0 gives 0.
    EXPECT_DOUBLE_EQ(NotationConformZoomPercent(400, 500), 25.0);
    EXPECT_DOUBLE_EQ(NotationConformZoomPercent(500, 400), -20.0);
    EXPECT_DOUBLE_EQ(NotationConformZoomPercent(0, 400), 0.0);
}

}  // namespace
