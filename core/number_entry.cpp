/*
 * Asks the user for a number through RunPopStringDialog, and checks a control's numeric text.
 * Every JVWPop and Pop routine ends in AskForNumber. It loops over the entry box and reads the
 * field with StrToIntSafe, whose ErrorCode says whether it held a number. It then checks the range
 * with PauseMessageRangeOK and clamps with AdjustLongInt before writing the caller's variable.
 * DValidateNumericText checks characters, blanks and range in turn, keeping the old value on a
 * rejection.
 */
#include "core/number_entry.h"

#include "core/globals_gen.h"
#include "core/main_window_requests.h"
#include "core/number_text.h"
#include "core/questions.h"
#include "core/string_lookup.h"
#include "core/winapi_wrappers.h"

namespace {

constexpr uint32_t kWarningIcon = 0x30;
constexpr int32_t kIntegerField = 5;
constexpr int32_t kLongIntField = 15;

std::string Text(int32_t number, size_t limit = 255) {
    return SR(number, static_cast<int32_t>(limit));
}

// The number the field holds; false (ErrorCode set) when it holds none.
bool FieldNumber(const std::string& field, int32_t& number) {
    // StrToIntSafe writes ErrorCode on every call, so here it describes this field alone.
    number = StrToIntSafe(field);
    return ErrorCode == 0;
}

// The shared loop. The long form clears Key2Code once instead of at every
// attempt, and from the third attempt on takes an out-of-range number,
// clamped, after its message.
bool AskForNumber(HWND window, std::string_view prompt, int32_t& value, int32_t low, int32_t high,
                  bool longForm) {
    if (window == 0)
        window = GWindow;
    if (longForm)
        Key2Code = 0;
    // The field shows the last number typed, so after a range message the user edits the rejected
    // value rather than the original one.
    int32_t shown = value;
    // attempt counts every round, non-numbers included. For example, with range 1..10 in the long
    // form, two entries of "x" and then 50 on the third round give the range message and store 10.
    for (int attempt = 1;; ++attempt) {
        if (!longForm)
            Key2Code = 0;
        std::string field = std::to_string(shown);
        if (!RunPopStringDialog(GWindow, Text(424, 80), prompt, field,
                                longForm ? kLongIntField : kIntegerField))
            return false;
        int32_t number = 0;
        if (!FieldNumber(field, number)) {
            PauseMessage(window, Text(423, 80));
            continue;
        }
        shown = number;
        if (!PauseMessageRangeOK(window, number, low, high) && !(longForm && attempt >= 3))
            continue;
        // This changes the value only on the long form's third or later attempt; otherwise the
        // number is already in range.
        AdjustLongInt(number, low, high);
        value = number;
        return true;
    }
}

}  // namespace

bool JVWPopInteger(HWND window, std::string_view prompt, int32_t& value, int32_t low,
                   int32_t high) {
    return AskForNumber(window, prompt, value, low, high, false);
}

bool JVWPopLongInt(HWND window, std::string_view prompt, int32_t& value, int32_t low,
                   int32_t high) {
    return AskForNumber(window, prompt, value, low, high, true);
}

bool JVWPopSmallInt(HWND window, std::string_view prompt, int16_t& value, int32_t low,
                    int32_t high) {
    int32_t wide = value;
    const bool entered = JVWPopInteger(window, prompt, wide, low, high);
    // On cancel wide is unchanged, so the original value is stored back; -1 passes through 0xFFFF
    // and returns as -1.
    value = static_cast<int16_t>(wide & 0xFFFF);
    return entered;
}

bool JVWPopByte(HWND window, std::string_view prompt, uint8_t& value, uint8_t low, uint8_t high) {
    int32_t wide = value;
    if (!JVWPopInteger(window, prompt, wide, low, high))
        return false;
    value = static_cast<uint8_t>(wide);
    return true;
}

int32_t PopInteger(HWND owner, std::string_view prompt, int32_t initial, int32_t& code, int32_t low,
                   int32_t high) {
    int32_t value = initial;
    code = JVWPopInteger(owner != 0 ? owner : GWindow, prompt, value, low, high) ? 0 : 1;
    return value;
}

uint8_t PopByte(HWND owner, std::string_view prompt, uint8_t initial, int32_t& code, uint8_t low,
                uint8_t high) {
    uint8_t value = initial;
    code = JVWPopByte(owner, prompt, value, low, high) ? 0 : 1;
    return value;
}

bool PauseMessageRangeOK(HWND window, int32_t value, int32_t low, int32_t high) {
    if (value >= low && value <= high)
        return true;
    const std::string caption = Text(2812) + std::to_string(low) + Text(2688) +
                                std::to_string(high) + Text(2808) + std::to_string(value);
    const std::string text = Text(2811);
    MessageBoxWX(window, text.c_str(), caption.c_str(), MB_OK | kWarningIcon);
    return false;
}

int32_t DValidateNumericText(std::string_view raw, int32_t minimum, int32_t maximum, int32_t& code,
                             int32_t oldValue) {
    code = 0;
    // The text is cut to 255 characters, then bytes below 33 (blanks and control characters) are
    // trimmed from both ends.
    std::string text(raw.substr(0, 255));
    while (!text.empty() && static_cast<unsigned char>(text.back()) < 33)
        text.pop_back();
    size_t first = 0;
    while (first < text.size() && static_cast<unsigned char>(text[first]) < 33)
        ++first;
    text.erase(0, first);
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A minus is allowed only in first place, so "-5" passes the character check and "5-" gets
        // code 1.
        if ((c >= '0' && c <= '9') || c == ' ' || (i == 0 && c == '-'))
            continue;
        code = 1;
        PauseMessage(GWindow, Text(22244));
        return oldValue;
    }
    // An inner blank ends the number there; its position is the code.
    const size_t blank = text.find(' ');
    int32_t number = StrToIntSafe(std::string_view(text).substr(0, blank));
    // For example, "12 3" reads as the number 12 and sets code to 3. Without a blank, code is
    // StrToIntSafe's ErrorCode.
    code = blank == std::string::npos ? ErrorCode : static_cast<int32_t>(blank) + 1;
    // A blank inside the digits stops the number; it is told like a bad
    // character, so that no entry is refused without a word.
    if (blank != std::string::npos) {
        AppMessageBoxWX(Text(1927), Text(1926), MB_OK);
        return oldValue;
    }
    if (number < minimum || number > maximum) {
        AppMessageBoxWX(Text(1928) + " " + Text(1929) + " " + std::to_string(minimum) + " " +
                            Text(1930) + " " + std::to_string(maximum) + ".",
                        Text(1926), MB_OK);
        code = 2;
        return oldValue;
    }
    // An empty text or a lone "-" reads as 0 (ErrorCode 1 or 2). It reaches this point only when 0
    // is within range, and then 0 is returned with code 3.
    if (text.empty() || text == "-") {
        code = 3;
        AppMessageBoxWX(Text(1927), Text(1926), MB_OK);
    }
    return number;
}

int32_t ByteToShortInt(uint8_t b) {
    // For example, 128 stays 128, 129 gives -127 and 255 gives -1.
    return b <= 128 ? b : b - 256;
}

uint8_t ShortIntToByte(int32_t value) {
    AdjustInteger(value, -127, 128);
    // A round trip with ByteToShortInt holds for -127..128: -1 gives 255, and -200 is clamped to
    // -127 and gives 129.
    return static_cast<uint8_t>(value & 0xFF);
}
