// The main window's drawing resources and geometry: fonts, solid brushes,
// the rectangles of its stacked areas, the on-screen piano's key layout, and
// which chord-sheet bars are visible.
#pragma once

#include <cstdint>
#include <string>

#include "platform/gdi_objects.h"

struct TRect;

// What the layout needs of the windows; filled by the program.
struct ScreenLayoutLink {
    // The screen work area's width before the main window exists, then the
    // main window's client width.
    int32_t (*jvwidth)() = nullptr;
    int32_t (*scrollBarWidth)() = nullptr;
    int32_t (*screenWidth)() = nullptr;
    // The height of the tool panel's dedicated window.
    int32_t (*dedicatedWindowHeight)() = nullptr;
    // Asks the chord sheets to redraw.
    void (*redrawChordSheets)() = nullptr;
};
void InstallScreenLayoutLink(const ScreenLayoutLink& link);

// Fonts (with those of the shared globals).
extern HGDIOBJ xgVerdanaBold9;
extern HGDIOBJ gVerdanaBold6;
extern HGDIOBJ gMusicFont;
extern HGDIOBJ gJazzMusicFont;
extern HGDIOBJ gTextMusicFont;
extern HGDIOBJ gSmallMusicFont;
extern HGDIOBJ gSmallJazzMusicFont;
// Brushes (with those of the shared globals).
extern HGDIOBJ xGBlueBrush;
extern HGDIOBJ xSSWhiteBrush;
extern HGDIOBJ xGLtGrayBrush;
extern HGDIOBJ GPartBBrush;
extern HGDIOBJ LightBlueBrush;
extern HGDIOBJ LightGreenBrush;

// Colours (0x00BBGGRR).
inline constexpr COLORREF RGBCOLOR_BLUE = 0xFF0000;
inline constexpr COLORREF RGBCOLOR_RED = 0x0000FF;
inline constexpr COLORREF RGBCOLOR_PINK = 0xFF00FF;
inline constexpr COLORREF RGBCOLOR_GREEN = 0x20DE20;
inline constexpr COLORREF RGBCOLOR_DARKGRAY = 0x808080;
inline constexpr COLORREF RGBCOLOR_DARKRED = 0x000080;
inline constexpr COLORREF RGBCOLOR_DARKGREEN = 0x008000;
inline constexpr COLORREF RGBCOLOR_BROWN = 0x408080;

// Rectangles and heights of the main window's areas.
extern TRect TopRect, SynthRect, RadioRect, SpreadsheetRect, TotalSSRect;
extern int32_t TitleH, ToolH, SynthH, SSBarWidth;
// Bar of each row/column slot of the chord sheet; 1000 for none.
extern int16_t BarOfRowColSlot[1024];

// The on-screen piano: 76 keys on small screens, 112 otherwise.
extern uint8_t MaxPIANONOTES;
extern int32_t xPianoBoost[13];
extern uint8_t PianoNum[13];
inline constexpr int32_t DEFAULTXPianoBoost[13] = {0,   -24, 0,   -24, -48, -24, -24,
                                                   -24, -24, -24, -24, -24, -24};
inline constexpr uint8_t DEFAULTPianoNum[13] = {0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
inline constexpr int32_t Offset[12] = {0, 9, 14, 23, 28, 42, 51, 56, 65, 70, 79, 84};
extern int32_t GXX;
// Key rectangles of the two drawn keyboards.
const TRect& PianoKeyRect(int keyboard, int key);

HGDIOBJ VTCreateFontFaceName(uint64_t dc, const std::string& faceName, int32_t pixelHeight,
                             HGDIOBJ deleteThis);
HGDIOBJ VTCreateFontFaceNameJ(uint64_t dc, const std::string& faceName, int32_t pixelHeight,
                              HGDIOBJ deleteThis);
HGDIOBJ VTCreateFontFaceNameBOLD(uint64_t dc, const std::string& faceName, int32_t pixelHeight,
                                 HGDIOBJ deleteThis);
HGDIOBJ VTCreateScreenFontFaceName(const std::string& faceName, int32_t pixelHeight,
                                   HGDIOBJ deleteThis);
void VTDeleteObject(HGDIOBJ object);

void JVWInitVariables();
void JVWDeleteAllObjects();
void CreateJVBrushes();
void DeleteJVBrushes();
void ReInitPiano();
void AssignScreenRects();
void AssignCellRects();
int32_t FnSSBarWidth();
HGDIOBJ PartBrush(uint8_t thePart);

int32_t FirstBarOnSSWindow();
int32_t LastBarOnSSWindow();
int32_t SSPagePixelTop();
int32_t SSPagePixelBottom();
int32_t FindBarAtOrBeforeThisRowCol(int32_t rowCol, bool& firstFound);

bool ForceTo16LinesPerScreen();
int32_t GetHundredTimesVersion();
void ByteToChar80(char* c, uint8_t theByte);
void AssignMusicScreenFonts();
void CreategArialHugeFont();
void DeletegArialHugeFont();
