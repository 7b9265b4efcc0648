/*
 * Turns typed chord entry text into a TChordString with one element per character, while also
 * editing the entry in place. It upper-cases letters that start a chord part and changes a '3'
 * after a root into '#'. Running flags decide, character by character, whether each element is
 * full size, superscript or punctuation. The file also holds the section-letter lookup used by
 * slString.
 */
#include "chordsheet/entry_parsing.h"

#include <array>
#include <string_view>

namespace {

bool In(char c, std::string_view set) {
    return set.find(c) != std::string_view::npos;
}

// Built once. Entries 1 to 26 hold 64 + i, which is 'A' to 'Z', and entries 27 to 35 hold 48 + i −
// 26 (27 → '1'). Every other entry stays 0, which slString returns as empty.
const std::array<char16_t, 256>& SectionLetters() {
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> t{};
        t[0] = 0x00F2;  // the frame around a section letter in its font
        for (int i = 1; i <= 26; ++i)
            t[i] = static_cast<char16_t>(64 + i);
        for (int i = 27; i <= 35; ++i)
            t[i] = static_cast<char16_t>(48 + i - 26);
        return t;
    }();
    return table;
}

}  // namespace

void parseEntryString(TChordString& cstr, std::string& entry, int, bool) {
    cstr.clear();
    bool cap = true, prevCap = false, afterSlash = false, command = false, restRun = false;
    const size_t length = entry.size();
    for (size_t i = 0; i < length; ++i) {
        char c = entry[i];
        if (i == 0)
            command = In(c, "kKlL");
        // A rest run starts at '.' and lasts while characters stay in ".bdgps". In "^C..bd", the
        // characters "..bd" are all punctuation.
        restRun = (restRun || c == '.') && In(c, ".bdgps");
        // cap is true at the start and after ',', '/' or '^', so only the first letter of each
        // chord part is upper-cased.
        if (cap && c >= 'a' && c <= 'z')
            c = entry[i] = static_cast<char>(c - 'a' + 'A');
        const bool punctuation = restRun || c == ',' || c == '^';
        // An accidental is a '#', '3' or 'b' right after a capitalised character. The '3' is
        // rewritten only when the entry does not start with k, K, l or L.
        const bool accidental = prevCap && In(c, "#3b");
        if (accidental && !command && c == '3')
            c = entry[i] = '#';
        // A character is full size only before any slash, and only if it is capitalised or an
        // accidental; a comma is always full size. In "Cm7/E", only C is full size.
        const bool superscript = !((!afterSlash && (cap || accidental)) || c == ',');
        // Once 31 elements exist, the entry is cut to end at this character and parsing stops.
        if (!cstr.addElement(1, punctuation, superscript)) {
            entry.resize(i + 1);
            return;
        }
        cstr.str += c;
        prevCap = cap;
        cap = In(c, ",/^");
        // afterSlash stays set from a '/' until a ',' clears it.
        afterSlash = (afterSlash || c == '/') && c != ',';
    }
}

std::u16string slString(int n) {
    if (n < 0 || n > 255 || SectionLetters()[n] == 0)
        return {};
    return std::u16string(1, SectionLetters()[n]);
}
