// Conversion between the logical-font record that settings and records keep
// (tagLOGFONTA, 60 bytes) and the font description the UI builds its fonts
// from.
#pragma once

#include <cstdint>
#include <string>

struct tagLOGFONTA;

struct FontDescription {
    std::string name;    // UTF-8
    int32_t height = 0;  // pixels; negative for the character height
    int32_t pointSize = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    uint8_t charSet = 0;
    int32_t pixelsPerInch = 96;  // of the font's device
};

void logFontToFont(const tagLOGFONTA& logFont, FontDescription& font);
void fontToLogFont(const FontDescription& font, tagLOGFONTA& logFont);
