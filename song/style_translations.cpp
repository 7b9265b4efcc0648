#include "song/style_translations.h"

#include "core/ansi_text.h"
#include "core/globals_gen.h"
#include "core/program_language.h"
#include "core/string_lookup.h"
#include "song/pending_application_core.h"

namespace {

constexpr int32_t kLastStyleIndex = 7999;

bool InStyleTextRanges(int32_t n) {
    return (n >= 18000 && n <= 20000) || (n >= 28000 && n <= 30000) || (n >= 39907 && n <= 65535);
}

// The characters after the separator at position `after` (1-based, 0 none)
// up to the next separator, found at a character boundary.
struct Cut {
    std::string text;
    int next;  // 1-based position of the separator that ends it, 0 none
};

Cut TextAfter(const std::string& text, int after, std::string_view endSeparator) {
    if (after == 0) {
        return {{}, 0};
    }
    const std::string rest = text.substr(static_cast<size_t>(after));
    const int end = endSeparator.empty() ? 0 : JPos(endSeparator, rest);
    if (end == 0) {
        return {rest, 0};
    }
    return {rest.substr(0, static_cast<size_t>(end - 1)), after + end};
}

}  // namespace

int32_t findSr80IndexForStyle(int32_t styleIndex) {
    if (!NewVar3 || styleIndex < 0 || styleIndex > kLastStyleIndex) {
        return 0;
    }
    return NewVar3->SR80StringNum[styleIndex];
}

std::string GetSr80StyleStringWithSR80INDEX(int32_t stringNumber) {
    if (!InStyleTextRanges(stringNumber)) {
        return {};
    }
    const std::string text = SR80(stringNumber).substr(0, 255);
    return text.rfind('@', 0) == 0 ? text : std::string();
}

std::string GetSr80StyleString(int32_t styleIndex) {
    if (English()) {
        return {};
    }
    const int32_t n = findSr80IndexForStyle(styleIndex);
    return n == 0 ? std::string() : GetSr80StyleStringWithSR80INDEX(n);
}

bool TranslateStyleInfo(int32_t stringNumber, StyleInfoTexts& record) {
    if (English()) {
        return true;
    }
    const std::string text = GetSr80StyleStringWithSR80INDEX(stringNumber);
    if (text.empty()) {
        return false;
    }
    SplitTranslatedStyleText(text, record);
    return true;
}

void SplitTranslatedStyleText(const std::string& text, StyleInfoTexts& record) {
    // A text that lacks a separator keeps what follows the last one found in
    // the part it begins; the parts after it stay as they were.
    const Cut longname = TextAfter(text, JPos("\\", text), "^");
    const Cut memo = TextAfter(text, longname.next, "*");
    const Cut example = TextAfter(text, memo.next, "");
    for (auto [part, field] :
         {std::pair{&longname, &record.longname}, std::pair{&memo, &record.memo},
          std::pair{&example, &record.Example}}) {
        if (!part->text.empty()) {
            *field = part->text;
        }
    }
}
