// The program's own small pictures and mouse cursors, loaded once at start-up
// from the program's picture resources and shared by every window, with the
// loaders that other windows use for pictures of their own.
#pragma once

#include <array>
#include <string>

#include "ui/bitmap_wrapper.h"

class QCursor;

// ---- pictures: opaque ----
extern Tbmp* bmp_helpVid_15x15;
extern Tbmp* bmp_helpVid_16x16;
extern Tbmp* bmp_helpVid_19x19;
extern Tbmp* bmp_helpVidBW_19x19;
extern Tbmp* bmp_jvlogo_gray_128x128;
extern Tbmp* bmp_jvlogo_white_128x128;
extern Tbmp* bmp_green_check_24x24;
extern Tbmp* bmp_green_check_64x64;
extern Tbmp* bmp_gray_stretch_btn_27x28;
extern Tbmp* bmp_gray_stretch_btn_27x24;
extern Tbmp* bmp_gray_stretch_btn_shine_27x24;
extern Tbmp* bmp_gray_stretch_arrow_btn_shine_27x24;
extern Tbmp* bmp_gray_gear_btn_72x24;
extern Tbmp* bmp_acw_log_24x24;
extern Tbmp* bmp_thiswayup_19x19;
extern Tbmp* bmp_rightHand_19x19;
extern Tbmp* bmp_notation_22x22;
extern Tbmp* bmp_gearbutton_22x22;
extern Tbmp* bmp_file_22x22;
extern Tbmp* bmp_file_19x19;
extern Tbmp* bmp_color_test_20x20;
// ---- pictures: transparent, colour of the bottom-left pixel ----
extern Tbmp* bmp_dropArrow_15x16;
extern Tbmp* bmp_mediaFile_17x14;
extern Tbmp* bmp_mediaLoop_15x15;
extern Tbmp* bmp_mediaStop_16x16;
extern Tbmp* bmp_docIcon_40x53;
extern Tbmp* glyph_PianoIndicatorSpdBut;
extern Tbmp* glyph_SnapSpdButton;
extern Tbmp* glyph_InsertDurSpdButton;
extern Tbmp* glyph_VertZoomPlusBut;
extern Tbmp* glyph_VertZoomMinusBut;
extern Tbmp* glyph_LocMarkerSpdBut;
extern Tbmp* glyph_NotesIndicatorSpdBut;
extern Tbmp* glyph_HorzZoomPlusBut;
extern Tbmp* glyph_HorzZoomMinusBut;
extern Tbmp* glyph_CtrlIndicatorSpdBut;
extern Tbmp* glyph_UnZoomSpdBut;
extern Tbmp* glyph_ZoomAllSpdBut;
extern Tbmp* glyph_SelZoomBut;
// ---- pictures: transparent, fuchsia ----
extern Tbmp* bmp_mediaPlay_16x16;
extern Tbmp* bmp_mediaVolume_16x16;
extern Tbmp* bmp_radio0_12x12;
extern Tbmp* bmp_radio1_12x12;
extern Tbmp* bmp_radio0_20x20;
extern Tbmp* bmp_radio1_20x20;
extern Tbmp* bmp_gray_stretch_check_btn_shine_147x48;
extern Tbmp* bmp_xbox_button_45x21;
extern Tbmp* bmp_xbox_button_385x35;
// The note durations: whole to 32nd and 64th, then dotted and triplet values.
extern std::array<Tbmp*, 19> glyph_NoteDurImgLst;

// Indexed (number, look): look 0 normal, 1 selected.
extern std::array<std::array<Tbmp*, 2>, 10> bmps_chord_fonts;
extern std::array<std::array<Tbmp*, 2>, 16> bmps_chord_colors;
// The name parts of the two looks.
extern const std::array<const char*, 2> SELNAME;

// ---- cursors ----
extern QCursor* Cursor_arrow_left_right;
extern QCursor* Cursor_arrow_right;
extern QCursor* Cursor_arrow_up_down;
extern QCursor* Cursor_crosshair_control;
extern QCursor* Cursor_crosshair_plus;
extern QCursor* Cursor_crosshair;
extern QCursor* Cursor_erase;
extern QCursor* Cursor_line_pointer;
extern QCursor* Cursor_pen;

// Look in the English images folder for a picture missing from the
// language's folder.
extern bool FORCE_ENGLISH_IF_LOCALIZED_MISSING;

// The three loaders give `bitmap` a new picture (its previous one stays the
// caller's). Without transparency the mode is forced to fixed; with
// transparency and fixed mode, `transparentColor` is the key. A picture that
// cannot be found returns false and leaves `bitmap` as it was.
bool loadBmpFromResource(Tbmp*& bitmap, const std::string& resName, bool transparent,
                         TTransparentMode mode, TColor transparentColor);
bool loadBmpFromDirectory(Tbmp*& bitmap, const std::string& filePath, bool transparent,
                          TTransparentMode mode, TColor transparentColor);
// From the program language's images folder, else the English one.
bool loadBmpFromResourcesDirectory(Tbmp*& bitmap, const std::string& fileName, bool transparent,
                                   TTransparentMode mode, TColor transparentColor);
// The same look-up between two given folders (each ending in a separator).
bool loadBmpFromImageFolders(Tbmp*& bitmap, const std::string& languageFolder,
                             const std::string& englishFolder, const std::string& fileName,
                             bool transparent, TTransparentMode mode, TColor transparentColor);
// The named cursor resource; nullptr when the program has none.
QCursor* loadCursorFromResource(const std::string& resName);

// The picture of a chord-font or colour-scheme menu item; nullptr outside
// 0 to 9 (fonts) or 0 to 15 (schemes).
const Tbmp* chord_fonts_bmps(int fontNumber, bool selected);
const Tbmp* chord_colors_bmps(int schemeNumber, bool selected);

namespace UIGlyphs {
// Loads every picture and cursor above, once; a later call does nothing.
// False, with the missing resource's name in `error`, when one is missing.
bool init(std::string* error = nullptr);
}  // namespace UIGlyphs
