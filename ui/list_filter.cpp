/*
 * Turns filter text into include and exclude words and selects list entries by substring match,
 * lowering only A to Z. Text goes from SplitFilterWords through AutoExcludeWords to FilterEntries,
 * which returns unfiltered indexes.
 */
#include "ui/list_filter.h"

#include <algorithm>

namespace {

// Only ASCII capitals are lowered; other bytes, such as UTF-8 letters, compare case-sensitively.
std::string LowerAToZ(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

}  // namespace

std::vector<std::string> SplitFilterWords(std::string text, char delimiter) {
    // "a b " with a space delimiter gives "a" and "b"; empty text gives no words.
    if (!text.empty() && text.back() == delimiter) {
        text.pop_back();
    }
    std::vector<std::string> words;
    if (text.empty()) {
        return words;
    }
    size_t start = 0;
    // "a,,b" with ',' gives "a", "" and "b".
    for (size_t at; (at = text.find(delimiter, start)) != std::string::npos; start = at + 1) {
        words.push_back(text.substr(start, at - start));
    }
    words.push_back(text.substr(start));
    return words;
}

FilterWords AutoExcludeWords(const std::string& text, char delimiter, char excludeTag) {
    FilterWords words;
    for (std::string& word : SplitFilterWords(text, delimiter)) {
        if (!word.empty() && word[0] == excludeTag) {
            // "!x" becomes exclude word "x"; "!" alone is dropped.
            if (word.size() > 1) {
                words.exclude.push_back(word.substr(1));
            }
        } else {
            words.include.push_back(std::move(word));
        }
    }
    return words;
}

std::vector<int> FilterEntries(const std::vector<std::string>& items, const FilterWords& words,
                               bool sorted) {
    // Words are lowered once, before the entry loop.
    std::vector<std::string> include, exclude;
    for (const std::string& w : words.include) {
        include.push_back(LowerAToZ(w));
    }
    for (const std::string& w : words.exclude) {
        exclude.push_back(LowerAToZ(w));
    }
    const auto occurs = [](const std::string& text, const std::string& word) {
        return text.find(word) != std::string::npos;
    };
    std::vector<int> shown;
    for (size_t i = 0; i < items.size(); ++i) {
        const std::string text = LowerAToZ(items[i]);
        // all_of over no include words is true, and any_of over no exclude words is false.
        const bool included = std::all_of(include.begin(), include.end(),
                                          [&](const std::string& w) { return occurs(text, w); });
        const bool excluded = std::any_of(exclude.begin(), exclude.end(),
                                          [&](const std::string& w) { return occurs(text, w); });
        if (included && !excluded) {
            shown.push_back(static_cast<int>(i));
        }
    }
    if (sorted) {
        // Sorting compares the unlowered texts byte by byte, so "Zebra" comes before "apple";
        // equal texts keep list order.
        std::stable_sort(shown.begin(), shown.end(),
                         [&](int a, int b) { return items[a] < items[b]; });
    }
    return shown;
}
