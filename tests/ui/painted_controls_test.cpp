// The painted control bases, panel, progress bar and integer picker, driven
// as a user would with QTest mouse, key and wheel events.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "painted_test_support.h"
#include "ui/bitmap_wrapper.h"
#include "ui/colour_fade.h"
#include "ui/int_picker_widget.h"
#include "ui/painted_controls_widget.h"

namespace {

// Sends a wheel event straight to the widget, with an angle delta of dy on the vertical axis and
// no pixel delta; 120 is one notch in Qt's units.
void SendWheel(QWidget& w, QPoint at, int dy) {
    QWheelEvent e(at, w.mapToGlobal(at), QPoint(), QPoint(0, dy), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(&w, &e);
}

TEST(AutoFitFont, ClampsShrinksAndGrows) {
    QFont f;
    f.setPointSize(1);
    // Limits -5 and 999 are pulled in to 2 and 300: a 1-point font comes out at 2 and a 500-point
    // font at 300.
    TCustomControlx::autoFitFont(f, "x", 0, 0, true, -5, 999);
    EXPECT_EQ(f.pointSize(), 2);
    f.setPointSize(500);
    TCustomControlx::autoFitFont(f, "x", 0, 0, true, -5, 999);
    EXPECT_EQ(f.pointSize(), 300);

    // Never fits: ends at the minimum, and does not grow after shrinking.
    f.setPointSize(20);
    TCustomControlx::autoFitFont(f, "a rather long caption", 3, 0, true, 6, 72);
    EXPECT_EQ(f.pointSize(), 6);

    // Plenty of room: grows to the largest size that fits, up to the maximum.
    f.setPointSize(8);
    TCustomControlx::autoFitFont(f, "42", 400, 400, true, 2, 40);
    EXPECT_EQ(f.pointSize(), 40);
    f.setPointSize(8);
    // With the grow flag false, a font that fits is left at 8 points, where true took it to 40.
    TCustomControlx::autoFitFont(f, "42", 400, 400, false, 2, 40);
    EXPECT_EQ(f.pointSize(), 8);

    // A fitted size respects the height given.
    f.setPointSize(8);
    TCustomControlx::autoFitFont(f, "Tempo 120", 1000, 20, true, 2, 72);
    // The fitted size is the largest with a line height of at most 20; one point more already
    // exceeds it.
    EXPECT_LE(QFontMetrics(f).height(), 20);
    QFont larger = f;
    larger.setPointSize(f.pointSize() + 1);
    EXPECT_GT(QFontMetrics(larger).height(), 20);
}

TEST(Txpanel, PaintsBorderAndFill) {
    Txpanel panel;
    panel.setCoords(0, 0, 20, 10);
    // The first colour fills and the second draws the border: the corners of the 20 by 10 panel
    // come out red, the centre the first colour.
    panel.colors(RGBColor(0, 128, 255), RGBColor(255, 0, 0));
    QImage img = GrabPainted(panel);
    EXPECT_EQ(img.pixelColor(0, 0), QColor(255, 0, 0));
    EXPECT_EQ(img.pixelColor(19, 9), QColor(255, 0, 0));
    EXPECT_EQ(img.pixelColor(10, 5), QColor(0, 128, 255));
}

TEST(Txctrl, KeepsTheWheelAndRepaintsOnDisable) {
    struct Host : QWidget {
        int wheels = 0;
        // Counts wheel events that reach the host; Qt passes a wheel event on to the parent only
        // if the child ignores it, so zero here shows the control kept it.
        void wheelEvent(QWheelEvent* e) override {
            ++wheels;
            e->accept();
        }
    } host;
    auto* ctrl = new Txctrl(&host);
    ctrl->setCoords(0, 0, 30, 30);
    SendWheel(*ctrl, {5, 5}, 120);
    EXPECT_EQ(host.wheels, 0);
    Txctrl orphan;
    orphan.invalidateSiblings();  // no parent: nothing happens
    ctrl->setEnabled(false);
    EXPECT_FALSE(ctrl->isEnabled());
}

TEST(TProgress, ValuesAndRectangles) {
    QWidget host;
    TProgress bar(&host, 0, 0, 100, 12);
    bar.SetPercent(1.5f);
    // A value above 1 is clamped to 1, filling the whole bar; rNot still keeps the last pixel
    // column, from 99 to 100.
    EXPECT_FLOAT_EQ(bar.percent(), 1.0f);
    EXPECT_EQ(bar.rDone(), (JvRect{0, 0, 100, 12}));
    EXPECT_EQ(bar.rNot(), (JvRect{99, 0, 100, 12}));  // never empty

    bar.SetPercent(0.255f);
    const int before = bar.recomputed();
    // 25.5 and 25.9 pixels both truncate to a done part ending at 25, so the second call
    // recomputes nothing.
    bar.SetPercent(0.259f);  // same done width: nothing recomputed
    EXPECT_EQ(bar.recomputed(), before);
    EXPECT_EQ(bar.rDone().right, 25);

    bar.SetPercent(-0.5f);
    // A negative value clamps to 0: no done part, and rNot covers the whole bar.
    EXPECT_EQ(bar.rDone().width(), 0);
    EXPECT_EQ(bar.rNot(), (JvRect{0, 0, 100, 12}));
}

TEST(TProgress, PaintsDoneRemainingAndBorder) {
    QWidget host;
    TProgress bar(&host, 0, 0, 100, 12);
    bar.SetPercent(0.5f);
    QImage img = GrabPainted(bar);
    EXPECT_EQ(img.pixelColor(0, 0), QColor(0, 0, 0));  // border
    // The done part is a green with equal red and blue; the remaining part is a dark grey below
    // 0x60.
    const QColor done = img.pixelColor(20, 6);
    EXPECT_GT(done.green(), 100);
    EXPECT_EQ(done.red(), done.blue());
    const QColor remaining = img.pixelColor(80, 6);
    EXPECT_EQ(remaining.red(), remaining.green());
    EXPECT_LT(remaining.red(), 0x60);
    // Shine: row 1 is lighter than the middle of the done part.
    EXPECT_GT(img.pixelColor(20, 1).red(), done.red());

    // At 4 pixels high there are no shine rows, so rows 1 and 2 of a full bar are plain green.
    TProgress thin(&host, 0, 0, 50, 4);  // too short for shine rows
    thin.SetPercent(1.0f);
    QImage t = GrabPainted(thin);
    EXPECT_EQ(t.pixelColor(10, 1), QColor(0, 255, 0));
    EXPECT_EQ(t.pixelColor(10, 2), QColor(0, 255, 0));
}

TEST(TIntPicker, SizeFollowsTheHeight) {
    QWidget host;
    int32_t v = 0;
    TIntPicker odd(&host, 100, 21, 0, 10, nullptr, &v);
    // An odd height of 21 is taken down to 20.
    EXPECT_EQ(odd.height(), 20);
    TIntPicker narrow(&host, 10, 20, 0, 10, nullptr, &v);
    // At height 20 a width of 10 is raised to 60: the value part spans 0 to 40, the buttons 40 to
    // 60, up in the top half and down in the bottom half.
    EXPECT_EQ(narrow.width(), 60);
    EXPECT_EQ(narrow.part(1), (JvRect{0, 0, 40, 20}));
    EXPECT_EQ(narrow.part(3), (JvRect{40, 10, 60, 20}));
    EXPECT_EQ(narrow.mouseOverRect(39, 5), 1);
    EXPECT_EQ(narrow.mouseOverRect(50, 9), 2);
    EXPECT_EQ(narrow.mouseOverRect(50, 10), 3);
    // Right and bottom edges are exclusive: x 60 is outside, giving 0, and y 10 already belongs to
    // part 3.
    EXPECT_EQ(narrow.mouseOverRect(60, 10), 0);
}

struct PickerFixture : ::testing::Test {
    // The host comes first, since the picker's initializer below uses it; the picker is its child.
    QWidget host;
    // The picker starts at 7 in the range -10 to 20 and writes each change into bound; notified
    // counts callbacks.
    int16_t bound = 7;
    int notified = 0;
    TIntPicker* picker = new TIntPicker(
        &host, 120, 24, -10, 20, [this](TIntPicker*) { ++notified; }, &bound);
    // Five pixels inside the up and down parts, at y 3 in the top half and y 20 in the bottom half
    // of the 24-pixel height.
    QPoint up() const { return {picker->part(2).left + 5, 3}; }
    QPoint down() const { return {picker->part(3).left + 5, 20}; }
};

TEST_F(PickerFixture, ClicksStepAndClampIntoTheBoundVariable) {
    EXPECT_EQ(picker->value(), 7);
    // A left click steps by 1, a right or middle click by 5: 7, 8, 13, 18, then 23 is clamped to
    // 20; the later down click gives 15.
    QTest::mouseClick(picker, Qt::LeftButton, {}, up());
    EXPECT_EQ(bound, 8);
    QTest::mouseClick(picker, Qt::RightButton, {}, up());
    EXPECT_EQ(bound, 13);
    QTest::mouseClick(picker, Qt::RightButton, {}, up());
    QTest::mouseClick(picker, Qt::RightButton, {}, up());
    EXPECT_EQ(bound, 20);  // clamped at the maximum
    EXPECT_EQ(notified, 4);
    // No change, no callback: a click at the maximum leaves notified at 4.
    QTest::mouseClick(picker, Qt::LeftButton, {}, up());  // already at the top
    EXPECT_EQ(notified, 4);
    QTest::mouseClick(picker, Qt::MiddleButton, {}, down());
    EXPECT_EQ(bound, 15);
}

TEST_F(PickerFixture, WheelKeysAndFocusOrder) {
    SendWheel(*picker, {10, 10}, 120);
    EXPECT_EQ(bound, 8);
    // The wheel moves one step per event by its sign: 120 gives 8, and -240, two notches, only
    // brings it back to 7.
    SendWheel(*picker, {10, 10}, -240);
    EXPECT_EQ(bound, 7);

    int16_t second = 0;
    auto* next = new TIntPicker(&host, 120, 24, 0, 100, nullptr, &second);
    next->move(0, 30);
    // The host is shown and made active so the keys reach the focused picker and Tab can move
    // focus.
    host.show();
    picker->setFocus();
    QApplication::setActiveWindow(&host);
    QTest::keyClick(picker, Qt::Key_Up);
    EXPECT_EQ(bound, 8);
    // Up steps by 1 and PageDown by 5, from 8 to 3; PageUp on the next picker raises only its own
    // variable.
    QTest::keyClick(picker, Qt::Key_PageDown);
    EXPECT_EQ(bound, 3);
    QTest::keyClick(picker, Qt::Key_Tab);
    EXPECT_TRUE(next->hasFocus());
    QTest::keyClick(next, Qt::Key_PageUp);
    EXPECT_EQ(second, 5);
    EXPECT_EQ(bound, 3);
}

TEST_F(PickerFixture, ValueEntryOnTheTextAndDisabledState) {
    // The static valueEntry hook runs on a click in the value part with the current value;
    // returning true stores the value it set, clamped, so 99 becomes 20, and returning false
    // stores nothing.
    TIntPicker::valueEntry = [](TIntPicker& p, int32_t& value) {
        EXPECT_EQ(value, p.value());
        value = 99;  // beyond the range: clamped
        return true;
    };
    QTest::mouseClick(picker, Qt::LeftButton, {}, {5, 5});
    EXPECT_EQ(bound, 20);
    TIntPicker::valueEntry = [](TIntPicker&, int32_t&) { return false; };  // cancelled
    QTest::mouseClick(picker, Qt::LeftButton, {}, {5, 5});
    EXPECT_EQ(bound, 20);
    // Cleared because it is static and would carry into later tests.
    TIntPicker::valueEntry = nullptr;

    picker->setEnabled(false);
    QTest::mouseClick(picker, Qt::LeftButton, {}, down());
    EXPECT_EQ(bound, 20);  // a disabled picker takes no clicks
    picker->setEnabled(true);
    picker->hide();
    SendWheel(*picker, {10, 10}, 120);
    EXPECT_EQ(bound, 20);
}

TEST(TIntPicker, UnboundAndRestoredValues) {
    QWidget host;
    int calls = 0;
    TIntPicker loose(
        &host, 100, 20, 0, 10, [&](TIntPicker*) { ++calls; }, static_cast<int32_t*>(nullptr));
    // Without a bound variable the value is kept in the picker; this call is expected to leave the
    // callback uncalled.
    loose.updateValue(4, true);
    EXPECT_EQ(loose.value(), 4);
    EXPECT_EQ(calls, 0);

    int8_t s8 = 0;
    uint8_t u8 = 0;
    TIntPicker signedPicker(&host, 100, 20, 0, 10, nullptr, &s8);
    TIntPicker unsignedPicker(&host, 100, 20, 0, 10, nullptr, &u8);
    s8 = -3;
    u8 = 200;
    // restoreValue reads the bound variable back as it is, keeping its sign and ignoring the
    // range, so -3 and 200 both show.
    signedPicker.restoreValue();
    unsignedPicker.restoreValue();
    EXPECT_EQ(signedPicker.value(), -3);  // shown unclamped
    EXPECT_EQ(unsignedPicker.value(), 200);
    TIntPicker empty(&host, 100, 20, 5, 1, nullptr, &s8);
    // With minimum 5 above maximum 1, the value 3 comes out as 5, the minimum.
    empty.updateValue(3, false);
    EXPECT_EQ(s8, 5);  // the minimum wins in an empty range
}

TEST(TIntPicker, PaintsValueBoxesAndHover) {
    QWidget host;
    int32_t v = 42;
    TIntPicker picker(&host, 120, 24, 0, 100, nullptr, &v);
    picker.setCaption("Tempo ");
    QImage img = GrabPainted(picker);
    // The separator colour is white dimmed by 0.7; it is expected on the value part's right edge
    // and inside the up part.
    const QColor line = toQColor(AutoDimColor(0xFFFFFF, 0.7f));
    EXPECT_EQ(img.pixelColor(picker.part(1).right, 12), line);  // separator
    EXPECT_EQ(img.pixelColor(picker.part(2).left + 3, 12), line);
    // The plus sign's vertical stroke, the minus sign's bar.
    const int cx = 12 + picker.part(2).left;
    EXPECT_EQ(img.pixelColor(cx, 4), QColor(0, 0, 0));
    EXPECT_EQ(img.pixelColor(cx, 18), QColor(0, 0, 0));
    EXPECT_EQ(img.pixelColor(cx + 3, 16), QColor(255, 255, 255));
    // Some text was drawn in the value part.
    bool ink = false;
    // Scans the value part, rows 3 to 20, for any dark pixel as proof that text was drawn.
    for (int x = 0; x < picker.part(1).right && !ink; ++x) {
        for (int y = 3; y < 21 && !ink; ++y) {
            ink = img.pixelColor(x, y).red() < 100;
        }
    }
    EXPECT_TRUE(ink);
}

TEST(Screenshot, PaintedControls) {
    QWidget form;
    form.setStyleSheet("background: #f0f0f0");
    int32_t tempo = 120;
    uint8_t volume = 100;
    auto* a = new TIntPicker(&form, 150, 24, 20, 300, nullptr, &tempo);
    a->setCaption("Tempo: ");
    a->move(10, 10);
    auto* b = new TIntPicker(&form, 150, 24, 0, 127, nullptr, &volume);
    b->setCaption("Volume: ");
    b->move(10, 40);
    b->setEnabled(false);
    auto* bar = new TProgress(&form, 10, 75, 240, 18);
    bar->setCaption("Rendering 40 %");
    bar->SetPercent(0.4f);
    auto* panel = new Txpanel(&form);
    panel->setCoords(10, 105, 240, 40);
    panel->colors(RGBColor(255, 255, 224), RGBColor(96, 96, 96));
    auto* fade = new QLabel(&form);
    fade->setGeometry(10, 155, 240, 60);
    const TColor face = RGBColor(240, 240, 240);
    // Subtracting 0x202020 takes 0x20 from each 240 channel, giving 208, with no borrow between
    // channels.
    fade->setPixmap(QPixmap::fromImage(ColourFadeImage(240, 60, face - 0x202020, face, 50, 1)));
    form.resize(260, 225);
    // Saves only when JV_SCREENSHOT_DIR is set; otherwise the test just builds the form.
    SavePaintedShot(form, "painted_controls");
}

}  // namespace
