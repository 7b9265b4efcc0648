// Typed chord symbols: every form of the chord-input language read into a
// TChord, in several keys and displays.
#include <gtest/gtest.h>

#include <string>

#include "core/chord/typed_chords.h"
#include "support/chords_fixture.h"

namespace {

// One worked example: the text, the display type and song key to read it under, whether it must
// parse, and the fields expected. The expected fields are compared only when it parses.
struct TypedCase {
    const char* text;
    uint8_t display;  // 0 letters, 1 Roman, 2 Nashville, 3 movable do, 4 fixed do
    uint8_t key;
    bool ok;
    // Roots and slash notes count from C as 1 up to 12 in flat spellings (Bb 11, Cb 12). Sharp
    // spellings get their own numbers: C# 13, F# 15, A# 17. A slash of 0 means none. Push counts
    // the '^' marks, at most two.
    uint8_t root, type, slash, push, rest;
};

// Keys: 1 C, 8 G, 4 Eb, 15 F#, 27 A minor.
const TypedCase kTypedCases[] = {
    {"", 0, 1, true, 0, 0, 0, 0, 0},
    {"C", 0, 1, true, 1, 1, 0, 0, 0},
    {"Bb7", 0, 1, true, 11, 64, 0, 0, 0},
    {"A#7", 0, 1, true, 17, 64, 0, 0, 0},
    {"c-7", 0, 1, true, 1, 19, 0, 0, 0},
    {"C7-9", 0, 1, true, 1, 76, 0, 0, 0},
    {"F/A", 0, 1, true, 6, 1, 10, 0, 0},
    {"F/a", 0, 1, true, 6, 1, 10, 0, 0},
    {"F/Bb", 0, 1, true, 6, 1, 11, 0, 0},
    {"F/EB", 0, 1, true, 6, 1, 0, 0, 0},
    {"Dm7/C", 0, 1, true, 3, 19, 1, 0, 0},
    {"D/F3", 0, 1, true, 3, 1, 15, 0, 0},
    {"^C", 0, 1, true, 1, 1, 0, 1, 0},
    {"^^C", 0, 1, true, 1, 1, 0, 2, 0},
    {"C^", 0, 1, false, 0, 0, 0, 1, 0},
    {"C.", 0, 1, true, 1, 1, 0, 0, 63},
    {"C..", 0, 1, true, 1, 1, 0, 0, 31},
    {"C...", 0, 1, true, 1, 1, 0, 0, 95},
    {"C.bd", 0, 1, true, 1, 1, 0, 0, 60},
    {"C..bd", 0, 1, true, 1, 1, 0, 0, 28},
    {"C..BDPGS", 0, 1, true, 1, 1, 0, 0, 0},
    {"G7..p", 0, 1, true, 8, 64, 0, 0, 27},
    {"Cb", 0, 1, true, 12, 1, 0, 0, 0},
    {"E#m", 0, 1, true, 6, 16, 0, 0, 0},
    {"C3", 0, 1, true, 13, 1, 0, 0, 0},
    {"c3m7", 0, 1, true, 13, 19, 0, 0, 0},
    {"C739", 0, 1, true, 1, 82, 0, 0, 0},
    {"C7311", 0, 1, true, 1, 67, 0, 0, 0},
    {"C13", 0, 1, true, 1, 65, 0, 0, 0},
    {"Cmaj7", 0, 1, true, 1, 6, 0, 0, 0},
    {"C9#11", 0, 1, true, 1, 85, 0, 0, 0},
    {"Cadd9", 0, 1, true, 1, 41, 0, 0, 0},
    {"Ddim", 0, 1, true, 3, 33, 0, 0, 0},
    {"Bm7b5", 0, 1, true, 12, 32, 0, 0, 0},
    {"Cxyz", 0, 1, false, 1, 0, 0, 0, 0},
    {"/E", 0, 1, false, 0, 0, 0, 0, 0},
    {".", 0, 1, false, 0, 0, 0, 0, 0},
    {"^", 0, 1, false, 0, 0, 0, 1, 0},
    {"X7", 0, 1, false, 0, 0, 0, 0, 0},
    {"^^^C", 0, 1, false, 0, 0, 0, 2, 0},
    // Numerals and syllables are read in every display, against the song key.
    {"IV7", 1, 1, true, 6, 64, 0, 0, 0},
    {"IV/V", 0, 1, true, 6, 1, 8, 0, 0},
    {"V7", 0, 1, true, 8, 64, 0, 0, 0},
    {"bVII", 0, 1, true, 11, 1, 0, 0, 0},
    {"#IV", 0, 1, true, 15, 1, 0, 0, 0},
    {"ii7", 0, 1, true, 3, 64, 0, 0, 0},
    {"vim", 1, 1, true, 10, 16, 0, 0, 0},
    {"2b", 2, 1, true, 2, 1, 0, 0, 0},
    {"4#", 2, 1, true, 15, 1, 0, 0, 0},
    {"6m7", 2, 1, true, 10, 19, 0, 0, 0},
    {"5/7", 2, 1, true, 8, 1, 12, 0, 0},
    {"Mi7", 3, 1, true, 5, 64, 0, 0, 0},
    {"Te", 3, 1, true, 11, 1, 0, 0, 0},
    {"Sol7", 4, 1, true, 8, 64, 0, 0, 0},
    {"Sol7", 3, 1, false, 0, 0, 0, 0, 0},
    {"Si", 3, 1, true, 9, 1, 0, 0, 0},
    {"So7", 0, 1, true, 8, 64, 0, 0, 0},
    {"La7", 0, 1, true, 10, 64, 0, 0, 0},
    {"Do", 0, 1, true, 1, 1, 0, 0, 0},
    {"IV", 1, 8, true, 1, 1, 0, 0, 0},
    {"V7", 1, 8, true, 3, 64, 0, 0, 0},
    {"VII", 1, 8, true, 15, 1, 0, 0, 0},
    {"3b", 2, 8, true, 11, 1, 0, 0, 0},
    {"I", 1, 4, true, 4, 1, 0, 0, 0},
    {"IV", 1, 4, true, 9, 1, 0, 0, 0},
    {"V7", 1, 4, true, 11, 64, 0, 0, 0},
    {"IV", 1, 15, true, 12, 1, 0, 0, 0},
    {"Im", 1, 27, true, 10, 16, 0, 0, 0},
    {"V7", 1, 27, true, 5, 64, 0, 0, 0},
    {"bIII", 1, 27, true, 1, 1, 0, 0, 0},
    {"Re", 3, 27, true, 12, 1, 0, 0, 0},
    // Fixed do: the syllables name pitches.
    {"Reb7", 4, 1, true, 2, 64, 0, 0, 0},
    {"Re7", 4, 1, true, 3, 64, 0, 0, 0},
    {"Sol/Si", 4, 1, true, 8, 1, 12, 0, 0},
    {"Solbm", 4, 8, true, 7, 16, 0, 0, 0},
    {"Do#m", 4, 1, true, 13, 16, 0, 0, 0},
    {"Fa7", 4, 1, true, 6, 64, 0, 0, 0},
    {"Lam/Do", 4, 1, true, 10, 16, 1, 0, 0},
    // F chords whose extension starts with "a" are not the syllable Fa.
    {"Faug", 4, 1, true, 6, 4, 0, 0, 0},
    {"Faug", 3, 8, true, 6, 4, 0, 0, 0},
    {"Fadd2", 3, 8, true, 6, 41, 0, 0, 0},
    {"Fadd9", 0, 8, true, 6, 41, 0, 0, 0},
};

class TypedChordsTest : public ChordsTest {};

// Each case sets the display type and song key, then parses into a zeroed TChord. SCOPED_TRACE
// names the failing case. Numerals follow the key: IV is F in C, C in G and Ab (9) in Eb, and bIII
// in A minor is C.
TEST_F(TypedChordsTest, EveryWorkedExampleReadsAsExpected) {
    for (const TypedCase& c : kTypedCases) {
        SCOPED_TRACE(std::string(c.text) + " display " + std::to_string(c.display) + " key " +
                     std::to_string(c.key));
        JVWI->xChordDisplayType = c.display;
        SongKeyNum = c.key;
        TChord chord{};
        EXPECT_EQ(FindChord(c.text, chord), c.ok);
        if (!c.ok)
            continue;
        EXPECT_EQ(chord.NoteNum, c.root);
        EXPECT_EQ(chord.ChordNum, c.type);
        EXPECT_EQ(chord.SlashNum, c.slash);
        EXPECT_EQ(chord.PushNum, c.push);
        EXPECT_EQ(chord.RestNum, c.rest);
    }
}

TEST_F(TypedChordsTest, FailedParseKeepsWhatTheEarlierStepsFilled) {
    TChord chord{};
    // The parse fails at "xyz", but the push from '^', the root and the rest mark from the final
    // '.' are already stored.
    EXPECT_FALSE(FindChord("^Cxyz.", chord));
    EXPECT_EQ(chord.PushNum, 1);
    EXPECT_EQ(chord.RestNum, 63);
    EXPECT_EQ(chord.NoteNum, 1);
}

TEST_F(TypedChordsTest, BarCountAfterTheRestMarks) {
    TChord chord{};
    // Digits after the rest marks set DelayedProcessHString: "C...4" gives 4 and "G.12" gives 12.
    // A letter instead gives 0.
    ASSERT_TRUE(FindChord("C...4", chord));
    EXPECT_EQ(chord.RestNum, 95);
    EXPECT_EQ(DelayedProcessHString, 4);
    ASSERT_TRUE(FindChord("G.12", chord));
    EXPECT_EQ(DelayedProcessHString, 12);
    ASSERT_TRUE(FindChord("G.x", chord));
    EXPECT_EQ(DelayedProcessHString, 0);
    // Digits that are no number count as none; an empty text leaves the count.
    ASSERT_TRUE(FindChord("G.4x", chord));
    EXPECT_EQ(DelayedProcessHString, 0);
    ASSERT_TRUE(FindChord("C...4", chord));
    ASSERT_TRUE(FindChord("", chord));
    EXPECT_EQ(DelayedProcessHString, 4);
}

TEST_F(TypedChordsTest, NumeralRewriteIsReported) {
    TChord chord{};
    ASSERT_TRUE(FindChord("IV", chord));
    // The flag is set when the text was a numeral or syllable and cleared by a letter chord. Under
    // display 0, "Faug" stays a letter chord.
    EXPECT_TRUE(gFINDChordWasRomansNashVilleAndSolfeggio);
    ASSERT_TRUE(FindChord("F", chord));
    EXPECT_FALSE(gFINDChordWasRomansNashVilleAndSolfeggio);
    JVWI->xChordDisplayType = 0;
    ASSERT_TRUE(FindChord("Faug", chord));
    EXPECT_FALSE(gFINDChordWasRomansNashVilleAndSolfeggio);
    // "Faug7" parses with root F (6) and type 56.
    ASSERT_TRUE(FindChord("Faug7", chord));  // through the shipped shortcuts
    EXPECT_EQ(chord.NoteNum, 6);
    EXPECT_EQ(chord.ChordNum, 56);
    EXPECT_FALSE(gFINDChordWasRomansNashVilleAndSolfeggio);
}

TEST_F(TypedChordsTest, MinorKeyNumeralsCanCountFromTheRelativeMajor) {
    SongKeyNum = 27;  // A minor
    JVWI->MinorKeysBaseRomanNumeralsOnTheRelativeMajor = true;
    TChord chord{};
    ASSERT_TRUE(FindChord("I", chord));
    EXPECT_EQ(chord.NoteNum, 1);
    EXPECT_EQ(RomanMod(10), 9);
    JVWI->MinorKeysBaseRomanNumeralsOnTheRelativeMajor = false;
    ASSERT_TRUE(FindChord("I", chord));
    EXPECT_EQ(chord.NoteNum, 10);
    EXPECT_EQ(RomanMod(10), 0);
    EXPECT_EQ(RomanMod(0), 12);
}

TEST_F(TypedChordsTest, TransposedDisplayStoresConcertPitch) {
    JVWI->StaffTranspose = 2;
    TChord chord{};
    // With StaffTranspose 2 the typed letters are stored two semitones lower: D becomes C (1) and
    // F# becomes E (5).
    ASSERT_TRUE(FindChord("D", chord));
    EXPECT_EQ(chord.NoteNum, 1);
    ASSERT_TRUE(FindChord("D/F#", chord));
    EXPECT_EQ(chord.SlashNum, 5);
    // Numerals name degrees: the transposed display does not move them.
    ASSERT_TRUE(FindChord("II", chord));
    EXPECT_EQ(chord.NoteNum, 3);
    // In the fixed-do display it is the syllables that are moved.
    JVWI->xChordDisplayType = 4;
    // In fixed do the syllable Re is moved down to C (1), while the letter D is now stored as
    // typed (3).
    ASSERT_TRUE(FindChord("Re", chord));
    EXPECT_EQ(chord.NoteNum, 1);
    ASSERT_TRUE(FindChord("D", chord));
    EXPECT_EQ(chord.NoteNum, 3);
}

TEST_F(TypedChordsTest, ShortcutsAndOptionsRewriteTheExtension) {
    // Each pair maps a shortcut in the new table to the extension it stands for in the old table.
    SynonymsNewTable()[0] = "J";
    SynonymsOldTable()[0] = "MAJ7";
    SynonymsNewTable()[1] = "h";
    SynonymsOldTable()[1] = "m7b5";
    TChord chord{};
    // "j" and "J" both give Cmaj7 (6), while "BH" fails.
    ASSERT_TRUE(FindChord("Cj", chord));
    EXPECT_EQ(chord.ChordNum, 6);
    ASSERT_TRUE(FindChord("CJ", chord));
    EXPECT_EQ(chord.ChordNum, 6);
    ASSERT_TRUE(FindChord("Bh", chord));
    EXPECT_EQ(chord.ChordNum, 32);
    EXPECT_FALSE(FindChord("BH", chord));  // "h" matches only as typed

    std::string ext = "sus";
    // With default options "sus" is left as typed.
    SynonymChordExtAdjust(ext, 80);
    EXPECT_EQ(ext, "sus");
    JVWI->cs_DisplaySUSasSus4 = true;
    JVWI->TreatDimasDim5 = true;
    // With these options on, sus and sus4 give 184, and dim and dim5 give 35. dim7 stays 33, the
    // number plain "dim" gives by default, as "Ddim" shows.
    ApplySpellingOptions();
    ASSERT_TRUE(FindChord("Csus", chord));
    EXPECT_EQ(chord.ChordNum, 184);
    ASSERT_TRUE(FindChord("Csus4", chord));
    EXPECT_EQ(chord.ChordNum, 184);
    ASSERT_TRUE(FindChord("Cdim", chord));
    EXPECT_EQ(chord.ChordNum, 35);
    ASSERT_TRUE(FindChord("Cdim5", chord));
    EXPECT_EQ(chord.ChordNum, 35);
    ASSERT_TRUE(FindChord("Cdim7", chord));
    EXPECT_EQ(chord.ChordNum, 33);
}

TEST_F(TypedChordsTest, SynonymRulesInOrder) {
    struct Rewrite {
        const char* in;
        const char* out;
    };
    const Rewrite rewrites[] = {{"add9", "add2"}, {"ADD9", "add2"}, {"-7", "m7"},
                                {"7-9", "7b9"},   {"dim5", "dim5"}, {"madd2", "madd2"},
                                {"-", "m"},       {"m7-5", "m7b5"}};
    // add9 becomes add2 in either case, a lone '-' reads as minor and '-' before 5 or 9 as a flat;
    // dim5 and madd2 stay as typed.
    for (const Rewrite& r : rewrites) {
        std::string ext = r.in;
        SynonymChordExtAdjust(ext, 80);
        EXPECT_EQ(ext, r.out) << r.in;
    }
    // Replace11With9Sus turns "9SUS" into "11", and cs_Display2asSus2 turns "2" into "sus2".
    JVWI->Replace11With9Sus = true;
    std::string ext = "9SUS";
    SynonymChordExtAdjust(ext, 80);
    EXPECT_EQ(ext, "11");
    JVWI->cs_Display2asSus2 = true;
    ext = "2";
    SynonymChordExtAdjust(ext, 80);
    EXPECT_EQ(ext, "sus2");
}

TEST_F(TypedChordsTest, NoteNamesAndRestFlag) {
    uint8_t note = 99;
    // Empty text fails and sets the note to 0. B# reads as C (1) and Fb as E (5). In "GB" the
    // upper-case B is not a flat, so the note is G (8).
    EXPECT_FALSE(xGetNoteNumber("", note));
    EXPECT_EQ(note, 0);
    EXPECT_TRUE(xGetNoteNumber("B#", note));
    EXPECT_EQ(note, 1);
    EXPECT_TRUE(xGetNoteNumber("Fb7", note));
    EXPECT_EQ(note, 5);
    EXPECT_TRUE(xGetNoteNumber("gb", note));
    EXPECT_EQ(note, 7);
    EXPECT_TRUE(xGetNoteNumber("GB", note));  // only a lower-case b is a flat here
    EXPECT_EQ(note, 8);

    uint8_t rest = 63;
    EXPECT_FALSE(GetExcludedRest(rest));
    // The excluded flag adds 128 to the rest value: 63 becomes 191 and clearing gives back 63.
    SetExcludedRest(rest, true);
    EXPECT_EQ(rest, 191);
    EXPECT_TRUE(GetExcludedRest(rest));
    SetExcludedRest(rest, false);
    EXPECT_EQ(rest, 63);
}

TEST_F(TypedChordsTest, GetChordNumberWritesOnlyOnSuccess) {
    uint8_t type = 77;
    // A failed lookup leaves the output as it was, while empty text gives 1, the plain major type.
    EXPECT_FALSE(GetChordNumber("xyz", type));
    EXPECT_EQ(type, 77);
    EXPECT_TRUE(GetChordNumber("", type));
    EXPECT_EQ(type, 1);
}

TEST_F(TypedChordsTest, LongAndHostileTextsNeverCrash) {
    TChord chord{};
    const std::string texts[] = {std::string(300, 'C'),       std::string(300, '.'),
                                 std::string(300, '/'),       std::string(300, '^'),
                                 "C." + std::string(40, '9'), "C/" + std::string(260, '3'),
                                 std::string("C\0\xff", 3),   "IV/V/VI/VII"};
    // The results are not checked; each text must only return.
    for (const std::string& t : texts)
        FindChord(t, chord);
    // Twenty nines do not fit the bar count, so it reads as 0 while the chord itself still parses.
    EXPECT_TRUE(FindChord("C.99999999999999999999", chord));
    EXPECT_EQ(DelayedProcessHString, 0);
}

}  // namespace
