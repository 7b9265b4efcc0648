// Measuring, cutting, searching, fitting and word-wrapping 8-bit text
// character by character in a chosen code page: single-byte ANSI pages, the
// double-byte pages 932, 936, 949 and 950, and UTF-8 (65001). Positions are
// 1-based; a text ends at its first zero byte, if any.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/string_list8.h"

// The width in pixels of a text drawn in a font; the UI supplies one for the
// font it draws with.
using TextMeasure = std::function<int(std::u16string_view text)>;

class TMEStringTool {
  public:
    TMEStringTool();
    virtual ~TMEStringTool() = default;

    void setCodePage(uint32_t codePage);
    void setSystemCodePage();
    void setWordWrapParam(bool breakAtSpacesAndHyphens);
    bool getWordWrapParam() const { return wrapAtBreaks_; }

    // Byte length of the character that starts at `text[pos]`; 0 at the end.
    int byteLenOfCharAt(std::string_view text, size_t pos) const;

    // --- Counting and cutting ---
    int charLenOfStr(std::string_view text) const;
    int byteLenOfChar(std::string_view text, int charPos) const;
    int byteLenOfChars(std::string_view text, int count) const;
    int bytePosOfChar(std::string_view text, int charPos) const;
    std::string midStr(std::string_view text, int firstChar, int count) const;
    std::string leftStr(std::string_view text, int count) const;
    std::string rightStr(std::string_view text, int count) const;
    // Positions 1 to 10,001 only.
    int charPosOfStr(std::string_view needle, std::string_view haystack) const;
    int charPosOfStr(std::string_view needle, std::string_view haystack, int firstPos) const;
    int bytePosOfStr(std::string_view needle, std::string_view haystack) const;
    int bytePosOfStr(std::string_view needle, std::string_view haystack, int firstCharPos) const;
    bool ParseSplitter(std::string_view text, std::string& left, std::string& right,
                       std::string_view splitter) const;
    // Lines at LF, CR or CR LF; a final break gives a last empty entry.
    std::unique_ptr<TStringList8> stringlistFromLineBreaks(std::string_view text) const;
    std::unique_ptr<TStringList8> stringlistFromDelimiter(std::string_view text,
                                                          char delimiter) const;
    // The first line; `rest` is the text after it, or none when the text
    // ended. A `stop` character (0 for none) ends the line after itself; a
    // line of more than `maxChars` characters (0 for no limit) is the whole
    // text.
    std::string getLine(std::string_view text, std::optional<std::string_view>& rest, char stop,
                        int maxChars) const;
    std::string getLine(std::string_view text) const;
    // Drops CR and LF; with a replacement byte each run of them inside the
    // text becomes one.
    std::string removeLineBreaks(std::string_view text, char replacement) const;
    // Drops trailing spaces that are characters of their own.
    std::string trimWhiteSpace(std::string_view text) const;

    // --- Names of files ---
    // Replaces " * / : < > ? \ | (one-byte characters) with `replacement`;
    // with `isPath` the separators '/' and '\' stay.
    std::string properFileName(std::string_view name, char replacement, bool isPath) const;
    // The path shortened with "..." to exactly `maximum` characters.
    std::string significantPartOfFileName(std::string_view path, int maximum) const;
    // A backslash before every one-byte space not directly after one.
    std::string commandLineSafeFilePath(std::string_view path) const;
    // UTF-8 text cut to `columns` (a character counts two where it takes two
    // bytes in code page 932 and `isAsian` is set) and filled up to them.
    std::string ensureWidthUTF8(std::string_view utf8, int columns, bool isAsian, char fill) const;

    // --- Fitting and wrapping, measured with a font ---
    int fitStringBytes(const TextMeasure& measure, std::string_view text, int width);
    int fitStringBreaksBytes(const TextMeasure& measure, std::string_view text, int width);
    int closestFitStringBytes(const TextMeasure& measure, std::string_view text, int width);
    std::string fitString(const TextMeasure& measure, std::string_view text, int width);
    // Fills the two line arrays; returns the text's byte length.
    int wordWrapStringLineLengths(const TextMeasure& measure, std::string_view text, int width);
    // The wrapped lines joined with `LB_STRING`.
    std::string wordWrapString(const TextMeasure& measure, std::string_view text, int width,
                               int& lineCount);
    std::unique_ptr<TStringList8> wordWrapString(const TextMeasure& measure, std::string_view text,
                                                 int width);
    // --- Fitting by characters ---
    int fitCharsBytes(std::string_view text, int maxChars, int& lineBreakBytes);
    int fitCharsBreaksBytes(std::string_view text, int maxChars, int& lineBreakBytes);
    std::string wordWrapStringChars(std::string_view text, int maxChars);
    std::string wordWrapStringChars(std::string_view text, int maxChars, bool breakAtSpaces);
    // The caret position (in characters) of a click at x, y in a text box
    // showing `lines` (8-bit) with rows `lineHeight` pixels high.
    int memoGetSelStart(const std::vector<std::string>& lines, int lineHeight,
                        const TextMeasure& measure, int x, int y);

    uint32_t codePage = 1252;
    uint8_t DBCS_LEAD_BYTE_LENGHTS[256] = {};
    int32_t FITSTRING_LINE_BROKEN = 0;
    std::string LB_STRING = "\r\n";
    // After a word wrap: [0] the line count, [k] line k's bytes with its break.
    int16_t LINES_LENGTHS_BYTES[1000] = {};
    // After a word wrap: [0] the total, [k] the break bytes ending line k.
    int16_t LINES_LENGTHS_BYTES_EXCLUDE[1000] = {};

  private:
    enum class Lengths { Ansi, DoubleByte, Utf8 };
    int Measure(const TextMeasure& measure, std::string_view prefix) const;
    int FitBy(std::string_view text, const std::function<bool(size_t end, int count)>& fits,
              bool atBreaks);

    Lengths lengths_ = Lengths::Ansi;
    bool wrapAtBreaks_ = true;
};

// The two long-lived tools, made on first use: one in the system's ANSI code
// page, one in UTF-8 for file-system names.
TMEStringTool& StringTool();
TMEStringTool& StringToolUTF8();
