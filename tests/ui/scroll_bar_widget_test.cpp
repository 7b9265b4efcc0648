/*
 * Checks that Txscrollbar places one button per part from its ScrollBarValues layout. It checks
 * that real mouse clicks on the arrows and gutters step the position through the notifying path.
 * It checks that a press, move and release on the thumb become a proportional drag. A last test
 * saves a screenshot of a horizontal and a vertical bar.
 */
#include "ui/scroll_bar_widget.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include "ui_test_support.h"

namespace {

// Returns the centre in the widget's own coordinates, which QTest and QMouseEvent take.
QPoint centreOf(const QWidget* w) {
    return QPoint(w->width() / 2, w->height() / 2);
}

}  // namespace

TEST(ScrollBarWidget, ClicksOnTheArrowsAndGuttersMoveThePosition) {
    QWidget window;
    Txscrollbar bar(&window, false);
    bar.values().setMaxPositionPagesize(100, 50, 10, false);
    bar.values().setSmallChange(4);
    // setCoords lays out the part buttons. With position 50 of 100 and a 160-pixel span, the thumb
    // button lands at 96, the same as in ScrollBarValues alone.
    bar.setCoords(0, 0, 200, 16);
    window.resize(200, 16);
    window.show();
    EXPECT_EQ(bar.btn[ScrollBarValues::Thumb]->geometry(), QRect(96, 0, 24, 16));
    int notified = 0;
    bar.values().onScroll = [&](uint32_t&) { ++notified; };

    // Starting from 50, the end arrow gives 50 + 4 = 54, the gutter before gives 54 - 10 = 44 and
    // the start arrow gives 44 - 4 = 40. Each click runs onScroll once. The thumb then sits at 16
    // + 40 * 160 / 100 = 80.
    QTest::mouseClick(bar.btn[ScrollBarValues::EndArrow], Qt::LeftButton);
    EXPECT_EQ(bar.values().getPosition(), 54u);
    QTest::mouseClick(bar.btn[ScrollBarValues::GutterBefore], Qt::LeftButton);
    EXPECT_EQ(bar.values().getPosition(), 44u);
    QTest::mouseClick(bar.btn[ScrollBarValues::StartArrow], Qt::LeftButton);
    EXPECT_EQ(bar.values().getPosition(), 40u);
    EXPECT_EQ(notified, 3);
    // The thumb follows the position.
    EXPECT_EQ(bar.btn[ScrollBarValues::Thumb]->x(), 16 + 64);
}

TEST(ScrollBarWidget, DraggingTheThumbScrollsInProportion) {
    QWidget window;
    Txscrollbar bar(&window, true);
    bar.values().setMaxPositionPagesize(100, 0, 10, false);
    bar.setCoords(0, 0, 16, 200);
    window.resize(16, 200);
    window.show();
    Txbtn* thumb = bar.btn[ScrollBarValues::Thumb];
    QTest::mousePress(thumb, Qt::LeftButton, Qt::NoModifier, centreOf(thumb));
    EXPECT_TRUE(bar.values().thumbDrag());
    // The move is built by hand so that it carries the left button in its button state, as a drag
    // does. Moving 80 of the 160 pixels gives 80 * 100 / 160 = 50.
    QMouseEvent move(QEvent::MouseMove, centreOf(thumb) + QPoint(0, 80),
                     thumb->mapToGlobal(centreOf(thumb) + QPoint(0, 80)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(thumb, &move);
    EXPECT_EQ(bar.values().getPosition(), 50u);
    QTest::mouseRelease(thumb, Qt::LeftButton, Qt::NoModifier, centreOf(thumb));
    EXPECT_FALSE(bar.values().thumbDrag());
}

TEST(Screenshot, ScrollBars) {
    QWidget window;
    window.resize(240, 150);
    Txscrollbar horizontal(&window, false);
    horizontal.values().setMaxPositionPagesize(100, 30, 20, false);
    horizontal.setCoords(10, 10, 200, 16);
    Txscrollbar vertical(&window, true);
    vertical.values().setMaxPositionPagesize(100, 60, 25, false);
    vertical.setCoords(215, 10, 16, 130);
    window.show();
    // Lets layout and painting finish before the window is grabbed.
    QApplication::processEvents();
    SaveScreenshot(&window, "scroll_bars");
}
