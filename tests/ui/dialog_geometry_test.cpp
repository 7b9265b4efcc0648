/*
 * Checks the placement arithmetic for dialogs and forms. It covers placing a box beside another
 * box or an edge, sizing to a caption, centring, and pulling forms back into a work area or onto
 * monitors. DlgBounds reads as left, top, width and height; WorkAreaRect reads as top, left,
 * bottom and right, as the expected values show.
 */
#include "ui/dialog_geometry.h"

#include <gtest/gtest.h>

#include <vector>

TEST(DialogGeometry, PlacesBesideTheRootWithTheAlignmentAsked) {
    const DlgBounds a{10, 20, 100, 30};
    const DlgBounds b{0, 0, 40, 10};
    struct Case {
        DlgBounds got;
        DlgBounds expected;
    };
    // b is 40 by 10. Placed right of a at gap 5, its left is 10 + 100 + 5 = 115. alClient centres
    // it, 20 + (30 − 10) / 2 = 30, while alTop and alBottom line up its top or bottom edge with
    // a's.
    const std::vector<Case> cases = {
        {rightOf(b, a, alClient, 5), {115, 30, 40, 10}},
        {rightOf(b, a, alTop, 5), {115, 20, 40, 10}},
        {rightOf(b, a, alBottom, 5), {115, 40, 40, 10}},
        {leftOf(b, a, alTop, 5), {-35, 20, 40, 10}},
        {belowOf(b, a, alLeft, 4), {10, 54, 40, 10}},
        {belowOf(b, a, alRight, 4), {70, 54, 40, 10}},
        {belowOf(b, a, alClient, 4), {40, 54, 40, 10}},
        // An alignment across the main direction sets only the main one.
        {belowOf(b, a, alTop, 4), {0, 54, 40, 10}},
        {aboveOf(b, a, alLeft, 4), {10, 6, 40, 10}},
        {leftOfEdge({0, 0, 75, 20}, 400, 8), {317, 0, 75, 20}},
        {aboveOfEdge({3, 0, 75, 20}, 300, 8), {3, 272, 75, 20}},
        {rightOfEdge({9, 9, 5, 5}, 8), {8, 9, 5, 5}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(cases[i].got, cases[i].expected) << "case " << i;
    }
}

TEST(DialogGeometry, SizesToTheCaptionOnlyWhereNoSizeWasGiven) {
    int w = 120, h = 20;
    // A positive width and height stay as given, and the call returns false. A zero or negative
    // value is filled from the caption, so the height becomes 13 + 4 = 17.
    EXPECT_FALSE(getDimensionsForCaption(50, 13, w, h));
    EXPECT_EQ(w, 120);
    EXPECT_EQ(h, 20);
    w = 0, h = -4;
    EXPECT_TRUE(getDimensionsForCaption(50, 13, w, h));
    EXPECT_EQ(w, 50);
    EXPECT_EQ(h, 17);
    w = 100, h = 0;
    // The check box adds 13 + 4 to the given width, and a zero height becomes 13.
    checkBoxDimensions(50, 13, w, h);
    EXPECT_EQ(w, 100 + 13 + 4);
    EXPECT_EQ(h, 13);
}

TEST(DialogGeometry, CentresWithoutShiftingByTheWorkAreaOrigin) {
    const DlgBounds form{0, 0, 600, 400};
    // Left is (1920 − 600) / 2 = 660. When the area starts at 100 it is (1820 − 600) / 2 = 610,
    // not moved by that 100. Top is (1080 − 400) / 2 = 340.
    EXPECT_EQ(centeredOn(form, {0, 0, 1080, 1920}).left, 660);
    EXPECT_EQ(centeredOn(form, {0, 100, 1080, 1920}).left, 610);
    EXPECT_EQ(centeredOn(form, {0, 0, 1080, 1920}).top, 340);
}

TEST(DialogGeometry, RestrictsOnlyInTheDirectionThatDoesNotFit) {
    const WorkAreaRect area{0, 0, 1000, 1600};
    DlgBounds wide{50, 70, 2000, 300};
    // The 2000-wide form is cut to the 1600 width and moved to left 0. Its top stays because the
    // form fits vertically.
    EXPECT_TRUE(restrictToWorkArea(wide, area));
    EXPECT_EQ(wide, (DlgBounds{0, 70, 1600, 300}));

    DlgBounds exact{1000, 600, 600, 400};  // bottom-right on the corner
    // Ending exactly on the right and bottom edges counts as fitting, so nothing moves and the
    // call returns false.
    EXPECT_FALSE(restrictToWorkArea(exact, area));
    EXPECT_EQ(exact, (DlgBounds{1000, 600, 600, 400}));

    DlgBounds off{1500, 900, 600, 400};
    EXPECT_TRUE(restrictToWorkArea(off, area));
    EXPECT_EQ(off, (DlgBounds{500, 300, 600, 400}));
}

TEST(DialogGeometry, KeepsFormsOnTheMonitors) {
    const std::vector<WorkAreaRect> monitors = {{0, 0, 1080, 1920}, {0, 1920, 1200, 3840}};
    DlgBounds onSecond{2000, 100, 400, 300};
    EXPECT_FALSE(keepFormInMonitors(onSecond, monitors, true, std::nullopt, -1));
    EXPECT_EQ(onSecond.left, 2000);

    DlgBounds nowhere{5000, 5000, 400, 300};
    // A form on no monitor ends flush with the first monitor's right and bottom edges: 1920 − 400
    // = 1520 and 1080 − 300 = 780.
    EXPECT_TRUE(keepFormInMonitors(nowhere, monitors, true, std::nullopt, -1));
    EXPECT_EQ(nowhere, (DlgBounds{1520, 780, 400, 300}));

    DlgBounds any{5000, 5000, 400, 300};
    EXPECT_FALSE(keepFormInMonitors(any, monitors, true, std::nullopt, 2));
    EXPECT_EQ(any.left, 5000);
}

TEST(DialogGeometry, CountsAFormVisibleWhenOnePixelOverlaps) {
    const std::vector<WorkAreaRect> monitors = {{0, 0, 1080, 1920}};
    // The right edge is exclusive. Left 1919 covers one pixel of the 1920-wide monitor, and left
    // 1920 covers none. From the left, −300 + 300 ends at 0, which is outside.
    EXPECT_TRUE(isFormInMonitor({1919, 100, 300, 200}, monitors, 0));
    EXPECT_FALSE(isFormInMonitor({1920, 100, 300, 200}, monitors, 0));
    EXPECT_FALSE(isFormInMonitor({-300, 100, 300, 200}, monitors, 0));
    EXPECT_TRUE(isFormInMonitor({-299, 100, 300, 200}, monitors, 0));
    // A monitor index past the end of the list gives false.
    EXPECT_FALSE(isFormInMonitor({10, 10, 300, 200}, monitors, 3));
}

TEST(DialogGeometry, KeepInRectHonoursTheAllowance) {
    DlgBounds form{-20, 10, 100, 100};
    // An allowance of 30 lets the form stick out 20 pixels on the left without counting as
    // outside.
    EXPECT_FALSE(keepFormInRect(form, {0, 0, 500, 500}, true, Allowance{30, 0, 0, 0}));
    // With false the call reports the form as outside but leaves it where it is. The later call
    // with true moves it to left 0.
    EXPECT_TRUE(keepFormInRect(form, {0, 0, 500, 500}, false, std::nullopt));
    EXPECT_EQ(form.left, -20);
    EXPECT_TRUE(keepFormInRect(form, {0, 0, 500, 500}, true, std::nullopt));
    EXPECT_EQ(form.left, 0);
}
