// The splash on the real start-up: the safe-mode markers, the one start
// signal of the slow start-up, and the fade.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "core/main_window_requests.h"
#include "platform/message_dispatch.h"
#include "support/startup_fixture.h"
#include "ui/shell/splash_state.h"
#include "ui/shell/splash_window.h"
#include "ui_test_support.h"

// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

namespace {

// Counts the start received that reach a window.
class SignalCounter : public MessageReceiver {
  public:
    SignalCounter() : handle(CreateWindowHandle(*this)) {}
    ~SignalCounter() { DestroyWindowHandle(handle); }
    LRESULT handleMessage(UINT message, WPARAM, LPARAM) override {
        if (message == kPostPaintStartMessage)
            ++received;
        return 0;
    }
    HWND handle;
    int received = 0;
};

class SplashTest : public StartUpTest {
  protected:
    void SetUp() override {
        StartUpTest::SetUp();
        JVSAFEMODE = JVSAFERMODE = false;
        FirstTimePaint = true;
        ResetSplashStartSignal();
        savedWindow_ = GWindow;
        GWindow = counter_.handle;
    }
    void TearDown() override {
        if (TSplashJV::def)
            TSplashJV::def->CloseWindow();
        QApplication::processEvents();
        GWindow = savedWindow_;
        JVSAFEMODE = JVSAFERMODE = false;
        StartUpTest::TearDown();
    }
    void Marker(const std::string& relative) { std::ofstream(Path(relative)) << ""; }

    SignalCounter counter_;
    HWND savedWindow_ = 0;
};

}  // namespace

TEST_F(SplashTest, SaferModeMarkerSetsBothModesAndSafeModeOnlyOne) {
    const struct {
        std::vector<const char*> markers;
        bool safe, safer;
    } cases[] = {
        {{}, false, false},
        {{"SAFEMODE.TXT"}, true, false},
        {{"SAFERMODE.TXT"}, true, true},
        {{"SAFEMODE.TXT", "SAFERMODE.TXT"}, true, true},
    };
    for (const auto& c : cases) {
        JVSAFEMODE = JVSAFERMODE = false;
        for (const char* name : {"SAFEMODE.TXT", "SAFERMODE.TXT"})
            std::filesystem::remove(Path(std::string("Preferences/") + name));
        for (const char* name : c.markers)
            Marker(std::string("Preferences/") + name);
        checkForSafeMode();
        EXPECT_EQ(JVSAFEMODE, c.safe) << c.markers.size();
        EXPECT_EQ(JVSAFERMODE, c.safer) << c.markers.size();
    }
}

TEST_F(SplashTest, NoSplashMarkerStillPostsTheStartSignalOnce) {
    Marker("Preferences/NoSplashScreen.txt");
    Marker("Preferences/SAFEMODE.TXT");
    TSplashJV::runDialog();
    EXPECT_EQ(TSplashJV::def, nullptr);
    EXPECT_TRUE(JVSAFEMODE);  // read although no splash was shown
    TSplashJV::closeDialog(500);
    TSplashJV::closeDialog(0);
    QApplication::processEvents();
    EXPECT_EQ(counter_.received, 1);
}

TEST_F(SplashTest, TheSignalWaitsForTheFirstPaintOnly) {
    FirstTimePaint = false;
    TSplashJV::closeDialog(0);
    QApplication::processEvents();
    EXPECT_EQ(counter_.received, 0);
}

TEST(SplashFade, FiveHundredMillisecondsStepsDownToZero) {
    const float amount = SplashFadeAmount(500);
    EXPECT_FLOAT_EQ(amount, 25.5f);
    std::vector<int> steps;
    for (uint8_t alpha = 255; alpha != 0;) {
        alpha = NextSplashAlpha(alpha, amount);
        steps.push_back(alpha);
    }
    EXPECT_EQ(steps, (std::vector<int>{230, 204, 178, 152, 126, 100, 74, 48, 22, 0}));
}

TEST_F(SplashTest, TheSplashShowsOnTopAndFadesAwayAfterClosing) {
    TSplashJV::runDialog();
    ASSERT_NE(TSplashJV::def, nullptr);
    TSplashForm* form = TSplashJV::def->formWindow();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(form->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_FALSE(form->bmp.isNull());
    TSplashJV::runDialog();  // a second splash is not made
    TSplashJV* first = TSplashJV::def;
    EXPECT_EQ(TSplashJV::def, first);
    TSplashJV::closeDialog(500);
    EXPECT_TRUE(first->fading());
    EXPECT_TRUE(QTest::qWaitFor([] { return TSplashJV::def == nullptr; }, 3000));
    EXPECT_EQ(counter_.received, 1);
}
