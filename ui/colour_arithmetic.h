// The colour arithmetic the program's own painting shares: blends, dimming,
// overlay and multiply, desaturation, gradient steps, aspect fitting and the
// slicing of a skin strip stretched sideways. Colours are 32-bit values with
// red in the low byte, then green, blue and a fourth byte.
#pragma once

#include <cstdint>
#include <vector>

using TColor = uint32_t;

struct TColorRecBGR {
    uint8_t b, g, r;
};

constexpr TColor RGBColor(uint8_t r, uint8_t g, uint8_t b) {
    return TColor(r) | (TColor(g) << 8) | (TColor(b) << 16);
}
constexpr uint8_t ColorR(TColor c) {
    return c & 0xFF;
}
constexpr uint8_t ColorG(TColor c) {
    return (c >> 8) & 0xFF;
}
constexpr uint8_t ColorB(TColor c) {
    return (c >> 16) & 0xFF;
}
constexpr uint8_t ColorX(TColor c) {
    return c >> 24;
}

uint32_t BGRAtoRGBA(uint32_t bgra);
TColor RGBtoRGB(TColorRecBGR rgb);
TColor BlendColors(TColor colA, TColor colB, float fa, float fb);
TColor BlendColors(TColor colA, TColor colB);
TColor overlayColors(TColor clrTop, TColor clrBot, uint8_t alphaTop);
TColor multiplyColors(TColor clrTop, TColor clrBot, uint8_t alphaTop);
TColor desaturateColor(TColor clr);
TColor desaturateColor(TColor clr, uint8_t amount);
TColor DimColor(TColor colA, float ratio);
TColor AutoDimColor(TColor c2, float ratio);

// The colour of each of n rows (or columns) of a linear gradient from colA
// to colB, the first row colA and the last colB; a single row is the mix.
std::vector<TColor> gradientSteps(TColor colA, TColor colB, int n);

struct JvPoint {
    int x = 0, y = 0;
};
struct JvRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool operator==(const JvRect&) const = default;
};

double fitRect(JvPoint dimensions, JvPoint bounds);

// How a strip srcWidth wide is cut into a left cap, middle and right cap, and
// where the three land in destRect: the caps keep their widths, the middle
// stretches over the gap.
struct StretchSlices {
    JvRect srcLeft, srcMiddle, srcRight;
    JvRect dstLeft, dstMiddle, dstRight;
};
StretchSlices horizontalStretchSlices(int srcWidth, int srcHeight, JvRect destRect,
                                      int middlePixels);
