// The chord-type spellings, the tension map, the engine's numeral tables, the
// symbol-font texts, typed note names and key names.
#include <gtest/gtest.h>

#include <string>

#include "core/chord/chord_engine_tables.h"
#include "core/chord/chord_extensions.h"
#include "core/chord/chord_symbol_chars.h"
#include "support/chords_fixture.h"

namespace {

class ChordVocabularyTest : public ChordsTest {};

// Joins tension slots 1 to 6 of a chord type's row as digits, in the order third, fifth, seventh,
// ninth, eleventh, thirteenth.
std::string Tensions(uint8_t type) {
    std::string s;
    for (int slot = 1; slot <= 6; ++slot)
        s += char('0' + (*TensionMap)[type][slot]);
    return s;
}

// Lookup ignores case ("MAJ7" finds 6), and the empty extension is type 1. An unknown extension
// returns false and still overwrites the type with 0.
TEST_F(ChordVocabularyTest, ExtensionLookUp) {
    struct Case {
        const char* ext;
        bool found;
        uint8_t type;
    };
    const Case cases[] = {{"maj7", true, 6},    {"MAJ7", true, 6},       {"9#11", true, 85},
                          {"", true, 1},        {"xyz", false, 0},       {"m7b5", true, 32},
                          {"7sus", true, 128},  {"13sus#11", true, 138}, {"9sus#11", true, 149},
                          {"(blues)", true, 59}};
    for (const Case& c : cases) {
        uint8_t type = 99;
        EXPECT_EQ(Chordz::GetChordNumber(c.ext, type), c.found) << c.ext;
        EXPECT_EQ(type, c.type) << c.ext;
    }
}

// Arguments are bar and beat. Bar 0, beat 5 and bar 256 lie outside the sheet, so the call returns
// length 0 and dest is not written.
TEST_F(ChordVocabularyTest, BeatExtensionOutsideTheSheetWritesNothing) {
    (*BarChordNum)[3][2] = 19;
    std::string dest = "untouched";
    EXPECT_EQ(Chordz::getChordExtension(dest, 0, 1, 0), 0);
    EXPECT_EQ(Chordz::getChordExtension(dest, 3, 5, 0), 0);
    EXPECT_EQ(Chordz::getChordExtension(dest, 256, 1, 0), 0);
    EXPECT_EQ(dest, "untouched");
    // The return value is the length of the text. With the third flag set, the same type comes
    // back as a one-byte symbol-font text.
    EXPECT_EQ(Chordz::getChordExtension(dest, 3, 2, 0), 2);
    EXPECT_EQ(dest, "m7");
    EXPECT_EQ(Chordz::getChordExtension(dest, 3, 2, false, true), 2);
    EXPECT_EQ(Chordz::getChordExtension(dest, 3, 2, true, false), 1);
    EXPECT_EQ(dest, "\x95");
}

// Setting the option flags alone changes nothing in the table. ApplySpellingOptions respells it,
// so 33 becomes dim7 and 35 becomes dim.
TEST_F(ChordVocabularyTest, OptionDependentSpellings) {
    EXPECT_EQ(Chordz::getChordExtension(33), "dim");
    EXPECT_EQ(Chordz::getChordExtension(35), "dim5");
    EXPECT_EQ(Chordz::Spelled(Chordz::kJazzVTFont, 35), "}5");
    JVWI->TreatDimasDim5 = true;
    JVWI->Replace11With9Sus = true;
    JVWI->cs_Display2asSus2 = true;
    JVWI->cs_DisplaySUSasSus4 = true;
    ApplySpellingOptions();
    EXPECT_EQ(Chordz::getChordExtension(33), "dim7");
    EXPECT_EQ(Chordz::getChordExtension(35), "dim");
    EXPECT_EQ(Chordz::Spelled(Chordz::kJazzVTFont, 33), "~");
    EXPECT_EQ(Chordz::Spelled(Chordz::kJazzCadenzoFont, 35), "}");
    EXPECT_EQ(Chordz::getChordExtension(134), "11");
    EXPECT_EQ(Chordz::getChordExtension(15), "sus2");
    // The sus4 option reaches the plain spelling and both jazz-font spellings of type 184.
    for (int s : {Chordz::kPlain, Chordz::kJazzVTFont, Chordz::kJazzCadenzoFont}) {
        EXPECT_EQ(Chordz::Spelled(s, 184), "sus4");
    }
    // The plain spelling for the jazz fonts keeps its factory texts.
    EXPECT_EQ(Chordz::Spelled(Chordz::kPlainJazzFont, 184), "sus");
    EXPECT_EQ(GetChordExtension(134), "11");
}

// The free GetChordExtension reads Replace11With9Sus itself, so the option works with no
// respelling call.
TEST_F(ChordVocabularyTest, NineSusShowsAsElevenOnlyWithTheOption) {
    EXPECT_EQ(GetChordExtension(134), "9sus");
    JVWI->Replace11With9Sus = true;
    EXPECT_EQ(GetChordExtension(134), "11");  // even before the table is respelled
}

TEST_F(ChordVocabularyTest, JazzSpellings) {
    struct Case {
        int spelling;
        uint8_t type;
        std::string text;
    };
    // The first field picks the spelling set, with 2 and 3 as the two jazz fonts and 1 as plain.
    // Type 1 under set 0 has an empty text.
    const Case cases[] = {{2, 2, "\xCB"},   {2, 6, "\xCC"},          {2, 16, "-"},
                          {2, 19, "\x95"},  {2, 32, "\x86"},         {2, 33, "}"},
                          {2, 76, "7(!9)"}, {2, 113, "\xCA"},        {2, 128, "7sus"},
                          {2, 20, "-9"},    {2, 142, "7sus(!9!13)"}, {3, 6, "\xCC"},
                          {3, 19, "-7"},    {3, 32, "\x85"},         {3, 76, "\x9D"},
                          {3, 113, "\xCA"}, {1, 76, "7b9"},          {0, 1, ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(Chordz::Spelled(c.spelling, c.type), c.text)
            << "spelling " << c.spelling << " type " << int(c.type);
    }
}

TEST_F(ChordVocabularyTest, TensionMapFollowsTheSpellings) {
    struct Case {
        uint8_t type;
        const char* codes;  // third fifth seventh ninth eleventh thirteenth
    };
    // In each digit string, 0 means the slot is absent. makeTensionString turns the digits into
    // interval texts: type 64's 1 1 2 gives "3 5 b7", and type 33's 2 2 4 gives "b3 b5 bb7".
    const Case cases[] = {
        {0, "000000"},   {1, "110000"},   {2, "110000"},  {4, "130000"},  {5, "114000"},
        {6, "111000"},   {14, "114100"},  {15, "010100"}, {16, "210000"}, {18, "211000"},
        {19, "212000"},  {21, "212110"},  {32, "222000"}, {33, "224000"}, {35, "220000"},
        {40, "010000"},  {41, "110100"},  {42, "210100"}, {64, "112000"}, {65, "112101"},
        {76, "112200"},  {81, "112232"},  {74, "000000"}, {11, "011100"}, {128, "312000"},
        {134, "312100"}, {184, "310000"}, {88, "122000"}, {99, "132000"}, {27, "110030"}};
    for (const Case& c : cases)
        EXPECT_EQ(Tensions(c.type), c.codes) << "type " << int(c.type);
    EXPECT_EQ(Chordz::makeTensionString(64), "Chord #64 = 3 5 b7");
    EXPECT_EQ(Chordz::makeTensionString(33), "Chord #33 = b3 b5 bb7");
    // Type 74 has no tensions, so nothing follows the equals sign.
    EXPECT_EQ(Chordz::makeTensionString(74), "Chord #74 =");
}

// Each numeral table has 12 entries indexed by semitone, plus an empty 13th, and no entry is
// longer than four characters.
TEST_F(ChordVocabularyTest, EngineNumeralTables) {
    EXPECT_EQ(NV2->RomanString[0].str(), "I");
    EXPECT_EQ(NV2->RomanString[10].str(), "bVII");
    EXPECT_EQ(NV2->RomanString2[6].str(), "bV");
    EXPECT_EQ(NV2->PrintedNashvilleString[1].str(), "2b");
    EXPECT_EQ(NV2->SolfeggioString[10].str(), "Te");
    EXPECT_EQ(NV2->SolfeggioString2[7].str(), "So");
    for (auto* table :
         {&NV2->RomanString, &NV2->RomanString2, &NV2->PrintedNashvilleString,
          &NV2->OLDPrintedNashvilleString, &NV2->SolfeggioString, &NV2->SolfeggioString2}) {
        EXPECT_TRUE((*table)[12].empty());
        for (int i = 0; i < 12; ++i)
            EXPECT_LE((*table)[i].length(), 4);
    }
}

// Rows are keys, columns are pitch classes, and each cell is a spelled note number.
// ModNoteOfKeyNum maps it back, and the loop checks that every key from 0 to 34 round-trips all
// twelve classes.
TEST_F(ChordVocabularyTest, KeySpellingTable) {
    const KeySpellingTable& n = NoteNumOfTable();
    EXPECT_EQ(n[1][6], 15);    // C major writes F#
    EXPECT_EQ(n[1][10], 11);   // and Bb
    EXPECT_EQ(n[3][1], 13);    // D major: C#
    EXPECT_EQ(n[3][8], 16);    // G#
    EXPECT_EQ(n[6][10], 11);   // F major: Bb
    EXPECT_EQ(n[29][10], 17);  // B minor: A#
    EXPECT_EQ(n[18][3], 4);    // C minor: Eb
    for (int key = 0; key <= 34; ++key) {
        for (int pc = 0; pc < 12; ++pc) {
            EXPECT_EQ(ModNoteOfKeyNum[n[key][pc]], pc) << key << " " << pc;
        }
    }
}

TEST_F(ChordVocabularyTest, SymbolFontTexts) {
    EXPECT_EQ(TriangleMinusCircleStacked(76), "\x9D");
    EXPECT_EQ(TriangleMinusCircleStacked(10),
              "\xCB"
              "13");
    EXPECT_EQ(TriangleMinusCircleStacked(138), "13(sus#11)");
    EXPECT_EQ(MajorMinorNonStacked7(6), "<");
    EXPECT_EQ(MajorMinorNonStacked7(81), "7(b9#11b13)");
    EXPECT_EQ(MajorMinorNonStacked7(30), "");
    // ReplaceUseBSChordSymbols rewrites symbol characters according to the BSSymbol flags, but
    // only while UseBSChordSymbols is set; after it is cleared the text comes back unchanged.
    JVWI->UseBSChordSymbols = true;
    EXPECT_EQ(TriangleMinusCircleStacked(35), "dim5");
    JVWI->BSSymbol_UseTriangleforMajor = false;
    JVWI->BSSymbol_UseMinusforMinor = false;
    JVWI->BSSymbol_UseCircleForDiminishedHalfDiminished = false;
    EXPECT_EQ(ReplaceUseBSChordSymbols("\xCB-"), ">\x80");
    EXPECT_EQ(ReplaceUseBSChordSymbols("}~|"), "|||");
    JVWI->BSSymbol_UseCircleForDiminishedHalfDiminished = true;
    EXPECT_EQ(ReplaceUseBSChordSymbols("|~"), "}~");
    EXPECT_EQ(ReplaceUseBSChordSymbols("}"), "~");
    JVWI->UseBSChordSymbols = false;
    EXPECT_EQ(ReplaceUseBSChordSymbols("\xCB-"), "\xCB-");
}

// The asserts on 35, 42 and 41 show that added types are already defined by the fixture's
// start-up.
TEST_F(ChordVocabularyTest, AddedChordTypes) {
    EXPECT_EQ(Tensions(35), "220000");
    EXPECT_EQ(NV->FthStatus[35], -1);
    EXPECT_EQ(HChordType[42], 2);
    EXPECT_EQ(ForceThisSSChord[41], 1);
    // A type whose name belongs to another chord is left alone.
    const std::string before = Tensions(64);
    DefineANewChord("add4", 64, {3, 3, 3, 3, 3, 3}, 5, 1, 1, 1, 1);
    EXPECT_EQ(Tensions(64), before);
    EXPECT_EQ(ForceThisSSChord[64], 0);
    // An unnamed type takes the definition.
    DefineANewChord("add4", 250, {1, 1, 0, 0, 1, 0}, 0, 0, 0, 0, 2);
    EXPECT_EQ(Tensions(250), "110010");
    EXPECT_EQ(ForceThisSSChord[250], 2);
}

TEST_F(ChordVocabularyTest, TypedNoteNames) {
    struct Case {
        const char* in;
        int note;
        const char* rewritten;
    };
    // The result is octave*12 plus pitch class, e.g. "Db 3" gives 36+1 = 37, and anything above
    // 127 is refused ("Bb10" would be 130). The text is rewritten with an upper-case letter and a
    // space in place of a missing accidental.
    const Case cases[] = {{"c#4", 49, "C#4"},   {"C4", 48, "C 4"}, {"Bb10", -1, "Bb10"},
                          {"E21", -1, "E 21"},  {"H4", -1, "H 4"}, {"Cb4", -1, "Cb4"},
                          {"C", -1, "C "},      {"A 0", 9, "A 0"}, {"g 10", 127, "G 10"},
                          {"G#10", -1, "G#10"}, {"", -1, ""},      {"Db 3", 37, "Db3"}};
    for (const Case& c : cases) {
        std::string text = c.in;
        EXPECT_EQ(StringtoNote(text, 8), c.note) << c.in;
        EXPECT_EQ(text, c.rewritten) << c.in;
    }
}

// Key 35 is past the table and gives an empty name. Display type 4 switches to syllable names.
TEST_F(ChordVocabularyTest, KeyNames) {
    EXPECT_EQ(FnKeyName(22), "Em ");
    EXPECT_EQ(FnKeyName(35), "");
    JVWI->xChordDisplayType = 4;
    EXPECT_EQ(FnKeyName(22), "Mim ");
    EXPECT_EQ(FnKeyName(7), "Solb ");
}

}  // namespace
