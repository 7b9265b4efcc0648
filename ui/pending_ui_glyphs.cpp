/*
 * Draws the button strips and media glyphs into bitmaps at run time and keeps them in global
 * pointers. Each button strip is a grid of three looks across (none, over, down) and one row per
 * state. Each cell is two grey gradients with a border and an optional mark. Media glyphs are
 * antialiased ink on a transparent 32-bit image. The first global serves as the done flag, so a
 * second call to the initialiser changes nothing.
 */
#include "ui/pending_ui_glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <cmath>

#include "ui/bitmap_wrapper.h"

Tbmp* bmp_gray_stretch_btn_shine_27x24 = nullptr;
Tbmp* bmp_gray_stretch_arrow_btn_shine_27x24 = nullptr;
Tbmp* bmp_gray_gear_btn_72x24 = nullptr;
Tbmp* bmp_gray_stretch_check_btn_shine_147x48 = nullptr;
Tbmp* bmp_mediaPlay_16x16 = nullptr;
Tbmp* bmp_mediaStop_16x16 = nullptr;
Tbmp* bmp_mediaLoop_15x15 = nullptr;
Tbmp* bmp_mediaFile_17x14 = nullptr;
Tbmp* bmp_mediaVolume_16x16 = nullptr;

namespace {

// This colour is passed to each 24-bit strip and set as the check strip's fixed transparent
// colour.
constexpr TColor kKey = 0xFF00FF;
// Each look column passes its factor to DimColor on the base grey: 1.12 for over, 0.86 for down.
constexpr float kLookShade[3] = {1.0f, 1.12f, 0.86f};  // none, over, down

enum class Mark { None, Arrow, Gear, Box, Check };

void drawMark(QPainter& p, const QRect& cell, Mark mark) {
    // Antialiasing is on only for the marks and is switched off at the end, so the gradients and
    // borders of later cells stay pixel-sharp.
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    p.setBrush(Qt::NoBrush);
    const QPointF c = QRectF(cell).center();
    switch (mark) {
        case Mark::Arrow: {
            // Whole pixels in the right cap, so that stretching leaves it whole.
            const int x = cell.right() - 2, y = int(c.y()) - 1;
            // A 3-pixel bar above a single pixel forms a small downward arrow two pixels in from
            // the right edge.
            p.fillRect(x - 1, y, 3, 1, QColor(60, 60, 60));
            p.fillRect(x, y + 1, 1, 1, QColor(60, 60, 60));
            break;
        }
        case Mark::Gear:
            p.drawEllipse(c, 5, 5);
            p.drawEllipse(c, 2, 2);
            break;
        case Mark::Box:
        case Mark::Check: {
            // The box is 12 px square, 4 px in from the cell's left and centred vertically; the
            // check state adds a green tick inside it.
            const QRectF box(cell.left() + 4, c.y() - 6, 12, 12);
            p.setBrush(Qt::white);
            p.drawRect(box);
            if (mark == Mark::Check) {
                p.setPen(QPen(QColor(20, 120, 20), 2));
                p.drawPolyline(QPolygonF{{box.left() + 2.5, box.center().y()},
                                         {box.left() + 5, box.bottom() - 3},
                                         {box.right() - 2, box.top() + 2.5}});
            }
            break;
        }
        case Mark::None:
            break;
    }
    p.setRenderHint(QPainter::Antialiasing, false);
}

// A strip of three looks per state; each cell a grey shine with a border.
Tbmp* makeStrip(int w, int h, int states, const Mark* marks) {
    auto* strip = new Tbmp(w, h, kKey, TPixelFormat::pf24bit);
    // Integer division: a width of 27 gives 9 px looks and 147 gives 49, and a height of 48 with
    // two states gives 24 px rows.
    const int cw = w / 3, ch = h / states;
    QPainter p(&strip->image());
    for (int s = 0; s < states; ++s) {
        for (int look = 0; look < 3; ++look) {
            const QRect cell(look * cw, s * ch, cw, ch);
            const TColor base = DimColor(RGBColor(214, 214, 214), kLookShade[look]);
            // The cell is split at ch / 2 into two gradients, 1.25 to 1.0 above and 0.95 to 0.85
            // below, so the halves meet at a visible step. JvRect right and bottom take QRect's
            // inclusive edge plus one.
            canvasHorzGradientRect(
                p, DimColor(base, 1.25f), DimColor(base, 1.0f),
                {cell.left(), cell.top(), cell.right() + 1, cell.top() + ch / 2});
            canvasHorzGradientRect(
                p, DimColor(base, 0.95f), DimColor(base, 0.85f),
                {cell.left(), cell.top() + ch / 2, cell.right() + 1, cell.bottom() + 1});
            p.setPen(toQColor(DimColor(base, 0.55f)));
            p.setBrush(Qt::NoBrush);
            // A 1-pixel pen outline covers one pixel more than its rectangle, so shrinking it by
            // one keeps the border inside the cell.
            p.drawRect(cell.adjusted(0, 0, -1, -1));
            // Every look in a row gets the same mark, so marks needs one entry per state.
            drawMark(p, cell, marks[s]);
        }
    }
    return strip;
}

enum class MediaMark { Play, Stop, Loop, File, Volume };

// One media glyph on a clear ground.
Tbmp* makeMediaGlyph(int w, int h, MediaMark mark) {
    auto* glyph = new Tbmp(w, h, 0, TPixelFormat::pf32bit);
    // The constructed image is replaced by a premultiplied ARGB one, so the ground can be fully
    // transparent.
    glyph->image() = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
    glyph->image().fill(Qt::transparent);
    QPainter p(&glyph->image());
    p.setRenderHint(QPainter::Antialiasing, true);
    const QColor ink(50, 50, 50);
    p.setPen(QPen(ink, 1.4));
    p.setBrush(ink);
    // The 1.5 px inset keeps the 1.4-wide pen inside the bitmap; a 16 x 16 glyph draws within 13 x
    // 13.
    const QRectF r(1.5, 1.5, w - 3.0, h - 3.0);
    switch (mark) {
        case MediaMark::Play:
            p.drawPolygon(QPolygonF{{r.left() + 2, r.top()},
                                    {r.right() - 1, r.center().y()},
                                    {r.left() + 2, r.bottom()}});
            break;
        case MediaMark::Stop:
            p.drawRect(r.adjusted(1.5, 1.5, -1.5, -1.5));
            break;
        case MediaMark::Loop: {
            // A circle of arrow, open at the upper right, its head at the end.
            const QRectF ring = r.adjusted(1, 1, -1, -1);
            // Qt arcs take sixteenths of a degree, counter-clockwise from three o'clock, so 70 to
            // 350 degrees leaves a gap between -10 and 70 degrees.
            const double start = 70, span = 280;
            p.setBrush(Qt::NoBrush);
            p.drawArc(ring, int(start * 16), int(span * 16));
            const double a = qDegreesToRadians(start + span);
            const QPointF c = ring.center();
            // The sine is subtracted because screen y grows downward.
            const QPointF end(c.x() + ring.width() / 2 * std::cos(a),
                              c.y() - ring.height() / 2 * std::sin(a));
            // along is the counter-clockwise tangent in screen coordinates and across points
            // outward. The head's tip lies 3.5 px ahead of the arc's end, and its base 1 px behind
            // and 3 px to each side.
            const QPointF along(-std::sin(a), -std::cos(a)), across(std::cos(a), -std::sin(a));
            p.setPen(Qt::NoPen);
            p.setBrush(ink);
            p.drawPolygon(QPolygonF{end + along * 3.5, end - along * 1.0 + across * 3.0,
                                    end - along * 1.0 - across * 3.0});
            break;
        }
        case MediaMark::File: {
            p.setBrush(QColor(240, 210, 120));
            QPainterPath folder;
            // The outline goes up the left side, 5 px across, steps down 2 px over 2 px, then runs
            // along the lower top edge to the right: a folder with a tab.
            folder.moveTo(r.left(), r.bottom());
            folder.lineTo(r.left(), r.top());
            folder.lineTo(r.left() + 5, r.top());
            folder.lineTo(r.left() + 7, r.top() + 2);
            folder.lineTo(r.right(), r.top() + 2);
            folder.lineTo(r.right(), r.bottom());
            folder.closeSubpath();
            p.drawPath(folder);
            break;
        }
        case MediaMark::Volume: {
            const double cy = r.center().y();
            // The speaker is a 5 px high box on the left that widens to a 12 px high cone at left
            // + 7.
            p.drawPolygon(QPolygonF{{r.left(), cy - 2.5},
                                    {r.left() + 3, cy - 2.5},
                                    {r.left() + 7, cy - 6},
                                    {r.left() + 7, cy + 6},
                                    {r.left() + 3, cy + 2.5},
                                    {r.left(), cy + 2.5}});
            p.setBrush(Qt::NoBrush);
            // Two arcs from -50 to +50 degrees open to the right as sound waves; the second is
            // larger and further out.
            p.drawArc(QRectF(r.left() + 5, cy - 4, 6, 8), -50 * 16, 100 * 16);
            p.drawArc(QRectF(r.left() + 4, cy - 6.5, 10, 13), -50 * 16, 100 * 16);
            break;
        }
    }
    return glyph;
}

}  // namespace

void initGlyphStandIns() {
    if (bmp_gray_stretch_btn_shine_27x24) {
        return;
    }
    const Mark none[] = {Mark::None}, arrow[] = {Mark::Arrow}, gear[] = {Mark::Gear};
    const Mark check[] = {Mark::Box, Mark::Check};
    bmp_gray_stretch_btn_shine_27x24 = makeStrip(27, 24, 1, none);
    bmp_gray_stretch_arrow_btn_shine_27x24 = makeStrip(27, 24, 1, arrow);
    bmp_gray_gear_btn_72x24 = makeStrip(72, 24, 1, gear);
    // Two state rows: an empty box in the first row and a ticked box in the second.
    bmp_gray_stretch_check_btn_shine_147x48 = makeStrip(147, 48, 2, check);
    // Only the check strip is marked transparent, with the key colour fixed as the colour to leave
    // out.
    bmp_gray_stretch_check_btn_shine_147x48->transparent = true;
    bmp_gray_stretch_check_btn_shine_147x48->transparentMode = TTransparentMode::tmFixed;
    bmp_gray_stretch_check_btn_shine_147x48->transparentColor = kKey;
    bmp_mediaPlay_16x16 = makeMediaGlyph(16, 16, MediaMark::Play);
    bmp_mediaStop_16x16 = makeMediaGlyph(16, 16, MediaMark::Stop);
    bmp_mediaLoop_15x15 = makeMediaGlyph(15, 15, MediaMark::Loop);
    bmp_mediaFile_17x14 = makeMediaGlyph(17, 14, MediaMark::File);
    bmp_mediaVolume_16x16 = makeMediaGlyph(16, 16, MediaMark::Volume);
}
