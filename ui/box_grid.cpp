/*
 * Rectangle tests, invalid-flag bookkeeping and mouse states for TBox, plus the hit test and
 * visibility check its host uses. Setters record what changed as bits in invalidMask and ask the
 * host for an update; the host's compose runs checkVisibility to cut those bits down to what can
 * be done, then paints, and the paint clears them. The mouse methods step mouseState between 0, 1
 * and 2 and fire the box's callbacks.
 */
#include "ui/box_grid.h"

bool rectCollision(const JvRect& a, const JvRect& b) {
    // Edges are half-open, so rectangles that only touch, one's right at 10 and the other's left
    // at 10, do not collide.
    return a.left < b.right && a.top < b.bottom && b.left < a.right && b.top < a.bottom;
}

bool rectCollisionTotal(const JvRect& a, const JvRect& b) {
    return a.right <= b.right && a.bottom <= b.bottom && a.left >= b.left && a.top >= b.top;
}

void TBox::setFlag(uint8_t flag) {
    // The host is asked for an update only when the bit is newly set.
    if ((invalidMask & flag) == 0) {
        invalidMask |= flag;
        if (parent_) {
            parent_->invalidateHost();
        }
    }
}

void TBox::invalidateALL() {
    if (invalidMask != kBoxAll) {
        invalidMask = kBoxAll;
        if (parent_) {
            parent_->invalidateHost();
        }
    }
}

void TBox::invalidatePosition() {
    // rWas is taken only at the first move since the last paint, so it holds the area the box was
    // last drawn in; the host is told on every call.
    if ((invalidMask & kBoxPosition) == 0) {
        rWas = r;
        setFlag(kBoxPosition);
    }
    if (parent_) {
        parent_->invalidatePosition();
    }
}

void TBox::setVisible(bool v) {
    if (v == m_visible) {
        return;
    }
    m_visible = v;
    if (v) {
        // A box being shown needs a full repaint; hiding only asks the host to redraw.
        invalidMask |= kBoxSize | kBoxData | kBoxState;
    }
    if (parent_) {
        parent_->invalidateHost();
    }
}

bool TBox::paint() {
    if (!onPaint || !parent_ || !parent_->drawCanvas()) {
        return false;
    }
    onPaint(*parent_->drawCanvas());
    // With TBoxParent as host this works only inside its compose, the only time drawCanvas is
    // non-null.
    invalidMask = 0;
    return true;
}

bool TBox::pointCollision(int x, int y) const {
    return m_visible && r.left <= x && x < r.right && r.top <= y && y < r.bottom;
}

JvPoint TBox::getRelativeMouse() const {
    if (!parent_) {
        return {};
    }
    JvPoint m = parent_->mousePoint();
    return {m.x - r.left, m.y - r.top};
}

void TBox::setLeft(int v) {
    if (v != r.left) {
        invalidatePosition();
        // Moving the left edge shifts the right by the same amount, keeping the width: left 10,
        // right 30, setLeft(15) gives right 35.
        r.right += v - r.left;
        r.left = v;
    }
}

void TBox::setTop(int v) {
    if (v != r.top) {
        invalidatePosition();
        r.bottom += v - r.top;
        r.top = v;
    }
}

void TBox::setRight(int v) {
    if (v != r.right) {
        // Moving only the right or bottom edge changes the size, not the position.
        invalidateSize();
        r.right = v;
    }
}

void TBox::setBottom(int v) {
    if (v != r.bottom) {
        invalidateSize();
        r.bottom = v;
    }
}

void TBox::setWidth(int v) {
    setRight(r.left + v);
}
void TBox::setHeight(int v) {
    setBottom(r.top + v);
}

void TBox::mouseOver() {
    // A pressed box (state 2) keeps that state while hovered; the move callback fires on every
    // call.
    if (mouseState == 0) {
        invalidateState();
        mouseState = 1;
        if (onMouseOver) {
            onMouseOver(this);
        }
    }
    if (onMouseMove) {
        JvPoint m = getRelativeMouse();
        onMouseMove(this, m.x, m.y);
    }
}

void TBox::mouseOut() {
    if (mouseState == 0) {
        return;
    }
    invalidateState();
    if (mouseState == 1) {
        mouseState = 0;  // a pressed box keeps its look while the mouse is away
    }
    if (onMouseOut) {
        onMouseOut(this);
    }
}

void TBox::mouseDown(BoxMouseButton button) {
    if (mouseState == 2) {
        return;
    }
    invalidateState();
    mouseState = 2;
    if (onMouseDown) {
        onMouseDown(this, button);
    }
}

void TBox::mouseUp(BoxMouseButton button) {
    // A release from state 0 or 2 leaves the box in the hovered state.
    if (mouseState == 1) {
        return;
    }
    invalidateState();
    mouseState = 1;
    if (onMouseUp) {
        onMouseUp(this, button);
    }
}

TBox* boxHitTest(const std::vector<TBox*>& children, int x, int y) {
    // Searching from the end finds the box drawn last, the one on top; null entries are skipped.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (*it && (*it)->pointCollision(x, y)) {
            return *it;
        }
    }
    return nullptr;
}

void checkVisibility(TBox& box, const JvRect& clip) {
    // Hidden boxes keep their flags for when they are shown again.
    if (!box.visible()) {
        box.withinBounds = false;
        return;
    }
    box.withinBounds = rectCollision(box.r, clip);
    constexpr uint8_t kRepaint = kBoxSize | kBoxData | kBoxState;
    if ((box.invalidMask & kRepaint) && !box.withinBounds) {
        // A box outside the clip cannot be painted, so its repaint turns into an erase.
        box.invalidMask = uint8_t((box.invalidMask & ~kRepaint) | kBoxErase);
    }
    if (box.invalidMask & kBoxPosition) {
        if (box.withinBounds) {
            // A move can be done by copying only when the old area lies wholly within the clip;
            // otherwise the box is repainted.
            if (!rectCollisionTotal(box.rWas, clip)) {
                box.invalidMask = uint8_t((box.invalidMask & ~kBoxPosition) | kBoxState);
            }
        } else if (rectCollision(box.rWas, clip)) {
            box.invalidMask = uint8_t((box.invalidMask & ~kBoxPosition) | kBoxErase);
        } else {
            // Both the old and the new area lie outside the clip, so nothing is left to do.
            box.invalidMask &= uint8_t(~(kBoxPosition | kBoxErase));
        }
    }
}
