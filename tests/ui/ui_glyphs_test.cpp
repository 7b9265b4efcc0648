// The program's pictures and cursors: every one is there at the size its
// name says, with the transparency it is shown with, and the loaders find
// pictures in the language's images folder with English as the fallback.
#include <gtest/gtest.h>

#include <QCursor>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWidget>

#include "ui/glyph_pictures.h"
#include "ui/ui_glyphs.h"
#include "ui_test_support.h"

namespace {

// Background colour of the keyed pictures; every comparison with it masks the read colour to its
// low 24 bits, so an alpha byte in the value does not matter.
constexpr TColor kFuchsia = 0xFF00FF;

// Loads each resource picture by name and, for names ending in _<w>X<h>, checks the size against
// the name, so a name ending _15X16 must load 15 wide and 16 high. The count of sized names must
// be above zero, or a changed naming scheme would let the size checks pass by matching nothing.
TEST(UiGlyphs, EveryResourceLoadsAtTheSizeItsNameSays) {
    std::string missing;
    // The string init fills is printed when init fails.
    ASSERT_TRUE(UIGlyphs::init(&missing)) << missing;
    // The pattern is anchored at the end and uses an upper-case X, as the names are upper case;
    // capture 1 is the width and capture 2 the height.
    const QRegularExpression size("_(\\d+)X(\\d+)$");
    int sized = 0;
    for (const std::string& name : PictureResourceNames()) {
        Tbmp* bmp = nullptr;
        // Each load makes a new Tbmp that this loop owns and deletes before the next name.
        ASSERT_TRUE(loadBmpFromResource(bmp, name, false, TTransparentMode::tmAuto, 0)) << name;
        const auto m = size.match(QString::fromStdString(name));
        if (m.hasMatch()) {
            EXPECT_EQ(bmp->width(), m.captured(1).toInt()) << name;
            EXPECT_EQ(bmp->height(), m.captured(2).toInt()) << name;
            ++sized;
        }
        delete bmp;
    }
    EXPECT_GT(sized, 0);
    // A sample of the globals init sets, including entries high in the arrays (note 18,
    // chord-colour row 15), must all exist.
    for (const Tbmp* g : {bmp_helpVid_15x15, bmp_jvlogo_white_128x128, glyph_SelZoomBut,
                          glyph_NoteDurImgLst[18], bmps_chord_colors[15][1]}) {
        ASSERT_NE(g, nullptr);
    }
    // All nine cursors must exist and carry a picture; only the pen's hot spot is pinned to a
    // value.
    for (const QCursor* c : {Cursor_arrow_left_right, Cursor_arrow_right, Cursor_arrow_up_down,
                             Cursor_crosshair_control, Cursor_crosshair_plus, Cursor_crosshair,
                             Cursor_erase, Cursor_line_pointer, Cursor_pen}) {
        ASSERT_NE(c, nullptr);
        EXPECT_FALSE(c->pixmap().isNull());
    }
    EXPECT_EQ(Cursor_pen->hotSpot(), QPoint(4, 27));
}

// One picture of each kind is checked for the transparent flag and mode it is loaded with, and
// keyed ones for a fuchsia key that drawing turns see-through while some pixel stays opaque.
TEST(UiGlyphs, TransparencyAsEachPictureIsShown) {
    ASSERT_TRUE(UIGlyphs::init());
    struct Case {
        const char* name;
        const Tbmp* bmp;
        bool transparent;
        TTransparentMode mode;
    };
    // Pictures shown as they are (helpVid, chord font) are fixed and not transparent; keyed ones
    // come in both auto and fixed mode.
    const Case cases[] = {
        {"helpVid", bmp_helpVid_16x16, false, TTransparentMode::tmFixed},
        {"chord font", bmps_chord_fonts[3][0], false, TTransparentMode::tmFixed},
        {"drop arrow", bmp_dropArrow_15x16, true, TTransparentMode::tmAuto},
        {"zoom tool", glyph_HorzZoomPlusBut, true, TTransparentMode::tmAuto},
        {"play", bmp_mediaPlay_16x16, true, TTransparentMode::tmFixed},
        {"note", glyph_NoteDurImgLst[4], true, TTransparentMode::tmFixed},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.bmp->transparent, c.transparent) << c.name;
        EXPECT_EQ(c.bmp->transparentMode, c.mode) << c.name;
        if (c.transparent) {
            // The bottom-left pixel is the background, and it is the key.
            TColor key = 0, corner = 0;
            ASSERT_TRUE(c.bmp->getTransparentColor(key)) << c.name;
            // Row height()-1 is the bottom row, which holds the background.
            ASSERT_TRUE(c.bmp->getPixel(0, c.bmp->height() - 1, corner));
            EXPECT_EQ(corner & 0xFFFFFF, kFuchsia) << c.name;
            EXPECT_EQ(key & 0xFFFFFF, kFuchsia) << c.name;
            // Drawn on screen, the key is see-through and the mark is not.
            const QImage shown = c.bmp->toDrawable();
            // Alpha 0 at that corner shows the key was taken out of the drawn image, not just
            // recorded on the Tbmp.
            EXPECT_EQ(qAlpha(shown.pixel(0, shown.height() - 1)), 0) << c.name;
            bool ink = false;
            // The search stops at the first fully opaque pixel; a picture drawn wholly or partly
            // see-through has none and fails.
            for (int y = 0; y < shown.height() && !ink; ++y)
                for (int x = 0; x < shown.width() && !ink; ++x)
                    ink = qAlpha(shown.pixel(x, y)) == 255;
            EXPECT_TRUE(ink) << c.name;
        }
    }
}

// Index 10 is past the fonts and 16 past the colours, and -1 fails for both, all as nullptr; the
// bool picks the second look, so chord_fonts_bmps(9, true) is bmps_chord_fonts[9][1].
TEST(UiGlyphs, ChordGlyphsAndResourceNames) {
    ASSERT_TRUE(UIGlyphs::init());
    EXPECT_EQ(chord_fonts_bmps(10, false), nullptr);
    EXPECT_EQ(chord_fonts_bmps(-1, false), nullptr);
    EXPECT_EQ(chord_colors_bmps(-1, true), nullptr);
    EXPECT_EQ(chord_colors_bmps(16, false), nullptr);
    EXPECT_EQ(chord_fonts_bmps(9, true), bmps_chord_fonts[9][1]);
    EXPECT_EQ(chord_colors_bmps(0, false), bmps_chord_colors[0][0]);
    // The two looks and the ten fonts differ.
    EXPECT_NE(chord_fonts_bmps(2, false)->image(), chord_fonts_bmps(2, true)->image());
    // Only font 0 and font 1 are compared here, in the same look.
    EXPECT_NE(chord_fonts_bmps(0, false)->image(), chord_fonts_bmps(1, false)->image());

    // Names are compared without regard to case; an unknown name fails
    // cleanly and leaves the variable alone.
    Tbmp* bmp = nullptr;
    // A lower-case spelling of an upper-case name must load the same image as the selected look of
    // colour 7, entry [7][1].
    EXPECT_TRUE(loadBmpFromResource(bmp, "bmp_chord_colors_selected_7", false,
                                    TTransparentMode::tmAuto, 0));
    EXPECT_EQ(bmp->image(), bmps_chord_colors[7][1]->image());
    // The pointer is kept so that the failed load below can be seen to leave bmp as it was,
    // neither null nor a new picture.
    Tbmp* const before = bmp;
    EXPECT_FALSE(
        loadBmpFromResource(bmp, "BMP_NO_SUCH_PICTURE", false, TTransparentMode::tmAuto, 0));
    EXPECT_EQ(bmp, before);
    delete bmp;
    EXPECT_EQ(loadCursorFromResource("cursor_nothing"), nullptr);
    // Every listed name is upper case, which is what makes the lower-case load above a test of
    // case-blind lookup.
    for (const std::string& name : PictureResourceNames()) {
        EXPECT_EQ(QString::fromStdString(name), QString::fromStdString(name).toUpper());
    }
}

// A red 4x3 picture is only in the English folder, and both.png is red 4x3 there but blue 5x5 in
// the localized folder, so the loaded width tells which folder was read.
TEST(UiGlyphs, ImagesFolderFallsBackToEnglish) {
    QTemporaryDir root;
    const std::string english = root.filePath("Images").toStdString() + "/";
    const std::string german = root.filePath("ImagesG").toStdString() + "/";
    QDir().mkpath(QString::fromStdString(english));
    QDir().mkpath(QString::fromStdString(german));
    QImage red(4, 3, QImage::Format_RGB32), blue(5, 5, QImage::Format_RGB32);
    red.fill(Qt::red);
    blue.fill(Qt::blue);
    ASSERT_TRUE(red.save(QString::fromStdString(english + "only_english.png")));
    ASSERT_TRUE(red.save(QString::fromStdString(english + "both.png")));
    ASSERT_TRUE(blue.save(QString::fromStdString(german + "both.png")));

    struct Case {
        const char* file;
        bool force;
        bool loaded;
        int width;
    };
    // With the flag on, a picture missing from the localized folder comes from English (width 4);
    // with it off the same load fails; a picture in neither folder fails regardless.
    const Case cases[] = {
        {"only_english.png", true, true, 4},
        {"both.png", true, true, 5},  // the language's own picture first
        {"only_english.png", false, false, 0},
        {"nowhere.png", true, false, 0},
    };
    for (const Case& c : cases) {
        // The loader reads this global flag; each case sets it, and it is set back to true after
        // the loop.
        FORCE_ENGLISH_IF_LOCALIZED_MISSING = c.force;
        Tbmp* bmp = nullptr;
        // The localized folder is passed first, then English; transparency on, fixed mode and the
        // fuchsia key, which the loaded picture must carry.
        EXPECT_EQ(loadBmpFromImageFolders(bmp, german, english, c.file, true,
                                          TTransparentMode::tmFixed, kFuchsia),
                  c.loaded)
            << c.file;
        if (c.loaded) {
            ASSERT_NE(bmp, nullptr);
            EXPECT_EQ(bmp->width(), c.width) << c.file;
            EXPECT_TRUE(bmp->transparent);
            EXPECT_EQ(bmp->transparentColor, kFuchsia);
        } else {
            EXPECT_EQ(bmp, nullptr) << c.file;  // untouched
        }
        delete bmp;
    }
    FORCE_ENGLISH_IF_LOCALIZED_MISSING = true;

    // Without transparency the mode is forced to fixed.
    Tbmp* bmp = nullptr;
    // A direct load of one full path, with no folder search, asking for no transparency but auto
    // mode.
    ASSERT_TRUE(
        loadBmpFromDirectory(bmp, english + "both.png", false, TTransparentMode::tmAuto, kFuchsia));
    EXPECT_FALSE(bmp->transparent);
    EXPECT_EQ(bmp->transparentMode, TTransparentMode::tmFixed);
    delete bmp;
    // A file that is no picture fails like a missing one.
    QFile junk(QString::fromStdString(english + "junk.png"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a picture");
    junk.close();
    Tbmp* untouched = nullptr;
    EXPECT_FALSE(
        loadBmpFromDirectory(untouched, english + "junk.png", false, TTransparentMode::tmAuto, 0));
    // The failed load leaves the pointer null, as a missing file does.
    EXPECT_EQ(untouched, nullptr);
}

// One sheet of every picture and cursor, each as the screen shows it (keys
// removed) on a light chequer, at its own size and doubled pixel by pixel.
class GlyphSheet : public QWidget {
  public:
    // Gathers every picture and cursor into cells_, then lays the cells out left to right in rows
    // inside kWidth, wrapping when a cell would cross the right margin; the widget's height
    // follows from the last row.
    GlyphSheet() {
        for (const std::string& name : PictureResourceNames()) {
            // Only keyed pictures hold fuchsia, so taking it out everywhere
            // shows each as the screen does.
            Tbmp* bmp = nullptr;
            loadBmpFromResource(bmp, name, true, TTransparentMode::tmFixed, kFuchsia);
            add(QString::fromStdString(name), bmp->toDrawable());
            delete bmp;
        }
        const std::vector<std::string> cursorNames = CursorResourceNames();
        // The loop below pairs cursorNames[i] with cursors[i] by position, so this order has to
        // follow CursorResourceNames.
        const QCursor* cursors[] = {Cursor_arrow_left_right,
                                    Cursor_arrow_right,
                                    Cursor_arrow_up_down,
                                    Cursor_crosshair_control,
                                    Cursor_crosshair_plus,
                                    Cursor_crosshair,
                                    Cursor_erase,
                                    Cursor_line_pointer,
                                    Cursor_pen};
        for (size_t i = 0; i < cursorNames.size(); ++i) {
            add(QString::fromStdString(cursorNames[i]), cursors[i]->pixmap().toImage());
        }
        int x = kMargin, y = kMargin, rowHeight = 0;
        for (Cell& cell : cells_) {
            const QSize size = cellSize(cell.image);
            // With cells 118 wide, the first starts at x 10 and the next at 138; once x plus a
            // width passes 1230, x returns to 10 and y moves down by the row's tallest cell plus
            // 10.
            if (x + size.width() > kWidth - kMargin) {
                x = kMargin, y += rowHeight + kMargin, rowHeight = 0;
            }
            cell.at = QPoint(x, y);
            x += size.width() + kMargin;
            rowHeight = std::max(rowHeight, size.height());
        }
        // The height is the last row's y plus its tallest cell plus the bottom margin.
        setFixedSize(kWidth, y + rowHeight + kMargin);
    }

  protected:
    // Each cell draws its image at its own size at cell.at and a doubled copy to its right, both
    // over a chequer so see-through pixels show, with the label below the doubled copy.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(236, 236, 236));
        QFont f = font();
        f.setPixelSize(10);
        p.setFont(f);
        for (const Cell& cell : cells_) {
            const QImage& img = cell.image;
            // The 6 pixel gap plus the image and its double fill width*3+6, the space cellSize
            // reserves; a 16 wide image uses 54 of its 118.
            const QPoint doubled = cell.at + QPoint(img.width() + 6, 0);
            chequer(p, QRect(cell.at, img.size()));
            chequer(p, QRect(doubled, img.size() * 2));
            p.drawImage(cell.at, img);
            p.drawImage(QRect(doubled, img.size() * 2), img);
            p.setPen(QColor(60, 60, 60));
            const QSize size = cellSize(img);
            // The label starts 3 pixels below the doubled copy and is 26 high, ending inside the
            // 30 pixels cellSize adds under it.
            p.drawText(QRect(cell.at.x(), cell.at.y() + img.height() * 2 + 3, size.width(), 26),
                       Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, cell.label);
        }
    }

  private:
    static constexpr int kWidth = 1240, kMargin = 10;
    struct Cell {
        QString label;
        QImage image;
        QPoint at;
    };

    // Lower-cases the name and strips a bmp_ or glyph_ prefix, so GLYPH_PEN_16X16 becomes
    // pen_16x16.
    void add(QString name, const QImage& image) {
        name = name.toLower();
        for (const char* prefix : {"bmp_", "glyph_"}) {
            if (name.startsWith(prefix)) {
                name.remove(0, int(strlen(prefix)));
            }
        }
        // Long names may break after an underscore.
        cells_.push_back({name.replace("_", QString("_") + QChar(0x200B)), image, {}});
    }
    // Never narrower than 118; the height is the doubled image plus 30 for the label.
    static QSize cellSize(const QImage& img) {
        return {std::max(img.width() * 3 + 6, 118), img.height() * 2 + 30};
    }
    // Fills r with 4x4 squares clipped to it, white or light grey by the parity of column plus row
    // counted from r's corner, so the square at offset (4,0) is white and the one at (0,0) grey.
    static void chequer(QPainter& p, const QRect& r) {
        for (int cy = r.top(); cy <= r.bottom(); cy += 4)
            for (int cx = r.left(); cx <= r.right(); cx += 4)
                p.fillRect(QRect(cx, cy, 4, 4).intersected(r),
                           ((cx - r.left() + cy - r.top()) / 4) % 2 ? QColor(255, 255, 255)
                                                                    : QColor(214, 214, 214));
    }

    std::vector<Cell> cells_;
};

// The picture is saved only when JV_SCREENSHOT_DIR is set; otherwise the sheet is just built and
// shown.
TEST(Screenshot, GlyphSheet) {
    ASSERT_TRUE(UIGlyphs::init());
    GlyphSheet sheet;
    sheet.show();
    SaveScreenshot(&sheet, "glyph_sheet");
}

}  // namespace
