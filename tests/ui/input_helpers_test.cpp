/*
 * Checks the small input helpers: reading Shift, Ctrl, Alt and the right button from Qt modifier
 * and button values, reading integers from line edits, placing pop-ups, and telling whether a text
 * field holds a form's focus.
 */
#include "ui/input_helpers_widget.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

TEST(InputHelpers, ModifiersAreReadFromTheShiftSet) {
    const Qt::KeyboardModifiers both = Qt::ShiftModifier | Qt::ControlModifier;
    EXPECT_TRUE(xShift(both));
    EXPECT_TRUE(xCtrl(both));
    // With Control held, xCommand reports true just as xCtrl does.
    EXPECT_TRUE(xCommand(both));
    EXPECT_FALSE(xAlt(both));
    EXPECT_TRUE(xIsRightClick(Qt::RightButton));
    EXPECT_FALSE(xIsRightClick(Qt::LeftButton));
}

TEST(InputHelpers, EditsGiveIntegersOrOneBelowTheLowestValue) {
    QLineEdit edit;
    int32_t number = 0;
    editSetInt(&edit, -12);
    EXPECT_TRUE(editGetInt(&edit, number, 1, 10));
    EXPECT_EQ(number, -12);
    edit.setText("abc");
    // Text that is not a number reads as 0, one below the lowest value 1, and the call still
    // returns true; only a null edit makes it return false.
    EXPECT_TRUE(editGetInt(&edit, number, 1, 10));
    EXPECT_EQ(number, 0);
    EXPECT_FALSE(editGetInt(nullptr, number, 1, 10));
    int16_t small = 0;
    edit.setText("70000");
    EXPECT_TRUE(editGetSmallInt(&edit, small, 0, 10));
    // 70000 does not fit 16 bits, so it arrives wrapped to its low 16 bits.
    EXPECT_EQ(small, static_cast<int16_t>(70000 & 0xFFFF));
}

TEST(InputHelpers, PopUpsOpenBelowTheControlOrAtTheCursor) {
    QDialog form;
    auto* button = new QPushButton("Menu", &form);
    button->setGeometry(20, 30, 80, 24);
    form.show();
    // The expected point is the button's bottom-left corner: its height 24 below its origin,
    // mapped to screen coordinates.
    EXPECT_EQ(controlBottomLeftOrMouse(button), button->mapToGlobal(QPoint(0, 24)));
    EXPECT_EQ(controlBottomLeftOrMouse(nullptr), xGetCursorPos());
}

TEST(InputHelpers, TextControlActiveFollowsTheFocus) {
    QDialog form;
    auto* edit = new QLineEdit(&form);
    auto* button = new QPushButton("OK", &form);
    EXPECT_FALSE(isTextControlActiveInForm(&form, true));  // not visible
    form.show();
    edit->setFocus();
    EXPECT_TRUE(isTextControlActiveInForm(&form, true));
    button->setFocus();
    EXPECT_FALSE(isTextControlActiveInForm(&form, true));
    // A null form gives false.
    EXPECT_FALSE(isTextControlActiveInForm(nullptr, false));
}
