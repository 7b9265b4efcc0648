// Image buttons: strips cut into states and looks, file-name counts, the
// glassy strip, and the press/release/drag behaviour under the mouse.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QDrag>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>

#include "painted_test_support.h"
#include "ui/image_button_widget.h"
#include "ui/image_strip.h"

namespace {

// One colour for each look column; a strip's state rows dim these.
constexpr TColor kLooks[3] = {RGBColor(200, 0, 0), RGBColor(0, 200, 0), RGBColor(0, 0, 200)};

// A strip of `rows` states and `columns` looks, 10 x 8 cells; state s darkens
// each look's colour by s * 50.
Tbmp makeStrip(int rows, int columns) {
    Tbmp strip(10 * columns, 8 * rows, 0, TPixelFormat::pf24bit);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // Row r keeps 1 - 0.25 * r of the colour, so row 1 is DimColor(look, 0.75), the value
            // the tests expect for state 1.
            const TColor colour = DimColor(kLooks[c], 1.0f - 0.25f * r);
            for (int y = 0; y < 8; ++y) {
                for (int x = 0; x < 10; ++x) {
                    strip.setPixel(c * 10 + x, r * 8 + y, colour);
                }
            }
        }
    }
    return strip;
}

// The middle pixel lies well inside a cell, away from any stretched or rounded edge.
TColor centre(const Tbmp& cell) {
    TColor c = 0;
    cell.getPixel(cell.width() / 2, cell.height() / 2, c);
    return c;
}

// parseFileName looks for the prefix in the file name only and reads the digits after it: "_s12"
// gives 12. A prefix with no digit counts as found but leaves n unchanged, and "_m4" in a folder
// name is ignored.
TEST(ImageStrip, ParseFileNameCounts) {
    struct Case {
        const char* path;
        const char* prefix;
        bool found;
        int number;
    };
    const Case cases[] = {
        {"/skins/btn_play_s2_m3.bmp", "_s", true, 2},
        {"/skins/btn_play_s2_m3.bmp", "_m", true, 3},
        {"/skins/btn_play_s12.bmp", "_s", true, 12},
        {"/skins/btn_play_s.bmp", "_s", true, -1},  // no digit: unchanged
        {"/skins/btn_play.bmp", "_m", false, -1},
        {"/skins_m4/btn.bmp", "_m", false, -1},  // the folder does not count
    };
    for (const auto& c : cases) {
        int n = -1;
        EXPECT_EQ(parseFileName(c.path, c.prefix, n), c.found) << c.path << " " << c.prefix;
        EXPECT_EQ(n, c.number) << c.path << " " << c.prefix;
    }
}

TEST(ImageStrip, GlassyStripCellsAndCorners) {
    const TColor key = RGBColor(255, 0, 255);
    // Three 20-pixel cells side by side give a width of 60.
    auto strip = createButtonImageGlassy(20, 20, nullptr, RGBColor(100, 150, 200), key);
    ASSERT_EQ(strip->width(), 60);
    TColor c;
    strip->getPixel(10, 10, c);
    EXPECT_EQ(c, key);  // the none cell is see-through
    // (20, 0) is the top-left pixel of the second cell, cut away by the rounded corner.
    strip->getPixel(20, 0, c);
    EXPECT_EQ(c, key);  // rounded corner
    strip->getPixel(21, 1, c);
    // Just inside the corner the edge is the base colour dimmed to 0.62.
    EXPECT_EQ(c, DimColor(RGBColor(100, 150, 200), 0.62f));
    strip->getPixel(30, 15, c);
    EXPECT_NE(c, key);
    TColor down;
    strip->getPixel(50, 15, down);
    EXPECT_NE(down, c);  // the down look differs from the over look
}

TEST(TXbutton, StripsCutIntoStatesAndLooks) {
    TXbutton b(nullptr, 1);
    Tbmp strip = makeStrip(2, 3);
    // Two states by three looks; the button copies the cells, owns them and takes one cell's size,
    // 10 x 8. images(state)[look] picks a cell.
    ASSERT_TRUE(b.assignGfx(&strip, 2, 3));
    EXPECT_TRUE(b.ownsImages());
    EXPECT_EQ(b.size(), QSize(10, 8));
    EXPECT_EQ(centre(*b.images(0)[1]), kLooks[1]);
    EXPECT_EQ(centre(*b.images(1)[2]), DimColor(kLooks[2], 0.75f));

    // One column: the same picture for every look; two: down repeats column 0.
    Tbmp one = makeStrip(1, 1), two = makeStrip(1, 2);
    // With one column, every look gets column 0's picture.
    ASSERT_TRUE(b.assignGfx(&one, 1, 1));
    EXPECT_EQ(b.totalStates(), 1);
    EXPECT_EQ(centre(*b.images(0)[2]), kLooks[0]);
    ASSERT_TRUE(b.assignGfx(&two, 1, 2));
    EXPECT_EQ(centre(*b.images(0)[1]), kLooks[1]);
    EXPECT_EQ(centre(*b.images(0)[2]), kLooks[0]);

    // Null strips, zero looks and the other bad calls return false. The nonexistent file fails as
    // well, and each failure keeps the images assigned before.
    EXPECT_FALSE(b.assignGfx(static_cast<const Tbmp*>(nullptr), 1, 1));
    EXPECT_FALSE(b.assignGfx(&two, 1, 0));
    EXPECT_FALSE(b.assignGfxState(&two, 1, 0, 5, 2));
    EXPECT_FALSE(b.assignGfx("/nonexistent/strip_s2_m3.bmp"));
    EXPECT_EQ(centre(*b.images(0)[1]), kLooks[1]);  // kept its images
}

TEST(TXbutton, StripFileNamesGiveTheCounts) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("play_s2_m3.png").toStdString();
    ASSERT_TRUE(makeStrip(2, 3).image().save(QString::fromStdString(path)));
    TXbutton b(nullptr, 1);
    ASSERT_TRUE(b.assignGfx(path));
    EXPECT_EQ(b.totalStates(), 2);
    EXPECT_EQ(centre(*b.images(1)[1]), DimColor(kLooks[1], 0.75f));
    // A strip loaded from a file has its images marked transparent.
    EXPECT_TRUE(b.images(0)[0]->transparent);
}

TEST(TXbutton, HandedInImagesAndStates) {
    TXbutton b(nullptr, 2);
    auto none = std::make_shared<Tbmp>(12, 6, kLooks[0], TPixelFormat::pf24bit);
    // The button was made with 2, and state 2 is refused while state 0 is accepted.
    EXPECT_FALSE(b.assignGfx(2, none, nullptr, nullptr));
    ASSERT_TRUE(b.assignGfx(0, none, nullptr, nullptr));
    EXPECT_FALSE(b.ownsImages());
    // The one image handed in as none fills the down look too, and the button does not own it.
    EXPECT_EQ(b.images(0)[2], none);
    EXPECT_EQ(b.size(), QSize(12, 6));
    b.setState(1, true);  // no image there: state changes, size stays
    EXPECT_EQ(b.getState(), 1);
    EXPECT_EQ(b.size(), QSize(12, 6));
    // State 7 is outside the range, so the state stays 1.
    b.setState(7, true);
    EXPECT_EQ(b.getState(), 1);

    // The copy shares the same image pointers, and possiblyFreeBitmaps reports false because it
    // owns none of them.
    TXbutton copy(nullptr, b);
    EXPECT_EQ(copy.images(0)[0], none);  // shared, not owned
    EXPECT_FALSE(copy.ownsImages());
    EXPECT_FALSE(copy.possiblyFreeBitmaps());
}

struct ButtonFixture : ::testing::Test {
    QWidget host;
    // The host owns the button as its child and deletes it.
    TXbutton* button = new TXbutton(&host, 1);
    std::vector<std::string> log;
    Tbmp strip = makeStrip(1, 3);
    ButtonFixture() {
        host.resize(100, 40);
        // strip is declared after button but is ready here, because the constructor body runs only
        // after all members are built.
        button->assignGfx(&strip, 1, 3);
        button->move(5, 5);
        button->onClickAction = [this](TXbutton*, Qt::MouseButton, Qt::KeyboardModifiers, int,
                                       int) { log.push_back("press"); };
        button->onReleaseAction = [this](TXbutton*, Qt::MouseButton, Qt::KeyboardModifiers, int,
                                         int) { log.push_back("release"); };
    }
};

TEST_F(ButtonFixture, PressAndReleaseInsideAndOutside) {
    QTest::mouseClick(button, Qt::LeftButton, {}, {5, 4});
    EXPECT_EQ(log, (std::vector<std::string>{"press", "release"}));
    // After a click the mouse is still over the button, so it returns to the over state.
    EXPECT_EQ(button->status(), MouseStatus::MS_OVER);

    log.clear();
    QTest::mousePress(button, Qt::LeftButton, {}, {5, 4});
    EXPECT_EQ(button->status(), MouseStatus::MS_DOWN);
    // While held down the button draws look 2, so the down look's colour shows at the press point.
    EXPECT_EQ(PixelAt(*button, 5, 4), toQColor(kLooks[2]));
    QTest::mouseRelease(button, Qt::LeftButton, {}, {50, 30});
    // Releasing outside the button reports no release by default and leaves the button in the none
    // state.
    EXPECT_EQ(log, (std::vector<std::string>{"press"}));
    EXPECT_EQ(button->status(), MouseStatus::MS_NONE);

    // With releaseOnOut set, a release outside still reports.
    button->releaseOnOut = true;
    QTest::mousePress(button, Qt::LeftButton, {}, {5, 4});
    QTest::mouseRelease(button, Qt::LeftButton, {}, {50, 30});
    EXPECT_EQ(log.back(), "release");
}

TEST_F(ButtonFixture, NoReleaseAfterADragOrWhenDisabled) {
    button->onClickAction = [](TXbutton* b, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
        b->startDrag();
    };
    QTest::mouseClick(button, Qt::LeftButton, {}, {5, 4});
    // startDrag in the press handler stops the release from reporting.
    EXPECT_TRUE(log.empty());
    // With dragging turned off, startDrag has no effect and the release reports as usual.
    button->m_allowDrag = false;
    QTest::mouseClick(button, Qt::LeftButton, {}, {5, 4});
    EXPECT_EQ(log, (std::vector<std::string>{"release"}));

    log.clear();
    // A drag ending outside the button leaves it in the none state.
    button->dragEnded(200, 200);
    EXPECT_EQ(button->status(), MouseStatus::MS_NONE);
    button->setEnabled(false);
    // A disabled button reports neither the press nor the release.
    QTest::mouseClick(button, Qt::LeftButton, {}, {5, 4});
    EXPECT_TRUE(log.empty());
}

// A drag asked for at the press begins past the platform's threshold, carries
// the button's tag, and the release after the drop reports nothing.
TEST_F(ButtonFixture, DragStartsPastTheThresholdAndCarriesTheTag) {
    // execDrag is a static hook, so the platform version is saved here and put back at the end for
    // the other tests.
    const auto platformDrag = TXbutton::execDrag;
    std::vector<QByteArray> dragged;
    QPoint dropAt = button->mapToGlobal(QPoint(200, 200));
    // The replacement records the tag's bytes and moves the cursor to a point outside the button,
    // as a drop there would.
    TXbutton::execDrag = [&](QDrag& drag) {
        dragged.push_back(drag.mimeData()->data(TXbutton::kDragMimeType));
        QCursor::setPos(dropAt);
        return Qt::MoveAction;
    };
    button->setProperty("tag", 317);
    button->onClickAction = [](TXbutton* b, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
        b->startDrag();
    };
    const int threshold = QApplication::startDragDistance();
    QTest::mousePress(button, Qt::LeftButton, {}, {2, 2});
    // One pixel short of the threshold starts no drag.
    QTest::mouseMove(button, {2 + threshold - 1, 2});
    EXPECT_TRUE(dragged.empty());
    QTest::mouseMove(button, {2 + threshold + 1, 2});
    ASSERT_EQ(dragged.size(), 1u);
    // The button's "tag" property travels as the text "317".
    EXPECT_EQ(dragged[0], "317");
    EXPECT_EQ(button->status(), MouseStatus::MS_NONE);  // dropped outside
    QTest::mouseRelease(button, Qt::LeftButton, {}, {2, 2});
    EXPECT_TRUE(log.empty());

    // Without startDrag the same moves drag nothing and the release reports.
    button->onClickAction = nullptr;
    QTest::mousePress(button, Qt::LeftButton, {}, {2, 2});
    QTest::mouseMove(button, {2 + threshold + 1, 2});
    QTest::mouseRelease(button, Qt::LeftButton, {}, {3, 2});
    EXPECT_EQ(dragged.size(), 1u);
    EXPECT_EQ(log, (std::vector<std::string>{"release"}));
    TXbutton::execDrag = platformDrag;
}

TEST_F(ButtonFixture, ImagesStretchOnlyWhenTheHeightMatches) {
    // Resizing to the cell height 8 lets the image stretch: the 2 middle pixels fill the extra
    // width, and both ends show look 0.
    button->bgMiddleXPixels = 2;
    button->resize(40, 8);
    QImage img = GrabPainted(*button);
    EXPECT_EQ(img.pixelColor(0, 4), toQColor(kLooks[0]));
    EXPECT_EQ(img.pixelColor(39, 4), toQColor(kLooks[0]));
    // The height no longer matches the 8-pixel cell, so no image is drawn and only the caption is
    // painted.
    button->resize(40, 9);  // height differs: no image, only the caption
    button->caption = "Go";
    button->showCaption = true;
    button->setFontColor(RGBColor(0, 0, 0));
    img = GrabPainted(*button);
    EXPECT_NE(img.pixelColor(39, 4), toQColor(kLooks[0]));  // no image drawn
}

TEST(TBtnChrome, FlagsChooseStatesImageAndLook) {
    struct Case {
        int flags;
        int states, state;
        QSize size;
        bool checkBox;
    };
    // Flags as seen here: 4 gives two states and a 9 x 12 size, 8 starts in state 1, 2 gives a 24
    // x 24 button, and 16 makes a 49 x 24 check box. So 16 | 8 = 24 is a check box that starts
    // checked.
    const Case cases[] = {
        {0, 1, 0, {9, 24}, false},  {4, 2, 0, {9, 12}, false},  {8, 2, 1, {9, 12}, false},
        {12, 2, 0, {9, 12}, false}, {2, 1, 0, {24, 24}, false}, {16, 2, 0, {49, 24}, true},
        {24, 2, 1, {49, 24}, true},
    };
    for (const auto& c : cases) {
        TBtnChrome b(nullptr, c.flags);
        EXPECT_EQ(b.totalStates(), c.states) << c.flags;
        EXPECT_EQ(b.getState(), c.state) << c.flags;
        EXPECT_EQ(b.size(), c.size) << c.flags;
        EXPECT_EQ(b.isCheckBox, c.checkBox) << c.flags;
        EXPECT_EQ(b.getChecked(), c.checkBox && c.state == 1) << c.flags;
        EXPECT_TRUE(b.showCaption);
    }
    TBtnChrome check(nullptr, 16);
    // The check box's caption starts 26 pixels in, past the box.
    EXPECT_EQ(check.txtMargin, 26);
    TBtnChrome plain(nullptr, 0);
    plain.setChecked(true);  // not a check box: nothing
    EXPECT_EQ(plain.getState(), 0);
}

TEST(TBtnChrome, ClicksToggleTheCheckBoxAndReport) {
    QWidget host;
    auto* box = new TBtnChrome(&host, 16);
    box->caption = "Loop";
    box->resize(120, 24);
    int clicks = 0;
    // onClick receives the button that was clicked.
    box->onClick = [&](TBtnChrome* b) {
        ++clicks;
        EXPECT_EQ(b, box);
    };
    QTest::mouseClick(box, Qt::LeftButton, {}, {10, 12});
    EXPECT_TRUE(box->getChecked());
    EXPECT_EQ(clicks, 1);
    // A right click neither toggles nor reports.
    QTest::mouseClick(box, Qt::RightButton, {}, {10, 12});  // only the left button clicks
    EXPECT_EQ(clicks, 1);
    QTest::mousePress(box, Qt::LeftButton, {}, {10, 12});
    // Releasing outside cancels the click, so the box stays checked.
    QTest::mouseRelease(box, Qt::LeftButton, {}, {300, 12});  // released outside: no click
    EXPECT_TRUE(box->getChecked());
    QTest::mouseClick(box, Qt::LeftButton, {}, {10, 12});
    EXPECT_FALSE(box->getChecked());
    // The stretched image keeps its ends: the right edge shows the border.
    const QImage img = GrabPainted(*box);
    // At 120 pixels wide the image is stretched, and the right edge matches the left border.
    EXPECT_EQ(img.pixelColor(119, 12), img.pixelColor(0, 12));
}

TEST(Screenshot, ImageButtons) {
    QWidget host;
    host.setStyleSheet("background: #e8e8e8");
    const char* captions[] = {"Play", "Stop", "Record"};
    const TColor bases[] = {RGBColor(120, 200, 120), RGBColor(200, 200, 200),
                            RGBColor(230, 120, 120)};
    for (int i = 0; i < 3; ++i) {
        auto* b = new TXbutton(&host, 1);
        b->assignGlassyImage(90, 30, nullptr, 1, bases[i], RGBColor(255, 0, 255));
        b->caption = captions[i];
        b->showCaption = true;
        b->textHAlign = TextHAlign::Centre;
        b->setFontColor(RGBColor(20, 20, 20));
        b->move(10 + i * 105, 15);
        // The middle button is disabled so the capture shows that state as well.
        if (i == 1) {
            b->setEnabled(false);
        }
        // Show the over look so that the glass is visible.
        b->dragEnded(5, 5);
    }
    auto* ok = new TBtnChrome(&host, 0);
    ok->caption = "Chrome";
    ok->setGeometry(10, 60, 90, 24);
    auto* gear = new TBtnChrome(&host, 2);
    gear->move(115, 60);
    auto* arrow = new TBtnChrome(&host, 1);
    arrow->caption = "Options";
    arrow->setGeometry(150, 60, 90, 24);
    // A check box that starts checked (16 | 8), next to an unchecked one (16).
    auto* check = new TBtnChrome(&host, 16 | 8);
    check->caption = "Loop the song";
    check->setGeometry(10, 95, 150, 24);
    auto* unchecked = new TBtnChrome(&host, 16);
    unchecked->caption = "Count in";
    unchecked->setGeometry(170, 95, 150, 24);
    host.resize(330, 130);
    SavePaintedShot(host, "image_buttons");
}

}  // namespace
