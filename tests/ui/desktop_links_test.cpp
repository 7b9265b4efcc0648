/*
 * Checks that installing the desktop links makes the piano range and the bar width follow the
 * primary screen.
 */
#include "ui/desktop_links_widget.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QStyle>

#include "core/globals_gen.h"
#include "core/screen_layout.h"
#include "support/records_fixture.h"

namespace {

class DesktopLinks : public RecordsTest {
  protected:
    void TearDown() override {
        // An empty layout link keeps this test's screen values from reaching later tests.
        InstallScreenLayoutLink({});
        RecordsTest::TearDown();
    }
};

TEST_F(DesktopLinks, ThePianoAndTheBarWidthFollowTheScreen) {
    InstallDesktopLinks();
    ASSERT_NE(QGuiApplication::primaryScreen(), nullptr);
    const int width = QGuiApplication::primaryScreen()->geometry().width();
    ReInitPiano();
    // Screens up to 800 pixels wide get 76 piano notes; wider screens get 112.
    EXPECT_EQ(MaxPIANONOTES, width <= 800 ? 76 : 112);
    const int scroll = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    EXPECT_GT(scroll, 0);
    // Four bars share the available width left after one scroll bar.
    EXPECT_EQ(FnSSBarWidth(),
              (QGuiApplication::primaryScreen()->availableGeometry().width() - scroll) / 4);
}

}  // namespace
