/*
 * Paints and drives the picker. init splits the widget into four rects: r_[0] is the whole widget,
 * r_[1] the text area, and r_[2] and r_[3] the upper and lower halves of the square on the right.
 * mouseOverRect maps a point to one of these and serves both hover highlighting and click
 * dispatch. Clicks, wheel and keys all end in updateValue(int32_t, bool), which clamps, stores
 * value_, writes the bound variable, may call callbackNotify, and repaints. mover_ and mouseOver_
 * are set by the enter, leave and move handlers and read by paintEvent.
 */
#include "ui/int_picker_widget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>

#include "ui/bitmap_wrapper.h"

// Empty until another layer assigns it; while empty, a click on the text area changes nothing.
std::function<bool(TIntPicker&, int32_t&)> TIntPicker::valueEntry;

namespace {

QRect qrect(JvRect r) {
    return QRect(r.left, r.top, r.width(), r.height());
}

// Lines include their start point and leave out their end point.
void halfOpenLine(QPainter& p, int x1, int y1, int x2, int y2) {
    // A zero-length line is skipped; otherwise the one-pixel pull-back below would draw backwards.
    if (x1 == x2 && y1 == y2) {
        return;
    }
    if (y1 == y2) {
        // Only horizontal and vertical lines are drawn, with the end pulled one pixel toward the
        // start: (0,5)-(10,5) covers x 0 to 9. Any other line draws nothing.
        p.drawLine(x1, y1, x2 + (x2 > x1 ? -1 : 1), y2);
    } else if (x1 == x2) {
        p.drawLine(x1, y1, x2, y2 + (y2 > y1 ? -1 : 1));
    }
}

}  // namespace

void TIntPicker::init(int w, int h, TColor background, TColor text, int32_t valMin,
                      int32_t valMax) {
    // The height is rounded down to even so both boxes are equally tall: h 25 gives H 24 and boxes
    // 12 high.
    const int H = h & ~1;
    // The width is at least three half-heights times two: h 24 gives at least 72.
    const int W = std::max((h / 2) * 6, w);
    setCoords(0, 0, W, H);
    r_[0] = {0, 0, W, H};
    // With W 72 and H 24, the text spans x 0 to 48, and the boxes span 48 to 72, split at y 12.
    r_[1] = {0, 0, W - H, H};
    r_[2] = {W - H, 0, W, H / 2};
    r_[3] = {W - H, H / 2, W, H};
    bgColor_ = background;
    txColor_ = text;
    valMin_ = valMin;
    valMax_ = valMax;
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    mouseOver_ = 0;
    mover_ = mdown_ = false;
    // An eighth of the height that setCoords gave, rounded, but never below 2: height 24 gives 3.
    margin_ = std::max(2, int(std::nearbyint(height() * 0.125)));
    caption_.clear();
    // Without a parent this does nothing; changeEvent fits the font again once a parent is set.
    bestFontSize(true);
}

int TIntPicker::bestFontSize(bool setToCanvas) {
    if (!parentWidget()) {
        return 0;
    }
    QFont f = font();
    // The font is fitted to caption plus valMax_, not to the current value, so it stays the same
    // size as the value changes.
    const QString text = QString::fromStdString(caption_) + QString::number(valMax_);
    autoFitFont(f, text, r_[1].right - 2 * margin_, height() - 2 * margin_, true, 2, 72);
    if (setToCanvas) {
        setFont(f);
    }
    return f.pointSize();
}

void TIntPicker::setCaption(const std::string& caption) {
    caption_ = caption;
    bestFontSize(true);
    update();
}

void TIntPicker::setColors(TColor background, TColor text) {
    bgColor_ = background;
    txColor_ = text;
    update();
}

void TIntPicker::updateValue(int32_t newValue, bool notify) {
    int32_t v = clampPickerValue(newValue, valMin_, valMax_);
    // A clamped value equal to the current one returns before any write, notify or repaint. For
    // example, with valMax_ 10 and value 10, an up click does nothing.
    if (v == value_) {
        return;
    }
    value_ = v;
    updateValue(notify);
    update();
}

void TIntPicker::updateValue(bool notify) {
    // An unbound picker still changes value_ and repaints, but callbackNotify never fires, because
    // this returns first.
    if (!bound_.bound()) {
        return;
    }
    bound_.write(value_);
    if (notify && callbackNotify) {
        callbackNotify(this);
    }
}

// The value is read back without clamping and without notifying.
void TIntPicker::restoreValue() {
    if (bound_.bound()) {
        value_ = bound_.read();
        update();
    }
}

int TIntPicker::mouseOverRect(int x, int y) const {
    if (x < 0 || y < 0 || x >= width() || y >= height()) {
        // Points outside the widget give 0; x left of the text area's right edge gives 1;
        // otherwise y above the up box's bottom gives 2, else 3.
        return 0;
    }
    if (x < r_[1].right) {
        return 1;
    }
    return y < r_[2].bottom ? 2 : 3;
}

void TIntPicker::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!mover_) {
        // With the pointer outside, no box stays highlighted, even if no move event arrived on the
        // way out.
        mouseOver_ = 0;
    }
    for (int i = 1; i <= 3; ++i) {
        TColor fill = bgColor_;
        if (i == mouseOver_) {
            // A box under the pointer is filled dimmed by factor 0.9, or 0.8 while a button is
            // held.
            fill = AutoDimColor(bgColor_, mdown_ ? 0.8f : 0.9f);
        }
        p.fillRect(qrect(r_[i]), toQColor(fill));
    }
    const QColor pen = toQColor(AutoDimColor(bgColor_, 0.7f));
    // A disabled picker draws its text in the border colour.
    const QColor fontColour = isEnabled() ? toQColor(txColor_) : pen;
    p.save();
    // The clip keeps a long caption out of the boxes.
    p.setClipRect(qrect(r_[1]));
    p.setPen(fontColour);
    // Baseline at margin plus ascent, so the tops of the glyphs sit at the margin.
    p.drawText(margin_, margin_ + QFontMetrics(font()).ascent(),
               QString::fromStdString(caption_) + QString::number(value_));
    p.restore();

    p.setPen(hasFocus() ? QColor(Qt::blue) : pen);
    p.drawRect(0, 0, width() - 1, height() - 1);
    p.setPen(pen);
    halfOpenLine(p, r_[1].right, r_[1].top, r_[1].right, r_[1].bottom);
    halfOpenLine(p, r_[2].left, r_[2].bottom, r_[2].right, r_[2].bottom);

    p.setPen(fontColour);
    // Plus and minus signs centred in the right square. With H 24: L is 9, cx 60 and x0 56; the
    // plus bar runs y 2 to 10, and the minus sits at y 18.
    const int cx = height() / 2 + r_[2].left;
    const int L = r_[2].bottom - r_[2].top - 3;
    const int x0 = cx - L / 2;
    const int cy = height() / 4;
    halfOpenLine(p, cx, r_[2].top + 2, cx, r_[2].bottom - 1);
    halfOpenLine(p, x0, cy, x0 + L, cy);
    halfOpenLine(p, x0, cy + r_[3].top, x0 + L, cy + r_[3].top);
}

void TIntPicker::mouseMoveEvent(QMouseEvent* e) {
    int over = mouseOverRect(e->position().toPoint().x(), e->position().toPoint().y());
    // Repaints only when the pointer crosses into a different box.
    if (over != mouseOver_) {
        mouseOver_ = over;
        update();
    }
}

void TIntPicker::mousePressEvent(QMouseEvent* e) {
    // Set for any button, even when the press lands outside every box.
    mdown_ = true;
    const QPoint pt = e->position().toPoint();
    // Any button other than the left one takes the larger step.
    const int step = pickerStep(e->button() == Qt::LeftButton);
    switch (mouseOverRect(pt.x(), pt.y())) {
        case 1: {
            // The entry starts from the current value, and what the user confirms is still clamped
            // by updateValue.
            int32_t entered = value_;
            if (valueEntry && valueEntry(*this, entered)) {
                updateValue(entered, true);
            }
            break;
        }
        case 2:
            updateValue(value_ + step, true);
            break;
        case 3:
            updateValue(value_ - step, true);
            break;
        default:
            break;
    }
    update();
}

void TIntPicker::mouseReleaseEvent(QMouseEvent*) {
    mdown_ = false;
    update();
}

void TIntPicker::enterEvent(QEnterEvent* e) {
    mover_ = true;
    const QPoint pt = e->position().toPoint();
    // Hover is computed right away, because no move event may follow the enter.
    mouseOver_ = mouseOverRect(pt.x(), pt.y());
    update();
}

void TIntPicker::leaveEvent(QEvent*) {
    // paintEvent clears mouseOver_ once mover_ is false.
    mover_ = false;
    update();
}

void TIntPicker::changeEvent(QEvent* e) {
    TCustomControlx::changeEvent(e);
    // The font can only be fitted once the widget has a parent.
    if (e->type() == QEvent::ParentChange) {
        bestFontSize(true);
    } else if (e->type() == QEvent::EnabledChange) {
        // Repaints so the text switches between its own colour and the border colour.
        update();
    }
}

// The wheel and the arrow keys step as the boxes do, so the picker works
// without a mouse too.
void TIntPicker::wheelEvent(QWheelEvent* e) {
    const int dy = e->angleDelta().y();
    if (dy != 0) {
        // One step per wheel event, whatever the size of the delta. Accepting keeps the event from
        // reaching the parent.
        updateValue(value_ + (dy > 0 ? 1 : -1), true);
    }
    e->accept();
}

void TIntPicker::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
        case Qt::Key_Up:
            updateValue(value_ + pickerStep(true), true);
            break;
        case Qt::Key_Down:
            updateValue(value_ - pickerStep(true), true);
            break;
        case Qt::Key_PageUp:
            // The page keys take the larger step that a non-left click takes.
            updateValue(value_ + pickerStep(false), true);
            break;
        case Qt::Key_PageDown:
            updateValue(value_ - pickerStep(false), true);
            break;
        default:
            // Other keys go to the base class, so focus keys such as Tab still work.
            TCustomControlx::keyPressEvent(e);
    }
}
