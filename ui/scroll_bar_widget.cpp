/*
 * Builds a painted scroll bar from five owner-drawn buttons, Txbtn, whose look comes from a
 * swappable draw procedure that runs only during paintEvent, through the canvas pointer.
 * Txscrollbar makes them in the order start arrow, start gutter, thumb, end gutter, end arrow, and
 * uses each index as a ScrollBarValues::Part. A press on any button, or a drag of the thumb, is
 * turned into a position along the bar and handed to values_. updateRects then moves the buttons
 * to the layout values_ computes.
 */
#include "ui/scroll_bar_widget.h"

#include <QMouseEvent>

#include "ui/bitmap_wrapper.h"

namespace {

// TColor keeps red in the low byte, then green, then blue, so 0x0000FF becomes pure red.
QColor qc(TColor c) {
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// The fill of a state: normal, hovered (lighter) or pressed (darker).
TColor stateColor(TColor base, int state) {
    // Built per call, so any base colour works; the state from mouseState is 0, 1 or 2, which
    // keeps the index in range.
    const TColor fills[3] = {base, DimColor(base, 1.2f), DimColor(base, 0.8f)};
    return fills[state];
}

// Bits of Txbtn::drawFlags that tell the draw procedures the bar's direction, which button is the
// thumb and which arrow to draw.
constexpr uint32_t kVertical = 1;
constexpr uint32_t kThumb = 2;
constexpr uint32_t kArrowLeft = 4;
constexpr uint32_t kArrowRight = 8;
constexpr uint32_t kArrowUp = 16;
constexpr uint32_t kArrowDown = 32;

}  // namespace

// With no draw procedure given, the button falls back to defaultButtonDraw.
Txbtn::Txbtn(QWidget* parent, Draw draw)
    : TCustomControlx(parent), procButtonDraw(draw ? std::move(draw) : defaultButtonDraw) {
    // Hover and mouse tracking let enter, leave and move events arrive without a button held, so
    // the hover look and OnMouseMoveCallback work.
    setAttribute(Qt::WA_Hover);
    setMouseTracking(true);
}

// Fills with the colour for the current state and edges it a darker shade of that fill.
void Txbtn::defaultButtonDraw(Txbtn& b) {
    const TColor fill = stateColor(b.color, b.mouseState());
    QPainter& p = *b.canvas;
    p.fillRect(0, 0, b.width(), b.height(), qc(fill));
    p.setPen(qc(DimColor(fill, 0.7f)));
    // The far edges are width-1 and height-1, so the border stays inside the widget.
    const int r = b.width() - 1;
    const int bottom = b.height() - 1;
    p.drawLine(0, 0, r, 0);
    p.drawLine(r, 0, r, bottom);
    p.drawLine(r, bottom, 0, bottom);
    p.drawLine(0, bottom, 0, 0);
}

// canvas points at a painter on the stack, so it is valid only while procButtonDraw runs; draw
// procedures must not keep it.
void Txbtn::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    canvas = &painter;
    procButtonDraw(*this);
    canvas = nullptr;
}

// repaint is synchronous, so the pressed look is on screen before the callback runs.
void Txbtn::mousePressEvent(QMouseEvent* e) {
    mdown = true;
    repaint();
    if (OnMouseDownCallback) {
        OnMouseDownCallback(this, e->button(), e->modifiers(), e->position().toPoint().x(),
                            e->position().toPoint().y());
    }
}

void Txbtn::mouseReleaseEvent(QMouseEvent* e) {
    mdown = false;
    repaint();
    if (OnMouseUpCallback) {
        OnMouseUpCallback(this, e->button(), e->modifiers(), e->position().toPoint().x(),
                          e->position().toPoint().y());
    }
}

void Txbtn::mouseMoveEvent(QMouseEvent* e) {
    if (OnMouseMoveCallback) {
        OnMouseMoveCallback(this, e->position().toPoint().x(), e->position().toPoint().y());
    }
}

// Entering clears mdown, so a press that was released outside the button does not come back as the
// pressed look.
void Txbtn::enterEvent(QEnterEvent*) {
    mover = true;
    mdown = false;
    repaint();
    if (OnMouseEnterCallback) {
        OnMouseEnterCallback(this);
    }
}

void Txbtn::leaveEvent(QEvent*) {
    mover = false;
    repaint();
    if (OnMouseLeaveCallback) {
        OnMouseLeaveCallback(this);
    }
}

// ------------------------------------------------------------ scroll bar

Txscrollbar::Txscrollbar(QWidget* parent, bool vertical)
    : TCustomControlx(parent), values_(vertical), vertical_(vertical) {
    // The vertical bit goes on all five buttons; the arrow bits go only on the two ends.
    const uint32_t base = vertical ? kVertical : 0;
    const uint32_t flags[5] = {base + (vertical ? kArrowUp : kArrowLeft), base, base + kThumb, base,
                               base + (vertical ? kArrowDown : kArrowRight)};
    for (int i = 0; i < 5; ++i) {
        // Even indexes, the two arrows and the thumb, use the raised thumb look; the two gutters
        // use the darker gutter look.
        const bool thumbLook = i % 2 == 0;
        btn[i] = new Txbtn(this, thumbLook ? bmpThumb : bmpGutter);
        btn[i]->drawFlags = flags[i];
        btn[i]->setFocusPolicy(Qt::NoFocus);
        // The index doubles as the part, so the btn order must match ScrollBarValues::Part.
        const auto part = static_cast<ScrollBarValues::Part>(i);
        btn[i]->OnMouseDownCallback = [this, part](Txbtn* b, Qt::MouseButton, Qt::KeyboardModifiers,
                                                   int x, int y) {
            // The press point is converted to a position along the bar before values_ sees it, and
            // the layout is applied right away.
            values_.mouseDown(part, along(b, x, y));
            updateRects();
        };
    }
    // Only the thumb ends a drag on release and follows the mouse on move.
    btn[ScrollBarValues::Thumb]->OnMouseUpCallback =
        [this](Txbtn*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { values_.mouseUp(); };
    btn[ScrollBarValues::Thumb]->OnMouseMoveCallback = [this](Txbtn* b, int x, int y) {
        if (values_.thumbDrag()) {
            values_.mouseMove(along(b, x, y));
            updateRects();
        }
    };
    setVisible(true);
    setEnabled(true);
}

int Txscrollbar::along(const Txbtn* button, int x, int y) const {
    // The drag is measured in the bar's coordinates, which do not move with
    // the thumb.
    const QPoint inBar = button->mapTo(this, QPoint(x, y));
    // Mapping into the bar's coordinates matters because the thumb moves under the mouse during a
    // drag, and thumb-local positions would shift with it.
    return vertical_ ? inBar.y() : inBar.x();
}

void Txscrollbar::setCoords(int x, int y, int w, int h) {
    setGeometry(x, y, w, h);
    updateRects();
}

void Txscrollbar::resizeEvent(QResizeEvent*) {
    updateRects();
}

void Txscrollbar::updateRects() {
    values_.updateRects(width(), height());
    // With a maximum of zero the buttons keep their last geometry.
    if (values_.getMax() == 0) {
        return;
    }
    for (int i = 0; i < 5; ++i) {
        const DlgBounds& b = values_.parts()[static_cast<size_t>(i)];
        // A bar too small for its parts can yield negative sizes, which are clamped to zero.
        btn[i]->setGeometry(b.left, b.top, std::max(b.width, 0), std::max(b.height, 0));
    }
}

void Txscrollbar::bmpThumb(Txbtn& b) {
    QPainter& p = *b.canvas;
    const TColor a = stateColor(b.color, b.mouseState());
    const int w = b.width();
    const int h = b.height();
    p.setPen(qc(DimColor(a, 0.3f)));
    p.setBrush(Qt::NoBrush);
    p.drawRect(0, 0, w - 1, h - 1);
    // The gradient covers the inside of the one-pixel border.
    const JvRect inner{1, 1, w - 1, h - 1};
    if (b.drawFlags & kVertical) {
        canvasVertGradientRect(p, a, DimColor(a, 0.5f), inner);
    } else {
        canvasHorzGradientRect(p, a, DimColor(a, 0.5f), inner);
    }
    QPolygon arrow;
    // An arrow is drawn only when there is room: more than 5 pixels across for up and down, more
    // than 6 high for left and right. On a 16×16 button the up arrow is (2,12), (13,12), (8,2).
    if ((b.drawFlags & kArrowUp) && w - 3 > 2) {
        arrow << QPoint(2, h - 4) << QPoint(w - 3, h - 4) << QPoint(w / 2, 2);
    } else if ((b.drawFlags & kArrowDown) && w - 3 > 2) {
        arrow << QPoint(2, 2) << QPoint(w - 3, 2) << QPoint(w / 2, h - 4);
    } else if ((b.drawFlags & kArrowRight) && h - 4 > 2) {
        arrow << QPoint(2, 2) << QPoint(2, h - 4) << QPoint(w - 3, h / 2);
    } else if ((b.drawFlags & kArrowLeft) && h - 4 > 2) {
        arrow << QPoint(w - 3, 2) << QPoint(w - 3, h - 4) << QPoint(2, h / 2);
    }
    if (!arrow.isEmpty()) {
        p.setBrush(qc(DimColor(a, 0.5f)));
        p.setPen(qc(DimColor(a, 0.7f)));
        p.drawPolygon(arrow);
    }
}

void Txscrollbar::bmpGutter(Txbtn& b) {
    QPainter& p = *b.canvas;
    // Gutters start from half the button colour, so they read darker than the thumb in every
    // state.
    const TColor b0 = DimColor(b.color, 0.5f);
    const TColor fill = stateColor(b0, b.mouseState());
    const int w = b.width();
    const int h = b.height();
    p.setPen(qc(DimColor(fill, 0.3f)));
    p.setBrush(Qt::NoBrush);
    p.drawRect(0, 0, w - 1, h - 1);
    // Bands along the bar: vertical ones on a vertical bar.
    if (b.drawFlags & kVertical) {
        canvasVertGradientRect(p, DimColor(fill, 0.5f), fill, JvRect{1, 0, w - 1, h});
    } else {
        canvasHorzGradientRect(p, DimColor(fill, 0.5f), fill, JvRect{0, 1, w, h - 1});
    }
}
