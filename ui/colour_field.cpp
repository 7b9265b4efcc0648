/*
 * Computes a colour picker field: a hue band over six of seven equal column segments, then grey,
 * lightened toward the top and darkened toward the bottom, with a saturation bar inside the grey
 * part.
 */
#include "ui/colour_field.h"

#include <cmath>

namespace {

constexpr TColor kHues[7] = {255, 65535, 65280, 16776960, 16711680, 16711935, 255};
constexpr TColor kGrey = 0x808080;

}  // namespace

TColor colourFieldColumn(int x, int width) {
    const int s = width / 7;
    if (s <= 0 || x >= 6 * s) {
        return kGrey;
    }
    // Width 70 gives segments of 10, so x = 15 blends kHues[1] and kHues[2] equally; widths under
    // 7 are all grey.
    const int segment = x / s, k = x % s;
    return BlendColors(kHues[segment], kHues[segment + 1], 1 - float(k) / s, float(k) / s);
}

TColor colourFieldPixel(int x, int y, int width, int height) {
    // The ratio runs from 2 at the top row, white, to 0 at the bottom, black.
    const float ratio = height > 1 ? 2.0f - float(y) * 2 / float(height - 1) : 1.0f;
    return DimColor(colourFieldColumn(x, width), ratio);
}

int colourFieldGrayBarX(int width) {
    return (width / 7) * 6;
}

int colourFieldSaturationBarX(int width) {
    return width - (width - colourFieldGrayBarX(width)) / 2;
}

TColor saturationBarPixel(TColor c, int y, int height) {
    return desaturateColor(c, uint8_t(std::nearbyint(double(y) / height * 255)));
}
