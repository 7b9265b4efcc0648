/*
 * Tests the flash-message stack. First come the pure rules: which panels close when a new one
 * arrives, the colour for each kind, and how pale each place is drawn. Then the live TFlashWindow
 * is driven through FlashMessage and its variants. The fixture registers a RecordingWindow as
 * GWindow before the records fixture starts, so hook messages posted when a panel is clicked can
 * be checked. Visible() lists the panels that are shown, in labels order, which is top to bottom.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <algorithm>
#include <vector>

#include "core/flash_messages.h"
#include "core/main_window_requests.h"
#include "platform/message_dispatch.h"
#include "support/records_fixture.h"
#include "ui/shell/flash_stack.h"
#include "ui/shell/flash_window.h"
#include "ui/ui_glyphs.h"
#include "ui_test_support.h"
// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

namespace {

constexpr TColor kYellow = RGBColor(255, 255, 0);
constexpr TColor kOrange = RGBColor(255, 127, 0);
constexpr TColor kLime = RGBColor(0, 255, 0);
constexpr TColor kAqua = RGBColor(0, 255, 255);
// The deferred hook that runs a clicked message's action.
constexpr int64_t kFlashActionHook = 74;

// FlashOverflow returns the indices to close when incoming arrives, with at most 1 normal and 3
// important panels. Developer panels count as important. Index 0 is the newest, so "the oldest" is
// the highest visible important index (2 here). Hidden panels are not counted.
TEST(FlashStack, OverflowKeepsOneNormalAndThreeImportant) {
    const uint32_t normal = 0;
    const uint32_t important = kFlashImportant;
    const uint32_t developer = kFlashDeveloper;
    struct Case {
        const char* what;
        std::vector<FlashSlot> panels;
        uint32_t incoming;
        std::vector<int> closed;
    };
    const Case cases[] = {
        {"nothing on screen", {{false, 0}, {false, 0}}, normal, {}},
        {"a normal one replaces the normal one", {{true, normal}, {true, important}}, normal, {0}},
        {"an important one leaves the normal one", {{true, normal}}, important, {}},
        {"the fourth important closes the oldest",
         {{true, important}, {true, developer}, {true, important}, {false, 0}},
         important,
         {2}},
        {"hidden panels do not count",
         {{false, important}, {true, important}, {true, important}},
         developer,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FlashOverflow(c.panels, c.incoming, 1, 3), c.closed);
    }
}

// Plain and important panels without an action are yellow. Warning with action is orange, and
// important with action is lime. Developer panels and action -2 are aqua.
TEST(FlashStack, ColoursTellTheKind) {
    struct Case {
        uint32_t flags;
        int32_t action;
        TColor colour;
    };
    const Case cases[] = {
        {0, -1, kYellow},
        {kFlashImportant, 0, kYellow},
        {kFlashWarning | kFlashAction, 5, kOrange},
        {FlashPanelFlags(kFlashImportant, 5), 5, kLime},
        {kFlashDeveloper, 0, kAqua},
        {0, -2, kAqua},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FlashPanelColour(c.flags, c.action), c.colour) << c.flags << " " << c.action;
    // Each place down adds 55 to the desaturation, capped at 255: place 4 gives 220, and place 5
    // would give 275, which becomes 255.
    const std::vector<int> fades = {0, 55, 110, 165, 220, 255, 255};
    for (int place = 0; place < int(fades.size()); ++place)
        EXPECT_EQ(FlashPlaceDesaturation(place), fades[place]);
}

// A main window that keeps the messages posted to it.
class RecordingWindow : public MessageReceiver {
  public:
    // Only kHookMessage is recorded, as a (wParam, lParam) pair; every message returns 0.
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == kHookMessage)
            hooks.push_back({int64_t(wParam), int64_t(lParam)});
        return 0;
    }
    std::vector<std::pair<int64_t, int64_t>> hooks;
};

class FlashWindowTest : public RecordsTest {
  protected:
    void SetUp() override {
        // The handle and GWindow are set up before RecordsTest::SetUp, so anything it starts
        // already has a main window to post to.
        handle_ = CreateWindowHandle(window_);
        GWindow = handle_;
        RecordsTest::SetUp();
        ASSERT_TRUE(UIGlyphs::init());
        JVWI->ShowFlashTips = true;
        InstallFlashWindow();
        // Empty text with zero time is sent at the start and the end of each test so that no panel
        // carries over between tests.
        FlashMessage("", 0);
    }
    void TearDown() override {
        FlashMessage("", 0);
        InstallFlashWindowHooks({});
        RecordsTest::TearDown();
        DestroyWindowHandle(handle_);
        GWindow = 0;
    }
    static std::vector<TFlashMessage*> Visible() {
        std::vector<TFlashMessage*> shown;
        // isVisibleTo(Form) checks a panel relative to the form, so the result does not depend on
        // whether the form is on screen.
        for (TFlashMessage* p : TFlashWindow::DEF->labels)
            if (p->isVisibleTo(TFlashWindow::DEF->Form))
                shown.push_back(p);
        return shown;
    }
    static std::string Text(const TFlashMessage* p) { return p->lbl->caption.toStdString(); }

    RecordingWindow window_;
    HWND handle_ = 0;
};

TEST_F(FlashWindowTest, ANewNormalMessageReplacesTheOldOne) {
    FlashMessage("first", 5000);
    FlashMessage("second", 5000);
    const auto shown = Visible();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(Text(shown[0]), "second");
    EXPECT_TRUE(TFlashWindow::DEF->Form->isVisible());
    // One panel makes the form exactly one panel high.
    EXPECT_EQ(TFlashWindow::DEF->Form->height(), TFlashWindow::kPanelHeight);
}

TEST_F(FlashWindowTest, ThreeImportantMessagesStayNewestOnTop) {
    for (const char* text : {"one", "two", "three", "four"})
        FlashMessageImportant(text, 5000);
    FlashMessage("normal", 5000);
    const auto shown = Visible();
    ASSERT_EQ(shown.size(), 4u);
    std::vector<std::string> texts;
    for (const TFlashMessage* p : shown)
        texts.push_back(Text(p));
    // Only three important panels fit, so "one" is closed. The normal one, the newest, sits on
    // top, followed by the important ones from newest to oldest.
    EXPECT_EQ(texts, (std::vector<std::string>{"normal", "four", "three", "two"}));
    // Places further down are drawn paler.
    EXPECT_EQ(TFlashWindow::DEF->labels[0]->desat, 0);
    // Place 3 is 3 * 55 = 165.
    EXPECT_EQ(TFlashWindow::DEF->labels[3]->desat, 165);
    EXPECT_EQ(TFlashWindow::DEF->Form->height(), 4 * TFlashWindow::kPanelHeight);
    // The panels stack from the top of the window.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(shown[i]->y(), i * TFlashWindow::kPanelHeight);
}

TEST_F(FlashWindowTest, ClickingAnActionMessagePostsItsActionAndClosesIt) {
    FlashMessageImportantAction("fix it", 5000, 5);
    auto shown = Visible();
    ASSERT_EQ(shown.size(), 1u);
    // Important with an action is lime, and only panels with an action show the close button.
    EXPECT_EQ(shown[0]->colour(), kLime);
    EXPECT_TRUE(shown[0]->btnClose->isVisibleTo(shown[0]));
    QTest::mouseClick(shown[0]->lbl, Qt::LeftButton);
    // The action reaches the main window as a posted message, so events are processed before the
    // hooks are checked.
    QApplication::processEvents();
    EXPECT_TRUE(Visible().empty());
    EXPECT_FALSE(TFlashWindow::DEF->Form->isVisible());
    ASSERT_EQ(window_.hooks.size(), 1u);
    // The hook number comes first and the panel's action, 5, second.
    EXPECT_EQ(window_.hooks[0], (std::pair<int64_t, int64_t>{kFlashActionHook, 5}));
}

TEST_F(FlashWindowTest, TheCloseButtonClosesWithoutTheAction) {
    FlashMessageImportantAction("fix it", 5000, 5);
    TFlashMessage* panel = Visible().at(0);
    QTest::mouseClick(panel->btnClose, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(Visible().empty());
    EXPECT_TRUE(window_.hooks.empty());
}

TEST_F(FlashWindowTest, WhatAClickOnOtherMessagesPosts) {
    struct Case {
        const char* what;
        void (*send)();
        std::vector<std::pair<int64_t, int64_t>> posted;
    };
    const Case cases[] = {
        {"a plain message only closes", [] { FlashMessage("plain", 5000); }, {}},
        {"an important one posts action 0",
         [] { FlashMessageImportant("imp", 5000); },
         {{kFlashActionHook, 0}}},
        {"an unlogged one posts action 0",
         [] { FlashMessagenolog("nolog", 5000); },
         {{kFlashActionHook, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window_.hooks.clear();
        c.send();
        TFlashMessage* panel = Visible().at(0);
        // None of these panels has an action, so none shows a close button.
        EXPECT_FALSE(panel->btnClose->isVisibleTo(panel));
        QTest::mouseClick(panel->lbl, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_TRUE(Visible().empty());
        // A plain message only closes; important and unlogged messages post action 0.
        EXPECT_EQ(window_.hooks, c.posted);
    }
}

TEST_F(FlashWindowTest, ThePanelRetiresWhenItsTimeIsUp) {
    FlashMessage("brief", 30);
    ASSERT_EQ(Visible().size(), 1u);
    // The panel lasts 30 ms; QTRY keeps processing events for up to 2000 ms until the list is
    // empty.
    QTRY_VERIFY_WITH_TIMEOUT(Visible().empty(), 2000);
    EXPECT_FALSE(TFlashWindow::DEF->Form->isVisible());
}

TEST_F(FlashWindowTest, SilentAndSwitchedOffMessagesShowNothing) {
    SilentFlashMessage("silent");
    JVWI->ShowFlashTips = false;
    FlashMessage("off", 5000);
    // Either no flash window exists or it shows no panel.
    EXPECT_TRUE(TFlashWindow::DEF == nullptr || Visible().empty());
}

class ScreenshotFlash : public FlashWindowTest {};

// Three kinds in one stack: important (top after the others arrive), warning and important with an
// action, each kept for 20 s so they stay for the capture.
TEST_F(ScreenshotFlash, FlashMessages) {
    FlashMessageImportant("Click here to change the melody to 3/4 time", 20000);
    FlashMessage("The song was saved as My Song.SGU", 20000, kFlashWarning);
    FlashMessageImportantAction(
        "The style has a custom MIDI track that was not found. Click here to choose another "
        "style, or press Close to keep this one.",
        20000, 5);
    QApplication::processEvents();
    SaveScreenshot(TFlashWindow::DEF->Form, "flash_messages");
}

}  // namespace
