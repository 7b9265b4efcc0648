// The colour picker's field as a table, then the picker clicked, dragged
// and stepped through its red, green and blue pickers.
#include <gtest/gtest.h>

#include <QTest>

#include "painted_test_support.h"
#include "ui/colour_field.h"
#include "ui/colour_picker_widget.h"

namespace {

// The cases pin the field's colour for width 70 and height 101. Along x the hue steps through
// segments: red at 0, yellow at 10, green at 20 and blue at 40. Column 5 lies halfway between red
// and yellow, so green is 128, and column 59 is almost back to red. Along y, row 0 lightens to
// white and row 100 darkens to black, while row 25 over green gives 128 on the other two channels.
TEST(ColourField, HueSegmentsAndBrightness) {
    // Width 70: segments of 10 columns, grey from column 60.
    struct Case {
        int x, y;
        TColor want;
    };
    const int h = 101;
    const Case cases[] = {
        {0, 50, RGBColor(255, 0, 0)},      {10, 50, RGBColor(255, 255, 0)},
        {5, 50, RGBColor(255, 128, 0)},    {20, 50, RGBColor(0, 255, 0)},
        {40, 50, RGBColor(0, 0, 255)},     {59, 50, RGBColor(255, 0, 26)},
        {60, 50, RGBColor(128, 128, 128)}, {69, 50, RGBColor(128, 128, 128)},
        {0, 0, RGBColor(255, 255, 255)},   {0, 100, RGBColor(0, 0, 0)},
        {20, 25, RGBColor(128, 255, 128)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(colourFieldPixel(c.x, c.y, 70, h), c.want) << c.x << "," << c.y;
    }
    // At width 70 the grey bar starts at column 60 and the saturation bar at column 65.
    EXPECT_EQ(colourFieldGrayBarX(70), 60);
    EXPECT_EQ(colourFieldSaturationBarX(70), 65);
    // The saturation bar runs from near full red at row 0 (254) down to grey 126 at row 100 of
    // 100.
    EXPECT_EQ(saturationBarPixel(RGBColor(255, 0, 0), 0, 100), RGBColor(254, 0, 0));
    EXPECT_EQ(saturationBarPixel(RGBColor(255, 0, 0), 100, 100), RGBColor(126, 126, 126));
}

// The picker is parented to host, so host must be declared first and owns the picker. The callback
// appends every reported colour to reported, which lets tests count reports as well as read them.
struct PickerForm : ::testing::Test {
    QWidget host;
    std::vector<TColor> reported;
    TColorPicker* picker =
        new TColorPicker(&host, 210, 200, [this](TColor c) { reported.push_back(c); });
    PickerForm() { host.resize(210, 200); }
};

// For a 210 by 200 picker, the field is 154 rows high, with the three channel pickers 22 rows high
// beneath it. Each picker is 70 columns wide, so the red picker starts at x = 0 and the blue one
// at x = 140. The preview panel fills the last 24 rows, from 176 (154 + 22) down to 200.
TEST_F(PickerForm, LayoutOfFieldPickersAndPreview) {
    // cHeight = 210 / 9 = 23 (pickers 22 high), field (200 - 46) rounded to even.
    EXPECT_EQ(picker->fieldHeight(), 154);
    EXPECT_EQ(picker->ipr->geometry(), QRect(0, 154, 70, 22));
    EXPECT_EQ(picker->ipb->geometry(), QRect(140, 154, 70, 22));
    EXPECT_EQ(picker->pnl->geometry(), QRect(0, 176, 210, 24));
}

// Row fieldHeight / 2 - 1 (76 here) at column 0 is full red. The press alone already moves the red
// picker to 255 but reports nothing; only the release reports.
TEST_F(PickerForm, ClickInTheFieldReportsOnceAtRelease) {
    const QPoint red(0, picker->fieldHeight() / 2 - 1);
    QTest::mousePress(picker, Qt::LeftButton, {}, red);
    EXPECT_TRUE(reported.empty());
    EXPECT_EQ(picker->ipr->value(), 255);
    QTest::mouseRelease(picker, Qt::LeftButton, {}, red);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(ColorR(reported[0]), 255);
    EXPECT_LT(ColorG(reported[0]), 10);

    // Same colour again: still reported once, at the release.
    QTest::mouseClick(picker, Qt::LeftButton, {}, red);
    // Clicking the colour already chosen is not skipped: the release reports it again, equal to
    // the first report.
    EXPECT_EQ(reported.size(), 2u);
    EXPECT_EQ(reported[1], reported[0]);
}

// While the button is held, moving into the green segment updates the green picker but reports
// nothing. The release then reports the picker's current colour.
TEST_F(PickerForm, DragFollowsTheField) {
    const int mid = picker->fieldHeight() / 2 - 1;
    QTest::mousePress(picker, Qt::LeftButton, {}, {0, mid});
    MoveMouse(*picker, QPoint(60, mid));  // green segment
    EXPECT_GT(picker->ipg->value(), 200);
    EXPECT_TRUE(reported.empty());
    QTest::mouseRelease(picker, Qt::LeftButton, {}, {60, mid});
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], picker->currentColor());
}

// A right click at part 2 of the green picker steps green from 20 to 25. The new colour is
// reported once, and the preview panel paints it.
TEST_F(PickerForm, ChannelPickersWriteTheColourBytes) {
    picker->changeColor(RGBColor(10, 20, 30));
    reported.clear();
    const QPoint up(picker->ipg->part(2).left + 4, 3);
    QTest::mouseClick(picker->ipg, Qt::RightButton, {}, up);
    EXPECT_EQ(picker->currentColor(), RGBColor(10, 25, 30));
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], RGBColor(10, 25, 30));
    // The preview shows the colour.
    EXPECT_EQ(GrabPainted(*picker->pnl).pixelColor(10, 10), QColor(10, 25, 30));
}

// satX is the saturation bar's column for width 210. After a change of hue made through the blue
// picker (blue 0 to 1), the top of the bar goes from white to 254 red. A click inside the bar
// itself leaves the whole field image unchanged.
TEST_F(PickerForm, SaturationBarFollowsHueChangesOnly) {
    const int satX = colourFieldSaturationBarX(210);
    picker->changeColor(RGBColor(255, 0, 0));
    EXPECT_EQ(picker->field().pixelColor(satX, 0), QColor(255, 255, 255));  // grey, lightened
    // A picker change before any click repaints the bar.
    picker->hasSaturationBar = true;
    QTest::mouseClick(picker->ipb, Qt::LeftButton, {}, {picker->ipb->part(2).left + 4, 3});
    EXPECT_EQ(picker->currentColor(), RGBColor(255, 0, 1));
    EXPECT_EQ(picker->field().pixelColor(satX, 0), QColor(254, 0, 0));
    // Taking a grey from the bar itself leaves the bar as it is.
    const QImage before = picker->field();
    QTest::mouseClick(picker, Qt::LeftButton, {}, {satX + 2, 40});
    EXPECT_EQ(picker->field(), before);
}

// The picker is built with no callback, offset 5 pixels inside a larger host, and has its
// saturation bar switched on before the shot is saved.
TEST(Screenshot, ColourPicker) {
    QWidget host;
    host.resize(280, 260);
    auto* picker = new TColorPicker(&host, 270, 250, nullptr);
    picker->move(5, 5);
    picker->hasSaturationBar = true;
    picker->changeColor(RGBColor(40, 120, 200));
    SavePaintedShot(host, "colour_picker");
}

}  // namespace
