/*
 * Checks how a form too big for the screen is fitted, and that modal forms shown one inside
 * another restore the current modal form and the dialog handle.
 */
#include <gtest/gtest.h>

#include <QTimer>

#include "ui/shell/base_forms_widget.h"

namespace {

TEST(BaseForms, FormsTallerOrWiderThanTheScreenAreCutAndMakeRoomForAScrollBar) {
    struct Case {
        int width, height, screenWidth, screenHeight;
        FormFit expected;
    } const cases[] = {
        {400, 900, 1024, 768, {400 + 17 + 2, 768, true}},
        {1200, 300, 1024, 768, {1024, 300 + 17 + 2, true}},
        {1200, 900, 1024, 768, {1024, 768, true}},
        {400, 300, 1024, 768, {400, 300, false}},
        {1024, 768, 1024, 768, {1024, 768, false}},
    };
    for (const Case& c : cases) {
        // The last argument, 17, is the scroll-bar width. A form cut in one direction grows by 17
        // + 2 in the other, so 400 x 900 on a 768-high screen becomes 419 x 768. A form cut in
        // both directions simply takes the screen's size.
        const FormFit fit = FitFormToScreen(c.width, c.height, c.screenWidth, c.screenHeight, 17);
        EXPECT_EQ(fit.width, c.expected.width) << c.width << "x" << c.height;
        EXPECT_EQ(fit.height, c.expected.height) << c.width << "x" << c.height;
        EXPECT_EQ(fit.cut, c.expected.cut) << c.width << "x" << c.height;
    }
}

TEST(BaseForms, NestedModalFormsRestoreTheOuterFormAndTheDialogHandle) {
    gDialogHWnd = 41;
    TWLForm outer;
    gDialogHWnd = 42;
    TWLForm* seenInside = nullptr;
    TWLForm* seenAfterInner = nullptr;
    int innerResult = -1;
    // The zero-delay timer runs once the outer form's loop starts, so the inner form is shown and
    // closed from inside that loop.
    QTimer::singleShot(0, [&] {
        {
            TWLForm inner(&outer);
            QTimer::singleShot(0, [&] {
                seenInside = TWLForm::CURRENT_MODAL_FORM;
                inner.done(mrYes);
            });
            innerResult = inner.ShowModal();
        }
        seenAfterInner = TWLForm::CURRENT_MODAL_FORM;
        outer.reject();
    });
    EXPECT_EQ(outer.ShowModal(), mrCancel);
    EXPECT_EQ(innerResult, mrYes);
    EXPECT_EQ(seenAfterInner, &outer);
    EXPECT_NE(seenInside, &outer);
    EXPECT_EQ(TWLForm::CURRENT_MODAL_FORM, nullptr);
    EXPECT_EQ(gDialogHWnd, 42u);  // the inner form put back what it found
}

}  // namespace
