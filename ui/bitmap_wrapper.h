// The program's bitmap: pixel access by colour value, whole-picture colour
// arithmetic, flips and rotation, with the transparency settings the skins
// and image buttons rely on. Backed by a QImage.
#pragma once

#include <QImage>
#include <string>

#include "ui/colour_arithmetic.h"

enum class TPixelFormat { pfDevice, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom };
enum class TTransparentMode { tmAuto, tmFixed };

class Tbmp {
  public:
    Tbmp();
    Tbmp(int w, int h, TColor fillColor, TPixelFormat pixelFormat);
    // A copy in pixelFormat, or in dupe's own format when it is pfCustom.
    Tbmp(const Tbmp& dupe, TPixelFormat pixelFormat);

    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    TPixelFormat pixelFormat() const { return format_; }
    void setSize(int w, int h);
    void setPixelFormat(TPixelFormat f);
    const QImage& image() const { return image_; }
    QImage& image() { return image_; }

    bool transparent = false;
    TTransparentMode transparentMode = TTransparentMode::tmAuto;
    TColor transparentColor = 0;

    int bytesPerPixel() const;
    bool getPixel(unsigned x, unsigned y, TColor& color) const;
    bool setPixel(unsigned x, unsigned y, TColor color);
    void fill(TColor color);
    bool getTransparentColor(TColor& color) const;
    bool replaceColor(TColor src, TColor dst);
    bool replaceTransparentColor(TColor dst);

    bool mixBitmap(const Tbmp& src, float srcAlpha, float dstAlpha);
    bool overlayBitmap(const Tbmp& bmpTop, uint8_t alphaTop);
    bool multiplyBitmap(const Tbmp& bmpTop, uint8_t alphaTop);
    void desaturate();
    void desaturate(uint8_t amount);

    void rotate180();
    void flipHorizontal();
    void flipVertical();

    bool LoadFromFile32bit(const std::string& filepath);
    bool convertTo32bit();

    // The picture as the screen shows it, with the transparent colour (when
    // transparent) made see-through.
    QImage toDrawable() const;

  private:
    bool inside(unsigned x, unsigned y) const;
    template <typename F>
    bool combine(const Tbmp& other, F f);
    template <typename F>
    void remap(F f);

    QImage image_;
    TPixelFormat format_ = TPixelFormat::pfDevice;
};

class QPainter;

void canvasHorzGradientRect(QPainter& cvs, TColor colA, TColor colB, JvRect rect);
void canvasVertGradientRect(QPainter& cvs, TColor colA, TColor colB, JvRect rect);
void canvasInvertRect(QPainter& cvs, JvRect rect);
void canvasInvertLine(QPainter& cvs, int x1, int y1, int x2, int y2, bool dotted);
// Paints source stretched sideways over destRect, its ends unstretched.
bool paintHorizontalStretch(const Tbmp& source, QPainter& dest, JvRect destRect, int middlePixels,
                            bool useChromaKey);
QColor toQColor(TColor c);
