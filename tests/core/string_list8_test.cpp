/*
 * Checks TStringList8, a list of byte strings. The tests cover comparison that folds only ASCII
 * letters, sorted lists and their duplicate rules, index errors, splitting text at line breaks and
 * delimiters, comma text, name=value entries, and loading and saving files byte for byte. Entries
 * copies a list into a vector so a whole list can be compared in one expectation.
 */
#include <gtest/gtest.h>

#include <system_error>
#include <vector>

#include "core/string_list8.h"
#include "scratch_folder.h"

namespace {

std::vector<std::string> Entries(const TStringList8& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.GetCount(); ++i)
        out.push_back(list[i]);
    return out;
}

using V = std::vector<std::string>;

}  // namespace

// Folding goes to upper case, so "A" and "b" compare as 65 and 66, both below '_' at 95. Compare
// returns a positive value when the first text is greater, and a text that is a prefix of another
// compares as less.
TEST(StringList8, ComparisonFoldsOnlyAsciiLetters) {
    TStringList8 list;
    list.Add("ABC");
    EXPECT_EQ(list.IndexOf("abc"), 0);
    list.CaseSensitive = true;
    EXPECT_EQ(list.IndexOf("abc"), -1);

    TStringList8 sorted;
    for (const char* t : {"b", "_a", "A"})
        sorted.Add(t);
    sorted.Sort();
    EXPECT_EQ(Entries(sorted), (V{"A", "b", "_a"}));  // '_' (95) sorts after folded letters
    EXPECT_EQ(sorted.Compare("\xE9", "\xC9"), 1);     // bytes above 127 are not folded
    EXPECT_LT(sorted.Compare("ab", "abc"), 0);
}

// Add on a sorted list returns the position the entry lands at, so "a" goes in front of "m". Find
// returns false for a missing text and sets index to where that text would go, between "a" and
// "m". Replacing or swapping entries on a sorted list throws.
TEST(StringList8, SortedListsKeepOneOfEachText) {
    TStringList8 list;
    list.SetSorted(true);
    EXPECT_EQ(list.Add("m"), 0);
    EXPECT_EQ(list.Add("a"), 0);
    EXPECT_EQ(list.Add("M"), 1);  // dupIgnore: the existing entry's index
    EXPECT_EQ(list.GetCount(), 2);
    int index = -1;
    EXPECT_FALSE(list.Find("c", index));
    EXPECT_EQ(index, 1);
    list.Duplicates = dupError;
    EXPECT_THROW(list.Add("A"), EJclAnsiStringListError);
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_THROW(list.SetString(0, "z"), EJclAnsiStringListError);
    EXPECT_THROW(list.Exchange(0, 1), EJclAnsiStringListError);
}

// Each failing call throws before anything is changed. Delete(-1) and SetCapacity below the count
// of one both fail, and the list still holds just "x". Insert accepts the count as a position, 1
// here, but position 3 is beyond the new count of 2.
TEST(StringList8, ErrorsNameTheOffendingNumberAndChangeNothing) {
    TStringList8 list;
    list.Add("x");
    try {
        list.GetString(3);
        FAIL();
    } catch (const EJclAnsiStringListError& e) {
        EXPECT_STREQ(e.what(), "List index out of bounds (3)");
    }
    EXPECT_THROW(list.Delete(-1), EJclAnsiStringListError);
    EXPECT_THROW(list.SetCapacity(0), EJclAnsiStringListError);
    EXPECT_EQ(Entries(list), (V{"x"}));
    list.Insert(1, "y");  // Count is a valid place to insert
    EXPECT_THROW(list.Insert(3, "z"), EJclAnsiStringListError);
}

// CR LF, LF and CR each end a line, so LF followed by CR makes two breaks with an empty entry
// between them. A final break adds no empty entry, and long lines are not cut. GetText ends every
// entry with CR LF.
TEST(StringList8, TextFormSplitsAtEveryKindOfLineBreak) {
    const struct {
        std::string text;
        V entries;
    } cases[] = {
        {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"a\n\rb", {"a", "", "b"}},
        {"a\r\n", {"a"}},
        {"", {}},
        {std::string(300, 'q'), {std::string(300, 'q')}},
    };
    for (const auto& c : cases) {
        TStringList8 list;
        list.SetText(c.text);
        EXPECT_EQ(Entries(list), c.entries);
    }
    TStringList8 one;
    one.Add("a");
    EXPECT_EQ(one.GetText(), "a\r\n");
}

// In strict mode only commas separate entries, quotes are kept as plain characters, and a trailing
// comma adds no entry. In loose mode a space also separates entries, so ", " leaves an empty entry
// between the two. Quotes group words, and a doubled quote inside them reads as one quote.
TEST(StringList8, DelimitedTextStrictAndLoose) {
    TStringList8 strict;
    strict.StrictDelimiter = true;
    const struct {
        std::string text;
        V entries;
    } strictCases[] = {
        {"a,b", {"a", "b"}},
        {"ab,cd,", {"ab", "cd"}},
        {"x", {"x"}},
        {"p,\"q,r\"", {"p", "\"q,r\""}},
        {"a,,b", {"a", "", "b"}},
        {"", {}},
    };
    for (const auto& c : strictCases) {
        strict.SetDelimitedText(c.text);
        EXPECT_EQ(Entries(strict), c.entries) << c.text;
    }
    TStringList8 loose;
    loose.SetDelimitedText("a, b");
    EXPECT_EQ(Entries(loose), (V{"a", "", "b"}));
    loose.SetDelimitedText("\"x y\"");
    EXPECT_EQ(Entries(loose), (V{"x y"}));
    loose.SetDelimitedText("\"say \"\"hi\"\"\"");
    EXPECT_EQ(Entries(loose), (V{"say \"hi\""}));
}

// Entries with a space or a quote are quoted, with inner quotes doubled; every other entry, "d,e"
// included, is written as it is.
TEST(StringList8, CommaTextQuotesOnlyWhatNeedsIt) {
    TStringList8 list;
    for (const char* t : {"a b", "c", "d,e", "q\"t"})
        list.Add(t);
    EXPECT_EQ(list.GetCommaText(), "\"a b\",c,d,e,\"q\"\"t\"");
}

// Names match without regard to case and the first match wins, so "Key" finds "key=1" before
// "KEY=2". The value is everything after the first '=', and an entry without '=' has an empty name
// and an empty value.
TEST(StringList8, NamesAndValues) {
    TStringList8 list;
    for (const char* t : {"key=1", "KEY=2", "novalue", "a=b=c"})
        list.Add(t);
    EXPECT_EQ(list.GetValue("Key"), "1");
    EXPECT_EQ(list.GetValue("a"), "b=c");
    EXPECT_EQ(list.GetValue("novalue"), "");
    EXPECT_EQ(list.GetName(2), "");
    EXPECT_EQ(list.IndexOfName("A"), 3);
}

class StringList8Files : public ScratchFolder {};

// Loading splits at both CR LF and LF and keeps the byte 0xE9 unchanged. Saving writes CR LF after
// every entry, including the last. A failed load throws std::system_error and leaves the earlier
// contents in place.
TEST_F(StringList8Files, LoadAndSaveKeepTheBytes) {
    const std::string path = Write("list.txt", "one\r\ntw\xE9\nthree");
    TStringList8 list;
    list.LoadFromFile(path);
    EXPECT_EQ(Entries(list), (V{"one", "tw\xE9", "three"}));
    list.SaveToFile(Path("out.txt"));
    EXPECT_EQ(Read(Path("out.txt")), "one\r\ntw\xE9\r\nthree\r\n");

    TStringList8 kept;
    kept.Add("keep");
    EXPECT_THROW(kept.LoadFromFile(Path("missing.txt")), std::system_error);
    EXPECT_EQ(Entries(kept), (V{"keep"}));
    EXPECT_THROW(kept.SaveToFile(Path("no/such/folder/x.txt")), std::system_error);
}
