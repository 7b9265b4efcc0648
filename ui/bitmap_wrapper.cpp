/*
 * Wraps a QImage as a bitmap whose pixels are read and written as TColor values, with the stored
 * layout chosen by a TPixelFormat that qtFormat maps to a Qt format. getPixel and setPixel address
 * raw scan-line bytes for 24- and 32-bit pixels and are the base that fill, remap, replaceColor
 * and combine loop over; bytesPerPixel returning 0 for pfCustom makes every pixel count as
 * outside, so those loops touch nothing. The transparency fields feed getTransparentColor, which
 * toDrawable and paintHorizontalStretch use to key out a colour. The free canvas helpers draw
 * gradients, inverted rectangles and lines, and stretched pictures onto a QPainter.
 */
#include "ui/bitmap_wrapper.h"

#include <QPainter>
#include <cstring>
#include <filesystem>

namespace {

// pfDevice and pfCustom fall to the default and are stored as 32-bit RGB.
QImage::Format qtFormat(TPixelFormat f) {
    switch (f) {
        case TPixelFormat::pf15bit:
            return QImage::Format_RGB555;
        case TPixelFormat::pf16bit:
            return QImage::Format_RGB16;
        case TPixelFormat::pf24bit:
            return QImage::Format_BGR888;  // bytes blue, green, red
        case TPixelFormat::pf32bit:
            return QImage::Format_ARGB32;  // bytes blue, green, red, alpha
        default:
            return QImage::Format_RGB32;
    }
}

}  // namespace

QColor toQColor(TColor c) {
    return QColor(ColorR(c), ColorG(c), ColorB(c));
}

// An empty 0 by 0 picture; format_ keeps its default pfDevice.
Tbmp::Tbmp() : image_(0, 0, qtFormat(TPixelFormat::pfDevice)) {}

Tbmp::Tbmp(int w, int h, TColor fillColor, TPixelFormat pixelFormat)
    : image_(w, h, qtFormat(pixelFormat)), format_(pixelFormat) {
    fill(fillColor);
}

Tbmp::Tbmp(const Tbmp& dupe, TPixelFormat pixelFormat)
    : transparent(dupe.transparent),
      transparentMode(dupe.transparentMode),
      transparentColor(dupe.transparentColor),
      format_(pixelFormat == TPixelFormat::pfCustom ? dupe.format_ : pixelFormat) {
    // The pixels are converted to the chosen format while the transparency settings above are
    // copied as they are.
    image_ = dupe.image_.convertToFormat(qtFormat(format_));
}

void Tbmp::setSize(int w, int h) {
    // Keeps the current Qt format; growth is padded with white at the right and bottom, and
    // shrinking crops from the top-left corner.
    QImage next(w, h, image_.format());
    next.fill(Qt::white);
    QPainter p(&next);
    p.drawImage(0, 0, image_);
    p.end();
    image_ = next;
}

void Tbmp::setPixelFormat(TPixelFormat f) {
    format_ = f;
    image_ = image_.convertToFormat(qtFormat(f));
}

// Byte widths follow the chosen TPixelFormat rather than the Qt image, so pfDevice reports 1 while
// its image stores 4 bytes a pixel.
int Tbmp::bytesPerPixel() const {
    switch (format_) {
        case TPixelFormat::pf24bit:
            return 3;
        case TPixelFormat::pf32bit:
            return 4;
        case TPixelFormat::pf15bit:
        case TPixelFormat::pf16bit:
            return 2;
        case TPixelFormat::pfCustom:
            return 0;
        default:
            return 1;
    }
}

// Unsigned coordinates turn negative ones from callers into huge values, so they fail the bounds
// test too.
bool Tbmp::inside(unsigned x, unsigned y) const {
    return bytesPerPixel() != 0 && x < unsigned(width()) && y < unsigned(height());
}

bool Tbmp::getPixel(unsigned x, unsigned y, TColor& color) const {
    if (!inside(x, y)) {
        return false;
    }
    const uchar* line = image_.constScanLine(int(y));
    if (format_ == TPixelFormat::pf24bit) {
        const uchar* p = line + 3 * x;
        color = RGBtoRGB({p[0], p[1], p[2]});
    } else if (format_ == TPixelFormat::pf32bit) {
        uint32_t v;
        std::memcpy(&v, line + 4 * x, 4);
        color = BGRAtoRGBA(v);
    }
    return true;
}

bool Tbmp::setPixel(unsigned x, unsigned y, TColor color) {
    if (!inside(x, y)) {
        return false;
    }
    uchar* line = image_.scanLine(int(y));
    if (format_ == TPixelFormat::pf24bit) {
        uchar* p = line + 3 * x;
        // Bytes go in blue, green, red order, the layout of Format_BGR888.
        p[0] = ColorB(color), p[1] = ColorG(color), p[2] = ColorR(color);
    } else if (format_ == TPixelFormat::pf32bit) {
        // A solid fill leaves the alpha byte 0, as the painting layer does.
        uint32_t v = BGRAtoRGBA(color & 0xFFFFFF);
        std::memcpy(line + 4 * x, &v, 4);
    } else {
        // Formats without a byte path here go through Qt's own colour conversion.
        image_.setPixelColor(int(x), int(y), toQColor(color));
    }
    return true;
}

void Tbmp::fill(TColor color) {
    for (int y = 0; y < height(); ++y) {
        for (int x = 0; x < width(); ++x) {
            setPixel(x, y, color);
        }
    }
    // pfCustom pixels are all outside, so the loop above wrote nothing and Qt fills the picture
    // instead.
    if (bytesPerPixel() == 0) {
        image_.fill(toQColor(color));
    }
}

bool Tbmp::getTransparentColor(TColor& color) const {
    if (!transparent) {
        return false;
    }
    if (transparentMode == TTransparentMode::tmFixed) {
        color = transparentColor;
        return true;
    }
    // In tmAuto mode the key is the bottom-left pixel.
    getPixel(0, unsigned(height() - 1), color);
    return true;
}

template <typename F>
void Tbmp::remap(F f) {
    for (int y = 0; y < height(); ++y) {
        for (int x = 0; x < width(); ++x) {
            TColor c;
            if (getPixel(x, y, c)) {
                setPixel(x, y, f(c));
            }
        }
    }
}

bool Tbmp::replaceColor(TColor src, TColor dst) {
    if (bytesPerPixel() == 0) {
        return false;
    }
    for (int y = 0; y < height(); ++y) {
        for (int x = 0; x < width(); ++x) {
            // Starts from a value unequal to src, so a pixel that cannot be read never counts as a
            // match.
            TColor c = ~src;
            if (getPixel(x, y, c) && c == src) {
                setPixel(x, y, dst);
            }
        }
    }
    return true;
}

bool Tbmp::replaceTransparentColor(TColor dst) {
    TColor key;
    // Fails when no transparent colour is set or the format has no pixel bytes.
    return getTransparentColor(key) && replaceColor(key, dst);
}

template <typename F>
bool Tbmp::combine(const Tbmp& other, F f) {
    // Only the overlapping top-left area is combined: a 100 by 50 bitmap with an 80 by 60 one
    // processes 80 by 50 pixels. The callback gets the other bitmap's colour first, then this
    // one's.
    int w = std::min(width(), other.width()), h = std::min(height(), other.height());
    if (w <= 0 || h <= 0 || bytesPerPixel() == 0) {
        return false;
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            TColor theirs = 0, mine = 0;
            other.getPixel(x, y, theirs);
            getPixel(x, y, mine);
            setPixel(x, y, f(theirs, mine));
        }
    }
    return true;
}

bool Tbmp::mixBitmap(const Tbmp& src, float srcAlpha, float dstAlpha) {
    return combine(src, [&](TColor s, TColor d) { return BlendColors(s, d, srcAlpha, dstAlpha); });
}

bool Tbmp::overlayBitmap(const Tbmp& bmpTop, uint8_t alphaTop) {
    return combine(bmpTop, [&](TColor t, TColor b) { return overlayColors(t, b, alphaTop); });
}

bool Tbmp::multiplyBitmap(const Tbmp& bmpTop, uint8_t alphaTop) {
    return combine(bmpTop, [&](TColor t, TColor b) { return multiplyColors(t, b, alphaTop); });
}

void Tbmp::desaturate() {
    remap([](TColor c) { return desaturateColor(c); });
}

void Tbmp::desaturate(uint8_t amount) {
    remap([&](TColor c) { return desaturateColor(c, amount); });
}

void Tbmp::rotate180() {
    // Mirroring both ways is a half turn.
    image_ = image_.mirrored(true, true);
}
void Tbmp::flipHorizontal() {
    image_ = image_.mirrored(true, false);
}
void Tbmp::flipVertical() {
    image_ = image_.mirrored(false, true);
}

bool Tbmp::LoadFromFile32bit(const std::string& filepath) {
    if (!std::filesystem::exists(filepath)) {
        return false;
    }
    QImage loaded(QString::fromStdString(filepath));
    if (loaded.isNull()) {
        return false;
    }
    // Transparency settings are left as they were; only the format and pixels change.
    format_ = TPixelFormat::pf32bit;
    image_ = loaded.convertToFormat(qtFormat(format_));
    return true;
}

bool Tbmp::convertTo32bit() {
    // Returns false when already 32-bit, meaning nothing was converted.
    if (format_ == TPixelFormat::pf32bit) {
        return false;
    }
    setPixelFormat(TPixelFormat::pf32bit);
    return true;
}

QImage Tbmp::toDrawable() const {
    // Works on a copy, so the bitmap itself keeps its alpha bytes.
    QImage out = image_.convertToFormat(QImage::Format_ARGB32);
    TColor key;
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            line[x] |= 0xFF000000u;  // the alpha byte is data here, not coverage
        }
    }
    if (getTransparentColor(key)) {
        // Only red, green and blue are compared, since every pixel was made opaque above.
        key &= 0xFFFFFF;
        for (int y = 0; y < out.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
            for (int x = 0; x < out.width(); ++x) {
                QRgb c = line[x];
                if (RGBColor(qRed(c), qGreen(c), qBlue(c)) == key) {
                    // Zero is fully transparent black in ARGB32.
                    line[x] = 0;
                }
            }
        }
    }
    return out;
}

namespace {

template <typename F>
void gradientBands(QPainter& cvs, TColor colA, TColor colB, int n, F bandRect) {
    // Band i takes steps[i]; the band count equals the rectangle's height or width, so each band
    // is one pixel thick.
    std::vector<TColor> steps = gradientSteps(colA, colB, n);
    for (int i = 0; i < n; ++i) {
        cvs.fillRect(bandRect(i), toQColor(steps[i]));
    }
}

QRect qrect(JvRect r) {
    return QRect(r.left, r.top, r.width(), r.height());
}

}  // namespace

void canvasHorzGradientRect(QPainter& cvs, TColor colA, TColor colB, JvRect rect) {
    // Bands are one-pixel rows from top to bottom; a rect with top 10 and bottom 14 gets four
    // rows. An empty or upside-down rect draws nothing.
    if (rect.bottom <= rect.top) {
        return;
    }
    gradientBands(cvs, colA, colB, rect.height(),
                  [&](int i) { return QRect(rect.left, rect.top + i, rect.width(), 1); });
}

// Bands are one-pixel columns from left to right; a rect with no width draws nothing.
void canvasVertGradientRect(QPainter& cvs, TColor colA, TColor colB, JvRect rect) {
    if (rect.right <= rect.left) {
        return;
    }
    gradientBands(cvs, colA, colB, rect.width(),
                  [&](int i) { return QRect(rect.left + i, rect.top, 1, rect.height()); });
}

void canvasInvertRect(QPainter& cvs, JvRect rect) {
    cvs.save();
    // NotDestination inverts whatever lies under the fill, whatever the fill colour; save and
    // restore keep the mode from leaking into later drawing.
    cvs.setCompositionMode(QPainter::RasterOp_NotDestination);
    cvs.fillRect(qrect(rect), Qt::white);
    cvs.restore();
}

void canvasInvertLine(QPainter& cvs, int x1, int y1, int x2, int y2, bool dotted) {
    if (x1 == x2 && y1 == y2) {
        return;
    }
    cvs.save();
    cvs.setCompositionMode(QPainter::RasterOp_NotDestination);
    // The end point is left out, so that joined segments invert each pixel once.
    int dx = x2 - x1, dy = y2 - y1;
    // The longer axis sets the pixel count. From (0,0) to (4,2) steps is 4 and pixels fall at
    // (0,0), (1,1), (2,1), (3,2), since lround takes 0.5 and 1.5 up; dotted keeps only even steps,
    // (0,0) and (2,1).
    int steps = std::max(std::abs(dx), std::abs(dy));
    for (int i = 0; i < steps; ++i) {
        if (dotted && (i % 2) == 1) {
            continue;
        }
        int x = x1 + int(std::lround(double(dx) * i / steps));
        int y = y1 + int(std::lround(double(dy) * i / steps));
        cvs.fillRect(QRect(x, y, 1, 1), Qt::white);
    }
    cvs.restore();
}

bool paintHorizontalStretch(const Tbmp& source, QPainter& dest, JvRect destRect, int middlePixels,
                            bool useChromaKey) {
    if (destRect.width() < 0 || destRect.height() < 0) {
        return false;
    }
    StretchSlices s =
        horizontalStretchSlices(source.width(), source.height(), destRect, middlePixels);
    TColor key;
    // Keying is used only when asked for and the source has a transparent colour; otherwise the
    // raw image is drawn.
    bool keyed = useChromaKey && source.getTransparentColor(key);
    QImage picture = keyed ? source.toDrawable() : source.image();
    dest.save();
    // Smoothing is off so the stretched middle repeats pixels instead of blurring them.
    dest.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const std::pair<JvRect, JvRect> pieces[] = {
        {s.dstLeft, s.srcLeft}, {s.dstMiddle, s.srcMiddle}, {s.dstRight, s.srcRight}};
    for (const auto& [to, from] : pieces) {
        // Slices with no width are skipped; the call still reports success.
        if (to.width() > 0 && from.width() > 0) {
            dest.drawImage(qrect(to), picture, qrect(from));
        }
    }
    dest.restore();
    return true;
}
