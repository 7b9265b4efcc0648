/*
 * Implements the shared behaviour of the painted control bases, plus a bordered panel and a
 * gradient progress bar. autoFitFont changes a font's point size one point at a time against
 * measured text, and FitMeasure does the overflow and exact-fit tests. TProgress keeps a fraction
 * and turns it into a done width in pixels. It rebuilds its done and remaining rectangles only
 * when that width changes or the widget resizes, and paintEvent draws from those cached
 * rectangles.
 */
#include "ui/painted_controls_widget.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "ui/bitmap_wrapper.h"

namespace {

constexpr int kMaxFitSteps = 501;

struct FitMeasure {
    int w, h;
    // Either limit alone is enough: text 120 px wide overflows a w of 100 even when the height
    // fits.
    bool overflows(const QFont& f, const QString& text) const {
        QFontMetrics m(f);
        return (h > 0 && m.height() > h) || (w > 0 && m.horizontalAdvance(text) > w);
    }
    // Growing stops as soon as either limit is met exactly, even if the other still has room.
    bool exact(const QFont& f, const QString& text) const {
        QFontMetrics m(f);
        return (h > 0 && m.height() == h) || (w > 0 && m.horizontalAdvance(text) == w);
    }
};

QRect qrect(JvRect r) {
    return QRect(r.left, r.top, r.width(), r.height());
}

}  // namespace

TCustomControlx::TCustomControlx(QWidget* owner) : QWidget(owner) {}

void TCustomControlx::setCoords(int x, int y, int w, int h) {
    setGeometry(x, y, w, h);
    update();
}

int TCustomControlx::MouseX() const {
    return mapFromGlobal(QCursor::pos()).x();
}
int TCustomControlx::MouseY() const {
    return mapFromGlobal(QCursor::pos()).y();
}

void TCustomControlx::autoFitFont(QFont& font, const QString& text, int w, int h, bool trylarger,
                                  int minSize, int maxSize) {
    const int lo = std::max(2, minSize), hi = std::min(300, maxSize);
    QFont f = font;
    // Fractional sizes are rounded first, so 10.6 pt starts at 11 before any fitting.
    int size = std::clamp(int(std::lround(font.pointSizeF())), lo, hi);
    f.setPointSize(size);
    FitMeasure fit{w, h};
    if (w > 0 || h > 0) {
        int reductions = 0;
        // The size shrinks until the text fits or lo is reached, so the result can still overflow
        // at lo.
        while (size > lo && reductions < kMaxFitSteps && fit.overflows(f, text)) {
            f.setPointSize(--size);
            ++reductions;
        }
        // Growing is tried only when the starting size already fitted, so one call never both
        // shrinks and grows.
        if (reductions == 0 && trylarger) {
            int previous = size;
            for (int increases = 0;; ++increases) {
                // Example: 12 fits, 13 fits and 14 overflows, so size falls back to 13, the last
                // size that fitted.
                if (fit.overflows(f, text)) {
                    size = previous;
                    break;
                }
                if (fit.exact(f, text) || size >= hi || increases >= kMaxFitSteps) {
                    break;
                }
                previous = size;
                f.setPointSize(++size);
            }
        }
    }
    font.setPointSize(size);
}

Txctrl::Txctrl(QWidget* parent) : TCustomControlx(parent) {}

void Txctrl::defocusThisControl() {
    if (QWidget* form = window(); form && form != this) {
        form->setFocus(Qt::OtherFocusReason);
    }
}

void Txctrl::invalidateSiblings() {
    if (!parentWidget()) {
        return;
    }
    for (QWidget* w : parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        w->update();
    }
}

void Txctrl::changeEvent(QEvent* e) {
    TCustomControlx::changeEvent(e);
    if (e->type() == QEvent::EnabledChange) {
        update();
    }
}

void Txctrl::wheelEvent(QWheelEvent* e) {
    // Accepting the wheel event stops it from passing on to the parent widget.
    e->accept();
}

Txpanel::Txpanel(QWidget* owner) : TCustomControlx(owner) {}

void Txpanel::colors(TColor background, TColor border) {
    colorBackground = background;
    colorBorder = border;
    update();
}

void Txpanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(toQColor(colorBorder));
    p.drawRect(0, 0, width() - 1, height() - 1);
    p.fillRect(1, 1, width() - 2, height() - 2, toQColor(colorBackground));
}

TProgress::TProgress(QWidget* owner, int x, int y, int w, int h) : QWidget(owner) {
    setGeometry(x, y, w, h);
    // doneWidth_ starts at -1, so this first call never matches it and always lays out the
    // rectangles.
    SetPercent(0);
}

void TProgress::SetPercent(float fraction) {
    percent_ = std::min(fraction, 1.0f);
    int done = std::max(0, int(std::floor(width() * percent_)));
    // Example: on a 200 px bar, 0.501 and 0.503 both give 100 px, so the second call returns
    // without layout or repaint, and recomputed() does not change.
    if (done == doneWidth_) {
        return;
    }
    doneWidth_ = done;
    layoutRects();
    update();
}

void TProgress::resizeEvent(QResizeEvent*) {
    doneWidth_ = std::max(0, int(std::floor(width() * percent_)));
    layoutRects();
}

void TProgress::layoutRects() {
    ++recomputed_;
    rFull_ = {0, 0, width(), height()};
    rDone_ = {0, 0, doneWidth_, height()};
    // The remaining part never vanishes; at 100 % the done fill covers it.
    rNot_ = {doneWidth_ >= width() ? width() - 1 : doneWidth_, 0, width(), height()};
}

void TProgress::paintEvent(QPaintEvent*) {
    QPainter p(this);
    canvasHorzGradientRect(p, DimColor(color_not, 0.7f), DimColor(color_not, 1.3f), rNot_);
    if (percent_ != 0) {
        p.fillRect(qrect(rDone_), toQColor(color_done));
    }
    const int H = height();
    // The shine rows need a height of at least 5 pixels; a shorter bar gets only the flat done
    // fill.
    if (H - 2 >= 3 && rDone_.width() > 0) {
        auto row = [&](int y, float dim) {
            p.fillRect(QRect(rDone_.left, y, rDone_.width(), 1),
                       toQColor(DimColor(color_done, dim)));
        };
        row(1, 1.6f);
        row(2, 1.4f);
        canvasHorzGradientRect(p, DimColor(color_done, 1.3f), DimColor(color_done, 0.7f),
                               {rDone_.left, 3, rDone_.right, H - 3});
        row(H - 2, 0.45f);
        row(H - 3, 0.65f);
    }
    if (!caption_.isEmpty()) {
        const QFontMetrics m(font());
        const int y = (H - m.height()) / 2;
        // Each part is clipped and drawn in the other part's colour, so the caption changes colour
        // where it crosses the boundary.
        const std::pair<JvRect, TColor> parts[] = {{rDone_, color_not}, {rNot_, color_done}};
        for (const auto& [clip, colour] : parts) {
            p.save();
            p.setClipRect(qrect(clip));
            p.setPen(toQColor(colour));
            p.drawText(2, y + m.ascent(), caption_);
            p.restore();
        }
    }
    p.setPen(toQColor(color_border));
    p.setBrush(Qt::NoBrush);
    p.drawRect(0, 0, width() - 1, height() - 1);
}
