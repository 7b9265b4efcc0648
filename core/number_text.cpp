/*
 * Writes integers as decimal text and reads typed text back through one strict reader,
 * ReadInteger, which reports the first bad position into the shared ErrorCode. Every Adjust
 * routine goes through one clamp template. That template records in the shared Adjusted flag
 * whether it changed the value, so callers read Adjusted right after the call.
 */
#include "core/number_text.h"

#include "core/globals_gen.h"

bool Adjusted = false;

std::string ByteToStr(int32_t value) {
    return std::to_string(value);
}

std::string WordToStr(uint16_t value) {
    return std::to_string(value);
}

std::string LongIntToStr(int32_t value) {
    return std::to_string(value);
}

std::string LongIntToStrWithCommas(int32_t value) {
    // The magnitude as an unsigned number, so that the most negative one fits.
    const uint32_t magnitude =
        value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    const std::string digits = std::to_string(magnitude);
    std::string out = value < 0 ? "-" : "";
    for (size_t i = 0; i < digits.size(); ++i) {
        out.push_back(digits[i]);
        // right counts the digits still to come. For "1234567", a comma follows the 1 (six to go)
        // and the 4 (three to go), giving "1,234,567".
        const size_t right = digits.size() - 1 - i;
        if (right > 0 && right % 3 == 0)
            out.push_back(',');
    }
    return out;
}

std::string YesNo(bool value) {
    return value ? "Y" : "N";
}

namespace {

// The conversion of a typed integer: leading blanks, an optional sign and
// decimal digits, nothing else. On failure `position` is the 1-based place of the first bad
// character (just past the end for a text that stops too early).
bool ReadInteger(std::string_view text, int32_t& value, int32_t& position) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    // A text of blanks or a lone sign fails here; for example, "-" gives position 2.
    if (i == text.size()) {
        position = static_cast<int32_t>(i) + 1;
        return false;
    }
    int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        // The limit is INT32_MAX + 1 so that -2147483648 can be read. A positive value that large
        // is refused below, with the position of the last character.
        if (c < '0' || c > '9' || magnitude * 10 + (c - '0') > int64_t{INT32_MAX} + 1) {
            position = static_cast<int32_t>(i) + 1;
            return false;
        }
        magnitude = magnitude * 10 + (c - '0');
    }
    if (!negative && magnitude > INT32_MAX) {
        position = static_cast<int32_t>(text.size());
        return false;
    }
    value = static_cast<int32_t>(negative ? -magnitude : magnitude);
    position = 0;
    return true;
}

template <typename T, typename B>
void Adjust(T& value, B low, B high) {
    // Adjusted is cleared first, so it reflects this call alone.
    Adjusted = false;
    if (value >= low && value <= high)
        return;
    Adjusted = true;
    if (value < low)
        value = static_cast<T>(low);
    if (value > high)
        value = static_cast<T>(high);
}

}  // namespace

int32_t StrToIntSafe(std::string_view text) {
    return StrToIntSafe(text, 0);
}

int32_t StrToIntSafe(std::string_view text, int32_t defaultValue) {
    int32_t value = 0;
    // ErrorCode is written by reference on every call, whether the text is valid or not.
    return ReadInteger(text, value, ErrorCode) ? value : defaultValue;
}

int32_t StrToByte(std::string_view text) {
    int32_t value = 0;
    if (!ReadInteger(text, value, ErrorCode))
        return 0;
    AdjustInteger(value, 0, 255);
    return value;
}

void AdjustInteger(int32_t& value, int32_t low, int32_t high) {
    Adjust(value, low, high);
}

void AdjustLongInt(int32_t& value, int32_t low, int32_t high) {
    Adjust(value, low, high);
}

void AdjustSmallInt(int16_t& value, int32_t low, int32_t high) {
    int32_t wide = value;
    // Widening to 32 bits lets the int32_t bounds be compared without narrowing them first.
    Adjust(wide, low, high);
    value = static_cast<int16_t>(wide);
}

void AdjustByte(uint8_t& value, uint8_t low, uint8_t high) {
    Adjust(value, low, high);
}

void AdjustWord(uint16_t& value, uint16_t low, uint16_t high) {
    Adjust(value, low, high);
}

bool ByteInRange(uint8_t b, uint8_t lo, uint8_t hi) {
    return b >= lo && b <= hi;
}

bool SilentAdjustByte(uint8_t& b, uint8_t lo, uint8_t hi, uint8_t replacement) {
    if (ByteInRange(b, lo, hi))
        return true;
    b = replacement;
    return false;
}

int32_t NonZero(int32_t a, int32_t b) {
    return a != 0 ? a : b;
}

bool OppositeOf(bool b) {
    return !b;
}

uint8_t NewSongEquivalentOf(uint8_t ff) {
    if (ff < 10)
        return 0;
    // For example, 10 gives 1, and both 137 and 200 give 128.
    return static_cast<uint8_t>(ff - 9 > 128 ? 128 : ff - 9);
}
