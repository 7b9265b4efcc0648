// What the standard dialogs decide without a window: their texts, default
// settings and button flags, how a bound edit's text becomes a value, and the
// messages that refuse a value.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/dialog_geometry.h"

// Written into an int variable whose edit does not hold an integer.
inline constexpr int32_t kNotAnInteger = 2147483647;

// Modal results.
inline constexpr int mrNone = 0;
inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;
inline constexpr int mrRefused = 4;  // a value prompt shows itself again
inline constexpr int mrYes = 6;
inline constexpr int mrNo = 7;

// Button flags of a standard dialog.
inline constexpr uint32_t kDlgOk = 0x001;
inline constexpr uint32_t kDlgCancel = 0x002;
inline constexpr uint32_t kDlgYes = 0x004;
inline constexpr uint32_t kDlgNo = 0x008;
inline constexpr uint32_t kDlgNoDefault = 0x010;
inline constexpr uint32_t kDlgNoEscape = 0x020;
inline constexpr uint32_t kDlgDefaultYes = 0x040;
inline constexpr uint32_t kDlgDefaultNo = 0x080;
inline constexpr uint32_t kDlgDefaultOk = 0x100;
inline constexpr uint32_t kDlgDefaultCancel = 0x200;

uint32_t modalResultToFlags(int modalResult);

// One button of a standard dialog, in creation (left to right) order.
struct DlgButtonSpec {
    uint32_t flag;
    int textIndex;  // into DLG_STRINGS
    int tag;
    int result;
    uint32_t defaultFlag;
};
inline constexpr std::array<DlgButtonSpec, 4> kDlgButtons{{
    {kDlgYes, 0, 4, mrYes, kDlgDefaultYes},
    {kDlgNo, 1, 8, mrNo, kDlgDefaultNo},
    {kDlgOk, 2, 1, mrOk, kDlgDefaultOk},
    {kDlgCancel, 3, 2, mrCancel, kDlgDefaultCancel},
}};

// The flags as the dialog keeps them: "no default" clears the default bits.
uint32_t adjustDlgFlags(uint32_t flags);
int totalButtons(uint32_t flags);
// The result of the button that Enter or Escape presses, or mrNone.
int defaultButtonResult(uint32_t flags);
int escapeButtonResult(uint32_t flags);

// The sixteen texts the standard dialogs show; replaceable by translation.
std::array<std::string, 16>& DLG_STRINGS();
bool translateDlgString(std::string_view english, std::string_view localized);
void resetDlgStrings();

// Public default settings of the standard dialogs.
struct TxdlgDefaults {
    int margin = 10;
    int controlWidth = 120;
    int controlHeight = 22;
    int borderStyle = 3;  // fixed dialog border; 0 none
    uint32_t color = 0;   // 0: the system's button face
    bool alphaBlend = false;
    int alphaBlendValue = 255;
};
TxdlgDefaults& TXDLG_DEFAULTS();
void setDefaultDialogParameters();

extern bool USING_ASIAN_LANGUAGE;
void setAsianLanguage(bool value);

// A bound edit's text as a value: kNotAnInteger or NaN when it is none.
int32_t boundIntFromText(std::string_view text);
double boundFloatFromText(std::string_view text);
std::string boundFloatToText(double value);

// "message (min to max)" when min < max, the message alone otherwise.
std::string integerPromptLabel(std::string_view message, int32_t min, int32_t max);
std::string floatPromptLabel(std::string_view message, double min, double max);
// "Value entered was out of range. The acceptable range is 1 to 16, but you
// entered 20."
std::string invalidNumberRangeMessage(int32_t number, int32_t min, int32_t max);
std::string invalidFloatRangeMessage(double number, double min, double max);
// The platform's general float format.
std::string generalFloatText(double value);

// Client size and button places of a standard dialog.
struct DlgLayout {
    int clientWidth;
    int clientHeight;
};
DlgLayout dialogClientSize(int buttons, int controlWidth, int controlHeight, int margin);
// Bounds of `count` buttons laid along the bottom edge.
std::vector<DlgBounds> hugBorderButtons(int count, int clientWidth, int clientHeight,
                                        int buttonHeight, int margin);
