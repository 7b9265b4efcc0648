// The dithered fade behind small dialogs.
#include <gtest/gtest.h>

#include <QPainter>

#include "core/machine_state.h"
#include "ui/colour_fade.h"

namespace {

double rowMean(const QImage& img, int y) {
    double sum = 0;
    for (int x = 0; x < img.width() - 1; ++x) {
        sum += img.pixelColor(x, y).red();
    }
    return sum / (img.width() - 1);
}

TEST(ColourFade, FadesToTheHighlightAndBack) {
    const TColor bg = RGBColor(100, 100, 100), fg = RGBColor(200, 200, 200);
    const QImage img = ColourFadeImage(60, 100, bg, fg, 50, 7);
    EXPECT_NEAR(rowMean(img, 0), 102, 3);
    EXPECT_NEAR(rowMean(img, 50), 198, 4);
    EXPECT_NEAR(rowMean(img, 99), 100, 4);
    EXPECT_LT(rowMean(img, 25), rowMean(img, 45));
    EXPECT_GT(rowMean(img, 55), rowMean(img, 95));
    EXPECT_EQ(img, ColourFadeImage(60, 100, bg, fg, 50, 7));  // the seed decides the dither
    EXPECT_NE(img, ColourFadeImage(60, 100, bg, fg, 50, 8));
    // A highlight at the bottom edge or beyond stays inside the picture.
    EXPECT_EQ(ColourFadeImage(10, 10, bg, fg, 150, 1).size(), QSize(10, 10));
}

TEST(ColourFade, FlatOnFewColoursOrEqualColours) {
    const TColor bg = RGBColor(100, 100, 100), fg = RGBColor(10, 200, 30);
    struct Case {
        int screenColours;
        TColor background;
        bool flat;
    };
    const Case cases[] = {{256, bg, true}, {65536, bg, false}, {1 << 24, fg, true}};
    const MachineFacts saved = Machine();
    for (const auto& c : cases) {
        Machine().colourCount = c.screenColours;
        QImage target(20, 20, QImage::Format_RGB32);
        target.fill(Qt::black);
        QPainter p(&target);
        DrawPaintBoxColorFade(&p, 20, 20, c.background, fg, 50);
        p.end();
        // The fade dithers its rows at random, so a single pixel may match by chance.
        bool rowIsForeground = true;
        for (int x = 0; x < 20; ++x)
            rowIsForeground = rowIsForeground && target.pixelColor(x, 0) == QColor(10, 200, 30);
        EXPECT_EQ(rowIsForeground, c.flat) << c.screenColours;
        int bright = 0;
        for (int x = 0; x < 20; ++x)
            bright += target.pixelColor(x, 10).green() > 150;
        EXPECT_GT(bright, 10) << c.screenColours;
    }
    Machine() = saved;
    DrawPaintBoxColorFade(nullptr, 20, 20, bg, fg, 50);  // no paint box: nothing
}

}  // namespace
