// Colour arithmetic, gradients, fitting and stretched strips, as tables.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "ui/bitmap_wrapper.h"
#include "ui/colour_arithmetic.h"

namespace {

// This is shorthand for RGBColor, so the tables read as red, green, blue.
constexpr TColor C(int r, int g, int b) {
    return RGBColor(r, g, b);
}

// Two colours, their weights and the expected mix.
struct BlendCase {
    TColor a, b;
    float fa, fb;
    TColor want;
};

TEST(ColourArithmetic, WeightedBlendRoundsHalvesToEvenAndClamps) {
    // Each channel is a·fa + b·fb, rounded half to even and capped at 255. For example, 200 + 200
    // = 400 becomes 255.
    const BlendCase cases[] = {
        {C(255, 0, 0), C(0, 0, 255), 0.5f, 0.5f, C(128, 0, 128)},  // 127.5 -> 128
        {C(1, 0, 0), C(0, 0, 0), 0.5f, 0.5f, C(0, 0, 0)},          // 0.5 -> 0
        {C(3, 0, 0), C(0, 0, 0), 0.5f, 0.5f, C(2, 0, 0)},          // 1.5 -> 2
        {C(200, 200, 200), C(200, 200, 200), 1.0f, 1.0f, C(255, 255, 255)},
        {0xFF0000FFu, 0, 1.0f, 0.0f, C(255, 0, 0)},  // the fourth byte is cleared
    };
    for (const auto& c : cases) {
        // Hex output makes a failure show the two input colours byte by byte.
        EXPECT_EQ(BlendColors(c.a, c.b, c.fa, c.fb), c.want) << std::hex << c.a << " " << c.b;
    }
}

// Each side is halved with integer division before the halves are added. 255 gives 127 + 127 =
// 254, 1 gives 0 + 0 = 0, and 10, 30 give 5 + 15 = 20.
TEST(ColourArithmetic, EqualMixHalvesEachSideFirst) {
    EXPECT_EQ(BlendColors(C(255, 255, 255), C(255, 255, 255)), C(254, 254, 254));
    EXPECT_EQ(BlendColors(C(1, 1, 1), C(1, 1, 1)), C(0, 0, 0));
    EXPECT_EQ(BlendColors(C(10, 20, 30), C(30, 20, 10)), C(20, 20, 20));
}

// A factor of 2 or more gives white, and 0 or less gives black. A factor of 1 keeps the colour
// without its fourth byte. Below 1 the channels are scaled, so 100 × 0.5 = 50. Above 1 they move
// toward 255 by the excess, so 100 + 155 × 0.5 = 177.5, which becomes 178.
TEST(ColourArithmetic, DimmingTowardsBlackAndWhite) {
    const TColor c = 0x7F406080u;  // fourth byte set on purpose
    EXPECT_EQ(DimColor(c, 3), C(255, 255, 255));
    EXPECT_EQ(DimColor(c, 2), C(255, 255, 255));
    EXPECT_EQ(DimColor(c, -1), 0u);
    EXPECT_EQ(DimColor(c, 0), 0u);
    EXPECT_EQ(DimColor(c, 1), c & 0xFFFFFF);
    EXPECT_EQ(DimColor(C(100, 100, 100), 0.5f), C(50, 50, 50));
    EXPECT_EQ(DimColor(C(100, 100, 100), 1.5f), C(178, 178, 178));  // 177.5 -> 178
    // A dark colour is always lightened, a light one always darkened.
    EXPECT_EQ(AutoDimColor(C(32, 32, 32), 0.5f), DimColor(C(32, 32, 32), 1.5f));
    EXPECT_EQ(AutoDimColor(C(32, 32, 32), 1.5f), DimColor(C(32, 32, 32), 1.5f));
    EXPECT_EQ(AutoDimColor(C(224, 224, 224), 1.5f), DimColor(C(224, 224, 224), 0.5f));
    EXPECT_EQ(AutoDimColor(C(224, 224, 224), 0.5f), DimColor(C(224, 224, 224), 0.5f));
}

// The grey is the lightness (max + min) / 2 = (255 + 0) / 2 = 127. With the second argument at 0
// or 255, the result is divided by 256, so 255 becomes 254 and the grey 127 becomes 126.
TEST(ColourArithmetic, DesaturateUsesLightness) {
    EXPECT_EQ(desaturateColor(C(255, 128, 0)), C(127, 127, 127));
    EXPECT_EQ(desaturateColor(C(255, 128, 0), 0), C(254, 127, 0));  // 255/256 of each
    EXPECT_EQ(desaturateColor(C(255, 128, 0), 255), C(126, 126, 126));
}

// The second colour is the bottom one. Results land a step below the exact products: 255 with 255
// gives 253, and alpha 0 takes one off each non-zero bottom channel.
TEST(ColourArithmetic, OverlayAndMultiplyOnTheSixteenBitScale) {
    // Alpha 0 leaves the bottom colour less one where it is above 0.
    EXPECT_EQ(overlayColors(C(255, 0, 77), C(128, 0, 255), 0), C(127, 0, 254));
    EXPECT_EQ(multiplyColors(C(255, 0, 77), C(128, 0, 255), 0), C(127, 0, 254));
    // Alpha 255: the pure blend.
    EXPECT_EQ(multiplyColors(C(128, 255, 0), C(128, 255, 255), 255), C(63, 253, 0));
    // Dark bottom multiplies twice, light bottom screens.
    EXPECT_EQ(overlayColors(C(128, 128, 128), C(64, 200, 0), 255), C(63, 199, 0));
    EXPECT_EQ(overlayColors(0, C(255, 255, 255), 255), C(254, 254, 254));
    // The fourth byte comes from the bottom colour.
    EXPECT_EQ(overlayColors(0, 0xAB000000u, 0) >> 24, 0xABu);
    EXPECT_EQ(multiplyColors(0, 0xAB000000u, 0) >> 24, 0xABu);
}

TEST(ColourArithmetic, ByteOrderConversions) {
    // The first and third bytes swap and the fourth byte is kept.
    EXPECT_EQ(BGRAtoRGBA(0x80112233u), 0x80332211u);
    // The record is read as blue, green, red, so {1, 2, 3} gives red 3, green 2, blue 1.
    EXPECT_EQ(RGBtoRGB(TColorRecBGR{1, 2, 3}), C(3, 2, 1));
}

// Zero steps gives nothing, and one step gives only the midpoint. Two or more include both ends,
// so five steps from 0 to 200 put 100 at the centre.
TEST(ColourArithmetic, GradientStepsRunFromFirstToLast) {
    EXPECT_TRUE(gradientSteps(0, C(255, 255, 255), 0).empty());
    EXPECT_EQ(gradientSteps(0, C(200, 100, 0), 1), std::vector<TColor>{C(100, 50, 0)});
    auto five = gradientSteps(0, C(200, 100, 0), 5);
    ASSERT_EQ(five.size(), 5u);
    EXPECT_EQ(five.front(), 0u);
    EXPECT_EQ(five[2], C(100, 50, 0));
    EXPECT_EQ(five.back(), C(200, 100, 0));
}

TEST(ColourArithmetic, FitRectKeepsAspect) {
    struct Case {
        JvPoint dim, bounds;
        double want;
    };
    // The scale is the smaller of the two ratios: min(200/400, 200/300) = 0.5 and min(400/100,
    // 400/50) = 4. A zero width or height on either side gives 0.
    const Case cases[] = {{{400, 300}, {200, 200}, 0.5},
                          {{300, 400}, {200, 200}, 0.5},
                          {{100, 50}, {400, 400}, 4.0},
                          {{0, 300}, {200, 200}, 0.0},
                          {{400, 300}, {200, 0}, 0.0}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(fitRect(c.dim, c.bounds), c.want) << c.dim.x << "x" << c.dim.y;
    }
}

TEST(ColourArithmetic, StretchSlicesKeepTheCaps) {
    struct Case {
        int srcWidth, middle;
        int leftCap, rightCap;
    };
    // Everything outside the middle goes to the caps, and the right cap takes any odd pixel. 21 −
    // 1 = 20 splits 10 and 10, 21 − 2 = 19 splits 9 and 10, and 27 − 1 = 26 splits 13 and 13.
    const Case cases[] = {{21, 1, 10, 10}, {21, 2, 9, 10}, {27, 1, 13, 13}};
    for (const auto& c : cases) {
        StretchSlices s = horizontalStretchSlices(c.srcWidth, 24, {0, 0, 100, 24}, c.middle);
        EXPECT_EQ(s.dstLeft, (JvRect{0, 0, c.leftCap, 24}));
        EXPECT_EQ(s.dstRight, (JvRect{100 - c.rightCap, 0, 100, 24}));
        EXPECT_EQ(s.dstMiddle, (JvRect{c.leftCap, 0, 100 - c.rightCap, 24}));
        EXPECT_EQ(s.srcMiddle.width(), c.middle);
    }
}

// A strip 21 wide: 10 red columns, one green, 10 blue.
Tbmp capStrip() {
    // The strip starts all red, then column 10 is painted green and columns 11 to 20 blue.
    Tbmp strip(21, 4, C(255, 0, 0), TPixelFormat::pf24bit);
    for (int y = 0; y < 4; ++y) {
        strip.setPixel(10, y, C(0, 255, 0));
        for (int x = 11; x < 21; ++x) {
            strip.setPixel(x, y, C(0, 0, 255));
        }
    }
    return strip;
}

TEST(BitmapPainting, HorizontalStretchFillsTheMiddleWithTheMiddleColumn) {
    QImage target(100, 4, QImage::Format_RGB32);
    target.fill(Qt::black);
    QPainter p(&target);
    // The 10-wide caps take destination columns 0–9 and 90–99. The one green middle column is
    // stretched over columns 10–89.
    EXPECT_TRUE(paintHorizontalStretch(capStrip(), p, {0, 0, 100, 4}, 1, false));
    // A destination whose right edge 5 lies left of its left edge 10 is refused.
    EXPECT_FALSE(paintHorizontalStretch(capStrip(), p, {10, 0, 5, 4}, 1, false));
    p.end();
    EXPECT_EQ(target.pixelColor(9, 2), QColor(255, 0, 0));
    for (int x : {10, 50, 89}) {
        EXPECT_EQ(target.pixelColor(x, 2), QColor(0, 255, 0)) << x;
    }
    EXPECT_EQ(target.pixelColor(90, 2), QColor(0, 0, 255));
}

TEST(BitmapPainting, ChromaKeyLeavesTheKeyColourUnpainted) {
    Tbmp strip = capStrip();
    strip.transparent = true;
    strip.transparentMode = TTransparentMode::tmFixed;
    strip.transparentColor = C(0, 0, 255);
    QImage target(40, 4, QImage::Format_RGB32);
    target.fill(Qt::white);
    QPainter p(&target);
    // The final true applies the fixed key colour, so the blue right cap, at columns 30–39 of 40,
    // stays white while the red left cap is painted.
    paintHorizontalStretch(strip, p, {0, 0, 40, 4}, 1, true);
    p.end();
    EXPECT_EQ(target.pixelColor(35, 1), QColor(Qt::white));
    EXPECT_EQ(target.pixelColor(5, 1), QColor(255, 0, 0));
}

TEST(BitmapPainting, GradientsPaintBandsAndSkipEmptyRects) {
    QImage target(8, 8, QImage::Format_RGB32);
    target.fill(Qt::white);
    QPainter p(&target);
    // A rect one row high gets a single band, the mix of the two ends: 100.
    canvasHorzGradientRect(p, 0, C(200, 200, 200), {0, 0, 8, 1});  // one row: the mix
    // Top and bottom are both 5, so nothing is painted.
    canvasHorzGradientRect(p, 0, 0, {0, 5, 8, 5});                 // empty
    // Three columns give the three steps 0, 100 and 200, one per column, as gradientSteps would
    // give them.
    canvasVertGradientRect(p, 0, C(200, 0, 0), {0, 2, 3, 4});
    p.end();
    EXPECT_EQ(target.pixelColor(4, 0), QColor(100, 100, 100));
    EXPECT_EQ(target.pixelColor(4, 5), QColor(Qt::white));
    EXPECT_EQ(target.pixelColor(0, 3), QColor(0, 0, 0));
    EXPECT_EQ(target.pixelColor(1, 3), QColor(100, 0, 0));
    EXPECT_EQ(target.pixelColor(2, 3), QColor(200, 0, 0));
}

TEST(BitmapPainting, InvertingTwiceRestoresThePicture) {
    QImage target(10, 10, QImage::Format_RGB32);
    target.fill(QColor(10, 20, 30));
    const QImage before = target.copy();
    QPainter p(&target);
    // Inversion takes each channel to 255 minus itself, so 10 becomes 245. The line's end point is
    // not drawn.
    canvasInvertLine(p, 0, 0, 9, 0, false);
    p.end();
    EXPECT_EQ(target.pixelColor(0, 0), QColor(245, 235, 225));
    EXPECT_EQ(target.pixelColor(9, 0), QColor(10, 20, 30));  // end point left out
    p.begin(&target);
    canvasInvertLine(p, 0, 0, 9, 0, false);
    canvasInvertRect(p, {2, 2, 5, 5});
    // A second inversion of the same area cancels the first, so the picture must equal the copy
    // taken before.
    canvasInvertRect(p, {2, 2, 5, 5});
    p.end();
    EXPECT_EQ(target, before);
}

TEST(Bitmap, PixelsInsideOutsideAndByFormat) {
    Tbmp b24(4, 3, C(1, 2, 3), TPixelFormat::pf24bit);
    TColor c = 0xDEAD;
    // Reading succeeds only for 0 ≤ x < width and 0 ≤ y < height. unsigned(-1) is far past the
    // width, and y = 3 equals the height, so both fail.
    EXPECT_TRUE(b24.getPixel(3, 2, c));
    EXPECT_EQ(c, C(1, 2, 3));
    EXPECT_FALSE(b24.getPixel(4, 0, c));
    EXPECT_FALSE(b24.getPixel(unsigned(-1), 0, c));
    EXPECT_FALSE(b24.setPixel(0, 3, 0));

    Tbmp b16(4, 3, C(255, 0, 0), TPixelFormat::pf16bit);
    c = 0xDEAD;
    // A 16-bit picture still reports success but does not fill in the colour.
    EXPECT_TRUE(b16.getPixel(1, 1, c));
    EXPECT_EQ(c, 0xDEADu);  // other formats leave the colour as it was

    Tbmp custom(4, 3, 0, TPixelFormat::pfCustom);
    // A custom format has 0 bytes per pixel, so pixel reads and colour replacement fail.
    EXPECT_EQ(custom.bytesPerPixel(), 0);
    EXPECT_FALSE(custom.getPixel(0, 0, c));
    EXPECT_FALSE(custom.replaceColor(0, 1));
}

TEST(Bitmap, ThirtyTwoBitPixelsCarryTheirAlphaByte) {
    Tbmp b(2, 1, C(9, 9, 9), TPixelFormat::pf32bit);
    // Pixel 1 gets alpha 255 while pixel 0 keeps the fill colour, so the two differ only in the
    // fourth byte.
    b.image().setPixel(1, 0, qRgba(9, 9, 9, 255));
    TColor c;
    ASSERT_TRUE(b.getPixel(1, 0, c));
    EXPECT_EQ(c, 0xFF090909u);
    // Replacement matches the whole value including the fourth byte, so only pixel 0 changes.
    EXPECT_TRUE(b.replaceColor(C(9, 9, 9), C(1, 1, 1)));
    b.getPixel(0, 0, c);
    EXPECT_EQ(c, C(1, 1, 1));
    b.getPixel(1, 0, c);
    EXPECT_EQ(c, 0xFF090909u);  // opaque pixel did not match the plain colour
}

TEST(Bitmap, TransparentColourAutomaticIsBottomLeft) {
    Tbmp b(3, 3, C(5, 5, 5), TPixelFormat::pf24bit);
    b.setPixel(0, 2, C(255, 0, 255));
    TColor c;
    // Until transparent is set, there is no transparent colour to read or replace.
    EXPECT_FALSE(b.getTransparentColor(c));
    EXPECT_FALSE(b.replaceTransparentColor(0));
    b.transparent = true;
    // In the automatic mode the colour is taken from the bottom-left pixel, (0, height − 1) = (0,
    // 2).
    ASSERT_TRUE(b.getTransparentColor(c));
    EXPECT_EQ(c, C(255, 0, 255));
    EXPECT_TRUE(b.replaceTransparentColor(C(1, 2, 3)));
    b.getPixel(0, 2, c);
    EXPECT_EQ(c, C(1, 2, 3));
}

TEST(Bitmap, WholePictureOperationsCoverOnlyTheOverlap) {
    Tbmp own(20, 5, C(0, 0, 0), TPixelFormat::pf24bit);
    Tbmp src(10, 10, C(200, 100, 50), TPixelFormat::pf24bit);
    // The mix covers only the 10 × 5 overlap: column 9 becomes half of each, 200 × 0.5 = 100, and
    // column 10 stays black.
    EXPECT_TRUE(own.mixBitmap(src, 0.5f, 0.5f));
    TColor c;
    own.getPixel(9, 4, c);
    EXPECT_EQ(c, C(100, 50, 25));
    own.getPixel(10, 4, c);
    EXPECT_EQ(c, 0u);
    // An empty picture gives no overlap, so the mix reports failure.
    EXPECT_FALSE(own.mixBitmap(Tbmp(), 1, 1));

    Tbmp grey(2, 2, C(255, 128, 0), TPixelFormat::pf24bit);
    grey.desaturate();
    grey.getPixel(1, 1, c);
    EXPECT_EQ(c, C(127, 127, 127));
    EXPECT_TRUE(grey.multiplyBitmap(Tbmp(2, 2, C(255, 255, 255), TPixelFormat::pf24bit), 255));
    EXPECT_TRUE(grey.overlayBitmap(Tbmp(2, 2, C(0, 0, 0), TPixelFormat::pf24bit), 255));
}

TEST(Bitmap, FlipsRotationAndConversion) {
    Tbmp b(3, 2, 0, TPixelFormat::pf24bit);
    b.setPixel(0, 0, C(255, 0, 0));
    // This copy keeps the starting picture for comparison after the two rotations.
    Tbmp original(b, TPixelFormat::pfCustom);
    // Rotating by 180 degrees takes (0, 0) to (width − 1, height − 1) = (2, 1).
    b.rotate180();
    TColor c;
    b.getPixel(2, 1, c);
    EXPECT_EQ(c, C(255, 0, 0));
    b.rotate180();
    EXPECT_EQ(b.image(), original.image());
    b.flipHorizontal();
    b.getPixel(2, 0, c);
    EXPECT_EQ(c, C(255, 0, 0));
    b.flipVertical();
    b.getPixel(2, 1, c);
    EXPECT_EQ(c, C(255, 0, 0));

    EXPECT_TRUE(b.convertTo32bit());
    // The second conversion reports false because the picture is already 32-bit.
    EXPECT_FALSE(b.convertTo32bit());
    EXPECT_EQ(b.width(), 3);
    b.getPixel(2, 1, c);
    EXPECT_EQ(c & 0xFFFFFF, C(255, 0, 0));
    // A failed load leaves the bitmap as it was, still 3 pixels wide.
    EXPECT_FALSE(b.LoadFromFile32bit("/nonexistent/x.bmp"));
    EXPECT_EQ(b.width(), 3);

    QTemporaryDir dir;
    const QString file = dir.filePath("strip.bmp");
    QImage saved(5, 2, QImage::Format_RGB888);
    saved.fill(QColor(10, 20, 30));
    ASSERT_TRUE(saved.save(file));
    Tbmp loaded;
    // A 24-bit file comes in as 32-bit, with the colour in the low three bytes.
    ASSERT_TRUE(loaded.LoadFromFile32bit(file.toStdString()));
    EXPECT_EQ(loaded.pixelFormat(), TPixelFormat::pf32bit);
    EXPECT_EQ(loaded.width(), 5);
    loaded.getPixel(4, 1, c);
    EXPECT_EQ(c & 0xFFFFFF, C(10, 20, 30));
}

}  // namespace
