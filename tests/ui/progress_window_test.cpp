#include "ui/progress_window.h"

#include <gtest/gtest.h>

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
    int done = 0;
    bool cleanedUp = false;
};

}  // namespace

TEST(ProgressWindow, CancelStopsALongLoopHalfWay) {
    TProgressForm form;
    Work work;
    // The user clicks Cancel once the bar shows half.
    QTimer user;
    user.callOnTimeout([&] {
        if (form.ProgressBar1->value() >= 50) {
            user.stop();
            QTest::mouseClick(form.AbortButton, Qt::LeftButton);
        }
    });
    user.start(0);
    form.OpenProgress("Converting");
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
    for (int i = 0; i < 150; ++i) {
        form.UpdateProgress(false);
    }
    EXPECT_EQ(form.ProgressBar1->value(), 100);
    form.CloseProgress();
}

TEST(ProgressWindow, TwoLevelsOpenAndCloseIndependently) {
    TProgress2LevelForm form;
    form.OpenProgress1("Batch", 0, true);
    EXPECT_EQ(form.levels[0].bar->maximum(), 100);
    for (int i = 0; i < 3; ++i) {
        form.UpdateProgress1(false, 0);
    }
    EXPECT_EQ(form.levels[0].bar->value(), 3);
    form.OpenProgress1("Batch", 250, true);
    form.UpdateProgress1(true, 125);
    EXPECT_EQ(form.levels[0].bar->value() * 2, form.levels[0].bar->maximum());

    form.OpenProgress2("File", 10, true);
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
    EXPECT_FALSE(form.WantToAbort);
    form.OpenProgress1("Rendering", 10, true);
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_TRUE(form.WantToAbort);
    form.CloseProgress1();
}
