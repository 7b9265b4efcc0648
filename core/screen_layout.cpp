/*
 * Creates and frees the fonts, brushes and piano-key rectangles the main window draws with. It
 * also works out the screen rectangles and which chord-sheet bars fit on the visible page. Window
 * sizes and redraws come through a ScreenLayoutLink of function pointers set by
 * InstallScreenLayoutLink; any pointer left unset falls back to a fixed value, such as a width of
 * 1024. JVWInitVariables creates the objects, and JVWDeleteAllObjects deletes the non-stock
 * handles and zeroes the globals that hold them. BarOfRowColSlot maps chord-sheet slots to bars,
 * with 1000 marking a slot that holds none.
 */
#include "core/screen_layout.h"

#include <sys/utsname.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "core/files/file_lookup.h"
#include "core/globals_gen.h"
#include "core/machine_state.h"
#include "core/main_window_requests.h"
#include "core/message_boxes.h"
#include "platform/window_timers.h"

HGDIOBJ xgVerdanaBold9 = 0, gVerdanaBold6 = 0;
HGDIOBJ gMusicFont = 0, gJazzMusicFont = 0, gTextMusicFont = 0, gSmallMusicFont = 0,
        gSmallJazzMusicFont = 0;
HGDIOBJ xGBlueBrush = 0, xSSWhiteBrush = 0, xGLtGrayBrush = 0, GPartBBrush = 0, LightBlueBrush = 0,
        LightGreenBrush = 0;

TRect TopRect{}, SynthRect{}, RadioRect{}, SpreadsheetRect{}, TotalSSRect{};
int32_t TitleH = 0, ToolH = 0, SynthH = 0, SSBarWidth = 0;
int16_t BarOfRowColSlot[1024];

namespace {
// Until the chord sheet lays its rows out, no slot holds a bar.
[[maybe_unused]] const bool kSlotsStartEmpty = [] {
    // Filling the table during static start-up makes every lookup before the first layout see an
    // empty slot.
    std::fill(std::begin(BarOfRowColSlot), std::end(BarOfRowColSlot), int16_t{1000});
    return true;
}();
}  // namespace

uint8_t MaxPIANONOTES = 76;
int32_t xPianoBoost[13] = {};
uint8_t PianoNum[13] = {};
int32_t GXX = 0;

namespace {

// Holds copies of the window's callbacks; each may be null, and Call then returns its fallback.
ScreenLayoutLink gLink;
TRect gPianoRect[2][128] = {};

constexpr int32_t kCelStrings = 512;
constexpr int32_t kCelStringSize = 33;  // a length byte and 32 characters
constexpr uint64_t kPianoTimer = 853;

int32_t Call(int32_t (*f)(), int32_t fallback) {
    return f ? f() : fallback;
}

int32_t ScrollBarWidth() {
    return Call(gLink.scrollBarWidth, 16);
}

// Deletes the handle passed in before creating the new font, so a caller can swap a font in one
// step; face names are cut to 31 characters.
HGDIOBJ MakeFont(const std::string& faceName, int32_t pixelHeight, HGDIOBJ deleteThis,
                 int32_t weight, uint8_t charSet, uint8_t clip, uint8_t quality, uint8_t pitch) {
    VTDeleteObject(deleteThis);
    LogicalFont font;
    font.height = pixelHeight;
    font.weight = weight;
    font.charSet = charSet;
    font.outPrecision = 7;  // true-type only
    font.clipPrecision = clip;
    font.quality = quality;
    font.pitchAndFamily = pitch;
    font.faceName = faceName.substr(0, 31);
    return CreateFontIndirect(font);
}

constexpr uint8_t kSwissVariable = 0x22;
constexpr uint8_t kClipTrueTypeAlways = 0x20;
constexpr uint8_t kProofQuality = 2;
constexpr uint8_t kShiftJis = 0x80;

// Stock objects are left alone, and the global is zeroed in either case.
void DeleteIfOwned(HGDIOBJ& object) {
    if (!IsStockObject(object)) {
        VTDeleteObject(object);
    }
    object = 0;
}

}  // namespace

void InstallScreenLayoutLink(const ScreenLayoutLink& link) {
    gLink = link;
}

// The leading uint64_t argument is ignored; only face, height and the old handle matter.
HGDIOBJ VTCreateFontFaceName(uint64_t, const std::string& faceName, int32_t pixelHeight,
                             HGDIOBJ deleteThis) {
    return MakeFont(faceName, pixelHeight, deleteThis, 500, 0, kClipTrueTypeAlways, kProofQuality,
                    kSwissVariable);
}

HGDIOBJ VTCreateFontFaceNameJ(uint64_t, const std::string& faceName, int32_t pixelHeight,
                              HGDIOBJ deleteThis) {
    return MakeFont(faceName, pixelHeight, deleteThis, 0, kShiftJis, kClipTrueTypeAlways,
                    kProofQuality, 0);
}

HGDIOBJ VTCreateFontFaceNameBOLD(uint64_t, const std::string& faceName, int32_t pixelHeight,
                                 HGDIOBJ deleteThis) {
    return MakeFont(faceName, pixelHeight, deleteThis, 700, 0, 0, 0, kSwissVariable);
}

HGDIOBJ VTCreateScreenFontFaceName(const std::string& faceName, int32_t pixelHeight,
                                   HGDIOBJ deleteThis) {
    return VTCreateFontFaceName(0, faceName, pixelHeight, deleteThis);
}

void VTDeleteObject(HGDIOBJ object) {
    if (object != 0) {
        DeleteObject(object);
    }
}

void CreateJVBrushes() {
    if (!Col) {
        return;
    }
    for (int i = 0; i <= 23; ++i) {
        // A colour of 0 gets no brush and leaves handle 0 in its slot.
        Col->JVBrush[i] = Col->JVColors[i] == 0 ? 0 : CreateSolidBrush(Col->JVColors[i]);
    }
}

void DeleteJVBrushes() {
    if (!Col) {
        return;
    }
    for (int i = 0; i <= 23; ++i) {
        VTDeleteObject(Col->JVBrush[i]);
        Col->JVBrush[i] = 0;
    }
}

// Starts from the defaults, then widens to 112 notes unless the "PianoOld.txt" flag is set or the
// screen is 800 pixels wide or less. Without a screenWidth link the width counts as 1024, so the
// wider layout is chosen.
void ReInitPiano() {
    MaxPIANONOTES = 76;
    std::memcpy(xPianoBoost, DEFAULTXPianoBoost, sizeof xPianoBoost);
    std::memcpy(PianoNum, DEFAULTPianoNum, sizeof PianoNum);
    if (FileBoolean("PianoOld.txt") || Call(gLink.screenWidth, 1024) <= 800) {
        return;
    }
    MaxPIANONOTES = 112;
    for (const int i : {3, 7, 8, 9, 11}) {
        xPianoBoost[i] += 12;
    }
    for (const int i : {5, 6, 10, 12}) {
        xPianoBoost[i] += 48;
    }
    PianoNum[5] = 1;
    for (int i = 9; i <= 12; ++i) {
        PianoNum[i] = 0;
    }
}

const TRect& PianoKeyRect(int keyboard, int key) {
    // The masks keep both indices inside the table, e.g. key 130 reads the rectangle of key 2.
    return gPianoRect[keyboard & 1][key & 127];
}

// Brushes and piano brushes are made before ReInitPiano, and key rectangles last, since they need
// GXX and the key colours set.
void JVWInitVariables() {
    const bool asian = Japanese() || Chinese();
    GArialSmallFont =
        asian ? GetStockObject(SYSTEM_FONT) : VTCreateScreenFontFaceName("Arial", 16, 0);
    if (GArialSmallFont == 0) {
        softbeep();
    }
    xgVerdanaBold9 = VTCreateFontFaceNameBOLD(0, "Verdana", 17, 0);
    gVerdanaBold6 = VTCreateFontFaceNameBOLD(0, "Verdana", 13, 0);
    GArialTinyFont = VTCreateScreenFontFaceName("Arial", 8, 0);

    CreateJVBrushes();
    xGBlueBrush = CreateSolidBrush(RGBCOLOR_BLUE);
    xGBlackBrush = GetStockObject(BLACK_BRUSH);
    xGWhiteBrush = GetStockObject(WHITE_BRUSH);
    xGLtGrayBrush = GetStockObject(LTGRAY_BRUSH);
    xSSWhiteBrush = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
    GPartBBrush = CreateSolidBrush(RGBCOLOR_DARKGREEN);
    xGRedBrush = CreateSolidBrush(RGBCOLOR_RED);
    LightBlueBrush = CreateSolidBrush(RGBCOLOR_PINK);
    LightGreenBrush = CreateSolidBrush(RGBCOLOR_DARKRED);
    PureGreenBrush = CreateSolidBrush(RGBCOLOR_GREEN);

    static constexpr COLORREF kPianoColours[13] = {
        RGBCOLOR_BLUE,     RGBCOLOR_BROWN, RGBCOLOR_DARKRED, RGBCOLOR_BLUE, RGBCOLOR_DARKGREEN,
        RGBCOLOR_DARKGRAY, RGBCOLOR_PINK,  RGBCOLOR_RED,     0x1A800D,      RGBCOLOR_BLUE,
        RGBCOLOR_BLUE,     RGBCOLOR_RED,   RGBCOLOR_RED};
    if (NV) {
        for (int i = 0; i <= 12; ++i) {
            NV->PianoBrush[i] = CreateSolidBrush(kPianoColours[i]);
        }
    }

    ReInitPiano();
    for (int i = 0; i <= 127; ++i) {
        const bool white = NV2 && NV2->whiteKeys[i];
        // Each octave is 98 pixels wide. For key 14 (octave 1, note 2) x is GXX + 98 + Offset[2]
        // plus 3 for a white key or 2 for a black one; the second keyboard sits 28 pixels lower.
        const int32_t x = GXX + (i / 12) * 98 + Offset[i % 12] + (white ? 3 : 2);
        const int32_t y = white ? 14 : 2;
        gPianoRect[0][i] = TRect{x, y, x + 8, y + 8};
        gPianoRect[1][i] = TRect{x, y + 28, x + 8, y + 36};
    }
}

void JVWDeleteAllObjects() {
    for (HGDIOBJ* brush : {&xGBlueBrush, &xSSWhiteBrush, &GPartBBrush, &xGRedBrush, &LightBlueBrush,
                           &LightGreenBrush, &PureGreenBrush}) {
        DeleteIfOwned(*brush);
    }
    // These three are stock brushes from GetStockObject, so they are only cleared, never deleted.
    xGBlackBrush = xGWhiteBrush = xGLtGrayBrush = 0;
    for (HGDIOBJ* font : {&GArialSmallFont, &GArialTinyFont, &GArialSmallFontBOLD, &xgVerdanaBold9,
                          &gVerdanaBold6, &gMSSansSerif8Font, &LyricEditFont}) {
        DeleteIfOwned(*font);
    }
    if (NV) {
        for (int i = 0; i <= 12; ++i) {
            VTDeleteObject(NV->PianoBrush[i]);
            NV->PianoBrush[i] = 0;
        }
    }
    DeleteJVBrushes();
    VTDeleteObject(MyLogPaletteHandle);
    MyLogPaletteHandle = 0;
    KillTimer(GWindow, kPianoTimer);
    for (HGDIOBJ* font :
         {&gMusicFont, &gJazzMusicFont, &gTextMusicFont, &gSmallMusicFont, &gSmallJazzMusicFont}) {
        DeleteIfOwned(*font);
    }
}

// With no links, (1024 - 16) / 4 gives 252 pixels per bar.
int32_t FnSSBarWidth() {
    return (Call(gLink.jvwidth, 1024) - ScrollBarWidth()) / 4;
}

void AssignCellRects() {
    if (!FirstTimePaint && gLink.redrawChordSheets) {
        gLink.redrawChordSheets();
    }
}

void AssignScreenRects() {
    if (!CelString) {
        // The 512 strings of 33 bytes are allocated once; each later call only zeroes them.
        CelString = std::calloc(kCelStrings, kCelStringSize);
    }
    if (CelString) {
        std::memset(CelString, 0, kCelStrings * kCelStringSize);
    }
    SSBarWidth = FnSSBarWidth();
    AssignCellRects();
    const int32_t w = Call(gLink.jvwidth, 1024);
    const int32_t scroll = ScrollBarWidth();
    TopRect = {XOffset - 1, 0, w, TitleH};
    ToolRect = {XOffset - 1, 0, w, ToolH};
    SynthRect = {XOffset - 1, 0, w, SynthH};
    RadioRect = {0, 0, w + 1, SmallFontLineHeight + 2};
    SpreadsheetRect = {0, 0, w - scroll, NumSSRows * SSLineHeight};
    TotalSSRect = {0, 0, w - scroll, 64 * SSLineHeight};
}

HGDIOBJ PartBrush(uint8_t thePart) {
    switch (thePart) {
        case 0:
            return Col ? Col->JVBrush[4] : 0;
        case 1:
            return xGBlueBrush;
        case 2:
            return GPartBBrush;
        default:
            // Parts 3 onwards alternate, e.g. part 3 gets LightBlueBrush and part 4 gets
            // LightGreenBrush.
            return thePart % 2 == 1 ? LightBlueBrush : LightGreenBrush;
    }
}

int32_t SSPagePixelTop() {
    return 0;
}

// The page top is always 0, so the bottom is just the window height (0 without a link).
int32_t SSPagePixelBottom() {
    return SSPagePixelTop() + Call(gLink.dedicatedWindowHeight, 0);
}

// Answers the first of bars 1..255 whose top is on the page, or 1 when none is or NV is null.
int32_t FirstBarOnSSWindow() {
    if (!NV) {
        return 1;
    }
    const int32_t top = SSPagePixelTop();
    for (int i = 1; i <= 255; ++i) {
        if (NV->PartRect[i].Top >= top) {
            return i;
        }
    }
    return 1;
}

int32_t LastBarOnSSWindow() {
    if (!NV) {
        return 1;
    }
    const int32_t top = SSPagePixelTop();
    const int32_t bottom = SSPagePixelBottom();
    int32_t last = 1;
    // The scan stops at the first bar that reaches below the page, so a later bar is never counted
    // even if it fits.
    for (int i = 1; i <= 255; ++i) {
        if (NV->PartRect[i].Bottom > bottom) {
            break;
        }
        if (NV->PartRect[i].Top >= top) {
            last = i;
        }
    }
    return last;
}

// Walks down from rowCol to slot 1; slot 0 is never checked. firstFound is true only when rowCol
// itself holds the bar, e.g. rowCol 5 with bars only at slot 3 returns that bar with firstFound
// false.
int32_t FindBarAtOrBeforeThisRowCol(int32_t rowCol, bool& firstFound) {
    for (int32_t i = 0; i < rowCol; ++i) {
        const int32_t slot = rowCol - i;
        if (slot < 0 || slot >= 1024) {
            continue;
        }
        if (BarOfRowColSlot[slot] != 1000) {
            firstFound = i == 0;
            return BarOfRowColSlot[slot];
        }
    }
    firstFound = false;
    return 1;
}

bool ForceTo16LinesPerScreen() {
    return JVWI && JVWI->MainScreenFontIndex != 0;
}

int32_t GetHundredTimesVersion() {
    utsname name{};
    int major = 0;
    int minor = 0;
    if (uname(&name) == 0) {
        // A release such as "5.15.0" gives major 5 and minor 15, so the answer is 515; a failed
        // uname gives 0.
        std::sscanf(name.release, "%d.%d", &major, &minor);
    }
    return major * 100 + minor;
}

void ByteToChar80(char* c, uint8_t theByte) {
    // Writes the byte in decimal, at most three digits and a terminator, so c needs 4 bytes.
    std::snprintf(c, 4, "%u", static_cast<unsigned>(theByte));
}

void AssignMusicScreenFonts() {}
void CreategArialHugeFont() {}
void DeletegArialHugeFont() {}
