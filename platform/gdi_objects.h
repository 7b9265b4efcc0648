// Fonts and brushes as handles, the way the program's drawing code keeps
// them: created from a logical description, deleted by handle, with the
// stock objects that are never deleted. The UI draws with what a handle
// describes; logic and tests read the description back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

using HGDIOBJ = std::uint64_t;
using COLORREF = std::uint32_t;  // 0x00BBGGRR

struct LogicalFont {
    int32_t height = 0;
    int32_t width = 0;
    int32_t escapement = 0;
    int32_t orientation = 0;
    int32_t weight = 0;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    uint8_t charSet = 0;
    uint8_t outPrecision = 0;
    uint8_t clipPrecision = 0;
    uint8_t quality = 0;
    uint8_t pitchAndFamily = 0;
    std::string faceName;  // at most 31 characters
    bool operator==(const LogicalFont&) const = default;
};

// Stock objects.
inline constexpr int WHITE_BRUSH = 0;
inline constexpr int LTGRAY_BRUSH = 1;
inline constexpr int BLACK_BRUSH = 4;
inline constexpr int SYSTEM_FONT = 13;
inline constexpr int SYSTEM_FIXED_FONT = 16;
HGDIOBJ GetStockObject(int which);

HGDIOBJ CreateSolidBrush(COLORREF colour);
HGDIOBJ CreateFontIndirect(const LogicalFont& font);
// False for 0, a stock object or a handle already deleted.
bool DeleteObject(HGDIOBJ object);

// What a live handle describes; nothing for a deleted or unknown one.
std::optional<COLORREF> BrushColour(HGDIOBJ brush);
std::optional<LogicalFont> FontOf(HGDIOBJ font);
bool IsStockObject(HGDIOBJ object);
// Fonts and brushes created and not yet deleted.
int32_t LiveGdiObjectCount();

// System colours.
inline constexpr int COLOR_WINDOW = 5;
COLORREF GetSysColor(int index);
