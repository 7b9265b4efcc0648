// The boxes of the painted box grid: light-weight rectangles that share one
// window, with their invalid flags, visibility and mouse states, and the
// rectangle tests, hit test and visibility check the grid paints by.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "ui/colour_arithmetic.h"

class QPainter;
class TBox;

bool rectCollision(const JvRect& a, const JvRect& b);
bool rectCollisionTotal(const JvRect& a, const JvRect& b);

// Bits of a box's invalidMask.
enum BoxInvalid : uint8_t {
    kBoxErase = 1,
    kBoxPosition = 2,
    kBoxSize = 4,
    kBoxData = 8,
    kBoxState = 16,
    kBoxAll = 31,
};

enum class BoxMouseButton { Left, Right, Middle };

// What a box needs of the grid that holds it.
class TBoxHost {
  public:
    virtual ~TBoxHost() = default;
    virtual void invalidateHost() = 0;
    virtual void invalidatePosition() = 0;
    virtual QPainter* drawCanvas() = 0;
    virtual JvPoint mousePoint() const = 0;
};

class TBox {
  public:
    explicit TBox(TBoxHost* parent) : parent_(parent) {}
    virtual ~TBox() = default;

    void invalidate() { invalidateALL(); }
    void invalidateALL();
    void invalidateErase() { setFlag(kBoxErase); }
    void invalidateSize() { setFlag(kBoxSize); }
    void invalidateData() { setFlag(kBoxData); }
    void invalidateState() { setFlag(kBoxState); }
    void invalidatePosition();
    bool isValid() const { return invalidMask == 0; }

    bool visible() const { return m_visible; }
    void setVisible(bool v);
    bool paint();
    bool pointCollision(int x, int y) const;
    JvPoint getRelativeMouse() const;

    int left() const { return r.left; }
    int top() const { return r.top; }
    int right() const { return r.right; }
    int bottom() const { return r.bottom; }
    int width() const { return r.width(); }
    int height() const { return r.height(); }
    void setLeft(int v);
    void setTop(int v);
    void setRight(int v);
    void setBottom(int v);
    void setWidth(int v);
    void setHeight(int v);

    void mouseOver();
    void mouseOut();
    void mouseDown(BoxMouseButton button);
    void mouseUp(BoxMouseButton button);

    JvRect r;
    JvRect rWas;
    uint8_t mouseState = 0;  // 0 none, 1 over, 2 down
    uint8_t invalidMask = kBoxAll;
    bool withinBounds = false;

    std::function<void(QPainter&)> onPaint;
    std::function<void(TBox*)> onMouseOver;
    std::function<void(TBox*)> onMouseOut;
    std::function<void(TBox*, BoxMouseButton)> onMouseDown;
    std::function<void(TBox*, BoxMouseButton)> onMouseUp;
    std::function<void(void* sender)> onMouseDblClick;
    std::function<void(TBox*, int x, int y)> onMouseMove;

  private:
    void setFlag(uint8_t flag);
    TBoxHost* parent_;
    bool m_visible = true;
};

// The last box in drawing order that contains the point, or none.
TBox* boxHitTest(const std::vector<TBox*>& children, int x, int y);
// Works out withinBounds and trims the box's flags to what the paint can do
// for a box inside or outside the clip.
void checkVisibility(TBox& box, const JvRect& clip);
