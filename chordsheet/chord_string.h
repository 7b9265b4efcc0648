// A chord symbol as the chord sheet draws it: one short text split into
// elements (push marks, root, extension, slash bass, rest marks), each with
// its length and whether it is punctuation or a superscript.
#pragma once

#include <cstdint>
#include <string>

#include "core/record_types.h"

class TChordString {
  public:
    static constexpr int kMaxText = 127;
    static constexpr int kMaxElements = 31;

    TChordString() { clear(); }

    void clear();
    void clearElements();
    int numElements() const { return inf[0]; }
    int lenElements() const;
    // 1-based start of an element in str; false for no such element.
    bool begOf(int element, int& beg) const;
    int lenOf(int element) const;
    bool getPunctuation(int element) const;
    bool getSuperscript(int element) const;
    std::string strOf(int element) const;
    // Refused when 31 elements are present or the text has no room.
    bool addElement(int length, bool punctuation, bool superscript);

    std::string str;
    // inf[0]: number of elements; inf[k]: bits 0-6 length, bit 7
    // punctuation, bit 8 superscript.
    PArray<uint16_t, 0, 31> inf;
};
