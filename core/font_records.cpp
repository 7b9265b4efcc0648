/*
 * Copies font attributes between the fixed logical-font record and FontDescription. The face name
 * is converted between the ANSI code page and UTF-8, and the weight becomes a bold flag. Only the
 * name, height, weight, three style flags and character set are carried; the record's other fields
 * are zeroed on the way out.
 */
#include "core/font_records.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/code_page.h"
#include "core/records_gen.h"

void logFontToFont(const tagLOGFONTA& logFont, FontDescription& font) {
    font.name = AnsiToUtf8(logFont.lfFaceName.text());
    font.height = logFont.lfHeight;
    const int ppi = font.pixelsPerInch > 0 ? font.pixelsPerInch : 96;
    // A negative height gives a positive size: -16 at 96 ppi gives -16 × -72 / 96 = 12 points. A
    // ppi of 0 or less falls back to 96.
    font.pointSize = static_cast<int32_t>(std::nearbyint(font.height * -72.0 / ppi));
    font.bold = logFont.lfWeight >= 700;
    font.underline = logFont.lfUnderline != 0;
    font.strikeout = logFont.lfStrikeOut != 0;
    font.italic = logFont.lfItalic != 0;
    font.charSet = logFont.lfCharSet;
}

void fontToLogFont(const FontDescription& font, tagLOGFONTA& logFont) {
    // Zeroing first leaves the fields this function does not set at 0 and zero-terminates a face
    // name shorter than the field.
    std::memset(&logFont, 0, sizeof logFont);
    // A name of 32 bytes or more fills the field without a terminator.
    const std::string name = Utf8ToAnsi(font.name);
    std::memcpy(logFont.lfFaceName.items, name.data(),
                std::min<size_t>(name.size(), sizeof logFont.lfFaceName.items));
    logFont.lfHeight = font.height;
    logFont.lfWeight = font.bold ? 700 : 400;
    logFont.lfUnderline = font.underline ? 1 : 0;
    logFont.lfStrikeOut = font.strikeout ? 1 : 0;
    logFont.lfItalic = font.italic ? 1 : 0;
    logFont.lfCharSet = font.charSet;
}
