/*
 * Reads and writes numbered fields of separator-delimited text, field 0 being the text before the
 * first separator. The Huge functions take text of any length. ReadNthString, WriteNthString and
 * GetStringArray work on at most 255 characters, and GetStringArray also trims its field and
 * records in gStringWasBlank whether it came out empty.
 */
#include "core/delimited_fields.h"

#include <algorithm>
#include <vector>

#include "core/flash_messages.h"

// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

namespace {

constexpr size_t kShortText = 255;

// Zero-based index of the n-th separator, or npos.
size_t NthSeparator(int n, char separator, std::string_view text) {
    // For n of 0 or less the loop does not run and npos is returned; in "a,b,c", n 2 gives 3.
    size_t at = std::string_view::npos;
    for (int found = 0; found < n; ++found) {
        at = text.find(separator, at == std::string_view::npos ? 0 : at + 1);
        if (at == std::string_view::npos)
            return at;
    }
    return at;
}

// Field n with its start and end, or nothing when the text holds fewer than
// n separators.
bool FieldBounds(int n, char separator, std::string_view text, size_t& begin, size_t& end) {
    // In "a,b,c", n 1 gives begin 2 and end 3, the field "b".
    if (n == 0) {
        begin = 0;
    } else {
        const size_t at = NthSeparator(n, separator, text);
        if (at == std::string_view::npos)
            return false;
        begin = at + 1;
    }
    end = text.find(separator, begin);
    if (end == std::string_view::npos)
        end = text.size();
    return true;
}

}  // namespace

int HugeNthPos1Based(int n, char separator, std::string_view text) {
    // The 1-based position of the n-th separator: "a,b" with n 1 gives 2; n beyond the separator
    // count gives 0.
    if (n <= 0 || text.empty())
        return 0;
    const size_t at = NthSeparator(n, separator, text);
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

std::string HugeReadNthString(int n, char separator, std::string_view text,
                              std::string_view fallback) {
    if (text.empty())
        return std::string(fallback);
    // A negative n returns the whole text, while an empty or missing field returns the fallback:
    // in "a,,c" field 1 has begin equal to end.
    if (n < 0)
        return std::string(text);
    size_t begin = 0, end = 0;
    if (!FieldBounds(n, separator, text, begin, end) || begin >= end)
        return std::string(fallback);
    return std::string(text.substr(begin, end - begin));
}

std::string ANSIHugeReadNthString(int n, char separator, std::string_view text,
                                  std::string_view fallback) {
    std::string field = HugeReadNthString(n, separator, text, fallback);
    // In a debug build a field over 254 characters is flashed as a warning for 10000, yet still
    // returned whole.
    if (DebugVersion && field.size() > 254)
        FlashMessage("HugeReadNthString Length(Result)>254:" + std::string(text.substr(0, 32)) +
                         ", substring: " + field.substr(0, 32),
                     10000);
    return field;
}

std::string ReadNthString(int n, char separator, std::string_view s, std::string_view fallback) {
    // Unlike HugeReadNthString, a negative n gives the fallback; characters past the 255th are
    // never looked at.
    if (n < 0)
        return std::string(fallback);
    return HugeReadNthString(n, separator, s.substr(0, kShortText), fallback);
}

std::string WriteNthString(int n, char separator, std::string_view value, std::string_view s) {
    if (s.empty())
        return {};
    std::string text(s);
    int held = 0;
    for (char c : text)
        held += c == separator;
    // Adds separators until field n exists: "a" with n 2 becomes "a,,", and the value then goes
    // after the second separator, giving "a,,x".
    for (; held < n; ++held)
        text += separator;
    std::string result;
    // Field 0 is replaced up to the first separator: "a,b" with value "x" gives "x,b".
    if (n <= 0) {
        const size_t first = text.find(separator);
        result = std::string(value) + (first == std::string::npos ? "" : text.substr(first));
    } else {
        const size_t at = NthSeparator(n, separator, text);
        const size_t next = text.find(separator, at + 1);
        result = text.substr(0, at + 1) + std::string(value) +
                 (next == std::string::npos ? "" : text.substr(next));
    }
    return result.substr(0, kShortText);
}

bool gStringWasBlank = false;

namespace {

std::string TrimmedField(std::string field, char delimiter) {
    std::replace(field.begin(), field.end(), '\t', ' ');
    // An all-space field has no non-space character, so the min picks its size and everything is
    // erased.
    field.erase(0, std::min(field.size(), field.find_first_not_of(' ')));
    while (!field.empty() && (field.back() == ' ' || field.back() == '\0'))
        field.pop_back();
    if (!field.empty() && field.back() == delimiter)
        field.pop_back();
    return field;
}

}  // namespace

std::string GetStringArray(std::string_view fullText, int index, char delimiter, bool wholeString,
                           int& errorCode, bool quiet) {
    // Every empty return leaves kNoSuchField; 0 is set only when a field is produced, even one
    // that trims to nothing.
    errorCode = kNoSuchField;
    const std::string_view text = fullText.substr(0, 255);
    if (wholeString && index == 0)
        return std::string(text);
    std::vector<size_t> at;  // 0-based places of the delimiters
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == delimiter)
            at.push_back(i);
    const size_t occurrences = at.size();
    // In quiet mode an index past the last field gives nothing; otherwise start falls to 0 and end
    // to the text's end, so "a;b" at index 5 returns "a;b".
    if (index < 0 || (quiet && size_t(index) > occurrences))
        return {};
    const size_t start = (index == 0 || occurrences < size_t(index)) ? 0 : at[index - 1] + 1;
    size_t end = size_t(index) < occurrences ? at[index] : text.size();
    if (end + 1 == text.size())
        end = text.size();  // a delimiter at the very end goes with the cut
    if (start >= end || start >= text.size())
        return {};
    std::string field = TrimmedField(std::string(text.substr(start, end - start)), delimiter);
    // Set only when a field is produced; the early returns leave it unchanged.
    gStringWasBlank = field.empty();
    errorCode = 0;
    return field;
}
