/*
 * Implements the strip helpers behind the image buttons: counts read from file names, single cells
 * cut from a grid of states and looks, strip files loaded with fuchsia as their fixed transparent
 * colour, and the glassy three-cell strip. The glassy strip starts filled with the key colour, so
 * the none cell stays key colour except for its icon. The over and down cells get gradients,
 * two-tone outlines and rounded corners in shades of the base colour.
 */
#include "ui/image_strip.h"

#include <QPainter>
#include <cctype>
#include <cmath>
#include <filesystem>

namespace {

constexpr TColor kFuchsia = 0xFF00FF;

void outline(QPainter& p, QRect r, TColor c) {
    p.setPen(toQColor(c));
    p.setBrush(Qt::NoBrush);
    // A one-pixel pen outlines a rect one pixel wider and taller than its size, so the rect is
    // shrunk by one to stay inside r.
    p.drawRect(r.adjusted(0, 0, -1, -1));
}

// The rounded corners: key outside, c1 on the edge, c2 just inside.
void roundCorners(Tbmp& bmp, int left, int w, int h, TColor key, TColor c1, TColor c2) {
    struct Dot {
        int dx, dy;
        int which;  // 0 key, 1 c1, 2 c2
    };
    // Each dot is mirrored into all four corners: three key pixels cut the corner, one c1 pixel
    // sits at (1,1), and three c2 pixels sit at (2,1), (1,2) and (2,2).
    const Dot dots[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 1},
                        {2, 1, 2}, {1, 2, 2}, {2, 2, 2}};
    const TColor colours[3] = {key, c1, c2};
    for (const Dot& d : dots) {
        const TColor c = colours[d.which];
        bmp.setPixel(left + d.dx, d.dy, c);
        bmp.setPixel(left + w - 1 - d.dx, d.dy, c);
        bmp.setPixel(left + d.dx, h - 1 - d.dy, c);
        bmp.setPixel(left + w - 1 - d.dx, h - 1 - d.dy, c);
    }
}

}  // namespace

bool parseFileName(const std::string& filePath, const std::string& prefix, int& number) {
    // Only the stem is searched, so neither the folders nor the extension can supply the prefix.
    const std::string name = std::filesystem::path(filePath).stem().string();
    // Only the first occurrence counts: in "a_s_s3" the first "_s" is followed by "_", so true is
    // returned with number unchanged.
    const size_t at = name.find(prefix);
    if (at == std::string::npos) {
        return false;
    }
    size_t pos = at + prefix.size();
    if (pos < name.size() && std::isdigit(static_cast<unsigned char>(name[pos]))) {
        int value = 0;
        while (pos < name.size() && std::isdigit(static_cast<unsigned char>(name[pos]))) {
            // E.g. "_s12" reads the digits 1 and 2 and gives 12.
            value = value * 10 + (name[pos++] - '0');
        }
        number = value;
    }
    return true;
}

std::shared_ptr<Tbmp> cutStripCell(const Tbmp& strip, int column, int row, int columns, int rows) {
    // Integer division drops any remainder: a 100-wide strip with 3 columns gives 33-pixel cells,
    // and the last column of pixels is never used.
    const int cw = strip.width() / columns, ch = strip.height() / rows;
    auto cell = std::make_shared<Tbmp>(cw, ch, 0, TPixelFormat::pf24bit);
    cell->transparent = strip.transparent;
    cell->transparentMode = strip.transparentMode;
    cell->transparentColor = strip.transparentColor;
    // The copied area is converted to the cell's own 24-bit format.
    cell->image() =
        strip.image().copy(column * cw, row * ch, cw, ch).convertToFormat(cell->image().format());
    return cell;
}

std::unique_ptr<Tbmp> createButtonImageGlassy(int w, int h, const Tbmp* icon, TColor baseColour,
                                              TColor keyColour) {
    auto strip = std::make_unique<Tbmp>(3 * w, h, keyColour, TPixelFormat::pf24bit);
    strip->transparent = true;
    strip->transparentMode = TTransparentMode::tmFixed;
    strip->transparentColor = keyColour;
    auto dim = [&](float f) { return DimColor(baseColour, f); };
    // q splits each cell into a top band and a body: for h 24, 24 x 0.26 = 6.24, which rounds to
    // 6.
    const int q = int(std::nearbyint(h * 0.26));
    {
        QPainter p(&strip->image());
        // The over cell.
        const QRect over(w, 0, w, h);
        canvasHorzGradientRect(p, dim(0.93f), dim(0.85f), {w, 2, 2 * w, q});
        canvasHorzGradientRect(p, dim(0.8f), dim(0.82f), {w, q, 2 * w, h - 2});
        outline(p, over, dim(0.62f));
        outline(p, over.adjusted(1, 1, -1, -1), dim(0.95f));
        // The down cell.
        const int d = 2 * w;
        canvasHorzGradientRect(p, dim(0.7f), dim(0.83f), {d, 1, 3 * w, q});
        canvasHorzGradientRect(p, dim(0.8f), dim(0.76f), {d, q, 3 * w, h - 1});
        canvasVertGradientRect(p, dim(0.64f), dim(0.78f), {d + 1, 0, d + 3, h});
        canvasHorzGradientRect(p, dim(0.58f), dim(0.67f), {d, 1, 3 * w, 3});
        outline(p, QRect(d, 0, w, h), dim(0.3f));
        if (icon) {
            const int dx = std::max(0, w - icon->width()) / 2;
            const int dy = std::max(0, h - icon->height()) / 2;
            const QImage drawn = icon->toDrawable();
            // The icon is drawn at the same offset in all three cells; an icon larger than the
            // cell is placed at the cell's top left.
            for (int cell = 0; cell < 3; ++cell) {
                p.drawImage(cell * w + dx, dy, drawn);
            }
        }
    }
    // Corners are rounded only when the cell is at least 5 pixels each way. The none cell, at left
    // 0, is never rounded.
    if (w > 4 && h > 4) {
        roundCorners(*strip, w, w, h, keyColour, dim(0.62f), dim(0.95f));
        roundCorners(*strip, 2 * w, w, h, keyColour, dim(0.3f), dim(0.7f));
    }
    return strip;
}

std::unique_ptr<Tbmp> loadStripFile(const std::string& filePath) {
    auto strip = std::make_unique<Tbmp>();
    // A failed load gives null.
    if (!strip->LoadFromFile32bit(filePath)) {
        return nullptr;
    }
    // The file is loaded as 32-bit, then set to 24-bit, and the fixed fuchsia colour marks which
    // pixels are transparent.
    strip->setPixelFormat(TPixelFormat::pf24bit);
    strip->transparent = true;
    strip->transparentMode = TTransparentMode::tmFixed;
    strip->transparentColor = kFuchsia;
    return strip;
}
