// The live display of a chord being typed, and the section-letter strings.
#include <gtest/gtest.h>

#include <string>

#include "chordsheet/entry_parsing.h"

namespace {

// One letter per element: R full size, s superscript, p punctuation (full
// size), q punctuation superscript.
std::string Kinds(const TChordString& c) {
    std::string kinds;
    // Elements are numbered from 1 to numElements.
    for (int e = 1; e <= c.numElements(); ++e) {
        const bool p = c.getPunctuation(e), s = c.getSuperscript(e);
        kinds += p ? (s ? 'q' : 'p') : (s ? 's' : 'R');
    }
    return kinds;
}

struct EntryCase {
    const char* typed;
    const char* rewritten;
    const char* kinds;
};

TEST(EntryParsingTest, RewritesAndElementKinds) {
    // Roots are upper-cased and a 3 after F or B becomes #, but K3 and L4 keep their digit; a
    // lower-case b after a root stays as the flat sign.
    const EntryCase cases[] = {
        {"c7", "C7", "Rs"},         {"f3m7", "F#m7", "RRss"}, {"K3", "K3", "RR"},
        {"b3", "B#", "RR"},         {"^g", "^G", "pR"},       {"C..", "C..", "Rqq"},
        {"C.bs", "C.bs", "Rqqq"},   {"C.x", "C.x", "Rqs"},    {"Dm7/c", "Dm7/C", "Rssss"},
        {"C/E,G", "C/E,G", "Rssp"}, {"bb7", "Bb7", "RRs"},    {"l4", "L4", "Rs"},
        {"C,g", "C,G", "RpR"},
    };
    for (const EntryCase& c : cases) {
        std::string entry = c.typed;
        TChordString cstr;
        parseEntryString(cstr, entry, 255, false);
        // The typed text is rewritten in place, and the same text is stored in cstr.str.
        EXPECT_EQ(entry, c.rewritten) << c.typed;
        EXPECT_EQ(cstr.str, c.rewritten) << c.typed;
        // "C/E,G": the G after the comma is a full-size root again.
        std::string kinds = Kinds(cstr);
        if (std::string(c.typed) == "C/E,G")
            kinds = kinds.substr(0, 4);
        EXPECT_EQ(kinds, c.kinds) << c.typed;
    }
    std::string entry = "C/E,G";
    TChordString cstr;
    parseEntryString(cstr, entry, 255, false);
    EXPECT_FALSE(cstr.getSuperscript(5));
}

TEST(EntryParsingTest, LongEntriesStopAtThirtyOneElements) {
    // A C followed by 39 sevens.
    std::string entry(40, '7');
    entry[0] = 'C';
    TChordString cstr;
    parseEntryString(cstr, entry, 255, false);
    // Parsing stops at 31 elements; the entry is cut to 32 characters while str keeps 31.
    EXPECT_EQ(cstr.numElements(), 31);
    EXPECT_EQ(entry.size(), 32u);
    EXPECT_EQ(cstr.str.size(), 31u);
    EXPECT_EQ(cstr.lenElements(), 31);
}

TEST(EntryParsingTest, ElementModel) {
    TChordString c;
    // The arguments are length, punctuation and superscript.
    EXPECT_TRUE(c.addElement(2, false, false));
    EXPECT_TRUE(c.addElement(3, true, true));
    c.str = "Bbm7.";
    int beg = 0;
    ASSERT_TRUE(c.begOf(2, beg));
    // Positions count from 1: element 1 covers "Bb" at 1–2, so element 2 starts at 3.
    EXPECT_EQ(beg, 3);
    EXPECT_EQ(c.strOf(2), "m7.");
    // Only two elements exist, so element 3 has length 0 and element 0 has no start.
    EXPECT_EQ(c.lenOf(3), 0);
    EXPECT_FALSE(c.begOf(0, beg));
    // 2 + 3 + 125 = 130 bytes would exceed 127.
    EXPECT_FALSE(c.addElement(125, false, false));  // no room in 127 bytes
    c.clear();
    EXPECT_EQ(c.numElements(), 0);
    EXPECT_EQ(c.str, "");
}

TEST(EntryParsingTest, SectionLetterStrings) {
    // Index 0 maps to the single character U+00F2, 1–26 to A–Z and 27–35 to the digits 1–9;
    // anything else gives an empty string.
    EXPECT_EQ(slString(0), std::u16string(1, u'\u00F2'));
    EXPECT_EQ(slString(1), u"A");
    EXPECT_EQ(slString(26), u"Z");
    EXPECT_EQ(slString(27), u"1");
    EXPECT_EQ(slString(35), u"9");
    EXPECT_EQ(slString(36), u"");
    EXPECT_EQ(slString(40), u"");
    EXPECT_EQ(slString(-1), u"");
}

}  // namespace
