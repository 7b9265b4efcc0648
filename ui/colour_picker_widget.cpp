/*
 * Builds a colour chooser from one precomputed field image, three integer pickers that each write
 * one byte of the current colour directly, and a preview panel below them. Mouse input on the
 * field samples the image's pixels, and callbackUpdateColor is the shared path for every change.
 * That path refreshes the preview and syncs the pickers when a picker was not the source. While a
 * drag is in progress (mdown_), it skips the saturation-bar redraw and callbackClick, so those run
 * once, on release.
 */
#include "ui/colour_picker_widget.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <bit>

#include "ui/bitmap_wrapper.h"
#include "ui/colour_field.h"

// channel(i) points at byte i of currentColor_; on a little-endian machine byte 0 is the low byte,
// which the 00BBGGRR layout makes red, so pickers 0, 1 and 2 edit red, green and blue.
static_assert(std::endian::native == std::endian::little, "colour bytes are red first");

TColorPicker::TColorPicker(QWidget* parent, int w, int h, ColorCallback callbackClick)
    : TCustomControlx(parent), callbackClick(std::move(callbackClick)) {
    resize(w, h);
    // Example: w = 270, h = 301 gives cWidth 90 and cHeight 30, and B = (301 - 60) & ~1 = 240;
    // clearing the low bit keeps the field height even.
    const int cWidth = w / 3, cHeight = w / 9;
    const int B = (h - 2 * cHeight) & ~1;
    // The max with 1 keeps the image non-empty when the widget is too small to leave room for a
    // field.
    bmp_ = QImage(std::max(1, w), std::max(1, B), QImage::Format_RGB32);
    paintField();
    const char* captions[3] = {"R: ", "G: ", "B: "};
    TIntPicker** pickers[3] = {&ipr, &ipg, &ipb};
    for (int i = 0; i < 3; ++i) {
        // The blue picker takes whatever width is left, so w = 271 gives widths 90, 90 and 91.
        const int pw = i == 2 ? w - 2 * cWidth : cWidth;
        auto* p = new TIntPicker(
            this, pw, cHeight, 0, 255, [this](TIntPicker* sender) { callbackUpdateColor(sender); },
            channel(i));
        p->move(i * cWidth, B);
        p->setCaption(captions[i]);
        *pickers[i] = p;
    }
    pnl = new Txpanel(this);
    // The panel fills the remaining height below the pickers, clamped to zero when nothing is
    // left.
    const int below = B + ipb->height();
    pnl->setCoords(0, below, w, std::max(0, h - below));
    pnl->colors(currentColor_, 0);
}

void TColorPicker::paintField() {
    for (int x = 0; x < bmp_.width(); ++x) {
        for (int y = 0; y < bmp_.height(); ++y) {
            bmp_.setPixelColor(x, y, toQColor(colourFieldPixel(x, y, bmp_.width(), bmp_.height())));
        }
    }
}

int TColorPicker::grayBarX() const {
    return colourFieldGrayBarX(bmp_.width());
}

bool TColorPicker::getColor(int x, int y, TColor& c) const {
    x = std::clamp(x, 0, bmp_.width() - 1);
    y = std::clamp(y, 0, bmp_.height() - 1);
    const QColor q = bmp_.pixelColor(x, y);
    const TColor found = RGBColor(q.red(), q.green(), q.blue());
    if (found == c) {
        return false;
    }
    c = found;
    return true;
}

void TColorPicker::setSaturatedColor(TColor c) {
    for (int x = colourFieldSaturationBarX(bmp_.width()); x < bmp_.width(); ++x) {
        for (int y = 0; y < bmp_.height(); ++y) {
            bmp_.setPixelColor(x, y, toQColor(saturationBarPixel(c, y, bmp_.height())));
        }
    }
}

void TColorPicker::changeColor(TColor c) {
    currentColor_ = c;
    callbackUpdateColor(nullptr);
}

void TColorPicker::callbackUpdateColor(QObject* sender) {
    pnl->colors(currentColor_, 0);
    // A picker that sends this call has already written its byte through its channel pointer, so
    // only code-driven changes push values back into the pickers.
    if (!sender) {
        ipr->updateValue(ColorR(currentColor_), false);
        ipg->updateValue(ColorG(currentColor_), false);
        ipb->updateValue(ColorB(currentColor_), false);
    }
    // Returning here during a drag means the saturation bar and callbackClick wait for the
    // release, which calls back with mdown_ cleared.
    if (mdown_) {
        return;
    }
    if (hasSaturationBar && mcurs_.x < grayBarX()) {
        setSaturatedColor(currentColor_);
        update();
    }
    if (callbackClick) {
        callbackClick(currentColor_);
    }
}

void TColorPicker::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, bmp_);
}

void TColorPicker::mousePressEvent(QMouseEvent* e) {
    const QPoint pt = e->position().toPoint();
    // Presses below the field, over the pickers or the panel, start no drag.
    if (pt.y() >= bmp_.height()) {
        return;
    }
    mdown_ = true;
    mcurs_ = {pt.x(), pt.y()};
    TColor c = currentColor_;
    // getColor leaves c alone and returns false when the pixel equals the current colour, so
    // clicking the same colour triggers no update.
    if (getColor(pt.x(), pt.y(), c)) {
        currentColor_ = c;
        callbackUpdateColor(nullptr);
    }
}

void TColorPicker::mouseMoveEvent(QMouseEvent* e) {
    if (!mdown_) {
        return;
    }
    const QPoint pt = e->position().toPoint();
    TColor c = currentColor_;
    if (getColor(pt.x(), pt.y(), c)) {
        // The cursor position is recorded only when the colour actually changed; the
        // saturation-bar test in callbackUpdateColor reads this position.
        mcurs_ = {pt.x(), pt.y()};
        changeColor(c);
    }
}

void TColorPicker::mouseReleaseEvent(QMouseEvent*) {
    if (!mdown_) {
        return;
    }
    mdown_ = false;
    callbackUpdateColor(nullptr);
}
