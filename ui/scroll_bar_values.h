// The values and layout of the painted scroll bar: position, page size and
// maximum kept consistent with unsigned arithmetic, the five parts (two
// arrows, two gutters, the thumb) laid along the bar, and what a click or a
// thumb drag does to the position.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "ui/dialog_geometry.h"

class ScrollBarValues {
  public:
    // The five parts, in layout order.
    enum Part { StartArrow = 0, GutterBefore = 1, Thumb = 2, GutterAfter = 3, EndArrow = 4 };

    explicit ScrollBarValues(bool vertical) : vertical_(vertical) {}

    void setPositionPagesize(uint32_t position, uint32_t pagesize, bool notify);
    void setMaxPositionPagesize(uint32_t max, uint32_t position, uint32_t pagesize, bool notify);
    void setPosition(uint32_t position, bool notify);
    void setPagesize(uint32_t pagesize);
    void setMax(uint32_t max);
    void setSmallChange(uint32_t smallChange);
    uint32_t getMax() const { return max_; }
    uint32_t getPosition() const { return position_; }
    uint32_t getPagesize() const { return pagesize_; }
    uint32_t getSmallChange() const { return smallChange_; }

    // Lays the parts out on a bar of this size; nothing while max is 0.
    void updateRects(int width, int height);
    const std::array<DlgBounds, 5>& parts() const { return parts_; }
    int pixelspan() const { return pixelspan_; }
    double pixelstopercent(int pixels) const;

    // A mouse press on a part; `along` is the cursor's coordinate along the
    // bar, kept for a thumb drag.
    void mouseDown(Part part, int along);
    void mouseMove(int along);
    void mouseUp();
    bool thumbDrag() const { return thumbDrag_; }

    // Told of every notified position change; may replace the position.
    std::function<void(uint32_t& position)> onScroll;

  private:
    void notifyChange(bool notify);
    bool vertical_;
    uint32_t max_ = 10;
    uint32_t pagesize_ = 1;
    uint32_t position_ = 0;
    uint32_t startPosition_ = 0;
    uint32_t smallChange_ = 1;
    int pixelspan_ = 0;
    int dragFrom_ = 0;
    bool thumbDrag_ = false;
    int width_ = 0;
    int height_ = 0;
    std::array<DlgBounds, 5> parts_{};
};
