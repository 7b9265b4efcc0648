/*
 * Keeps a scroll bar's position, page size and maximum related by unsigned clamping, and
 * recomputes the five part rectangles after each change except a small-change change. Mouse
 * presses and thumb drags become setPosition calls. A notified change passes through onScroll, and
 * a position the handler replaces is clamped again.
 */
#include "ui/scroll_bar_values.h"

#include <algorithm>
#include <cmath>

namespace {

// Steps are taken as signed values; a negative result stops at 0.
uint32_t clampedStep(int64_t value) {
    return static_cast<uint32_t>(std::max<int64_t>(0, value));
}

}  // namespace

void ScrollBarValues::notifyChange(bool notify) {
    if (!notify || !onScroll) {
        return;
    }
    uint32_t value = position_;
    onScroll(value);
    if (value != position_) {
        // Only a replaced position is clamped, against the current page size.
        position_ = std::min(value, max_ - pagesize_);
    }
}

void ScrollBarValues::setPositionPagesize(uint32_t position, uint32_t pagesize, bool notify) {
    // Unsigned on purpose: a page larger than max wraps and leaves the
    // position as asked.
    position_ = std::min(position, max_ - pagesize);
    pagesize_ = std::min(pagesize, max_ - position_);
    notifyChange(notify);
    // Clamped again because the handler may have moved the position: max 100, position 95, page 10
    // give position 90 and page 10.
    pagesize_ = std::min(pagesize_, max_ - position_);
    updateRects(width_, height_);
}

void ScrollBarValues::setMaxPositionPagesize(uint32_t max, uint32_t position, uint32_t pagesize,
                                             bool notify) {
    max_ = max;
    setPositionPagesize(position, pagesize, notify);
}

void ScrollBarValues::setPosition(uint32_t position, bool notify) {
    position_ = std::min(position, max_ - pagesize_);
    notifyChange(notify);
    updateRects(width_, height_);
}

void ScrollBarValues::setPagesize(uint32_t pagesize) {
    pagesize_ = std::min(pagesize, max_ - position_);
    updateRects(width_, height_);
}

void ScrollBarValues::setMax(uint32_t max) {
    // The maximum never drops below position plus page: 5 with position 90 and page 10 becomes
    // 100.
    max_ = std::max(max, position_ + pagesize_);
    updateRects(width_, height_);
}

void ScrollBarValues::setSmallChange(uint32_t smallChange) {
    smallChange_ = std::min(smallChange, pagesize_);
}

double ScrollBarValues::pixelstopercent(int pixels) const {
    return pixelspan_ == 0 ? 0.0 : static_cast<double>(pixels) / pixelspan_;
}

void ScrollBarValues::updateRects(int width, int height) {
    width_ = width;
    height_ = height;
    if (max_ == 0) {
        return;
    }
    const int length = vertical_ ? height : width;
    const int s = vertical_ ? width : height;
    // Each arrow is as long as the bar is thick and the thumb has s/2 beyond its share: on a
    // vertical bar 16 by 200 the span is 160, and with max 100, position 25 and page 10 the
    // gutters are 40 and 104 and the thumb 24, totalling 200 with the arrows.
    pixelspan_ = length - 2 * s - s / 2;
    const auto share = [&](uint32_t v) {
        return static_cast<int>(std::lround(static_cast<double>(v) / max_ * pixelspan_));
    };
    const int before = share(position_);
    const int thumb = s / 2 + share(pagesize_);
    const int after = pixelspan_ + s / 2 - before - thumb;
    const std::array<std::pair<int, int>, 5> spans = {
        {{0, s}, {s, before}, {s + before, thumb}, {s + before + thumb, after}, {length - s, s}}};
    for (size_t i = 0; i < spans.size(); ++i) {
        const auto [start, extent] = spans[i];
        parts_[i] = vertical_ ? DlgBounds{0, start, s, extent} : DlgBounds{start, 0, extent, s};
    }
}

void ScrollBarValues::mouseDown(Part part, int along) {
    const int64_t position = position_;
    switch (part) {
        case StartArrow:
            // Backward steps go through clampedStep so they stop at 0 instead of wrapping; forward
            // steps rely on setPosition's clamp.
            setPosition(clampedStep(position - smallChange_), true);
            break;
        case GutterBefore:
            setPosition(clampedStep(position - pagesize_), true);
            break;
        case GutterAfter:
            setPosition(position_ + pagesize_, true);
            break;
        case EndArrow:
            setPosition(position_ + smallChange_, true);
            break;
        case Thumb:
            thumbDrag_ = true;
            startPosition_ = position_;
            dragFrom_ = along;
            break;
    }
}

void ScrollBarValues::mouseMove(int along) {
    if (!thumbDrag_) {
        return;
    }
    const int d = along - dragFrom_;
    // Pixels become units in proportion to the span: with span 160 and max 100, a 16-pixel drag
    // moves 10; with no span yet the thumb stays put.
    const int64_t moved = std::llround(pixelstopercent(d) * max_);
    setPosition(clampedStep(static_cast<int64_t>(startPosition_) + moved), true);
}

void ScrollBarValues::mouseUp() {
    thumbDrag_ = false;
}
