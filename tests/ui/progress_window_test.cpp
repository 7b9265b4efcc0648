/*
 * Drives the progress dialogs the way the program's long loops use them. A single-bar form lets a
 * Cancel click set WantToAbort while the loop keeps calling UpdateProgress, and reopening it
 * starts afresh. A two-level form opens and closes its two bars separately and hides itself once
 * both are closed. A shared floating window shows, hides, captions itself and sets the busy cursor
 * from the fraction it is given. A zero-interval QTimer plays the user, and it can only click
 * while UpdateProgress lets events be processed.
 */
#include "ui/progress_window.h"
#include "ui/painted_controls_widget.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>

#include "ui_test_support.h"

namespace {

// A long loop as the program's long work runs: one step, then an update that
// lets a click on Cancel arrive, then the check.
struct Work {
    // Counts the finished steps. The abort must land at or after step 50 but before all 100 steps
    // run.
    int done = 0;
    bool cleanedUp = false;
};

}  // namespace

TEST(ProgressWindow, CancelStopsALongLoopHalfWay) {
    TProgressForm form;
    Work work;
    // The user clicks Cancel once the bar shows half.
    QTimer user;
    // Qt timers fire only while events are processed, so this click lands inside UpdateProgress.
    // The callback stops the timer first, so it clicks only once.
    user.callOnTimeout([&] {
        if (form.ProgressBar1->value() >= 50) {
            user.stop();
            QTest::mouseClick(form.AbortButton, Qt::LeftButton);
        }
    });
    user.start(0);
    form.OpenProgress("Converting");
    // WantToAbort is read before each step, so the click ends the loop short of 100 without
    // breaking a step in half.
    for (int step = 0; step < 100 && !form.WantToAbort; ++step) {
        QThread::usleep(200);
        ++work.done;
        form.UpdateProgress(true);
    }
    form.CloseProgress();
    work.cleanedUp = true;
    EXPECT_TRUE(form.WantToAbort);
    EXPECT_GE(work.done, 50);
    EXPECT_LT(work.done, 100);
    EXPECT_FALSE(form.isVisible());

    // The next run starts afresh.
    form.OpenProgress("Again");
    EXPECT_FALSE(form.WantToAbort);
    EXPECT_EQ(form.ProgressBar1->value(), 0);
    // 150 single-step updates against a bar of 100 show that the value stops at the maximum
    // instead of running past it.
    for (int i = 0; i < 150; ++i) {
        form.UpdateProgress(false);
    }
    EXPECT_EQ(form.ProgressBar1->value(), 100);
    form.CloseProgress();
}

TEST(ProgressWindow, TwoLevelsOpenAndCloseIndependently) {
    TProgress2LevelForm form;
    // A maximum of 0 leaves the bar at 100 steps. UpdateProgress1 with false then adds one per
    // call, reaching 3 after three calls.
    form.OpenProgress1("Batch", 0, true);
    EXPECT_EQ(form.levels[0].bar->maximum(), 100);
    for (int i = 0; i < 3; ++i) {
        form.UpdateProgress1(false, 0);
    }
    EXPECT_EQ(form.levels[0].bar->value(), 3);
    // Reopening with 250 and setting 125 through UpdateProgress1 with true lands the bar at
    // exactly half of its maximum.
    form.OpenProgress1("Batch", 250, true);
    form.UpdateProgress1(true, 125);
    EXPECT_EQ(form.levels[0].bar->value() * 2, form.levels[0].bar->maximum());

    form.OpenProgress2("File", 10, true);
    // Closing level one while level two is open hides only its bar. The window itself goes away
    // once both levels are closed.
    form.CloseProgress1();
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.levels[0].bar->isVisible());
    EXPECT_TRUE(form.levels[1].bar->isVisible());
    form.CloseProgress2();
    EXPECT_FALSE(form.isVisible());
}

TEST(ProgressWindow, EscapeCancelsLikeTheButtonButOnlyWhenItIsShown) {
    TProgress2LevelForm form;
    form.OpenProgress1("Rendering", 10, false);
    QTest::keyClick(&form, Qt::Key_Escape);
    // With the last OpenProgress1 argument false, Escape is ignored; reopening with true makes
    // Escape abort.
    EXPECT_FALSE(form.WantToAbort);
    form.OpenProgress1("Rendering", 10, true);
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_TRUE(form.WantToAbort);
    form.CloseProgress1();
}

// The floating window shows itself below 100 % and hides at 100 %.
TEST(ProgressWindowFloating, ShownAndHiddenByTheProgressValue) {
    TProgressWindow* window = TProgressWindow::defWin();
    // defWin hands out one shared window: two calls return the same pointer.
    ASSERT_EQ(window, TProgressWindow::defWin());
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(window->size(), QSize(350, 60));

    window->SetPercent(0.5f, "Analysing chords");
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->lbl->text(), "Analysing chords");
    EXPECT_EQ(window->progBar->caption(), "50%");
    EXPECT_FLOAT_EQ(window->progBar->percent(), 0.5f);

    struct Case {
        float percent;
        const char* caption;
    };
    // The caption rounds to a whole percent: 12.5 shows as 12 and 37.5 as 38.
    for (const Case& c : {Case{0.125f, "12%"}, Case{0.375f, "38%"}, Case{0.0f, "0%"}}) {
        window->SetPercent(c.percent, "");
        EXPECT_EQ(window->progBar->caption(), c.caption) << c.percent;
    }
    window->SetPercent(1.0f, "");
    EXPECT_FALSE(window->isVisible());
    // The empty texts passed since then left the label unchanged.
    EXPECT_EQ(window->lbl->text(), "Analysing chords");
    EXPECT_EQ(window->progBar->caption(), "100%");
}

TEST(ProgressWindowFloating, BusyCursorOnlyWhenAsked) {
    // With autoShowHide off, the window stays hidden whatever the percent, while autoCursor still
    // sets the wait cursor.
    TProgressWindow window(nullptr, 300, 80);
    window.autoCursor = true;
    window.autoShowHide = false;
    window.SetPercent(0.2f, "Working");
    EXPECT_FALSE(window.isVisible());
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    window.SetPercent(0.4f, "");
    window.SetPercent(1.0f, "");
    // Qt stacks override cursors, so this check shows that the second call below 100 % pushed no
    // extra cursor and the call at 1.0 removed the one there was.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}
