/*
 * Shapes hint texts for display. FormatHint chooses between keeping only the first line and
 * word-wrapping the whole text, by the comprehensive-hints preference, then cuts the result to
 * kShortText characters. ReadHint and formathint2 build on FormatHint, and InsertCarriageReturns
 * calls NextWordFits at each blank to look ahead.
 */
#include "core/hint_text.h"

#include <algorithm>

#include "core/program_language.h"
#include "core/string_lookup.h"

// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

namespace {

constexpr size_t kShortText = 255;

// At the blank at i: true when the word after it still fits on the line.
bool NextWordFits(std::string_view text, size_t i, int column, int width) {
    const size_t last = text.size() - 1;
    for (size_t j = i + 1;; ++j) {
        // Column already counts the blank at i, so the blank after the next word must also land
        // before width: at width 60 and column 55, "abcd " reaches 60 at its blank and wraps.
        const int reach = column + static_cast<int>(j - i);
        if (reach >= width)
            return false;
        if (text[j] == ' ' || j == last)
            return true;
    }
}

}  // namespace

std::string StripCarriageReturns(std::string_view text) {
    const size_t feed = text.find('\n');
    if (feed == std::string_view::npos || feed == 0)
        return std::string(text);
    return std::string(text.substr(0, feed));
}

std::string InsertCarriageReturns(std::string_view text, int width) {
    if (text.empty() || Japanese() || Chinese())
        return std::string(text);
    std::string out;
    int column = 0;
    const size_t last = text.size() - 1;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        ++column;
        // A blank that ends the text is copied as it is and never wraps.
        if (c == ' ' && i != last) {
            if (NextWordFits(text, i, column, width)) {
                out += ' ';
            } else {
                out += '\n';
                column = 0;
            }
            continue;
        }
        out += c;
        if (c == '\n')
            column = 0;
        // A word longer than the line is broken; the break adds a blank at the start of the next
        // line, and column does not count that blank.
        if (column >= width) {
            out += "\n ";
            column = 0;
        }
    }
    std::replace(out.begin(), out.end(), '|', '/');
    return out;
}

std::string FormatHint(std::string_view text) {
    // A null JVWI counts as the first-line choice.
    const bool whole = JVWI && JVWI->ShowComprehensiveHints;
    const std::string shaped =
        whole ? InsertCarriageReturns(text, kHintWidth) : StripCarriageReturns(text);
    return shaped.substr(0, kShortText);
}

std::string GetHint(std::string_view text) {
    return FormatHint(text);
}

std::string formathint2(std::string_view text) {
    std::string hint = FormatHint(text);
    const size_t at = hint.find("\\n");
    // When the first backslash-n opens the text, nothing is replaced, even if another one follows.
    if (at != std::string::npos && at >= 1)
        hint = hint.substr(0, at) + '\r' + hint.substr(at + 2);
    return hint;
}

std::string ReadHint(int32_t number) {
    if (number == kNoHint)
        return {};
    return FormatHint(SR80(number));
}
