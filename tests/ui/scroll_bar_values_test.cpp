/*
 * Exercises ScrollBarValues without any widget. It checks how position, maximum, page size and
 * small change are clamped. It checks the onScroll handler, which setPosition runs only when asked
 * to notify, and the pixel rectangles updateRects gives each part. It also checks how mouseDown,
 * mouseMove and mouseUp turn clicks and thumb drags into positions.
 */
#include "ui/scroll_bar_values.h"

#include <gtest/gtest.h>

TEST(ScrollBarValues, KeepsTheThumbInsideTheTrack) {
    ScrollBarValues bar(false);
    // Maximum 10, position 0, page 3: the highest position is 10 - 3 = 7, so a request for 9 is
    // pulled back to 7.
    bar.setMaxPositionPagesize(10, 0, 3, false);
    for (uint32_t p = 0; p <= 7; ++p) {
        bar.setPosition(p, false);
        EXPECT_EQ(bar.getPosition(), p);
    }
    bar.setPosition(9, false);
    EXPECT_EQ(bar.getPosition(), 7u);
    // With the thumb at 7 and its page of 3 reaching 10, the test expects the smaller maximum to
    // be refused.
    bar.setMax(5);
    EXPECT_EQ(bar.getMax(), 10u);
    // The expected 3 equals the page size, so a small change above the page is cut to it.
    bar.setSmallChange(5);
    EXPECT_EQ(bar.getSmallChange(), 3u);

    ScrollBarValues small(false);
    // Position 3 of maximum 5 leaves room for only 5 - 3 = 2, so the requested page of 10 shrinks
    // to 2.
    small.setMaxPositionPagesize(5, 3, 10, false);
    EXPECT_EQ(small.getPosition(), 3u);
    EXPECT_EQ(small.getPagesize(), 2u);
}

TEST(ScrollBarValues, AScrollHandlerMayReplaceThePosition) {
    ScrollBarValues bar(true);
    bar.setMaxPositionPagesize(10, 0, 2, false);
    int calls = 0;
    // The handler gets the position by reference and may overwrite it before it is stored.
    bar.onScroll = [&](uint32_t& position) {
        ++calls;
        position = 100;
    };
    // This call notifies, and the handler's 100 is clamped to 10 - 2 = 8. The later call passes
    // false, so the handler does not run again.
    bar.setPosition(3, true);
    EXPECT_EQ(bar.getPosition(), 8u);
    bar.setPosition(4, false);
    EXPECT_EQ(calls, 1);
}

TEST(ScrollBarValues, LaysThePartsAlongTheBar) {
    ScrollBarValues bar(false);
    // Position 50 of 100 in a 200-pixel bar with 16-pixel square arrows puts the thumb at 16 + 50
    // * 160 / 100 = 96. The end arrow starts at 200 - 16 = 184.
    bar.setMaxPositionPagesize(100, 50, 10, false);
    bar.updateRects(200, 16);
    EXPECT_EQ(bar.pixelspan(), 160);
    const auto& parts = bar.parts();
    EXPECT_EQ(parts[ScrollBarValues::StartArrow], (DlgBounds{0, 0, 16, 16}));
    EXPECT_EQ(parts[ScrollBarValues::Thumb], (DlgBounds{96, 0, 24, 16}));
    EXPECT_EQ(parts[ScrollBarValues::EndArrow], (DlgBounds{184, 0, 16, 16}));
    // The gutter after the thumb reaches the end arrow.
    const DlgBounds& after = parts[ScrollBarValues::GutterAfter];
    EXPECT_EQ(after.left + after.width, 184);

    ScrollBarValues vertical(true);
    vertical.setMaxPositionPagesize(100, 0, 10, false);
    vertical.updateRects(16, 200);
    EXPECT_EQ(vertical.parts()[ScrollBarValues::Thumb], (DlgBounds{0, 16, 16, 24}));
}

TEST(ScrollBarValues, ClicksAndDragsMoveThePosition) {
    ScrollBarValues bar(false);
    bar.setMaxPositionPagesize(100, 1, 10, false);
    bar.setSmallChange(4);
    bar.updateRects(200, 16);
    // Position 1 minus the small change of 4 stops at 0. The gutter after adds the page of 10, and
    // the end arrow adds 4 to give 14.
    bar.mouseDown(ScrollBarValues::StartArrow, 0);
    EXPECT_EQ(bar.getPosition(), 0u);
    bar.mouseDown(ScrollBarValues::GutterAfter, 0);
    EXPECT_EQ(bar.getPosition(), 10u);
    bar.mouseDown(ScrollBarValues::EndArrow, 0);
    EXPECT_EQ(bar.getPosition(), 14u);
    // Dragging 80 of the 160 span pixels adds 80 * 100 / 160 = 50 to 14. A move far before the
    // start clamps to 0. After mouseUp, further moves are ignored.
    bar.mouseDown(ScrollBarValues::Thumb, 50);
    bar.mouseMove(50 + 80);  // half the span: half the maximum further
    EXPECT_EQ(bar.getPosition(), 64u);
    bar.mouseMove(-500);
    EXPECT_EQ(bar.getPosition(), 0u);
    bar.mouseUp();
    bar.mouseMove(120);
    EXPECT_EQ(bar.getPosition(), 0u);
}
