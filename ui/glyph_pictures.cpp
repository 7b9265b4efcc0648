/*
 * Draws the program's small bitmaps and mouse cursors with QPainter on request, looked up by name
 * instead of loaded from files. A table of Picture entries pairs each name with a pixel size, a
 * background, a draw function and an integer argument; the table is built once and reused.
 * DrawPictureResource finds an entry, makes an image of that size, fills it with the background
 * (or with transparency for keyed entries), runs the draw function and, for keyed entries,
 * flattens the result onto the fuchsia key colour. Cursors use a second table of kinds and hot
 * spots and are drawn on 32 x 32 transparent images. Shared helpers such as eighthNote, magnifier,
 * page and pen are used by several draw functions.
 */
#include "ui/glyph_pictures.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "core/ansi_text.h"

namespace {

// Has two jobs: as a Picture's `back` it marks the entry as keyed, and flattenOnKey writes it into
// every see-through pixel. DrawPictureResource tests `back == kKey`, so an opaque entry with this
// exact background would be handled as keyed.
constexpr QRgb kKey = 0xFFFF00FF;  // fuchsia: the transparent colour
// Dark grey shared by the tool glyphs, the speaker, the stop square, the radio dot and the
// magnifier.
const QColor kInk(40, 40, 40);

using Draw = void (*)(QPainter& p, QSizeF s, int arg);

// Opaque pictures are drawn on `back`; keyed ones on fuchsia with hard
// edges, so that no pink fringe shows once the key is taken out.
struct Picture {
    // Upper-cased by buildPictures after the table is built; DrawPictureResource compares the
    // upper-cased request against this.
    std::string name;
    // Pixel size of the image, also passed to the draw function as a QSizeF so that most drawings
    // scale from it.
    int w, h;
    // Fill colour for an opaque picture, or kKey to have it drawn on transparency and then
    // flattened.
    QRgb back;
    Draw draw;
    // Meaning depends on the draw function: a colour or on flag, a StripMark, a ToolGlyph, a note
    // duration index, or a chord index plus a selected offset.
    int arg;
};

// Every stroke made through this helper gets round caps and joins, so the ends and corners of
// thick strokes come out rounded at these small sizes.
QPen pen(const QColor& c, qreal width) {
    return QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

QPolygonF triangle(QPointF a, QPointF b, QPointF c) {
    return QPolygonF{a, b, c};
}

// ---- shared marks ----

void playTriangle(QPainter& p, QRectF r, const QColor& c) {
    // No pen, so the filled triangle covers r exactly: apex at the middle of the right edge, base
    // along the left edge.
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(triangle(r.topLeft(), r.bottomLeft(), {r.right(), r.center().y()}));
}

// Draws a head tilted by 20 degrees at `head`, then an optional stem and `flags` curved flags; all
// sizes scale from `size`. With size 10: rx 3.2, ry 2.3, and the stem top sits 11.5 above the head
// centre.
void eighthNote(QPainter& p, QPointF head, qreal size, const QColor& c, int flags, bool hollow,
                bool stem) {
    const qreal rx = size * 0.32, ry = size * 0.23;
    // save/restore limit the translation and rotation to the head, so the stem and flags are drawn
    // in the caller's unrotated coordinates.
    p.save();
    p.translate(head);
    p.rotate(-20);
    // Pen width never drops below 1 px; at size 10 the scaled width would be 0.9, so 1 is used.
    p.setPen(pen(c, std::max<qreal>(1.0, size * 0.09)));
    p.setBrush(hollow ? Qt::NoBrush : QBrush(c));
    p.drawEllipse(QPointF(0, 0), rx, ry);
    p.restore();
    // Without a stem no flags are drawn even if `flags` is nonzero; whole notes rely on this.
    if (!stem) {
        return;
    }
    // The stem stands 0.92 rx right of the head centre and rises 1.15 size above it.
    const qreal x = head.x() + rx * 0.92, top = head.y() - size * 1.15;
    p.setPen(pen(c, std::max<qreal>(1.0, size * 0.09)));
    // The stem starts 0.3 ry above the head centre, so it runs into the head with no gap.
    p.drawLine(QPointF(x, head.y() - ry * 0.3), QPointF(x, top));
    // Many flags crowd a short stem: they close up.
    const qreal gap = size * (flags > 2 ? 0.2 : 0.28);
    // Each flag starts `gap` lower than the last; with size 12 and 3 flags, gap is 2.4 and they
    // start at top, top+2.4 and top+4.8.
    for (int f = 0; f < flags; ++f) {
        const qreal y = top + f * gap;
        QPainterPath flag({x, y});
        // The curve bulges right and ends 0.3 size to the right of and 0.44 size below its start.
        flag.cubicTo(x + size * 0.1, y + size * 0.16, x + size * 0.42, y + size * 0.2,
                     x + size * 0.3, y + size * 0.44);
        // Brush cleared so the open curve is only stroked, whatever brush the caller left set
        // after the restore.
        p.setBrush(Qt::NoBrush);
        p.drawPath(flag);
    }
}

// Lens of diameter 0.52 of the width at (1,1), a thick handle to about two thirds of the size, and
// a sign inside: '+' draws both bars, '-' only the horizontal one, any other char leaves the lens
// empty. At width 16, d is 8.32.
void magnifier(QPainter& p, QSizeF s, char sign) {
    const qreal d = s.width() * 0.52;
    const QRectF lens(1, 1, d, d);
    p.setPen(pen(kInk, 1.6));
    p.setBrush(Qt::white);
    p.drawEllipse(lens);
    p.setPen(pen(kInk, 2.4));
    // The handle starts 0.36 d along each axis from the centre, about 0.51 d away, so it begins
    // just at the rim of the lens.
    p.drawLine(lens.center() + QPointF(d * 0.36, d * 0.36),
               QPointF(s.width() * 0.66, s.height() * 0.66));
    p.setPen(pen(kInk, 1.4));
    const QPointF c = lens.center();
    // Half-length of each sign bar, about a quarter of the lens diameter.
    const qreal a = d * 0.24;
    if (sign == '+' || sign == '-') {
        p.drawLine(c - QPointF(a, 0), c + QPointF(a, 0));
    }
    if (sign == '+') {
        p.drawLine(c - QPointF(0, a), c + QPointF(0, a));
    }
}

// Strokes the shaft a to b, then fills a head at each end. Each head's tip sits half a pixel
// beyond the shaft end, and its base lies `head` back with half-width 0.8 head, measured along the
// unit direction and its perpendicular.
void doubleArrow(QPainter& p, QPointF a, QPointF b, qreal head, const QColor& c, qreal width) {
    p.setPen(pen(c, width));
    p.drawLine(a, b);
    const QPointF dir = (b - a) / std::hypot(b.x() - a.x(), b.y() - a.y());
    const QPointF side(-dir.y(), dir.x());
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    // At b the head points along dir; at a it points along -dir. The same triangle code serves
    // both ends.
    for (const auto& [tip, back] : {std::pair{b, dir}, std::pair{a, -dir}}) {
        p.drawPolygon(triangle(tip + back * 0.5, tip - back * head + side * head * 0.8,
                               tip - back * head - side * head * 0.8));
    }
}

// Draws a white sheet whose top-right corner is cut by `fold`, a grey fold triangle, and `lines`
// ruled lines spaced evenly below the fold. Every third line (i % 3 == 2) stops 4 px short to look
// like the end of a paragraph.
void page(QPainter& p, QRectF r, qreal fold, int lines) {
    QPainterPath outline(r.topLeft());
    outline.lineTo(r.right() - fold, r.top());
    outline.lineTo(r.right(), r.top() + fold);
    outline.lineTo(r.bottomRight());
    outline.lineTo(r.bottomLeft());
    outline.closeSubpath();
    p.setPen(pen(QColor(90, 90, 90), 1));
    p.setBrush(Qt::white);
    p.drawPath(outline);
    p.setBrush(QColor(215, 215, 215));
    p.drawPolygon(triangle({r.right() - fold, r.top()}, {r.right() - fold, r.top() + fold},
                           {r.right(), r.top() + fold}));
    p.setPen(pen(QColor(120, 140, 190), 1));
    // The usable height (below the fold, minus 2 px top and bottom) is split into `lines` steps;
    // max(1, ...) avoids a division by zero when lines is 0, in which case the loop does not run.
    // For drawDocIcon: (50 - 10 - 4) / 8 = 4.5, so lines fall at 13.5, 18, ... 45.
    const qreal step = (r.height() - fold - 4) / std::max(1, lines);
    for (int i = 0; i < lines; ++i) {
        const qreal y = r.top() + fold + 2 + i * step;
        p.drawLine(QPointF(r.left() + 3, y), QPointF(r.right() - 3 - (i % 3 == 2 ? 4 : 0), y));
    }
}

// ---- pictures ----

void drawHelpVideo(QPainter& p, QSizeF s, int colour) {
    // Inset by half a pixel on each side so the antialiased edge of the rounded rectangle stays
    // inside the image.
    const QRectF r(0.5, 0.5, s.width() - 1, s.height() - 1);
    p.setPen(Qt::NoPen);
    // Nonzero arg gives the red version, zero the grey one used by the BW entry.
    p.setBrush(colour ? QColor(204, 40, 40) : QColor(96, 96, 96));
    p.drawRoundedRect(r, s.width() * 0.22, s.height() * 0.22);
    const qreal w = s.width();
    // The triangle box uses the width on both axes, so this relies on a square picture, as every
    // helpVid entry is.
    playTriangle(p, QRectF(w * 0.36, w * 0.26, w * 0.36, w * 0.48), Qt::white);
}

// Gradient disc with a white note, and a bold caption in a band along the bottom.
void drawLogo(QPainter& p, QSizeF s, int) {
    const qreal w = s.width();
    // The disc runs from 0.06 to 0.82 of the width vertically, leaving the band from 0.83 to 1.0
    // clear for the caption.
    const QRectF disc(w * 0.12, w * 0.06, w * 0.76, w * 0.76);
    QLinearGradient g(disc.topLeft(), disc.bottomRight());
    g.setColorAt(0, QColor(66, 120, 210));
    g.setColorAt(1, QColor(24, 52, 120));
    p.setPen(pen(QColor(16, 36, 90), 2));
    p.setBrush(g);
    p.drawEllipse(disc);
    // The head sits left of and below the disc centre, so the stem and flag rise through the
    // middle of the disc; at 128 px the note size is about 43.5.
    eighthNote(p, disc.center() + QPointF(-w * 0.08, w * 0.16), w * 0.34, Qt::white, 1, false,
               true);
    QFont f;
    // Caption height scales with the width: 128 px gives 15 px text.
    f.setPixelSize(int(w * 0.12));
    f.setBold(true);
    f.setLetterSpacing(QFont::PercentageSpacing, 110);
    p.setFont(f);
    p.setPen(QColor(24, 52, 120));
    p.drawText(QRectF(0, w * 0.83, w, w * 0.17), Qt::AlignCenter, "JAMVERA");
}

// Stroke width is 0.15 of the width: 3.6 px at 24, 9.6 px at 64.
void drawGreenCheck(QPainter& p, QSizeF s, int) {
    const qreal w = s.width();
    p.setPen(pen(QColor(30, 150, 50), w * 0.15));
    p.drawPolyline(QPolygonF{{w * 0.18, w * 0.52}, {w * 0.4, w * 0.74}, {w * 0.82, w * 0.26}});
}

// Grey button strips: three mouse looks (none, over, down) side by side,
// states stacked; the image buttons cut and stretch them.
enum StripMark { kNoMark, kArrowMark, kGearMark, kCheckStrip, kFlatStrip };

// Adds the mark for one cell: kArrowMark draws a small pixel notch near the right edge, kGearMark
// two concentric circles. kNoMark and kFlatStrip match neither branch and add nothing.
void drawStripMark(QPainter& p, const QRect& cell, int mark) {
    const QPointF c = QRectF(cell).center();
    p.setPen(pen(QColor(60, 60, 60), 1.5));
    p.setBrush(Qt::NoBrush);
    if (mark == kArrowMark) {
        // Whole pixels in the right cap, so that stretching leaves it whole.
        p.setRenderHint(QPainter::Antialiasing, false);
        // x is 2 px in from the cell's right edge. A 3 px row with a 1 px pixel centred below it
        // forms a small downward notch.
        const int x = cell.right() - 2, y = int(c.y()) - 1;
        p.fillRect(x - 1, y, 3, 1, QColor(60, 60, 60));
        p.fillRect(x, y + 1, 1, 1, QColor(60, 60, 60));
        // Antialiasing is turned back on because drawStrip keeps drawing with it after this
        // returns.
        p.setRenderHint(QPainter::Antialiasing, true);
    } else if (mark == kGearMark) {
        p.drawEllipse(c, 5, 5);
        p.drawEllipse(c, 2, 2);
    }
}

// Splits the image into 3 columns (normal, over and down looks) and, for the check strip, 2 rows
// (unchecked, checked). Each cell gets a grey fill, a 1 px darker border, then either a checkbox
// or the strip's mark. Any columns beyond 3 * cw keep the background.
void drawStrip(QPainter& p, QSizeF s, int kind) {
    // Brightness factor for each look: on a base of 214, normal stays 214, over becomes 239 and
    // down 184.
    static constexpr std::array<float, 3> kLookShade = {1.0f, 1.12f, 0.86f};
    const int states = kind == kCheckStrip ? 2 : 1;
    // Integer cell sizes: 27 wide gives 9 px cells, and the 147 x 48 check strip gives 49 x 24
    // cells.
    const int cw = int(s.width()) / 3, ch = int(s.height()) / states;
    for (int state = 0; state < states; ++state) {
        for (int look = 0; look < 3; ++look) {
            const QRect cell(look * cw, state * ch, cw, ch);
            const int base = std::clamp(int(214 * kLookShade[look]), 0, 255);
            // Scales the look's base and clamps it; for the over look, 239 * 1.2 = 286 clamps to
            // 255.
            const auto grey = [&](double k) {
                const int v = std::clamp(int(base * k), 0, 255);
                return QColor(v, v, v);
            };
            if (kind == kFlatStrip) {
                p.fillRect(cell, grey(1.0));
            } else {
                // Top-to-bottom gradient with an almost sharp step between 0.5 and 0.51, giving a
                // light upper half and a darker lower half.
                QLinearGradient g(cell.topLeft(), cell.bottomLeft());
                g.setColorAt(0, grey(1.2));
                g.setColorAt(0.5, grey(1.0));
                g.setColorAt(0.51, grey(0.95));
                g.setColorAt(1, grey(0.85));
                p.fillRect(cell, g);
            }
            p.setPen(grey(0.55));
            p.setBrush(Qt::NoBrush);
            // Antialiasing off puts the border on whole pixels; shrinking the QRect by 1 keeps the
            // pen's right and bottom edges inside cw x ch.
            p.setRenderHint(QPainter::Antialiasing, false);
            p.drawRect(cell.adjusted(0, 0, -1, -1));
            p.setRenderHint(QPainter::Antialiasing, true);
            if (kind == kCheckStrip) {
                // A 12 px box, 4 px from the cell's left edge and centred vertically.
                const QRectF box(cell.left() + 4, QRectF(cell).center().y() - 6, 12, 12);
                p.setPen(pen(QColor(60, 60, 60), 1.2));
                p.setBrush(Qt::white);
                p.drawRect(box);
                // Row 1 is the checked state and gets a green tick inside the box.
                if (state == 1) {
                    p.setPen(pen(QColor(20, 120, 20), 2));
                    p.drawPolyline(QPolygonF{{box.left() + 2.5, box.center().y()},
                                             {box.left() + 5, box.bottom() - 3},
                                             {box.right() - 2, box.top() + 2.5}});
                }
            } else {
                // Here the strip kind is passed as the mark, which is why StripMark mixes marks
                // and strip kinds in one enum.
                drawStripMark(p, cell, kind);
            }
        }
    }
}

// A page with a 5 px fold and 3 ruled lines, plus a blue zigzag from x 6 to 18 at 72% of the
// height.
void drawLogPage(QPainter& p, QSizeF s, int) {
    page(p, QRectF(3.5, 1.5, s.width() - 7, s.height() - 3), 5, 3);
    QPainterPath wave({6, s.height() * 0.72});
    for (int i = 1; i <= 12; ++i) {
        // Odd steps go up and even steps go down; steps with i % 4 == 1 are 3.5 px, the rest 1.5.
        // So i = 1 gives -3.5, i = 2 gives +1.5, i = 3 gives -1.5 and i = 5 gives -3.5 again.
        wave.lineTo(6 + i, s.height() * 0.72 + (i % 2 ? -1 : 1) * (i % 4 == 1 ? 3.5 : 1.5));
    }
    p.setPen(pen(QColor(30, 110, 200), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(wave);
}

// An arrowhead with its apex at the top centre, above a 4 px shaft. The width is used for vertical
// sizes too, so the picture is assumed square.
void drawThisWayUp(QPainter& p, QSizeF s, int) {
    const qreal w = s.width();
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawPolygon(triangle({w / 2, 2}, {w - 3, w * 0.48}, {3, w * 0.48}));
    p.fillRect(QRectF(w / 2 - 2, w * 0.46, 4, w * 0.44), kInk);
}

// Four fingers of different lengths, a palm and a thumb, at fixed coordinates sized for 19 px;
// only the palm height follows the width (w - 9 = 10).
void drawHand(QPainter& p, QSizeF s, int) {
    const qreal w = s.width();
    p.setPen(pen(QColor(120, 80, 50), 1));
    p.setBrush(QColor(240, 200, 160));
    for (int i = 0; i < 4; ++i) {
        const qreal len = std::array<qreal, 4>{7, 8.5, 8, 6.5}[i];
        // Each finger ends at y 12.5. The palm, drawn afterwards from y 7.5, covers the lower part
        // of every finger.
        p.drawRoundedRect(QRectF(4 + i * 2.7, 9.5 - len, 2.6, len + 3), 1.3, 1.3);
    }
    p.drawRoundedRect(QRectF(4, 7.5, 10.6, w - 9), 2.5, 2.5);
    p.drawRoundedRect(QRectF(13.2, 9.5, 4.5, 2.6), 1.3, 1.3);
}

void drawNotation(QPainter& p, QSizeF s, int) {
    p.setPen(pen(QColor(80, 80, 80), 1));
    for (int i = 0; i < 5; ++i) {
        const qreal y = 4.5 + i * 3;
        p.drawLine(QPointF(1, y), QPointF(s.width() - 1, y));
    }
    eighthNote(p, {9, 13.5}, 10, Qt::black, 1, false, true);
}

// Eight rectangular teeth, each rotated a further 45 degrees about c, reaching 1.18 r out, are
// merged with a disc of radius 0.86 r and filled; a white hole of 0.36 r goes on top.
void gear(QPainter& p, QPointF c, qreal r, const QColor& col) {
    QPainterPath teeth;
    for (int i = 0; i < 8; ++i) {
        QTransform t;
        t.translate(c.x(), c.y());
        t.rotate(i * 45);
        teeth.addPolygon(t.map(QPolygonF(QRectF(-r * 0.22, -r * 1.18, r * 0.44, r * 0.5))));
    }
    teeth.addEllipse(c, r * 0.86, r * 0.86);
    p.setPen(Qt::NoPen);
    p.setBrush(col);
    // simplified() merges the overlapping teeth and disc into one outline; with QPainterPath's
    // default odd-even fill, the overlaps would otherwise be left unfilled.
    p.drawPath(teeth.simplified());
    p.setBrush(Qt::white);
    p.drawEllipse(c, r * 0.36, r * 0.36);
}

void drawGear(QPainter& p, QSizeF s, int) {
    // At 22 px, r is 7.92, so the teeth reach about 9.3 px from the centre at 11.
    gear(p, QRectF(QPointF(), s).center(), s.width() * 0.36, QColor(90, 90, 100));
}

void drawFile(QPainter& p, QSizeF s, int) {
    // The fold scales with the width: 6.6 px at 22, 5.7 px at 19.
    page(p, QRectF(3.5, 1.5, s.width() - 7, s.height() - 3), s.width() * 0.3, 3);
}

void drawColourTest(QPainter& p, QSizeF s, int) {
    const qreal hw = s.width() / 2, hh = s.height() / 2;
    // Antialiasing off gives the four quadrants hard shared edges; at 20 x 20 each is 10 x 10. The
    // setting only lasts for this painter.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRectF(0, 0, hw, hh), QColor(220, 40, 40));
    p.fillRect(QRectF(hw, 0, hw, hh), QColor(40, 170, 60));
    p.fillRect(QRectF(0, hh, hw, hh), QColor(40, 80, 220));
    p.fillRect(QRectF(hw, hh, hw, hh), QColor(240, 210, 40));
}

void drawDropArrow(QPainter& p, QSizeF s, int) {
    const qreal w = s.width(), h = s.height();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    // Downward-pointing triangle filling the middle band between 38% and 70% of the height.
    p.drawPolygon(triangle({w * 0.2, h * 0.38}, {w * 0.8, h * 0.38}, {w * 0.5, h * 0.7}));
}

// Dark frame with four holes spaced 4 px along the top and bottom, and a blue picture area between
// them.
void drawMediaFile(QPainter& p, QSizeF s, int) {
    const QRectF r(1, 1, s.width() - 2, s.height() - 2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(50, 50, 60));
    p.drawRect(r);
    p.setBrush(Qt::white);
    for (int i = 0; i < 4; ++i) {
        p.drawRect(QRectF(r.left() + 1.5 + i * 4, r.top() + 1, 2, 2));
        p.drawRect(QRectF(r.left() + 1.5 + i * 4, r.bottom() - 3, 2, 2));
    }
    p.setBrush(QColor(120, 170, 230));
    p.drawRect(QRectF(r.left() + 2, r.top() + 4, r.width() - 4, r.height() - 8));
}

void drawMediaLoop(QPainter& p, QSizeF s, int) {
    const QRectF r(2.5, 3.5, s.width() - 5, s.height() - 7);
    p.setPen(pen(QColor(30, 110, 200), 1.8));
    p.setBrush(Qt::NoBrush);
    // Angles are in sixteenths of a degree. The upper arc covers 20 to 160 degrees and the lower
    // one 200 to 340, leaving gaps at the left and right.
    p.drawArc(r, 20 * 16, 140 * 16);
    p.drawArc(r, 200 * 16, 140 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 110, 200));
    const qreal cx = r.center().x();
    // Arrowheads sit on the top and bottom of the ellipse, 5 px off centre and pointing in
    // opposite directions, so the two arcs read as one loop.
    p.drawPolygon(triangle({cx - 5, r.top() - 2.5}, {cx - 5, r.top() + 2.5}, {cx - 8.5, r.top()}));
    p.drawPolygon(
        triangle({cx + 5, r.bottom() - 2.5}, {cx + 5, r.bottom() + 2.5}, {cx + 8.5, r.bottom()}));
}

void drawMediaStop(QPainter& p, QSizeF s, int) {
    // A square with a 4 px margin on every side.
    p.fillRect(QRectF(4, 4, s.width() - 8, s.height() - 8), kInk);
}

void drawMediaPlay(QPainter& p, QSizeF s, int) {
    // The play triangle in green, inset 4 px left, 3 px right and 3 px top and bottom.
    playTriangle(p, QRectF(4, 3, s.width() - 7, s.height() - 6), QColor(30, 130, 50));
}

// The speaker body spans fixed x 1.5 to 8.5 with y scaled by the height. `waves` arcs are centred
// on its mouth at (8.5, h/2), with radii 2.5, 5, and so on, each spanning 50 degrees either side
// of straight right.
void speaker(QPainter& p, QSizeF s, int waves) {
    const qreal h = s.height();
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawPolygon(QPolygonF{{1.5, h * 0.36},
                            {4.5, h * 0.36},
                            {8.5, h * 0.14},
                            {8.5, h * 0.86},
                            {4.5, h * 0.64},
                            {1.5, h * 0.64}});
    p.setPen(pen(kInk, 1.3));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < waves; ++i) {
        const qreal r = 2.5 + i * 2.5;
        // With waves = 2, as drawMediaVolume asks, the radii are 2.5 and 5.
        p.drawArc(QRectF(8.5 - r, h / 2 - r, 2 * r, 2 * r), -50 * 16, 100 * 16);
    }
}

void drawMediaVolume(QPainter& p, QSizeF s, int) {
    speaker(p, s, 2);
}

// Nonzero `on` adds a centre dot of radius 0.22 of the width: 2.64 at 12 px, 4.4 at 20 px.
void drawRadio(QPainter& p, QSizeF s, int on) {
    const QRectF r(0.5, 0.5, s.width() - 1, s.height() - 1);
    p.setPen(pen(QColor(110, 110, 110), 1));
    p.setBrush(Qt::white);
    p.drawEllipse(r);
    if (on) {
        p.setPen(Qt::NoPen);
        p.setBrush(kInk);
        const qreal d = s.width() * 0.22;
        p.drawEllipse(r.center(), d, d);
    }
}

// The corner radius is a fixed 4 px, so the 45 x 21 and 385 x 35 versions keep the same corners
// while the gradient stretches.
void drawXboxButton(QPainter& p, QSizeF s, int) {
    const QRectF r(0.5, 0.5, s.width() - 1, s.height() - 1);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(246, 246, 246));
    g.setColorAt(1, QColor(196, 196, 196));
    p.setPen(pen(QColor(130, 130, 130), 1));
    p.setBrush(g);
    p.drawRoundedRect(r, 4, 4);
}

void drawDocIcon(QPainter& p, QSizeF s, int) {
    // A page with a 10 px fold and 8 ruled lines, inset 2.5 px at the sides.
    page(p, QRectF(2.5, 1.5, s.width() - 5, s.height() - 3), 10, 8);
}

// ---- tool glyphs, 16 x 16 ----

enum ToolGlyph {
    // Order must match the `tools` name array in buildPictures, because entry i is drawn with arg
    // i.
    kPianoIndicator,
    kSnap,
    kInsertDur,
    kVertZoomPlus,
    kVertZoomMinus,
    kLocMarker,
    kNotesIndicator,
    kHorzZoomPlus,
    kHorzZoomMinus,
    kCtrlIndicator,
    kUnZoom,
    kZoomAll,
    kSelZoom
};

// Draws the 16 x 16 tool glyph chosen by `tool`, mostly at fixed coordinates; an index outside the
// enum draws nothing and leaves the picture empty.
void drawTool(QPainter& p, QSizeF s, int tool) {
    const qreal w = s.width();
    switch (tool) {
        case kPianoIndicator:
            p.setPen(pen(kInk, 1));
            p.setBrush(Qt::white);
            // Keyboard outline split by three dividers into four white keys, then three black
            // keys, 2.5 wide and 5.5 tall, centred on the dividers.
            p.drawRect(QRectF(1.5, 2.5, w - 3, w - 5));
            for (int i = 1; i < 4; ++i) {
                p.drawLine(QPointF(1.5 + i * (w - 3) / 4, 2.5),
                           QPointF(1.5 + i * (w - 3) / 4, w - 2.5));
            }
            p.setBrush(kInk);
            for (int i = 0; i < 3; ++i) {
                p.drawRect(QRectF(1.5 + (i + 1) * (w - 3) / 4 - 1.25, 2.5, 2.5, 5.5));
            }
            break;
        case kSnap: {
            // A U shape: legs from y 2 down to 9 joined by the lower half of a 10 x 10 circle.
            // arcTo starts at 180 degrees, the point (3, 9), and sweeps 180 degrees through the
            // bottom to (13, 9).
            QPainterPath magnet;
            magnet.moveTo(3, 2);
            magnet.lineTo(3, 9);
            magnet.arcTo(QRectF(3, 4, 10, 10), 180, 180);
            magnet.lineTo(13, 2);
            p.setPen(pen(QColor(200, 40, 40), 3));
            p.setBrush(Qt::NoBrush);
            p.drawPath(magnet);
            // Grey strokes over the top 2 px of each leg form the pole tips.
            p.setPen(pen(QColor(160, 160, 160), 3));
            p.drawLine(QPointF(3, 2), QPointF(3, 4));
            p.drawLine(QPointF(13, 2), QPointF(13, 4));
            break;
        }
        case kInsertDur:
            // A flagless note, with a green plus sign at the upper right.
            eighthNote(p, {5, 12}, 9, kInk, 0, false, true);
            p.setPen(pen(QColor(30, 130, 50), 1.8));
            p.drawLine(QPointF(10, 5), QPointF(15, 5));
            p.drawLine(QPointF(12.5, 2.5), QPointF(12.5, 7.5));
            break;
        case kVertZoomPlus:
        case kVertZoomMinus:
            // Plus and minus share this code apart from the sign. The vertical pair adds a blue
            // double arrow down the right edge; the horizontal pair below adds one along the
            // bottom.
            magnifier(p, s, tool == kVertZoomPlus ? '+' : '-');
            doubleArrow(p, {w - 2.5, 3}, {w - 2.5, w - 2}, 2.2, QColor(30, 110, 200), 1);
            break;
        case kHorzZoomPlus:
        case kHorzZoomMinus:
            magnifier(p, s, tool == kHorzZoomPlus ? '+' : '-');
            doubleArrow(p, {3, w - 2.5}, {w - 2, w - 2.5}, 2.2, QColor(30, 110, 200), 1);
            break;
        case kLocMarker:
            p.setPen(pen(kInk, 1.3));
            p.drawLine(QPointF(4, 2), QPointF(4, 14.5));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(220, 60, 40));
            // A red flag on a pole, with its base half a pixel right of the pole.
            p.drawPolygon(triangle({4.5, 2}, {13.5, 5}, {4.5, 8}));
            break;
        case kNotesIndicator:
            // Two flagless notes. The thick line ends close to their stem tops, near (6.6, 4.5)
            // and (13.1, 3), so it joins them as a beam.
            eighthNote(p, {4.5, 12.5}, 7, kInk, 0, false, true);
            eighthNote(p, {11, 11}, 7, kInk, 0, false, true);
            p.setPen(pen(kInk, 2));
            p.drawLine(QPointF(6.8, 4.5), QPointF(13.2, 3));
            break;
        case kCtrlIndicator:
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(30, 110, 200));
            for (int i = 0; i < 5; ++i) {
                // Five bars of the listed heights, 2.8 px apart, all standing on the line y = w -
                // 1.5.
                const qreal h = std::array<qreal, 5>{5, 9, 12, 7, 10}[i];
                p.drawRect(QRectF(1.5 + i * 2.8, w - 1.5 - h, 2, h));
            }
            break;
        case kUnZoom: {
            // ' ' gives an empty lens; the "1" is centred in the same 0.52 w box at (1, 1) that
            // magnifier uses for its lens.
            magnifier(p, s, ' ');
            QFont f;
            f.setPixelSize(7);
            f.setBold(true);
            p.setFont(f);
            p.setPen(kInk);
            p.drawText(QRectF(1, 1, w * 0.52, w * 0.52), Qt::AlignCenter, "1");
            break;
        }
        case kZoomAll:
            magnifier(p, s, ' ');
            p.setPen(pen(QColor(30, 110, 200), 1));
            p.setBrush(Qt::NoBrush);
            // A small blue square inside the lens, inset 2.5 px from the lens box.
            p.drawRect(QRectF(3.5, 3.5, w * 0.52 - 5, w * 0.52 - 5));
            break;
        case kSelZoom: {
            QPen dash(QColor(30, 110, 200), 1, Qt::DotLine);
            p.setPen(dash);
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(0.5, 0.5, w - 1, w - 1));
            // Dotted frame around the whole glyph, then a '+' magnifier scaled for w - 2, so the
            // lens and handle are a little smaller.
            magnifier(p, QSizeF(w - 2, w - 2), '+');
            break;
        }
        default:
            break;
    }
}

// ---- note durations: plain, dotted and triplet values ----

void drawNoteDuration(QPainter& p, QSizeF s, int index) {
    // 0-5 whole to 32nd, 6 64th, 7-12 dotted whole to 32nd, 13-18 triplets.
    const int value = index <= 6 ? index : (index - 7) % 6;
    // Index 9 gives value (9 - 7) % 6 = 2, a dotted quarter; index 15 gives value 2 as a triplet.
    // Index 6 is the only 64th.
    const bool dotted = index >= 7 && index <= 12, triplet = index >= 13;
    // Flag count: value 3 (eighth) has 1, 16th 2, 32nd 3, 64th 4; whole, half and quarter have
    // none. With 3 or 4 flags, eighthNote uses its closer 0.2 spacing.
    const int flags = std::max(0, value - 2);
    // A whole note has no stem, so it sits in the middle.
    const QPointF head = value == 0 ? QPointF(s.width() * 0.42, s.height() * 0.62)
                                    : QPointF(s.width() * 0.36, s.height() * 0.8);
    // Hollow heads for whole and half (value <= 1); a stem for everything but the whole note. Size
    // is half the height, 12 px at 24.
    eighthNote(p, head, s.height() * 0.5, Qt::black, flags, value <= 1, value >= 1);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    if (dotted) {
        // The dot sits 0.42 of the width to the right of the head centre, 7.56 px at 18 wide.
        p.drawEllipse(head + QPointF(s.width() * 0.42, 0), 1.4, 1.4);
    }
    if (triplet) {
        QFont f;
        f.setPixelSize(int(s.height() * 0.34));
        f.setBold(true);
        p.setFont(f);
        p.setPen(QColor(30, 110, 200));
        // A blue "3" in the upper-left area marks triplets.
        p.drawText(QRectF(0, 0, s.width() * 0.6, s.height() * 0.4), Qt::AlignCenter, "3");
    }
}

// ---- chord fonts and chord colour schemes ----

struct ChordFontLook {
    // Family name passed to QFont; the style hint lets Qt choose a similar font when the family is
    // not installed.
    const char* family;
    QFont::StyleHint hint;
    // A QFont::Weight value, cast back when applied.
    int weight;
    bool italic;
    // Stretch percentage: 100 normal, 75 narrower, 120 wider.
    int stretch;
    // When set, the 7 is drawn smaller and raised beside the C, instead of "C7" as one run.
    bool raisedSeven;
};

// Ten looks, picked by arg % 10 in drawChordFont.
constexpr std::array<ChordFontLook, 10> kChordFonts = {{
    {"DejaVu Sans", QFont::SansSerif, QFont::Normal, false, 100, false},
    {"DejaVu Sans", QFont::SansSerif, QFont::Bold, false, 100, false},
    {"DejaVu Serif", QFont::Serif, QFont::Normal, false, 100, true},
    {"DejaVu Serif", QFont::Serif, QFont::Bold, true, 100, true},
    {"DejaVu Sans Mono", QFont::TypeWriter, QFont::Normal, false, 100, false},
    {"DejaVu Sans", QFont::SansSerif, QFont::Normal, true, 100, true},
    {"DejaVu Sans", QFont::SansSerif, QFont::Bold, false, 75, false},
    {"DejaVu Serif", QFont::Serif, QFont::Normal, true, 100, false},
    {"DejaVu Sans", QFont::SansSerif, QFont::Light, false, 120, true},
    {"DejaVu Sans Mono", QFont::TypeWriter, QFont::Bold, false, 100, true},
}};

// A 2 px blue frame inset 1 px; draws nothing when not selected.
void selectedFrame(QPainter& p, QSizeF s, bool selected) {
    if (selected) {
        p.setPen(QPen(QColor(30, 90, 200), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(1, 1, s.width() - 2, s.height() - 2));
    }
}

// arg 0-9 draws the plain look and 10-19 the same look selected, with a pale blue fill and the
// frame.
void drawChordFont(QPainter& p, QSizeF s, int arg) {
    const int number = arg % 10;
    const bool selected = arg >= 10;
    const ChordFontLook& look = kChordFonts[number];
    p.fillRect(QRectF(QPointF(), s), selected ? QColor(214, 228, 250) : Qt::white);
    QFont f(look.family);
    f.setStyleHint(look.hint);
    // Main text is 14 px at 24 high; the raised 7 uses 10 px.
    f.setPixelSize(int(s.height() * 0.62));
    f.setWeight(QFont::Weight(look.weight));
    f.setItalic(look.italic);
    f.setStretch(look.stretch);
    p.setPen(Qt::black);
    p.setFont(f);
    const QRectF r(0, 0, s.width(), s.height());
    if (!look.raisedSeven) {
        p.drawText(r, Qt::AlignCenter, "C7");
    } else {
        QFont small = f;
        small.setPixelSize(int(s.height() * 0.42));
        // Measures both advances so the pair can be centred together: x = (width - cw - sw) / 2.
        const qreal cw = QFontMetricsF(f).horizontalAdvance("C");
        const qreal sw = QFontMetricsF(small).horizontalAdvance("7");
        const qreal x = (s.width() - cw - sw) / 2;
        p.drawText(QRectF(x, 0, cw, s.height()), Qt::AlignCenter, "C");
        p.setFont(small);
        // The 7 is bottom-aligned within the top 60% of the height, so it sits higher than the C.
        p.drawText(QRectF(x + cw, 0, sw, s.height() * 0.6), Qt::AlignHCenter | Qt::AlignBottom,
                   "7");
    }
    selectedFrame(p, s, selected);
}

// Background, chord text and highlight of each chord colour preset.
constexpr std::array<std::array<QRgb, 3>, 16> kChordColourSchemes = {{
    {0xFFFFFF, 0x000000, 0xFFE080},
    {0x000000, 0xFFFFFF, 0x3070D0},
    {0xF4EBD0, 0x5A3A1A, 0xE0A040},
    {0x102040, 0xFFE060, 0x40A0FF},
    {0xE8F4E8, 0x1E5A1E, 0x80C080},
    {0x2A2A2A, 0x80FF80, 0xFF8040},
    {0xFFF0F5, 0x8B1A4A, 0xFF80B0},
    {0xDDE8F8, 0x102A60, 0x6090E0},
    {0x404040, 0xFFFFFF, 0xFFD000},
    {0xFFFFE0, 0x003080, 0xFF6060},
    {0x003030, 0x80FFFF, 0xFFA040},
    {0xF0F0F0, 0xC00000, 0x909090},
    {0x301040, 0xF0D0FF, 0x9050D0},
    {0xFAFAFA, 0x006040, 0x40C0A0},
    {0x1A1A1A, 0xFFB040, 0x808080},
    {0xC8D8C8, 0x202020, 0xF0F060},
}};

// arg % 16 picks the scheme and arg >= 16 marks it selected. The table values carry no alpha byte,
// and QColor::fromRgb(QRgb) ignores alpha, so each colour comes out opaque.
void drawChordColours(QPainter& p, QSizeF s, int arg) {
    const auto& scheme = kChordColourSchemes[arg % 16];
    const bool selected = arg >= 16;
    // Antialiasing off keeps the fills and the 1 px grey border on whole pixels; the border uses
    // width - 1 so it lands inside.
    p.setRenderHint(QPainter::Antialiasing, false);
    const QRectF r(0, 0, s.width(), s.height());
    p.fillRect(r, QColor::fromRgb(scheme[0]));
    // The highlight colour fills a 5 px band along the bottom; the text box ends 4 px above the
    // bottom to stay clear of it.
    p.fillRect(QRectF(0, s.height() - 5, s.width(), 5), QColor::fromRgb(scheme[2]));
    p.setPen(QColor(128, 128, 128));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0, 0, s.width() - 1, s.height() - 1));
    p.setRenderHint(QPainter::Antialiasing, true);
    QFont f;
    f.setPixelSize(int(s.height() * 0.5));
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor::fromRgb(scheme[1]));
    p.drawText(QRectF(0, 0, s.width(), s.height() - 4), Qt::AlignCenter, "C7");
    selectedFrame(p, s, selected);
}

// ---- the table ----

constexpr QRgb kWhite = 0xFFFFFFFF;
// Light grey backdrop shared by most opaque pictures.
constexpr QRgb kLight = 0xFFF0F0F0;

// Lists 35 fixed entries, then adds the 13 tool glyphs, 19 note durations and, for the plain and
// selected looks, 10 chord fonts and 16 colour schemes each: 119 entries in all.
std::vector<Picture> buildPictures() {
    std::vector<Picture> t = {
        {"bmp_helpVid_15x15", 15, 15, kLight, drawHelpVideo, 1},
        {"bmp_helpVid_16x16", 16, 16, kLight, drawHelpVideo, 1},
        {"bmp_helpVid_19x19", 19, 19, kLight, drawHelpVideo, 1},
        {"bmp_helpVidBW_19x19", 19, 19, kLight, drawHelpVideo, 0},
        {"bmp_jvlogo_gray_128x128", 128, 128, 0xFFC8C8C8, drawLogo, 0},
        {"bmp_jvlogo_white_128x128", 128, 128, kWhite, drawLogo, 0},
        {"bmp_green_check_24x24", 24, 24, kWhite, drawGreenCheck, 0},
        {"bmp_green_check_64x64", 64, 64, kWhite, drawGreenCheck, 0},
        {"bmp_gray_stretch_btn_27x28", 27, 28, kLight, drawStrip, kFlatStrip},
        {"bmp_gray_stretch_btn_27x24", 27, 24, kLight, drawStrip, kFlatStrip},
        {"bmp_gray_stretch_btn_shine_27x24", 27, 24, kLight, drawStrip, kNoMark},
        {"bmp_gray_stretch_arrow_btn_shine_27x24", 27, 24, kLight, drawStrip, kArrowMark},
        {"bmp_gray_gear_btn_72x24", 72, 24, kLight, drawStrip, kGearMark},
        {"bmp_acw_log_24x24", 24, 24, kLight, drawLogPage, 0},
        {"bmp_thiswayup_19x19", 19, 19, kLight, drawThisWayUp, 0},
        {"bmp_rightHand_19x19", 19, 19, kLight, drawHand, 0},
        {"bmp_notation_22x22", 22, 22, kWhite, drawNotation, 0},
        {"bmp_gearbutton_22x22", 22, 22, kLight, drawGear, 0},
        {"bmp_file_22x22", 22, 22, kLight, drawFile, 0},
        {"bmp_file_19x19", 19, 19, kLight, drawFile, 0},
        {"bmp_color_test_20x20", 20, 20, kWhite, drawColourTest, 0},
        {"bmp_dropArrow_15x16", 15, 16, kKey, drawDropArrow, 0},
        {"bmp_mediaFile_17x14", 17, 14, kKey, drawMediaFile, 0},
        {"bmp_mediaLoop_15x15", 15, 15, kKey, drawMediaLoop, 0},
        {"bmp_mediaStop_16x16", 16, 16, kKey, drawMediaStop, 0},
        {"bmp_docIcon_40x53", 40, 53, kKey, drawDocIcon, 0},
        {"bmp_mediaPlay_16x16", 16, 16, kKey, drawMediaPlay, 0},
        {"bmp_mediaVolume_16x16", 16, 16, kKey, drawMediaVolume, 0},
        {"bmp_radio0_12x12", 12, 12, kKey, drawRadio, 0},
        {"bmp_radio1_12x12", 12, 12, kKey, drawRadio, 1},
        {"bmp_radio0_20x20", 20, 20, kKey, drawRadio, 0},
        {"bmp_radio1_20x20", 20, 20, kKey, drawRadio, 1},
        {"bmp_gray_stretch_check_btn_shine_147x48", 147, 48, kKey, drawStrip, kCheckStrip},
        {"bmp_xbox_button_45x21", 45, 21, kKey, drawXboxButton, 0},
        {"bmp_xbox_button_385x35", 385, 35, kKey, drawXboxButton, 0},
    };
    // Same order as ToolGlyph, so the glyph drawn for each name is the enum value equal to its
    // index.
    const char* tools[] = {"PianoIndicatorSpdBut",
                           "SnapSpdButton",
                           "InsertDurSpdButton",
                           "VertZoomPlusBut",
                           "VertZoomMinusBut",
                           "LocMarkerSpdBut",
                           "NotesIndicatorSpdBut",
                           "HorzZoomPlusBut",
                           "HorzZoomMinusBut",
                           "CtrlIndicatorSpdBut",
                           "UnZoomSpdBut",
                           "ZoomAllSpdBut",
                           "SelZoomBut"};
    // The bound 13 equals both the size of this array and the number of ToolGlyph values.
    for (int i = 0; i < 13; ++i) {
        t.push_back({std::string("glyph_") + tools[i], 16, 16, kKey, drawTool, i});
    }
    // Indices 0-18 cover every case of drawNoteDuration; all are 18 x 24.
    for (int i = 0; i < 19; ++i) {
        t.push_back({"glyph_NoteDurImgLst" + std::to_string(i), 18, 24, kKey, drawNoteDuration, i});
    }
    // look 0 gives plain names and args; look 1 adds "_selected" and offsets of 10 and 16. For
    // example, "bmp_chord_colors_selected_3" gets arg 19, drawn as scheme 3 with the frame.
    for (int look = 0; look < 2; ++look) {
        const std::string part = look ? "_selected" : "";
        for (int i = 0; i < 10; ++i) {
            t.push_back({"bmp_chord_fonts" + part + "_" + std::to_string(i), 48, 24, kWhite,
                         drawChordFont, i + 10 * look});
        }
        for (int i = 0; i < 16; ++i) {
            t.push_back({"bmp_chord_colors" + part + "_" + std::to_string(i), 48, 24, kWhite,
                         drawChordColours, i + 16 * look});
        }
    }
    // Names are upper-cased once here, so each lookup only has to upper-case the request.
    for (Picture& pic : t) {
        pic.name = StUpcase(pic.name);
    }
    return t;
}

// A function-local static, built on the first call; C++11 makes this first initialisation
// thread-safe.
const std::vector<Picture>& pictures() {
    static const std::vector<Picture> table = buildPictures();
    return table;
}

// Keyed pictures: see-through or half-covered pixels become the key, the
// rest their colour at full strength.
QImage flattenOnKey(const QImage& drawn) {
    // The RGB32 output has no alpha. Pixels with alpha below 128 become the key; the rest keep
    // their colour with alpha forced to 255. Alpha 127 becomes fuchsia, while 128 becomes the
    // stroke colour at full strength, which keeps pink fringes off the edges.
    QImage out(drawn.size(), QImage::Format_RGB32);
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const QRgb px = drawn.pixel(x, y);
            // OR with 0xFF000000 sets the alpha byte to 255 without touching the colour channels.
            out.setPixel(x, y, qAlpha(px) < 128 ? kKey : (px | 0xFF000000));
        }
    }
    return out;
}

// ---- cursors, 32 x 32 with an outline ----

void outlined(QPainter& p, const QPainterPath& path, qreal width) {
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(Qt::white, width + 2));
    p.drawPath(path);
    p.setPen(pen(Qt::black, width));
    p.drawPath(path);
}

// Shaft from a to b, with open chevrons whose arms reach 5 px back and 5 px to either side at b,
// and also at a when `both` is set.
QPainterPath arrowPath(QPointF a, QPointF b, bool both) {
    QPainterPath path(a);
    path.lineTo(b);
    const QPointF dir = (b - a) / std::hypot(b.x() - a.x(), b.y() - a.y());
    const QPointF side(-dir.y(), dir.x());
    for (const auto& [tip, back] : {std::pair{b, dir}, std::pair{a, -dir}}) {
        // Comparing the tip with a skips the start chevron for single-ended arrows.
        if (tip == a && !both) {
            continue;
        }
        path.moveTo(tip - back * 5 + side * 5);
        path.lineTo(tip);
        path.lineTo(tip - back * 5 - side * 5);
    }
    return path;
}

// Four arms from distance r in to 3 px from c, leaving a 6 px gap across the centre.
QPainterPath crossPath(QPointF c, qreal r) {
    QPainterPath path;
    path.moveTo(c.x() - r, c.y());
    path.lineTo(c.x() - 3, c.y());
    path.moveTo(c.x() + 3, c.y());
    path.lineTo(c.x() + r, c.y());
    path.moveTo(c.x(), c.y() - r);
    path.lineTo(c.x(), c.y() - 3);
    path.moveTo(c.x(), c.y() + 3);
    path.lineTo(c.x(), c.y() + r);
    return path;
}

enum CursorKind {
    kLeftRight,
    kRight,
    kUpDown,
    kCrossControl,
    kCrossPlus,
    kCross,
    kErase,
    kLinePointer,
    kPen
};

// Name (upper-cased once), the drawCursor kind, and the pixel in the 32 x 32 image that
// DrawCursorResource reports as the hot spot.
struct CursorEntry {
    std::string name;
    int kind;
    // Hot spots match the drawings: (27, 16) is the arrow tip of kRight, and (4, 27) the pencil
    // point of kPen.
    QPoint hotSpot;
};

const std::vector<CursorEntry>& cursors() {
    // An immediately invoked lambda builds and upper-cases the table once, on the first call.
    static const std::vector<CursorEntry> table = [] {
        std::vector<CursorEntry> t = {{"Cursor_arrow_left_right", kLeftRight, {16, 16}},
                                      {"Cursor_arrow_right", kRight, {27, 16}},
                                      {"Cursor_arrow_up_down", kUpDown, {16, 16}},
                                      {"Cursor_crosshair_control", kCrossControl, {12, 12}},
                                      {"Cursor_crosshair_plus", kCrossPlus, {12, 12}},
                                      {"Cursor_crosshair", kCross, {16, 16}},
                                      {"Cursor_erase", kErase, {6, 26}},
                                      {"Cursor_line_pointer", kLinePointer, {4, 4}},
                                      {"Cursor_pen", kPen, {4, 27}}};
        for (CursorEntry& c : t) {
            c.name = StUpcase(c.name);
        }
        return t;
    }();
    return table;
}

// Draws in 32 x 32 coordinates on the image prepared by DrawCursorResource; an unknown kind leaves
// the image transparent.
void drawCursor(QPainter& p, int kind) {
    switch (kind) {
        case kLeftRight:
            outlined(p, arrowPath({5, 16}, {27, 16}, true), 2);
            break;
        case kRight:
            outlined(p, arrowPath({6, 16}, {27, 16}, false), 2);
            break;
        case kUpDown:
            outlined(p, arrowPath({16, 5}, {16, 27}, true), 2);
            break;
        case kCrossControl:
        case kCrossPlus: {
            // The crosshair is moved to (12, 12) so the lower right stays free for its mark: a
            // plus sign, or two outlined bars for the control cursor.
            outlined(p, crossPath({12, 12}, 10), 1.5);
            QPainterPath mark;
            if (kind == kCrossPlus) {
                mark.moveTo(21, 25);
                mark.lineTo(29, 25);
                mark.moveTo(25, 21);
                mark.lineTo(25, 29);
            } else {
                mark.addRect(QRectF(21, 20, 3, 9));
                mark.addRect(QRectF(26, 23, 3, 6));
            }
            outlined(p, mark, 1.5);
            break;
        }
        case kCross:
            outlined(p, crossPath({16, 16}, 12), 1.5);
            break;
        case kErase: {
            // The eraser is rotated by 40 degrees about the image centre: a pink 14 x 10 body with
            // a white 8 x 10 end. restore() undoes the transform.
            p.save();
            p.translate(16, 16);
            p.rotate(-40);
            p.setPen(pen(Qt::black, 1.2));
            p.setBrush(QColor(240, 150, 170));
            p.drawRect(QRectF(-11, -5, 14, 10));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(3, -5, 8, 10));
            p.restore();
            break;
        }
        case kLinePointer: {
            QPainterPath arrow(QPointF(4, 4));
            arrow.lineTo(4, 20);
            arrow.lineTo(8.5, 15.5);
            arrow.lineTo(12, 22);
            arrow.lineTo(14.5, 21);
            arrow.lineTo(11, 14.5);
            arrow.lineTo(17, 14.5);
            arrow.closeSubpath();
            // A black arrow with a white edge, its tip at (4, 4) to match the hot spot, then an
            // outlined line segment at the lower right.
            p.setPen(pen(Qt::white, 1.2));
            p.setBrush(Qt::black);
            p.drawPath(arrow);
            QPainterPath line(QPointF(16, 27));
            line.lineTo(29, 18);
            outlined(p, line, 1.5);
            break;
        }
        case kPen: {
            // A yellow pencil body from the lower left to the upper right, then a black tip
            // triangle with its point at (4, 27), the hot spot.
            QPainterPath pencil(QPointF(4, 27));
            pencil.lineTo(7, 19);
            pencil.lineTo(22, 4);
            pencil.lineTo(27, 9);
            pencil.lineTo(12, 24);
            pencil.closeSubpath();
            p.setPen(pen(Qt::black, 1.2));
            p.setBrush(QColor(250, 210, 80));
            p.drawPath(pencil);
            p.setBrush(Qt::black);
            p.drawPolygon(triangle({4, 27}, {5.5, 23}, {8, 25.5}));
            break;
        }
        default:
            break;
    }
}

}  // namespace

// The request is upper-cased and compared with each table name in turn; if none matches, it
// returns false and leaves `out` untouched. Keyed entries are painted on transparent ARGB32 and
// flattened; opaque ones on RGB32 filled with `back`.
bool DrawPictureResource(const std::string& name, QImage& out) {
    const std::string key = StUpcase(name);
    const auto& table = pictures();
    const auto found = std::find_if(table.begin(), table.end(),
                                    [&](const Picture& pic) { return pic.name == key; });
    if (found == table.end()) {
        return false;
    }
    const bool keyed = found->back == kKey;
    QImage drawn(found->w, found->h, keyed ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    drawn.fill(keyed ? Qt::transparent : QColor::fromRgb(found->back));
    QPainter p(&drawn);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    found->draw(p, QSizeF(found->w, found->h), found->arg);
    // Painting is ended before the pixels are read, so flattenOnKey, or the copy into out, sees
    // the finished drawing.
    p.end();
    out = keyed ? flattenOnKey(drawn) : drawn;
    return true;
}

// Same name matching as DrawPictureResource. On a match it fills out.image with a fresh
// transparent 32 x 32 ARGB32 drawing and copies the entry's hot spot; otherwise it returns false
// and leaves `out` unchanged.
bool DrawCursorResource(const std::string& name, CursorPicture& out) {
    const std::string key = StUpcase(name);
    for (const CursorEntry& c : cursors()) {
        if (c.name == key) {
            out.image = QImage(32, 32, QImage::Format_ARGB32);
            out.image.fill(Qt::transparent);
            QPainter p(&out.image);
            p.setRenderHint(QPainter::Antialiasing, true);
            drawCursor(p, c.kind);
            out.hotSpot = c.hotSpot;
            return true;
        }
    }
    return false;
}

// Names in table order, already upper-cased, so each one works as a DrawPictureResource request.
std::vector<std::string> PictureResourceNames() {
    std::vector<std::string> names;
    for (const Picture& pic : pictures()) {
        names.push_back(pic.name);
    }
    return names;
}

// Cursor names in table order, upper-cased as DrawCursorResource compares them.
std::vector<std::string> CursorResourceNames() {
    std::vector<std::string> names;
    for (const CursorEntry& c : cursors()) {
        names.push_back(c.name);
    }
    return names;
}
