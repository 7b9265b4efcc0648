/*
 * Defines the program's shared bitmaps and cursors as global pointers, null until UIGlyphs::init
 * loads them, once, from the picture resources. The bitmap tables pair each global with a resource
 * name and one of three transparency looks, and loadAll works through pictures, cursors, tool
 * glyphs, note-duration glyphs and two sets of chord glyphs in that order. Each loader ends in
 * installPicture, which copies the image into a new 24-bit bitmap. Separate entry points load
 * pictures from disk folders, trying the language folder before the English one, and look up chord
 * glyphs by number with range checks.
 */
#include "ui/ui_glyphs.h"

#include <QCursor>
#include <QPixmap>
#include <filesystem>

#include "song/pending_application_core.h"
#include "ui/glyph_pictures.h"

// Each picture pointer stays null until loadAll reaches it.
#define JV_PICTURE(name) Tbmp* name = nullptr;
JV_PICTURE(bmp_helpVid_15x15)
JV_PICTURE(bmp_helpVid_16x16)
JV_PICTURE(bmp_helpVid_19x19)
JV_PICTURE(bmp_helpVidBW_19x19)
JV_PICTURE(bmp_jvlogo_gray_128x128)
JV_PICTURE(bmp_jvlogo_white_128x128)
JV_PICTURE(bmp_green_check_24x24)
JV_PICTURE(bmp_green_check_64x64)
JV_PICTURE(bmp_gray_stretch_btn_27x28)
JV_PICTURE(bmp_gray_stretch_btn_27x24)
JV_PICTURE(bmp_gray_stretch_btn_shine_27x24)
JV_PICTURE(bmp_gray_stretch_arrow_btn_shine_27x24)
JV_PICTURE(bmp_gray_gear_btn_72x24)
JV_PICTURE(bmp_acw_log_24x24)
JV_PICTURE(bmp_thiswayup_19x19)
JV_PICTURE(bmp_rightHand_19x19)
JV_PICTURE(bmp_notation_22x22)
JV_PICTURE(bmp_gearbutton_22x22)
JV_PICTURE(bmp_file_22x22)
JV_PICTURE(bmp_file_19x19)
JV_PICTURE(bmp_color_test_20x20)
JV_PICTURE(bmp_dropArrow_15x16)
JV_PICTURE(bmp_mediaFile_17x14)
JV_PICTURE(bmp_mediaLoop_15x15)
JV_PICTURE(bmp_mediaStop_16x16)
JV_PICTURE(bmp_docIcon_40x53)
JV_PICTURE(glyph_PianoIndicatorSpdBut)
JV_PICTURE(glyph_SnapSpdButton)
JV_PICTURE(glyph_InsertDurSpdButton)
JV_PICTURE(glyph_VertZoomPlusBut)
JV_PICTURE(glyph_VertZoomMinusBut)
JV_PICTURE(glyph_LocMarkerSpdBut)
JV_PICTURE(glyph_NotesIndicatorSpdBut)
JV_PICTURE(glyph_HorzZoomPlusBut)
JV_PICTURE(glyph_HorzZoomMinusBut)
JV_PICTURE(glyph_CtrlIndicatorSpdBut)
JV_PICTURE(glyph_UnZoomSpdBut)
JV_PICTURE(glyph_ZoomAllSpdBut)
JV_PICTURE(glyph_SelZoomBut)
JV_PICTURE(bmp_mediaPlay_16x16)
JV_PICTURE(bmp_mediaVolume_16x16)
JV_PICTURE(bmp_radio0_12x12)
JV_PICTURE(bmp_radio1_12x12)
JV_PICTURE(bmp_radio0_20x20)
JV_PICTURE(bmp_radio1_20x20)
JV_PICTURE(bmp_gray_stretch_check_btn_shine_147x48)
JV_PICTURE(bmp_xbox_button_45x21)
JV_PICTURE(bmp_xbox_button_385x35)
#undef JV_PICTURE

std::array<Tbmp*, 19> glyph_NoteDurImgLst{};
// Ten chord fonts and sixteen colour schemes, each in two looks: index 0 is plain and index 1
// selected.
std::array<std::array<Tbmp*, 2>, 10> bmps_chord_fonts{};
std::array<std::array<Tbmp*, 2>, 16> bmps_chord_colors{};
// Inserted between stem and number, so font 3 loads as "bmp_chord_fonts_3" and
// "bmp_chord_fonts_selected_3".
const std::array<const char*, 2> SELNAME = {"", "_selected"};

// Each cursor stays null until loadAll creates it.
QCursor* Cursor_arrow_left_right = nullptr;
QCursor* Cursor_arrow_right = nullptr;
QCursor* Cursor_arrow_up_down = nullptr;
QCursor* Cursor_crosshair_control = nullptr;
QCursor* Cursor_crosshair_plus = nullptr;
QCursor* Cursor_crosshair = nullptr;
QCursor* Cursor_erase = nullptr;
QCursor* Cursor_line_pointer = nullptr;
QCursor* Cursor_pen = nullptr;

// When true, loadBmpFromImageFolders retries in the English folder after the language folder
// fails.
bool FORCE_ENGLISH_IF_LOCALIZED_MISSING = true;

namespace {

// The colour key handed to every load, though only the Fuchsia look uses it.
constexpr TColor kFuchsia = 0xFF00FF;

// loadEntry maps these to: Opaque, no transparency; AutoKey, transparent in tmAuto mode; Fuchsia,
// transparent in tmFixed mode keyed on kFuchsia.
enum class Look { Opaque, AutoKey, Fuchsia };

// Holds the address of the global to fill. JV_GLYPH builds the resource name from the same
// identifier, so a variable and its name cannot drift apart.
struct GlyphEntry {
    Tbmp** bitmap;
    const char* name;
    Look look;
};

#define JV_GLYPH(name, look) \
    { &name, #name, Look::look }
// Start-up order: the bmp_ pictures; the glyph_ tools come after the cursors.
const GlyphEntry kPictures[] = {
    JV_GLYPH(bmp_helpVid_15x15, Opaque),
    JV_GLYPH(bmp_helpVid_16x16, Opaque),
    JV_GLYPH(bmp_helpVid_19x19, Opaque),
    JV_GLYPH(bmp_helpVidBW_19x19, Opaque),
    JV_GLYPH(bmp_jvlogo_gray_128x128, Opaque),
    JV_GLYPH(bmp_jvlogo_white_128x128, Opaque),
    JV_GLYPH(bmp_green_check_24x24, Opaque),
    JV_GLYPH(bmp_green_check_64x64, Opaque),
    JV_GLYPH(bmp_gray_stretch_btn_27x28, Opaque),
    JV_GLYPH(bmp_gray_stretch_btn_27x24, Opaque),
    JV_GLYPH(bmp_gray_stretch_btn_shine_27x24, Opaque),
    JV_GLYPH(bmp_gray_stretch_arrow_btn_shine_27x24, Opaque),
    JV_GLYPH(bmp_gray_gear_btn_72x24, Opaque),
    JV_GLYPH(bmp_acw_log_24x24, Opaque),
    JV_GLYPH(bmp_thiswayup_19x19, Opaque),
    JV_GLYPH(bmp_rightHand_19x19, Opaque),
    JV_GLYPH(bmp_notation_22x22, Opaque),
    JV_GLYPH(bmp_gearbutton_22x22, Opaque),
    JV_GLYPH(bmp_file_22x22, Opaque),
    JV_GLYPH(bmp_file_19x19, Opaque),
    JV_GLYPH(bmp_color_test_20x20, Opaque),
    JV_GLYPH(bmp_dropArrow_15x16, AutoKey),
    JV_GLYPH(bmp_mediaFile_17x14, AutoKey),
    JV_GLYPH(bmp_mediaLoop_15x15, AutoKey),
    JV_GLYPH(bmp_mediaStop_16x16, AutoKey),
    JV_GLYPH(bmp_docIcon_40x53, AutoKey),
    JV_GLYPH(bmp_mediaPlay_16x16, Fuchsia),
    JV_GLYPH(bmp_mediaVolume_16x16, Fuchsia),
    JV_GLYPH(bmp_radio0_12x12, Fuchsia),
    JV_GLYPH(bmp_radio1_12x12, Fuchsia),
    JV_GLYPH(bmp_radio0_20x20, Fuchsia),
    JV_GLYPH(bmp_radio1_20x20, Fuchsia),
    JV_GLYPH(bmp_gray_stretch_check_btn_shine_147x48, Fuchsia),
    JV_GLYPH(bmp_xbox_button_45x21, Fuchsia),
    JV_GLYPH(bmp_xbox_button_385x35, Fuchsia),
};

// These load only after every cursor has loaded.
const GlyphEntry kToolGlyphs[] = {
    JV_GLYPH(glyph_PianoIndicatorSpdBut, AutoKey), JV_GLYPH(glyph_SnapSpdButton, AutoKey),
    JV_GLYPH(glyph_InsertDurSpdButton, AutoKey),   JV_GLYPH(glyph_VertZoomPlusBut, AutoKey),
    JV_GLYPH(glyph_VertZoomMinusBut, AutoKey),     JV_GLYPH(glyph_LocMarkerSpdBut, AutoKey),
    JV_GLYPH(glyph_NotesIndicatorSpdBut, AutoKey), JV_GLYPH(glyph_HorzZoomPlusBut, AutoKey),
    JV_GLYPH(glyph_HorzZoomMinusBut, AutoKey),     JV_GLYPH(glyph_CtrlIndicatorSpdBut, AutoKey),
    JV_GLYPH(glyph_UnZoomSpdBut, AutoKey),         JV_GLYPH(glyph_ZoomAllSpdBut, AutoKey),
    JV_GLYPH(glyph_SelZoomBut, AutoKey),
};
#undef JV_GLYPH

// Pairs a cursor global with its resource name, spelt as the variable.
struct CursorEntry {
    QCursor** cursor;
    const char* name;
};

const CursorEntry kCursors[] = {
    {&Cursor_arrow_left_right, "Cursor_arrow_left_right"},
    {&Cursor_arrow_right, "Cursor_arrow_right"},
    {&Cursor_arrow_up_down, "Cursor_arrow_up_down"},
    {&Cursor_crosshair_control, "Cursor_crosshair_control"},
    {&Cursor_crosshair_plus, "Cursor_crosshair_plus"},
    {&Cursor_crosshair, "Cursor_crosshair"},
    {&Cursor_erase, "Cursor_erase"},
    {&Cursor_line_pointer, "Cursor_line_pointer"},
    {&Cursor_pen, "Cursor_pen"},
};

// The common end of the loaders: the picture becomes a new bitmap with the
// asked transparency.
void installPicture(Tbmp*& bitmap, const QImage& picture, bool transparent, TTransparentMode mode,
                    TColor transparentColor) {
    // The image is converted to the new bitmap's own pixel format. A bitmap that is not
    // transparent is set to tmFixed mode, and the key colour is stored only for fixed-mode
    // transparency.
    auto* loaded = new Tbmp(picture.width(), picture.height(), 0, TPixelFormat::pf24bit);
    loaded->image() = picture.convertToFormat(loaded->image().format());
    loaded->transparentMode = transparent ? mode : TTransparentMode::tmFixed;
    loaded->transparent = transparent;
    if (transparent && mode == TTransparentMode::tmFixed) {
        loaded->transparentColor = transparentColor;
    }
    bitmap = loaded;
}

// Always passes kFuchsia; installPicture stores it only for the Fuchsia look.
bool loadEntry(Tbmp*& bitmap, const std::string& name, Look look) {
    return loadBmpFromResource(
        bitmap, name, look != Look::Opaque,
        look == Look::AutoKey ? TTransparentMode::tmAuto : TTransparentMode::tmFixed, kFuchsia);
}

// Stops at the first missing resource, which leaves it and every later global null, and reports
// that resource's name through error when one is given.
bool loadAll(std::string* error) {
    const auto fail = [error](const std::string& name) {
        if (error) {
            *error = "The program has no picture named \"" + name + "\".";
        }
        return false;
    };
    for (const GlyphEntry& e : kPictures) {
        if (!loadEntry(*e.bitmap, e.name, e.look)) {
            return fail(e.name);
        }
    }
    for (const CursorEntry& e : kCursors) {
        if (!(*e.cursor = loadCursorFromResource(e.name))) {
            return fail(e.name);
        }
    }
    for (const GlyphEntry& e : kToolGlyphs) {
        if (!loadEntry(*e.bitmap, e.name, e.look)) {
            return fail(e.name);
        }
    }
    for (size_t i = 0; i < glyph_NoteDurImgLst.size(); ++i) {
        // The duration glyphs are numbered without a separator, for example
        // "glyph_NoteDurImgLst7".
        const std::string name = "glyph_NoteDurImgLst" + std::to_string(i);
        if (!loadEntry(glyph_NoteDurImgLst[i], name, Look::Fuchsia)) {
            return fail(name);
        }
    }
    // The generic lambda serves both table sizes. A failure returns fail's false from the lambda,
    // and && then skips the colour glyphs when a font glyph is missing.
    const auto loadChordGlyphs = [&](auto& glyphs, const std::string& stem) {
        for (size_t n = 0; n < glyphs.size(); ++n) {
            for (int look = 0; look < 2; ++look) {
                const std::string name = stem + SELNAME[look] + "_" + std::to_string(n);
                if (!loadEntry(glyphs[n][look], name, Look::Opaque)) {
                    return fail(name);
                }
            }
        }
        return true;
    };
    return loadChordGlyphs(bmps_chord_fonts, "bmp_chord_fonts") &&
           loadChordGlyphs(bmps_chord_colors, "bmp_chord_colors");
}

template <size_t N>
const Tbmp* chordGlyph(const std::array<std::array<Tbmp*, 2>, N>& glyphs, int number,
                       bool selected) {
    // Numbers outside 0..N-1 give nullptr; for the fonts, -1 and 10 both do.
    return number >= 0 && number < int(N) ? glyphs[number][selected ? 1 : 0] : nullptr;
}

}  // namespace

bool loadBmpFromResource(Tbmp*& bitmap, const std::string& resName, bool transparent,
                         TTransparentMode mode, TColor transparentColor) {
    // On failure the bitmap pointer is left as it was.
    QImage picture;
    if (!DrawPictureResource(resName, picture)) {
        return false;
    }
    installPicture(bitmap, picture, transparent, mode, transparentColor);
    return true;
}

bool loadBmpFromDirectory(Tbmp*& bitmap, const std::string& filePath, bool transparent,
                          TTransparentMode mode, TColor transparentColor) {
    std::error_code ec;
    // The error_code form does not throw. A missing path, or one that is not a regular file, fails
    // before anything is read.
    if (!std::filesystem::is_regular_file(filePath, ec)) {
        return false;
    }
    const QImage picture(QString::fromStdString(filePath));
    if (picture.isNull()) {
        return false;
    }
    installPicture(bitmap, picture, transparent, mode, transparentColor);
    return true;
}

bool loadBmpFromImageFolders(Tbmp*& bitmap, const std::string& languageFolder,
                             const std::string& englishFolder, const std::string& fileName,
                             bool transparent, TTransparentMode mode, TColor transparentColor) {
    // The folder and file name are joined as written, so each folder needs its trailing separator.
    bool loaded = loadBmpFromDirectory(bitmap, languageFolder + fileName, transparent, mode,
                                       transparentColor);
    if (!loaded && FORCE_ENGLISH_IF_LOCALIZED_MISSING) {
        loaded = loadBmpFromDirectory(bitmap, englishFolder + fileName, transparent, mode,
                                      transparentColor);
    }
    return loaded;
}

bool loadBmpFromResourcesDirectory(Tbmp*& bitmap, const std::string& fileName, bool transparent,
                                   TTransparentMode mode, TColor transparentColor) {
    // Argument false gives the language folder and true the English one, which is tried second.
    return loadBmpFromImageFolders(bitmap, imageResourcePath(false), imageResourcePath(true),
                                   fileName, transparent, mode, transparentColor);
}

QCursor* loadCursorFromResource(const std::string& resName) {
    CursorPicture picture;
    if (!DrawCursorResource(resName, picture)) {
        return nullptr;
    }
    // The hot spot comes from the cursor resource itself; nullptr means the resource could not be
    // drawn.
    return new QCursor(QPixmap::fromImage(picture.image), picture.hotSpot.x(), picture.hotSpot.y());
}

const Tbmp* chord_fonts_bmps(int fontNumber, bool selected) {
    return chordGlyph(bmps_chord_fonts, fontNumber, selected);
}

const Tbmp* chord_colors_bmps(int schemeNumber, bool selected) {
    return chordGlyph(bmps_chord_colors, schemeNumber, selected);
}

namespace UIGlyphs {

bool init(std::string* error) {
    // Only the first call loads. Later calls return the same result and, on failure, hand back the
    // same missing name; error is written only when loading failed.
    static bool done = false;
    static bool complete = false;
    static std::string missing;
    if (!done) {
        done = true;
        complete = loadAll(&missing);
    }
    if (!complete && error) {
        *error = missing;
    }
    return complete;
}

}  // namespace UIGlyphs
