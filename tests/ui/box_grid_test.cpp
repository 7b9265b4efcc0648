// The box grid: rectangle tests and visibility as tables, then a grid of
// coloured boxes driven with the mouse and painted into images.
#include <gtest/gtest.h>

#include <QTest>
#include <memory>
#include <string>

#include "painted_test_support.h"
#include "ui/bitmap_wrapper.h"
#include "ui/box_grid_widget.h"

namespace {

TEST(BoxGridGeometry, RectangleTests) {
    struct Case {
        JvRect a, b;
        bool overlap, inside;
    };
    // Rectangles are left, top, right, bottom, with right and bottom lying outside, so shared
    // edges do not overlap. The second test holds only when the first rectangle lies wholly inside
    // the second, an equal one included.
    const Case cases[] = {
        {{0, 0, 10, 10}, {5, 5, 15, 15}, true, false},
        {{0, 0, 10, 10}, {10, 0, 20, 10}, false, false},  // touching edges do not overlap
        {{2, 2, 8, 8}, {0, 0, 10, 10}, true, true},
        {{0, 0, 10, 10}, {0, 0, 10, 10}, true, true},
        {{-5, 0, 5, 10}, {0, 0, 10, 10}, true, false},
        {{20, 20, 30, 30}, {0, 0, 10, 10}, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rectCollision(c.a, c.b), c.overlap) << c.a.left << "," << c.a.top;
        EXPECT_EQ(rectCollisionTotal(c.a, c.b), c.inside) << c.a.left << "," << c.a.top;
    }
}

TEST(BoxGridGeometry, VisibilityTrimsTheFlags) {
    const JvRect clip{0, 0, 100, 100};
    struct Case {
        JvRect r, rWas;
        uint8_t maskIn;
        bool visible;
        bool within;
        uint8_t maskOut;
    };
    // A box outside the clip trades its data and state flags for an erase. A move whose old place
    // crosses the clip edge at 100 becomes a repaint with the state flag. With both places
    // outside, position and erase clear to nothing. A hidden box keeps its flags and is not within
    // bounds.
    const Case cases[] = {
        {{10, 10, 20, 20}, {}, kBoxData, true, true, kBoxData},
        {{200, 10, 210, 20}, {}, kBoxData | kBoxState, true, false, kBoxErase},
        {{10, 10, 20, 20}, {0, 0, 10, 10}, kBoxPosition, true, true, kBoxPosition},  // move
        {{10, 10, 20, 20}, {95, 0, 105, 10}, kBoxPosition, true, true, kBoxState},   // repaint
        {{200, 0, 210, 10}, {95, 0, 105, 10}, kBoxPosition, true, false, kBoxErase},
        {{200, 0, 210, 10}, {300, 0, 310, 10}, kBoxPosition | kBoxErase, true, false, 0},
        {{10, 10, 20, 20}, {}, kBoxAll, false, false, kBoxAll},
    };
    for (const auto& c : cases) {
        TBox box(nullptr);
        box.r = c.r;
        box.rWas = c.rWas;
        box.invalidMask = c.maskIn;
        box.setVisible(c.visible);
        // setVisible changes the flags itself, so the mask is set again to test checkVisibility
        // alone.
        box.invalidMask = c.maskIn;
        checkVisibility(box, clip);
        EXPECT_EQ(box.withinBounds, c.within) << c.r.left << " mask " << int(c.maskIn);
        EXPECT_EQ(box.invalidMask, c.maskOut) << c.r.left << " mask " << int(c.maskIn);
    }
}

TEST(BoxGridGeometry, SettersMarkWhatMustBeRedrawn) {
    TBox box(nullptr);
    box.r = {10, 10, 30, 20};
    box.invalidMask = 0;
    box.setLeft(10);  // unchanged: nothing
    EXPECT_TRUE(box.isValid());
    box.setLeft(15);  // moved: position flag, old place kept, size kept
    EXPECT_EQ(box.invalidMask, kBoxPosition);
    EXPECT_EQ(box.rWas, (JvRect{10, 10, 30, 20}));
    // The width of 20 is kept, so right moves from 30 to 35 along with left.
    EXPECT_EQ(box.r, (JvRect{15, 10, 35, 20}));
    box.setTop(0);  // a second move keeps the first old place
    EXPECT_EQ(box.rWas, (JvRect{10, 10, 30, 20}));
    box.setWidth(5);
    EXPECT_EQ(box.invalidMask, kBoxPosition | kBoxSize);
    // setTop(0) kept the height of 10, and the new width of 5 counts from left 15, giving right
    // 20.
    EXPECT_EQ(box.r, (JvRect{15, 0, 20, 10}));
    box.invalidMask = 0;
    box.invalidateErase();  // recorded, and the box is no longer valid
    EXPECT_FALSE(box.isValid());
    EXPECT_FALSE(box.paint());  // no paint event: flags stay
    EXPECT_EQ(box.invalidMask, kBoxErase);
    box.setVisible(false);
    EXPECT_FALSE(box.pointCollision(16, 5));
    box.setVisible(true);
    // Showing the box again adds size, data and state to the erase already recorded.
    EXPECT_EQ(box.invalidMask, kBoxErase | kBoxSize | kBoxData | kBoxState);
    // With r spanning 15 to 20 across and 0 to 10 down, the point (16, 5) is inside.
    EXPECT_TRUE(box.pointCollision(16, 5));
    EXPECT_FALSE(box.pointCollision(20, 5));  // right edge is outside
}

// A grid of boxes filled with their own colour, logging their mouse events.
struct ColourGrid {
    // The grid reads its colour through pColor, so a later change to background shows on the next
    // picture.
    TColor background = RGBColor(255, 255, 255);
    std::unique_ptr<TBoxParent> grid = std::make_unique<TBoxParent>();
    // Declared after grid, so the boxes are destroyed before the grid that holds their raw
    // pointers in children.
    std::vector<std::unique_ptr<TBox>> boxes;
    std::vector<std::string> log;
    int paints = 0;

    TBox& add(JvRect r, TColor colour, const std::string& name) {
        auto box = std::make_unique<TBox>(grid.get());
        box->r = r;
        TBox* raw = box.get();
        // Every paint is counted, so tests can tell a box that was painted from one copied from
        // the cache.
        box->onPaint = [this, raw, colour](QPainter& p) {
            ++paints;
            p.fillRect(QRect(raw->left(), raw->top(), raw->width(), raw->height()),
                       toQColor(colour));
        };
        box->onMouseOver = [this, name](TBox*) { log.push_back(name + " over"); };
        // The mouse state is logged on leaving, so a drag out reads "out2" and the later release
        // reads "out0".
        box->onMouseOut = [this, name](TBox* b) {
            log.push_back(name + " out" + std::to_string(b->mouseState));
        };
        box->onMouseDown = [this, name](TBox*, BoxMouseButton) { log.push_back(name + " down"); };
        box->onMouseUp = [this, name](TBox*, BoxMouseButton) { log.push_back(name + " up"); };
        box->onMouseDblClick = [this, name](void*) { log.push_back(name + " dbl"); };
        grid->children.push_back(raw);
        boxes.push_back(std::move(box));
        return *raw;
    }
    ColourGrid() {
        grid->pColor = &background;
        grid->resize(200, 100);
        grid->show();
    }
    // Paints the whole 200 x 100 grid at the image's top-left corner, and the call is expected to
    // succeed.
    QImage picture() {
        QImage img(200, 100, QImage::Format_RGB32);
        EXPECT_TRUE(grid->paintToBMP(img, 0, 0));
        return img;
    }
};

TEST(BoxGrid, PaintsBoxesOnTopOfEachOtherAndCopiesUnchangedOnes) {
    ColourGrid g;
    g.add({10, 10, 60, 60}, RGBColor(255, 0, 0), "red");
    TBox& blue = g.add({40, 40, 90, 90}, RGBColor(0, 0, 255), "blue");
    TBox& bare = g.add({150, 10, 190, 50}, 0, "bare");
    bare.onPaint = nullptr;
    // The box without onPaint stays invalid and leaves the background showing. Only red and blue
    // paint, so the count is 2.
    QImage img = g.picture();
    EXPECT_EQ(img.pixelColor(20, 20), QColor(255, 0, 0));
    EXPECT_EQ(img.pixelColor(50, 50), QColor(0, 0, 255));       // later box on top
    EXPECT_EQ(img.pixelColor(170, 30), QColor(255, 255, 255));  // no paint: background
    EXPECT_FALSE(bare.isValid());
    EXPECT_TRUE(blue.isValid());
    EXPECT_EQ(g.paints, 2);

    // Nothing changed: the boxes come back from the cache without painting.
    img = g.picture();
    EXPECT_EQ(g.paints, 2);
    EXPECT_EQ(img.pixelColor(50, 50), QColor(0, 0, 255));

    // A moved box is copied from its old place, not painted; its old place
    // gets the background.
    blue.setLeft(120);
    img = g.picture();
    // The moved box now spans 120 to 170, so (130, 50) shows blue without a paint. (80, 80) lay
    // only in its old place and gets the background.
    EXPECT_EQ(g.paints, 2);
    EXPECT_EQ(img.pixelColor(130, 50), QColor(0, 0, 255));
    EXPECT_EQ(img.pixelColor(80, 80), QColor(255, 255, 255));

    // Hidden: neither painted nor hit; shown again: painted again.
    blue.setVisible(false);
    img = g.picture();
    EXPECT_EQ(img.pixelColor(130, 50), QColor(255, 255, 255));
    EXPECT_EQ(boxHitTest(g.grid->children, 130, 50), nullptr);
    blue.setVisible(true);
    img = g.picture();
    // Showing the box again marks it for painting, so the count rises to 3.
    EXPECT_EQ(g.paints, 3);
    EXPECT_EQ(img.pixelColor(130, 50), QColor(0, 0, 255));
}

TEST(BoxGrid, PaintToBitmapNeedsRoomInOneDirection) {
    ColourGrid g;
    g.add({0, 0, 10, 10}, RGBColor(0, 255, 0), "green");
    // With the offset 10, 5, the grid just fits in 210 x 105, and image pixel (12, 7) is grid
    // pixel (2, 2), inside the green box. An image smaller in both directions is refused and left
    // untouched, while one that is only narrower is accepted.
    QImage exact(210, 105, QImage::Format_RGB32);
    EXPECT_TRUE(g.grid->paintToBMP(exact, 10, 5));
    EXPECT_EQ(exact.pixelColor(12, 7), QColor(0, 255, 0));
    QImage small(100, 50, QImage::Format_RGB32);
    small.fill(Qt::black);
    EXPECT_FALSE(g.grid->paintToBMP(small, 0, 0));
    EXPECT_EQ(small.pixelColor(1, 1), QColor(Qt::black));
    QImage narrow(100, 200, QImage::Format_RGB32);
    EXPECT_TRUE(g.grid->paintToBMP(narrow, 0, 0));
}

TEST(BoxGrid, PressDragOutAndReleaseSequence) {
    ColourGrid g;
    g.add({10, 10, 60, 60}, RGBColor(255, 0, 0), "red");
    MoveMouse(*g.grid, QPoint(20, 20));
    QTest::mousePress(g.grid.get(), Qt::LeftButton, {}, {20, 20});
    MoveMouse(*g.grid, QPoint(120, 20));
    // While the button is held outside the box, the grid's mouse state reads 2.
    EXPECT_EQ(g.grid->mouseState(), 2);
    QTest::mouseRelease(g.grid.get(), Qt::LeftButton, {}, {120, 20});
    const std::vector<std::string> want = {"red over", "red down", "red out2", "red up",
                                           "red out0"};
    EXPECT_EQ(g.log, want);
    EXPECT_EQ(g.boxes[0]->mouseState, 0);
    EXPECT_EQ(g.grid->mouseState(), 0);
}

TEST(BoxGrid, HoverStaysAndDoubleClickGoesToTheBoxPressedLast) {
    ColourGrid g;
    g.add({10, 10, 60, 60}, RGBColor(255, 0, 0), "red");
    g.add({40, 40, 90, 90}, RGBColor(0, 0, 255), "blue");
    MoveMouse(*g.grid, QPoint(20, 20));
    MoveMouse(*g.grid, QPoint(50, 50));  // red keeps the hover inside the overlap
    EXPECT_EQ(g.grid->childOver, g.boxes[0].get());
    MoveMouse(*g.grid, QPoint(80, 80));
    EXPECT_EQ(g.grid->childOver, g.boxes[1].get());
    MoveMouse(*g.grid, QPoint(50, 50));  // fresh hit test: the later box
    EXPECT_EQ(g.grid->childOver, g.boxes[1].get());

    // The double click ends over the blue box; the red one, pressed last, gets it.
    g.log.clear();
    QTest::mouseClick(g.grid.get(), Qt::LeftButton, {}, {20, 20});
    QTest::mouseDClick(g.grid.get(), Qt::LeftButton, {}, {20, 20});
    QTest::mouseRelease(g.grid.get(), Qt::LeftButton, {}, {80, 80});
    ASSERT_FALSE(g.log.empty());
    EXPECT_EQ(g.log.back(), "red dbl");
}

TEST(BoxGrid, KeysReachTheCallbacks) {
    ColourGrid g;
    int lastKey = 0;
    QChar lastChar;
    g.grid->onKeyDownCallback = [&](TBoxParent*, int& key, Qt::KeyboardModifiers) {
        lastKey = key;
    };
    g.grid->onKeyPressCallback = [&](TBoxParent*, QChar& c) { lastChar = c; };
    // The letter reaches both the key-down and key-press callbacks; the arrow key is checked on
    // key-down only.
    QTest::keyClick(g.grid.get(), 'A');
    EXPECT_EQ(lastKey, int(Qt::Key_A));
    EXPECT_EQ(lastChar, QChar('A'));
    QTest::keyClick(g.grid.get(), Qt::Key_Left);
    EXPECT_EQ(lastKey, int(Qt::Key_Left));
}

TEST(BoxGrid, ResizingGrowsTheBitmapsOnlyBeyondTheirSize) {
    ColourGrid g;
    const QSize first = g.grid->drawbmp().size();
    g.grid->resize(50, 50);
    EXPECT_EQ(g.grid->drawbmp().size(), first);
    // A smaller size keeps the bitmap. Once the width goes past it, the bitmap is made at exactly
    // the new size, height included.
    g.grid->resize(first.width() + 10, 20);
    EXPECT_EQ(g.grid->drawbmp().size(), QSize(first.width() + 10, 20));
}

TEST(Screenshot, BoxGrid) {
    ColourGrid g;
    // Changed after construction; because of pColor, the grid paints with the new colour.
    g.background = RGBColor(236, 236, 236);
    const TColor colours[] = {RGBColor(255, 230, 200), RGBColor(200, 230, 255),
                              RGBColor(210, 255, 210), RGBColor(255, 255, 190)};
    for (int i = 0; i < 8; ++i) {
        // Eight boxes in two rows of four, each 44 by 42 with 4-pixel gaps. For example, box 5
        // sits in column 1, row 1, at 54, 52, 98, 94.
        g.add({6 + (i % 4) * 48, 6 + (i / 4) * 46, 50 + (i % 4) * 48, 48 + (i / 4) * 46},
              colours[i % 4], "bar" + std::to_string(i));
    }
    SavePaintedShot(*g.grid, "box_grid");
}

}  // namespace
