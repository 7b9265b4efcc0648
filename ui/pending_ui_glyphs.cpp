#include "ui/pending_ui_glyphs.h"

#include <QPainter>
#include <QPainterPath>

#include "ui/bitmap_wrapper.h"

Tbmp* bmp_gray_stretch_btn_shine_27x24 = nullptr;
Tbmp* bmp_gray_stretch_arrow_btn_shine_27x24 = nullptr;
Tbmp* bmp_gray_gear_btn_72x24 = nullptr;
Tbmp* bmp_gray_stretch_check_btn_shine_147x48 = nullptr;

namespace {

constexpr TColor kKey = 0xFF00FF;
constexpr float kLookShade[3] = {1.0f, 1.12f, 0.86f};  // none, over, down

enum class Mark { None, Arrow, Gear, Box, Check };

void drawMark(QPainter& p, const QRect& cell, Mark mark) {
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    p.setBrush(Qt::NoBrush);
    const QPointF c = QRectF(cell).center();
    switch (mark) {
        case Mark::Arrow: {
            // Whole pixels in the right cap, so that stretching leaves it whole.
            const int x = cell.right() - 2, y = int(c.y()) - 1;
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
    const int cw = w / 3, ch = h / states;
    QPainter p(&strip->image());
    for (int s = 0; s < states; ++s) {
        for (int look = 0; look < 3; ++look) {
            const QRect cell(look * cw, s * ch, cw, ch);
            const TColor base = DimColor(RGBColor(214, 214, 214), kLookShade[look]);
            canvasHorzGradientRect(
                p, DimColor(base, 1.25f), DimColor(base, 1.0f),
                {cell.left(), cell.top(), cell.right() + 1, cell.top() + ch / 2});
            canvasHorzGradientRect(
                p, DimColor(base, 0.95f), DimColor(base, 0.85f),
                {cell.left(), cell.top() + ch / 2, cell.right() + 1, cell.bottom() + 1});
            p.setPen(toQColor(DimColor(base, 0.55f)));
            p.setBrush(Qt::NoBrush);
            p.drawRect(cell.adjusted(0, 0, -1, -1));
            drawMark(p, cell, marks[s]);
        }
    }
    return strip;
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
    bmp_gray_stretch_check_btn_shine_147x48 = makeStrip(147, 48, 2, check);
    bmp_gray_stretch_check_btn_shine_147x48->transparent = true;
    bmp_gray_stretch_check_btn_shine_147x48->transparentMode = TTransparentMode::tmFixed;
    bmp_gray_stretch_check_btn_shine_147x48->transparentColor = kKey;
}
