/*
 * Renders a vertical fade into an RGB888 QImage and paints it. ColourFadeImage fills rows with
 * fadeRow colours through fillRow, then ditherRows swaps random bytes between rows two apart. It
 * draws from a generator seeded by the caller, so one seed always gives the same image.
 * DrawPaintBoxColorFade either falls back to a flat fill or seeds from the clock.
 */
#include "ui/colour_fade.h"

#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <utility>

#include "core/colour_palette.h"
#include "ui/bitmap_wrapper.h"

namespace {

// One row's colour: each channel from `from`, moving by `step` per row.
TColor fadeRow(TColor from, const double step[3], int row) {
    const double start[3] = {double(ColorR(from)), double(ColorG(from)), double(ColorB(from))};
    uint8_t ch[3];
    for (int i = 0; i < 3; ++i) {
        // Each channel is truncated and clamped, so a step that overshoots stops at 0 or 255.
        ch[i] = uint8_t(std::clamp(std::trunc(start[i] + step[i] * row), 0.0, 255.0));
    }
    return RGBColor(ch[0], ch[1], ch[2]);
}

void fillRow(QImage& img, int y, TColor c) {
    if (y < 0 || y >= img.height()) {
        return;
    }
    uchar* line = img.scanLine(y);
    // The line leaves out its end point: the last column keeps its colour.
    for (int x = 0; x + 1 < img.width(); ++x) {
        line[3 * x] = ColorR(c), line[3 * x + 1] = ColorG(c), line[3 * x + 2] = ColorB(c);
    }
}

void ditherRows(QImage& img, int row, int other, std::mt19937& rng) {
    if (row < 0 || other < 0 || row >= img.height() || other >= img.height()) {
        return;
    }
    uchar* a = img.scanLine(row);
    uchar* b = img.scanLine(other);
    std::uniform_int_distribution<int> percent(0, 99);
    // Works on bytes, not pixels: a draw from 0 to 99 above 70 swaps that byte, about 29 in each
    // 100.
    for (int k = 0; k <= 3 * (img.width() - 1); ++k) {
        if (percent(rng) > 70) {
            std::swap(a[k], b[k]);
        }
    }
}

}  // namespace

QImage ColourFadeImage(int width, int height, TColor background, TColor foreground,
                       int hilitePosPercentFromTop, uint32_t seed) {
    QImage img(std::max(0, width), std::max(0, height), QImage::Format_RGB888);
    img.fill(toQColor(background));
    // The highlight row: height 100 at 30 percent gives h = 30; percentages outside 0 to 100 are
    // clamped.
    const int h = int(std::trunc(height * 0.01 * std::clamp(hilitePosPercentFromTop, 0, 100)));
    const double diff[3] = {double(ColorR(background)) - ColorR(foreground),
                            double(ColorG(background)) - ColorG(foreground),
                            double(ColorB(background)) - ColorB(foreground)};
    if (h > 0) {
        // Rows 0 to h - 1 move from the background toward the foreground, which row h would reach.
        const double down[3] = {-diff[0] / h, -diff[1] / h, -diff[2] / h};
        for (int i = 0; i < h; ++i) {
            fillRow(img, i, fadeRow(background, down, i));
        }
    }
    if (h < height) {
        const int n = height - h;
        const double up[3] = {diff[0] / n, diff[1] / n, diff[2] / n};
        // Rows from h run from the foreground back toward the background, reached at row height,
        // which fillRow skips as it lies past the last row: with h = 30 of 100, row 99 is 69/70 of
        // the way.
        for (int j = h; j <= height; ++j) {
            fillRow(img, j, fadeRow(foreground, up, j - h));
        }
    }
    std::mt19937 rng(seed);
    // Each pass stays on its own side of the highlight row, touching it at most.
    if (h > 1) {
        for (int r = 0; r <= h - 2; ++r) {
            ditherRows(img, r, r + 2, rng);
        }
    }
    if (h < height - 2) {
        for (int r = height - 1; r >= h + 2; --r) {
            ditherRows(img, r, r - 2, rng);
        }
    }
    return img;
}

void DrawPaintBoxColorFade(QPainter* pb, int width, int height, TColor background,
                           TColor foreground, int hilitePosPercentFromTop) {
    if (!pb) {
        return;
    }
    // Below 65536 colours, or with equal colours, no fade is drawn; the flat fill is one pixel
    // larger each way.
    if (xNumVGAColors() < 65536 || background == foreground) {
        pb->fillRect(0, 0, width + 1, height + 1, toQColor(foreground));
        return;
    }
    // A generator of its own: painting must not disturb the seeded one that
    // arrangements draw from.
    const auto seed = uint32_t(std::chrono::steady_clock::now().time_since_epoch().count());
    pb->drawImage(
        0, 0,
        ColourFadeImage(width, height, background, foreground, hilitePosPercentFromTop, seed));
}
