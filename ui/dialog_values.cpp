/*
 * Holds the standard dialogs' windowless state and rules: the sixteen texts in a lazily built
 * static array that translation overwrites by English key, the default settings in a static
 * struct, and the Asian-language flag. Button decisions walk kDlgButtons in creation order. Bound
 * edits are parsed with std::from_chars, so only the whole text, allowing leading blanks and a
 * plus sign, counts as a value, and the refusal messages are built from the current texts.
 */
#include "ui/dialog_values.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// The order fixes the DLG_STRINGS indices: entries 0 to 3 are read through kDlgButtons' textIndex,
// and 5, 6 and 7 by the range message and prompt labels.
constexpr std::array<const char*, 16> kEnglishDlgStrings{
    "Yes",
    "No",
    "OK",
    "Cancel",
    "An invalid number was entered.",
    "Value entered was out of range. The acceptable range is ",
    "to",
    ", but you entered ",
    "The file ",
    " already exists.  Do you want to overwrite the file?",
    "Choose from list",
    "Show All",
    "Filter:",
    "Memo:",
    " items in list",
    "Overwrite file?",
};

// Only spaces are skipped, not tabs.
std::string_view skipLeadingBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    return text;
}

}  // namespace

bool USING_ASIAN_LANGUAGE = false;

void setAsianLanguage(bool value) {
    USING_ASIAN_LANGUAGE = value;
}

// mrNo gives kDlgDefaultNo; a result that has no button, such as mrNone or mrRefused, gives 0.
uint32_t modalResultToFlags(int modalResult) {
    for (const auto& button : kDlgButtons) {
        if (button.result == modalResult) {
            return button.defaultFlag;
        }
    }
    return 0;
}

uint32_t adjustDlgFlags(uint32_t flags) {
    // Only the four default bits are cleared; the button bits stay.
    if (flags & kDlgNoDefault) {
        flags &= ~(kDlgDefaultYes | kDlgDefaultNo | kDlgDefaultOk | kDlgDefaultCancel);
    }
    return flags;
}

int totalButtons(uint32_t flags) {
    int n = 0;
    for (const auto& button : kDlgButtons) {
        n += (flags & button.flag) ? 1 : 0;
    }
    return n;
}

// With Yes, No, DefaultYes and DefaultNo set, the result is mrNo, since No comes after Yes in
// kDlgButtons. A default bit for a button that is not shown is ignored.
int defaultButtonResult(uint32_t flags) {
    flags = adjustDlgFlags(flags);
    int result = mrNone;
    // The last created button with its default bit wins.
    for (const auto& button : kDlgButtons) {
        if ((flags & button.flag) && (flags & button.defaultFlag)) {
            result = button.result;
        }
    }
    return result;
}

int escapeButtonResult(uint32_t flags) {
    if (flags & kDlgNoEscape) {
        return mrNone;
    }
    // Escape prefers Cancel, then No, Ok and Yes, whatever the creation order: Yes with No gives
    // mrNo, and OK alone gives mrOk.
    for (uint32_t flag : {kDlgCancel, kDlgNo, kDlgOk, kDlgYes}) {
        if (flags & flag) {
            for (const auto& button : kDlgButtons) {
                if (button.flag == flag) {
                    return button.result;
                }
            }
        }
    }
    return mrNone;
}

std::array<std::string, 16>& DLG_STRINGS() {
    // Built from the English table on the first call, so translations may be registered before any
    // dialog exists.
    static std::array<std::string, 16> strings = [] {
        std::array<std::string, 16> s;
        for (size_t i = 0; i < s.size(); ++i) {
            s[i] = kEnglishDlgStrings[i];
        }
        return s;
    }();
    return strings;
}

void resetDlgStrings() {
    for (size_t i = 0; i < kEnglishDlgStrings.size(); ++i) {
        DLG_STRINGS()[i] = kEnglishDlgStrings[i];
    }
}

// Replaces the first exact match only. Once replaced, the entry no longer equals its English key,
// so translating the same text again needs resetDlgStrings first.
bool translateDlgString(std::string_view english, std::string_view localized) {
    for (auto& entry : DLG_STRINGS()) {
        if (entry == english) {
            entry = localized;
            return true;
        }
    }
    return false;
}

TxdlgDefaults& TXDLG_DEFAULTS() {
    static TxdlgDefaults defaults;
    return defaults;
}

void setDefaultDialogParameters() {
    // Every field returns to its member initializer.
    TXDLG_DEFAULTS() = TxdlgDefaults{};
}

int32_t boundIntFromText(std::string_view text) {
    // Only leading blanks are dropped here, so "12 " is refused, while the float variant also
    // trims trailing ones. The plus is stripped because from_chars accepts a leading minus but not
    // a plus; overflow also yields kNotAnInteger.
    text = skipLeadingBlanks(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) {
        return kNotAnInteger;
    }
    return value;
}

double boundFloatFromText(std::string_view text) {
    text = skipLeadingBlanks(text);
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    double value = 0;
    // from_chars accepts "inf" and "nan", which isfinite refuses, so both give NaN, as does empty
    // or partly parsed text.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() ||
        !std::isfinite(value)) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    return value;
}

std::string generalFloatText(double value) {
    char buffer[64];
    // %.15G gives up to 15 significant digits and a capital E exponent: 0.1 gives "0.1" and 1e20
    // gives "1E+20".
    std::snprintf(buffer, sizeof buffer, "%.15G", value);
    return buffer;
}

std::string boundFloatToText(double value) {
    // NaN shows as an empty edit rather than as text.
    return std::isnan(value) ? std::string{} : generalFloatText(value);
}

std::string integerPromptLabel(std::string_view message, int32_t min, int32_t max) {
    std::string label(message);
    // With min >= max no range is added, so (0, 0) means unbounded. "Tracks" with 1 and 16 gives
    // "Tracks (1 to 16)", using the text at index 6.
    if (min < max) {
        label +=
            " (" + std::to_string(min) + " " + DLG_STRINGS()[6] + " " + std::to_string(max) + ")";
    }
    return label;
}

// Unlike the integer label, the range is always appended.
std::string floatPromptLabel(std::string_view message, double min, double max) {
    return std::string(message) + " (" + generalFloatText(min) + " " + DLG_STRINGS()[6] + " " +
           generalFloatText(max) + ")";
}

namespace {

std::string rangeMessage(const std::string& number, const std::string& min,
                         const std::string& max) {
    const auto& s = DLG_STRINGS();
    // Assembled from indices 5, 6 and 7, with the final full stop added here.
    return s[5] + min + " " + s[6] + " " + max + s[7] + number + ".";
}

}  // namespace

std::string invalidNumberRangeMessage(int32_t number, int32_t min, int32_t max) {
    return rangeMessage(std::to_string(number), std::to_string(min), std::to_string(max));
}

std::string invalidFloatRangeMessage(double number, double min, double max) {
    return rangeMessage(generalFloatText(number), generalFloatText(min), generalFloatText(max));
}

DlgLayout dialogClientSize(int buttons, int controlWidth, int controlHeight, int margin) {
    // n buttons and n + 1 margins across, one control between two margins down: 3 buttons 120 wide
    // with a margin of 10 give 400 by 42.
    return {buttons * controlWidth + (buttons + 1) * margin, margin + controlHeight + margin};
}

std::vector<DlgBounds> hugBorderButtons(int count, int clientWidth, int clientHeight,
                                        int buttonHeight, int margin) {
    std::vector<DlgBounds> bounds;
    if (count <= 0) {
        return bounds;
    }
    // Equal widths with margins between: a client 400 wide with 3 buttons and a margin of 10 gives
    // w = 120 and lefts 10, 140 and 270. The remainder of the division stays unused at the right.
    const int w = (clientWidth - (count + 1) * margin) / count;
    for (int i = 0; i < count; ++i) {
        bounds.push_back(
            {margin + i * (w + margin), clientHeight - buttonHeight - margin, w, buttonHeight});
    }
    return bounds;
}
