/*
 * Stores a chord symbol's drawing text with one packed 16-bit word per element: a 7-bit length, a
 * punctuation bit and a superscript bit, with the element count kept in inf[0]. Where each element
 * starts is not stored; begOf and strOf work it out by adding up the earlier lengths. addElement
 * records only the word, so a caller appends the matching characters to str itself, as
 * parseEntryString does after each successful add.
 */
#include "chordsheet/chord_string.h"

namespace {
constexpr uint16_t kLengthBits = 0x7F;
constexpr uint16_t kPunctuationBit = 0x80;
constexpr uint16_t kSuperscriptBit = 0x100;
}  // namespace

void TChordString::clear() {
    str.clear();
    clearElements();
}

void TChordString::clearElements() {
    inf.fill(0);
}

// Adds up only the length bits of each element, ignoring the punctuation and superscript flags.
int TChordString::lenElements() const {
    int total = 0;
    for (int k = 1; k <= numElements(); ++k)
        total += inf[k] & kLengthBits;
    return total;
}

// The start is 1-based. With lengths 2 and 3, element 2 begins at 1 + 2 = 3.
bool TChordString::begOf(int element, int& beg) const {
    if (element < 1 || element > numElements())
        return false;
    beg = 1;
    for (int k = 1; k < element; ++k)
        beg += inf[k] & kLengthBits;
    return true;
}

int TChordString::lenOf(int element) const {
    return element >= 1 && element <= numElements() ? inf[element] & kLengthBits : 0;
}

bool TChordString::getPunctuation(int element) const {
    return element >= 1 && element <= numElements() && (inf[element] & kPunctuationBit) != 0;
}

bool TChordString::getSuperscript(int element) const {
    return element >= 1 && element <= numElements() && (inf[element] & kSuperscriptBit) != 0;
}

// Returns empty when the start lies past str, which happens if lengths were recorded without their
// text. substr cuts a length that runs past the end.
std::string TChordString::strOf(int element) const {
    int beg = 0;
    if (!begOf(element, beg) || beg > int(str.size()))
        return {};
    return str.substr(beg - 1, lenOf(element));
}

// Refuses a 32nd element, a negative length, a length over 127, or a total text length above 127.
bool TChordString::addElement(int length, bool punctuation, bool superscript) {
    if (numElements() >= kMaxElements || length < 0 || length > int(kLengthBits) ||
        lenElements() + length > kMaxText) {
        return false;
    }
    // The count is raised first, and the new count is the index where the element is written.
    const int k = ++inf[0];
    inf[k] = static_cast<uint16_t>(length | (punctuation ? kPunctuationBit : 0) |
                                   (superscript ? kSuperscriptBit : 0));
    return true;
}
