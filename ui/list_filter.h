// Word filters for long lists: the entries whose text holds every include
// word and no exclude word, compared with only A to Z lowered.
#pragma once

#include <string>
#include <vector>

struct FilterWords {
    std::vector<std::string> include;
    std::vector<std::string> exclude;
};

// Splits at `delimiter` only, after removing one trailing delimiter; two
// delimiters in a row give an empty word, which matches everything.
std::vector<std::string> SplitFilterWords(std::string text, char delimiter);
// Words that begin with `excludeTag` become exclude words (without the tag);
// the tag alone is dropped.
FilterWords AutoExcludeWords(const std::string& text, char delimiter, char excludeTag);
// The unfiltered indexes of the entries the words let through, in list
// order, or by text when `sorted`. No words at all let everything through.
std::vector<int> FilterEntries(const std::vector<std::string>& items, const FilterWords& words,
                               bool sorted);
