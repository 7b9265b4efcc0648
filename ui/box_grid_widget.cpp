/*
 * TBoxParent draws its boxes into drawbmp_ and keeps clipboardbmp_ as the copy of what was last
 * composed. Each paint event runs compose, which lets boxes with repaint bits draw themselves,
 * copies moved boxes from their old place in the cache and unchanged ones from the same place,
 * then refreshes the cache and blits to the screen. Mouse events set childOver, childDown and
 * childDblClick and forward them to the boxes as over, out, down and up calls; keys go to the
 * callbacks.
 */
#include "ui/box_grid_widget.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QScreen>

#include "ui/bitmap_wrapper.h"

namespace {

BoxMouseButton boxButton(Qt::MouseButton b) {
    return b == Qt::RightButton  ? BoxMouseButton::Right
           : b == Qt::LeftButton ? BoxMouseButton::Left
                                 : BoxMouseButton::Middle;
}

QRect qrect(JvRect r) {
    return QRect(r.left, r.top, r.width(), r.height());
}

}  // namespace

TBoxParent::TBoxParent(QWidget* owner) : TCustomControlx(owner) {
    // Both buffers start at screen size, 1024 by 768 when no screen is found, so resizes within
    // the screen need no new buffers.
    QSize screen(1024, 768);
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        screen = s->size();
    }
    drawbmp_ = QImage(screen, QImage::Format_RGB32);
    clipboardbmp_ = QImage(screen, QImage::Format_RGB32);
    drawbmp_.fill(Qt::white);
    clipboardbmp_.fill(Qt::white);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // compose and the blit cover the whole event rect, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TBoxParent::invalidatePosition() {
    invalidMask |= kBoxPosition;
    update();
}

void TBoxParent::invalidateData() {
    invalidMask |= kBoxData;
    update();
}

int TBoxParent::mouseState() const {
    return childDown ? 2 : childOver ? 1 : 0;
}

void TBoxParent::compose(const QRect& screenClip) {
    // The data callback runs first so boxes it changes are painted in this pass.
    if (invalidMask & kBoxData && onInvalidData) {
        onInvalidData(this);
    }
    if (invalidMask & kBoxPosition) {
        mouseMoveTo(mousep.x, mousep.y);  // the hover follows boxes that moved
    }
    // Cleared before painting, so flags set while painting wait for the next pass.
    invalidMask = 0;
    QPainter painter(&drawbmp_);
    // Boxes reach the painter through drawCanvas only while this is set.
    drawPainter_ = &painter;
    const JvRect clip{0, 0, drawbmp_.width(), drawbmp_.height()};
    if (pColor) {
        painter.fillRect(qrect(clip), toQColor(*pColor));
    }
    for (TBox* box : children) {
        checkVisibility(*box, clip);
        if (!box->withinBounds) {
            continue;
        }
        if (box->invalidMask & (kBoxSize | kBoxData | kBoxState)) {
            // Save and restore keep one box's pen, brush or clip from reaching the next box.
            painter.save();
            box->paint();
            painter.restore();
        } else if (box->invalidMask & kBoxPosition) {
            // The cache still holds the box's picture at rWas, so it is copied to the new place.
            painter.drawImage(qrect(box->r), clipboardbmp_, qrect(box->rWas));
            box->invalidMask = 0;
        } else {
            painter.drawImage(qrect(box->r), clipboardbmp_, qrect(box->r));
        }
    }
    if (onPaint) {
        onPaint(this, painter);
    }
    drawPainter_ = nullptr;
    painter.end();
    // When drawing to the screen only the event's rect was freshly composed, so only that part is
    // cached; paintToBMP caches the whole buffer.
    const QRect cached = drawToScreen_ ? screenClip : drawbmp_.rect();
    QPainter cache(&clipboardbmp_);
    // Source mode copies pixels exactly instead of blending them.
    cache.setCompositionMode(QPainter::CompositionMode_Source);
    cache.drawImage(cached, drawbmp_, cached);
}

void TBoxParent::paintEvent(QPaintEvent* e) {
    compose(e->rect());
    QPainter screen(this);
    screen.drawImage(e->rect(), drawbmp_, e->rect());
}

void TBoxParent::resizeEvent(QResizeEvent* e) {
    TCustomControlx::resizeEvent(e);
    // Buffers only grow, and new ones start white.
    if (drawbmp_.width() < width() || drawbmp_.height() < height()) {
        drawbmp_ = QImage(size(), QImage::Format_RGB32);
        clipboardbmp_ = QImage(size(), QImage::Format_RGB32);
        drawbmp_.fill(Qt::white);
        clipboardbmp_.fill(Qt::white);
    }
    if (onResize) {
        onResize(this);
    }
}

bool TBoxParent::paintToBMP(QImage& bitmap, int x, int y) {
    if (bitmap.width() - x < width() && bitmap.height() - y < height()) {
        return false;
    }
    // drawToScreen_ false makes compose cache the whole buffer; it is set back afterwards.
    drawToScreen_ = false;
    compose(drawbmp_.rect());
    drawToScreen_ = true;
    QPainter p(&bitmap);
    p.drawImage(QRect(x, y, width(), height()), drawbmp_, QRect(0, 0, width(), height()));
    return true;
}

void TBoxParent::wakeMouse() {
    // Repeats the hover handling at the cursor's current place without a mouse event, picking up
    // the current modifier keys too.
    const QPoint at = mapFromGlobal(QCursor::pos());
    shiftState = QGuiApplication::queryKeyboardModifiers();
    mouseMoveTo(at.x(), at.y());
}

void TBoxParent::mouseMoveTo(int x, int y) {
    mousep = {x, y};
    if (onMouseUpdate) {
        onMouseUpdate(this);
    }
    if (childOver) {
        // While the point stays in the hovered box it keeps the hover, even if another box now
        // lies on top.
        if (childOver->pointCollision(x, y)) {
            childOver->mouseOver();
            return;
        }
        childOver->mouseOut();
        childOver = nullptr;
    }
    if (TBox* hit = boxHitTest(children, x, y)) {
        childOver = hit;
        hit->mouseOver();
    }
}

void TBoxParent::mouseMoveEvent(QMouseEvent* e) {
    shiftState = e->modifiers();
    mouseMoveTo(e->position().toPoint().x(), e->position().toPoint().y());
}

void TBoxParent::mouseDownAt(BoxMouseButton button, int x, int y) {
    if (TBox* hit = boxHitTest(children, x, y)) {
        // childDownLast outlives the release, so a double click can find the box pressed first.
        childDown = childDownLast = hit;
        hit->mouseDown(button);
    }
}

void TBoxParent::mousePressEvent(QMouseEvent* e) {
    shiftState = e->modifiers();
    mouseDownAt(boxButton(e->button()), e->position().toPoint().x(), e->position().toPoint().y());
}

void TBoxParent::mouseReleaseEvent(QMouseEvent* e) {
    shiftState = e->modifiers();
    const QPoint pt = e->position().toPoint();
    if (TBox* box = childDown) {
        // childDown is cleared before mouseUp so its callbacks see no pressed box; a release
        // outside the box then drops it from hovered to none.
        childDown = nullptr;
        box->mouseUp(boxButton(e->button()));
        if (!box->pointCollision(pt.x(), pt.y())) {
            box->mouseOut();
        }
    }
    if (TBox* box = childDblClick) {
        childDblClick = nullptr;
        // The double-click callback fires on the release after the second press, with the parent
        // as sender.
        if (box->onMouseDblClick) {
            box->onMouseDblClick(this);
        }
    }
}

// The second press of a double click is a press as well.
void TBoxParent::mouseDoubleClickEvent(QMouseEvent* e) {
    // The target is the box last pressed, else the hovered one, kept for the next release.
    childDblClick = childDownLast ? childDownLast : childOver;
    mousePressEvent(e);
}

void TBoxParent::leaveEvent(QEvent*) {
    // Marks the mouse as outside the window, so the hovered box loses its hover.
    mousep = {-1, -1};
    if (childOver) {
        childOver->mouseOut();
        childOver = nullptr;
    }
}

void TBoxParent::keyPressEvent(QKeyEvent* e) {
    shiftState = e->modifiers();
    int key = e->key();
    if (onKeyDownCallback) {
        onKeyDownCallback(this, key, shiftState);
    }
    // Only keys that produce text reach the key-press callback, which gets the first character.
    if (!e->text().isEmpty() && onKeyPressCallback) {
        QChar c = e->text().at(0);
        onKeyPressCallback(this, c);
    }
}

void TBoxParent::keyReleaseEvent(QKeyEvent* e) {
    shiftState = e->modifiers();
}
