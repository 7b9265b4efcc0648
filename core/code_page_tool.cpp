/*
 * TMEStringTool gives character-aware operations on 8-bit text in one encoding: 1-based character
 * positions, substrings, searching, splitting, file-name tidying, and fitting or wrapping text to
 * a pixel width (through a caller's TextMeasure) or to a character count. Every walk steps with
 * byteLenOfCharAt, whose rule is chosen by setCodePage or setSystemCodePage, and most methods stop
 * at the first zero byte. The fitters leave their results in FITSTRING_LINE_BROKEN and
 * LINES_LENGTHS_BYTES, which the wrap methods read back straight after, so one such call must
 * finish before another on the same tool. StringTool and StringToolUTF8 hand out two shared
 * instances.
 */
#include "core/code_page_tool.h"

#include <algorithm>

#include "core/code_page.h"
#include "core/machine_state.h"
#include "core/program_language.h"

namespace {

// The text up to its first zero byte.
std::string_view Z(std::string_view text) {
    const size_t zero = text.find('\0');
    return zero == std::string_view::npos ? text : text.substr(0, zero);
}

// A UTF-8 continuation byte has the form 10xxxxxx; a position past the end counts as not one.
bool IsContinuation(std::string_view t, size_t i) {
    return i < t.size() && (static_cast<uint8_t>(t[i]) & 0xC0) == 0x80;
}

}  // namespace

// Starts in single-byte 1252 mode until setCodePage or setSystemCodePage is called.
TMEStringTool::TMEStringTool() {
    setCodePage(1252);
}

void TMEStringTool::setCodePage(uint32_t cp) {
    codePage = cp;
    // Lead-byte table: 0 for byte 0, 2 for a lead byte of a double-byte page, 1 otherwise. On 932,
    // for example, 0x82 gets 2 and 0x41 gets 1.
    for (int b = 0; b < 256; ++b) {
        DBCS_LEAD_BYTE_LENGHTS[b] =
            b == 0 ? 0 : (IsLeadByteOfCodePage(static_cast<uint8_t>(b), cp) ? 2 : 1);
    }
    lengths_ = IsDoubleByteCodePage(cp) ? Lengths::DoubleByte
               : cp == kCodePageUtf8    ? Lengths::Utf8
                                        : Lengths::Ansi;
}

// In UTF-8 mode the lead-byte table is left as it was, since that mode never reads it.
void TMEStringTool::setSystemCodePage() {
    const uint32_t cp = SystemAnsiCodePage();
    if (cp == kCodePageUtf8) {
        codePage = cp;
        lengths_ = Lengths::Utf8;
        return;
    }
    setCodePage(cp);
}

void TMEStringTool::setWordWrapParam(bool breakAtSpacesAndHyphens) {
    wrapAtBreaks_ = breakAtSpacesAndHyphens;
}

// Returns 0 at the end or at a zero byte. Loops that add the result to pos therefore run on text
// already cut by Z; properFileName and commandLineSafeFilePath, which do not cut, raise it to at
// least 1.
int TMEStringTool::byteLenOfCharAt(std::string_view text, size_t pos) const {
    if (pos >= text.size() || text[pos] == '\0')
        return 0;
    const auto b = static_cast<uint8_t>(text[pos]);
    switch (lengths_) {
        case Lengths::Ansi:
            return 1;
        case Lengths::DoubleByte:
            // A lead byte just before the end counts as one byte.
            return DBCS_LEAD_BYTE_LENGHTS[b] == 2 && pos + 1 < text.size() && text[pos + 1] != '\0'
                       ? 2
                       : 1;
        case Lengths::Utf8: {
            // The lead byte sets the length: 110xxxxx gives 2, 1110xxxx gives 3, 11110xxx gives 4.
            // If an expected continuation byte is missing, the lead counts alone, so malformed
            // text still advances one byte at a time.
            int len = 1;
            if ((b & 0xE0) == 0xC0)
                len = 2;
            if ((b & 0xF0) == 0xE0)
                len = 3;
            if ((b & 0xF8) == 0xF0)
                len = 4;
            for (int k = 1; k < len; ++k) {
                if (!IsContinuation(text, pos + k))
                    return 1;
            }
            return len;
        }
    }
    return 1;
}

int TMEStringTool::charLenOfStr(std::string_view text) const {
    text = Z(text);
    int count = 0;
    for (size_t pos = 0; pos < text.size(); pos += byteLenOfCharAt(text, pos))
        ++count;
    return count;
}

// Returns the 1-based byte position of the 1-based character charPos, or 0 when charPos is below 1
// or past the end. In UTF-8 "aéb", character 3 starts after 1 + 2 bytes, so the result is 4.
int TMEStringTool::bytePosOfChar(std::string_view text, int charPos) const {
    text = Z(text);
    if (charPos < 1)
        return 0;
    size_t pos = 0;
    for (int c = 1; pos < text.size(); ++c) {
        if (c == charPos)
            return static_cast<int>(pos) + 1;
        pos += byteLenOfCharAt(text, pos);
    }
    return 0;
}

int TMEStringTool::byteLenOfChar(std::string_view text, int charPos) const {
    const int at = bytePosOfChar(text, charPos);
    return at == 0 ? 0 : byteLenOfCharAt(Z(text), at - 1);
}

// A text with fewer than count characters gives 0, not a partial length: "ab" with count 3 gives
// 0.
int TMEStringTool::byteLenOfChars(std::string_view text, int count) const {
    text = Z(text);
    if (count < 1)
        return 0;
    size_t pos = 0;
    for (int c = 0; c < count; ++c) {
        if (pos >= text.size())
            return 0;
        pos += byteLenOfCharAt(text, pos);
    }
    return static_cast<int>(pos);
}

// Nothing is clipped: if any requested character lies past the end, the result is empty. "hello"
// from 4 with count 3 needs character 6 and gives "".
std::string TMEStringTool::midStr(std::string_view text, int firstChar, int count) const {
    text = Z(text);
    if (count < 1 || firstChar < 1 || firstChar + count - 1 > charLenOfStr(text))
        return {};
    const int start = bytePosOfChar(text, firstChar) - 1;
    const int bytes = byteLenOfChars(text.substr(start), count);
    return std::string(text.substr(start, bytes));
}

std::string TMEStringTool::leftStr(std::string_view text, int count) const {
    return midStr(text, 1, count);
}

std::string TMEStringTool::rightStr(std::string_view text, int count) const {
    const int length = charLenOfStr(text);
    if (count < 1 || count > length)
        return {};
    return midStr(text, length - count + 1, count);
}

// Compares bytes only where a character starts, so a match inside a double-byte character is never
// reported. This form gives up after 10001 character positions and returns 0; the firstPos
// overload has no limit.
int TMEStringTool::charPosOfStr(std::string_view needle, std::string_view haystack) const {
    needle = Z(needle);
    haystack = Z(haystack);
    if (needle.empty())
        return 0;
    size_t pos = 0;
    for (int c = 1; pos < haystack.size() && c <= 10001; ++c) {
        if (haystack.compare(pos, needle.size(), needle) == 0)
            return c;
        pos += byteLenOfCharAt(haystack, pos);
    }
    return 0;
}

// Positions before firstPos are walked but not compared; a firstPos below 1 acts as 1.
int TMEStringTool::charPosOfStr(std::string_view needle, std::string_view haystack,
                                int firstPos) const {
    needle = Z(needle);
    haystack = Z(haystack);
    if (needle.empty())
        return 0;
    size_t pos = 0;
    for (int c = 1; pos < haystack.size(); ++c) {
        if (c >= firstPos && haystack.compare(pos, needle.size(), needle) == 0)
            return c;
        pos += byteLenOfCharAt(haystack, pos);
    }
    return 0;
}

int TMEStringTool::bytePosOfStr(std::string_view needle, std::string_view haystack) const {
    return bytePosOfStr(needle, haystack, 1);
}

int TMEStringTool::bytePosOfStr(std::string_view needle, std::string_view haystack,
                                int firstCharPos) const {
    const int c = charPosOfStr(needle, haystack, firstCharPos);
    return c == 0 ? 0 : bytePosOfChar(haystack, c);
}

// Text under 3 bytes returns false and leaves left and right as they were; text without the
// splitter clears both. The split is at the first match: "key=val=x" with "=" gives "key" and
// "val=x".
bool TMEStringTool::ParseSplitter(std::string_view text, std::string& left, std::string& right,
                                  std::string_view splitter) const {
    text = Z(text);
    if (text.size() < 3)
        return false;
    const int at = bytePosOfStr(splitter, text);
    if (at == 0) {
        left.clear();
        right.clear();
        return false;
    }
    left = std::string(text.substr(0, at - 1));
    right = std::string(text.substr(at - 1 + Z(splitter).size()));
    return true;
}

// Each CR, LF or CRLF ends a line, and CRLF counts once, so "a\r\nb" gives "a","b" while "a\n\rb"
// gives "a","","b". A trailing break leaves an empty last item; empty text gives an empty list.
std::unique_ptr<TStringList8> TMEStringTool::stringlistFromLineBreaks(std::string_view text) const {
    text = Z(text);
    auto list = std::make_unique<TStringList8>();
    if (text.empty())
        return list;
    size_t start = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        const int len = byteLenOfCharAt(text, pos);
        if (len == 1 && (text[pos] == '\r' || text[pos] == '\n')) {
            list->Add(text.substr(start, pos - start));
            if (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n')
                ++pos;
            start = pos + 1;
        }
        pos += len;
    }
    list->Add(text.substr(start));
    return list;
}

// n delimiters yield n+1 items, with empty items between adjacent delimiters.
std::unique_ptr<TStringList8> TMEStringTool::stringlistFromDelimiter(std::string_view text,
                                                                     char delimiter) const {
    text = Z(text);
    auto list = std::make_unique<TStringList8>();
    if (text.empty())
        return list;
    size_t start = 0;
    for (size_t pos = 0; pos < text.size();) {
        const int len = byteLenOfCharAt(text, pos);
        if (len == 1 && text[pos] == delimiter) {
            list->Add(text.substr(start, pos - start));
            start = pos + 1;
        }
        pos += len;
    }
    list->Add(text.substr(start));
    return list;
}

// Returns the first line and sets rest to what follows. A run of CR/LF of any length ends the line
// and is skipped whole, so "ab\r\n\r\ncd" gives "ab" with rest "cd". A stop character ends the
// line, stays in it, and the spaces after it are skipped. Past maxChars characters, the whole text
// is returned. rest is empty but set when the text ended in a break, and reset when no break or
// stop was found.
std::string TMEStringTool::getLine(std::string_view text, std::optional<std::string_view>& rest,
                                   char stop, int maxChars) const {
    text = Z(text);
    size_t lineEnd = std::string_view::npos;
    int count = 0;
    for (size_t pos = 0; pos < text.size();) {
        const int len = byteLenOfCharAt(text, pos);
        const char c = text[pos];
        if (len == 1 && (c == '\r' || c == '\n')) {
            if (lineEnd == std::string_view::npos)
                lineEnd = pos;
            ++pos;
            continue;
        }
        if (lineEnd != std::string_view::npos) {
            rest = text.substr(pos);
            return std::string(text.substr(0, lineEnd));
        }
        if (maxChars != 0 && ++count > maxChars) {
            rest.reset();
            return std::string(text);
        }
        if (stop != '\0' && len == 1 && c == stop) {
            size_t next = pos + 1;
            while (next < text.size() && text[next] == ' ')
                ++next;
            rest = text.substr(next);
            return std::string(text.substr(0, pos + 1));
        }
        pos += len;
    }
    if (lineEnd != std::string_view::npos) {
        rest = text.substr(text.size());
        return std::string(text.substr(0, lineEnd));
    }
    rest.reset();
    return std::string(text);
}

std::string TMEStringTool::getLine(std::string_view text) const {
    std::optional<std::string_view> rest;
    return getLine(text, rest, '\0', 0);
}

// Walks bytes, not characters. Each run of CR/LF between text becomes one replacement; leading and
// trailing runs vanish, and a replacement of '\0' just drops the breaks. "a\r\n\r\nb\n" with ' '
// gives "a b".
std::string TMEStringTool::removeLineBreaks(std::string_view text, char replacement) const {
    text = Z(text);
    std::string out;
    bool inRun = false;
    for (char c : text) {
        if (c == '\r' || c == '\n') {
            inRun = true;
            continue;
        }
        if (inRun && replacement != '\0' && !out.empty())
            out.push_back(replacement);
        inRun = false;
        out.push_back(c);
    }
    return out;
}

std::string TMEStringTool::trimWhiteSpace(std::string_view text) const {
    std::string out(Z(text));
    while (!out.empty() && out.back() == ' ') {
        // The space must start a character of its own.
        size_t last = 0;
        // last ends at the start of the final character; if that is not the final byte, the
        // trailing 0x20 belongs to a multibyte character and trimming stops.
        for (size_t pos = 0; pos < out.size(); pos += byteLenOfCharAt(out, pos))
            last = pos;
        if (last != out.size() - 1)
            break;
        out.pop_back();
    }
    return out;
}

std::string TMEStringTool::properFileName(std::string_view name, char replacement,
                                          bool isPath) const {
    std::string out(name);
    for (size_t pos = 0; pos < out.size();) {
        const int len = std::max(byteLenOfCharAt(out, pos), 1);
        const char c = out[pos];
        const bool separator = c == '\\' || c == '/';
        if (len == 1 && std::string_view("\"*/:<>?\\|").find(c) != std::string_view::npos &&
            !(isPath && separator)) {
            out[pos] = replacement;
        }
        pos += len;
    }
    return out;
}

// Shortens a path to maximum characters with "..." while keeping the file name where it fits. If
// the name alone has exactly maximum characters, it is returned bare; if it leaves three or fewer
// characters, the result is "..." plus the path's last maximum-3 characters. For
// "/music/songs/tune.sty" (21) with maximum 16, the name has 8, so 5 head characters are kept:
// "/musi...tune.sty".
std::string TMEStringTool::significantPartOfFileName(std::string_view path, int maximum) const {
    path = Z(path);
    const int length = charLenOfStr(path);
    if (length <= maximum || length <= 1 || maximum < 4)
        return std::string(path);
    size_t lastSeparator = std::string_view::npos;
    for (size_t pos = 0; pos < path.size();) {
        const int len = byteLenOfCharAt(path, pos);
        // A separator counts only when something follows it, so a trailing slash does not make the
        // last part empty.
        if (len == 1 && (path[pos] == '\\' || path[pos] == '/') && pos + 1 < path.size()) {
            lastSeparator = pos;
        }
        pos += len;
    }
    const std::string_view last =
        lastSeparator == std::string_view::npos ? path : path.substr(lastSeparator + 1);
    const int n = charLenOfStr(last);
    if (n == maximum)
        return std::string(last);
    if (n > maximum || n + 3 >= maximum)
        return "..." + rightStr(path, maximum - 3);
    return leftStr(path, maximum - n - 3) + "..." + std::string(last);
}

std::string TMEStringTool::commandLineSafeFilePath(std::string_view path) const {
    std::string out;
    for (size_t pos = 0; pos < path.size();) {
        const int len = std::max(byteLenOfCharAt(path, pos), 1);
        if (len == 1 && path[pos] == ' ' && (out.empty() || out.back() != '\\'))
            out.push_back('\\');
        out.append(path.substr(pos, len));
        pos += len;
    }
    return out;
}

// Pads or cuts UTF-8 text to exactly columns display columns, walking with its own UTF-8 tool
// whatever this tool's page. With isAsian, a character that does not encode to a single byte of
// 932 counts two columns. The first character that would cross the limit is dropped along with
// everything after it, and the gap is filled with fill.
std::string TMEStringTool::ensureWidthUTF8(std::string_view utf8, int columns, bool isAsian,
                                           char fill) const {
    TMEStringTool walker;
    walker.setCodePage(kCodePageUtf8);
    utf8 = Z(utf8);
    std::string out;
    int used = 0;
    for (size_t pos = 0; pos < utf8.size();) {
        const int len = walker.byteLenOfCharAt(utf8, pos);
        const std::string_view ch = utf8.substr(pos, len);
        const int width = isAsian && EncodeCodePage(Utf8ToUtf16(ch), 932).size() != 1 ? 2 : 1;
        if (used + width > columns)
            break;
        out.append(ch);
        used += width;
        pos += len;
    }
    if (used < columns)
        out.append(columns - used, fill);
    return out;
}

// The prefix is decoded from this tool's page so the measure sees UTF-16; an empty prefix gives 0
// without calling it.
int TMEStringTool::Measure(const TextMeasure& measure, std::string_view prefix) const {
    return prefix.empty() ? 0 : measure(DecodeCodePage(prefix, codePage));
}

// Asks fits(byteEnd, charCount) for each character in turn. At the first misfit it returns the
// bytes before it, or with atBreaks the bytes up to the last space or hyphen (0 means none was
// seen). A space never counts as a misfit, so trailing spaces may hang past the limit. An LF ends
// the fit, its bytes included, with FITSTRING_LINE_BROKEN set to 2 after CR or else 1; a lone CR
// is not a break. "ab cd" with 4 characters at breaks gives 3, "ab ".
int TMEStringTool::FitBy(std::string_view text,
                         const std::function<bool(size_t end, int count)>& fits, bool atBreaks) {
    text = Z(text);
    FITSTRING_LINE_BROKEN = 0;
    size_t breakEnd = 0;
    int count = 0;
    for (size_t pos = 0; pos < text.size();) {
        const int len = byteLenOfCharAt(text, pos);
        const char c = text[pos];
        const bool single = len == 1;
        if (!fits(pos + len, ++count) && !(single && c == ' ')) {
            return static_cast<int>(atBreaks && breakEnd > 0 ? breakEnd : pos);
        }
        if (single && c == '\n') {
            FITSTRING_LINE_BROKEN = pos > 0 && text[pos - 1] == '\r' ? 2 : 1;
            return static_cast<int>(pos) + 1;
        }
        if (single && (c == ' ' || c == '-'))
            breakEnd = pos + 1;
        pos += len;
    }
    return static_cast<int>(text.size());
}

int TMEStringTool::fitStringBytes(const TextMeasure& measure, std::string_view text, int width) {
    const std::string_view t = Z(text);
    return FitBy(
        t, [&](size_t end, int) { return Measure(measure, t.substr(0, end)) <= width; }, false);
}

int TMEStringTool::fitStringBreaksBytes(const TextMeasure& measure, std::string_view text,
                                        int width) {
    const std::string_view t = Z(text);
    return FitBy(
        t, [&](size_t end, int) { return Measure(measure, t.substr(0, end)) <= width; }, true);
}

// At the character that crosses width, compares the shortfall without it against the overshoot
// with it, and ties go after it. With 40 before, 50 with it and width 44, 4 < 6 keeps the boundary
// before. A CR or LF ends the search just after it.
int TMEStringTool::closestFitStringBytes(const TextMeasure& measure, std::string_view text,
                                         int width) {
    text = Z(text);
    for (size_t pos = 0; pos < text.size();) {
        const int len = byteLenOfCharAt(text, pos);
        if (len == 1 && (text[pos] == '\r' || text[pos] == '\n'))
            return static_cast<int>(pos) + 1;
        const int wide = Measure(measure, text.substr(0, pos + len));
        if (wide > width) {
            const int before = Measure(measure, text.substr(0, pos));
            return static_cast<int>(width - before < wide - width ? pos : pos + len);
        }
        pos += len;
    }
    return static_cast<int>(text.size());
}

std::string TMEStringTool::fitString(const TextMeasure& measure, std::string_view text, int width) {
    return std::string(Z(text).substr(0, fitStringBytes(measure, text, width)));
}

// LINES_LENGTHS_BYTES[0] gets the line count and [k] the bytes of line k, break included.
// LINES_LENGTHS_BYTES_EXCLUDE[k] gets the break bytes to drop, and [0] their sum. Empty text is
// one empty line, and a final break adds no empty line. The loop stops at 999 lines or at a line
// where nothing fits, which is recorded with length 0. Values are clipped to 32767, and the return
// value is the text's byte length.
int TMEStringTool::wordWrapStringLineLengths(const TextMeasure& measure, std::string_view text,
                                             int width) {
    text = Z(text);
    int lines = 0;
    int breaks = 0;
    if (text.empty()) {
        lines = 1;
        LINES_LENGTHS_BYTES[1] = 0;
        LINES_LENGTHS_BYTES_EXCLUDE[1] = 0;
    }
    for (size_t pos = 0; pos < text.size() && lines < 999;) {
        const std::string_view rest = text.substr(pos);
        const int fit = wrapAtBreaks_ ? fitStringBreaksBytes(measure, rest, width)
                                      : fitStringBytes(measure, rest, width);
        ++lines;
        LINES_LENGTHS_BYTES[lines] = static_cast<int16_t>(std::min(fit, 32767));
        LINES_LENGTHS_BYTES_EXCLUDE[lines] = static_cast<int16_t>(FITSTRING_LINE_BROKEN);
        breaks += FITSTRING_LINE_BROKEN;
        if (fit == 0)
            break;
        pos += fit;
    }
    LINES_LENGTHS_BYTES[0] = static_cast<int16_t>(lines);
    LINES_LENGTHS_BYTES_EXCLUDE[0] = static_cast<int16_t>(std::min(breaks, 32767));
    return static_cast<int>(text.size());
}

// Rebuilds the text from the table, dropping each line's own break bytes and joining lines with
// LB_STRING. A line cut after a space keeps that space.
std::string TMEStringTool::wordWrapString(const TextMeasure& measure, std::string_view text,
                                          int width, int& lineCount) {
    text = Z(text);
    wordWrapStringLineLengths(measure, text, width);
    lineCount = LINES_LENGTHS_BYTES[0];
    std::string out;
    size_t pos = 0;
    for (int k = 1; k <= lineCount; ++k) {
        if (k > 1)
            out += LB_STRING;
        const int bytes = LINES_LENGTHS_BYTES[k];
        out.append(text.substr(pos, bytes - LINES_LENGTHS_BYTES_EXCLUDE[k]));
        pos += bytes;
    }
    return out;
}

// The same lines as LB_STRING-free list items.
std::unique_ptr<TStringList8> TMEStringTool::wordWrapString(const TextMeasure& measure,
                                                            std::string_view text, int width) {
    text = Z(text);
    wordWrapStringLineLengths(measure, text, width);
    auto list = std::make_unique<TStringList8>();
    size_t pos = 0;
    for (int k = 1; k <= LINES_LENGTHS_BYTES[0]; ++k) {
        const int bytes = LINES_LENGTHS_BYTES[k];
        list->Add(text.substr(pos, bytes - LINES_LENGTHS_BYTES_EXCLUDE[k]));
        pos += bytes;
    }
    return list;
}

// Character-count counterpart of fitStringBytes; lineBreakBytes receives the break bytes to drop
// from the fitted part.
int TMEStringTool::fitCharsBytes(std::string_view text, int maxChars, int& lineBreakBytes) {
    const int fit = FitBy(
        text, [&](size_t, int count) { return count <= maxChars; }, false);
    lineBreakBytes = FITSTRING_LINE_BROKEN;
    return fit;
}

int TMEStringTool::fitCharsBreaksBytes(std::string_view text, int maxChars, int& lineBreakBytes) {
    const int fit = FitBy(
        text, [&](size_t, int count) { return count <= maxChars; }, true);
    lineBreakBytes = FITSTRING_LINE_BROKEN;
    return fit;
}

std::string TMEStringTool::wordWrapStringChars(std::string_view text, int maxChars) {
    return wordWrapStringChars(text, maxChars, wrapAtBreaks_);
}

// Joins lines with CRLF, after removing each line's own break. If the first character of the rest
// does not fit (maxChars below 1), it stops and returns what it has built.
std::string TMEStringTool::wordWrapStringChars(std::string_view text, int maxChars,
                                               bool breakAtSpaces) {
    text = Z(text);
    std::string out;
    bool first = true;
    for (size_t pos = 0; pos < text.size();) {
        int breakBytes = 0;
        const std::string_view rest = text.substr(pos);
        const int fit = breakAtSpaces ? fitCharsBreaksBytes(rest, maxChars, breakBytes)
                                      : fitCharsBytes(rest, maxChars, breakBytes);
        if (fit == 0)
            break;
        if (!first)
            out += "\r\n";
        out.append(rest.substr(0, fit - breakBytes));
        first = false;
        pos += fit;
    }
    return out;
}

// Maps a pixel point to a 0-based character offset across the lines, counting one character for
// each break between lines. With lines "abc" and "de", a point nearest after 'd' gives 3 + 1 + 1 =
// 5.
int TMEStringTool::memoGetSelStart(const std::vector<std::string>& lines, int lineHeight,
                                   const TextMeasure& measure, int x, int y) {
    if (lines.empty() || lineHeight <= 0)
        return 0;
    // Rows above the first or below the last clamp to those rows.
    const int row = std::clamp(y / lineHeight, 0, static_cast<int>(lines.size()) - 1);
    int position = 0;
    for (int r = 0; r < row; ++r)
        position += charLenOfStr(lines[r]) + 1;
    const int fitted = closestFitStringBytes(measure, lines[row], x);
    return position + charLenOfStr(std::string_view(lines[row]).substr(0, fitted));
}

namespace {
// Wrapping at spaces and hyphens is on unless Japanese() or Chinese() is true.
void SetUpDefaultWrap(TMEStringTool& tool) {
    tool.setWordWrapParam(!Japanese() && !Chinese());
}
}  // namespace

// Built on first call from the system page at that moment; a later change to CodePage does not
// reach this instance.
TMEStringTool& StringTool() {
    static TMEStringTool tool = [] {
        TMEStringTool t;
        t.setSystemCodePage();
        SetUpDefaultWrap(t);
        return t;
    }();
    return tool;
}

TMEStringTool& StringToolUTF8() {
    static TMEStringTool tool = [] {
        TMEStringTool t;
        t.setCodePage(kCodePageUtf8);
        SetUpDefaultWrap(t);
        return t;
    }();
    return tool;
}
