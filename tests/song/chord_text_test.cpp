// Chord text in every display, transposed, with marks, in the symbol font,
// and read back by the typed-chord parser.
#include <gtest/gtest.h>

#include <string>

#include "core/chord/chord_extensions.h"
#include "core/chord/typed_chords.h"
#include "song/settings/song_settings.h"
#include "song/timeline/chord_text.h"
#include "support/chords_fixture.h"

namespace {

// Fixture whose Text helper types one chord into bar 1 and returns the text of bar 1, beat 1.
class ChordTextTest : public ChordsTest {
  protected:
    // Marks default to off and the source to kForOther; the lengths MakeChordString fills are
    // thrown away here.
    std::string Text(const char* typed, bool marks = false, int source = kForOther) {
        TypeBars(1, {typed});
        ChordTextLengths lengths{};
        return MakeChordString(1, 1, marks, lengths, source);
    }
};

// One row: the chord as typed, the display type and song key to write it in, the staff transpose,
// and the expected text.
struct TextCase {
    const char* typed;
    uint8_t display, key;
    int8_t transpose;
    const char* text;
};

// Each row is typed under display 0 and transpose 0, and only then switched, so the parsed chord
// is the same and only its writing changes. Transposing moves letter names ("F/A" +2 gives "G/B";
// "Eb" -3 gives "C") but not degrees ("IV/VI" stays "IV/VI").
TEST_F(ChordTextTest, EveryDisplayAndKey) {
    const TextCase cases[] = {
        {"F/A", 0, 1, 0, "F/A"},   {"F/A", 1, 1, 0, "IV/VI"},
        {"F/A", 2, 1, 0, "4/6"},   {"F/A", 3, 1, 0, "Fa/La"},
        {"F/A", 4, 1, 0, "Fa/La"}, {"Cm/Eb", 0, 1, 0, "Cm/Eb"},
        {"D/F#", 0, 1, 0, "D/F#"}, {"Bb7", 1, 1, 0, "bVII7"},
        {"Bb7", 2, 1, 0, "7b7"},   {"Bb7", 3, 1, 0, "Te7"},
        {"Bb7", 4, 1, 0, "Sib7"},  {"D7", 1, 8, 0, "V7"},
        {"D7", 3, 8, 0, "So7"},    {"F#m7b5", 1, 8, 0, "VIIm7b5"},
        {"Am", 1, 27, 0, "Im"},    {"E7/G#", 1, 27, 0, "V7/VII"},
        {"C", 0, 1, 2, "D"},       {"F/A", 0, 1, 2, "G/B"},
        {"Bb", 0, 1, 2, "C"},      {"F/A", 1, 1, 2, "IV/VI"},
        {"Eb", 0, 1, -3, "C"},     {"C13", 0, 1, 0, "C13"},
    };
    // The typed chord labels any failure, since several rows share the same expected text.
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.typed);
        // Reset before typing, so the previous row's display or transpose cannot change how this
        // chord is read in.
        JVWI->xChordDisplayType = 0;
        JVWI->StaffTranspose = 0;
        SongKeyNum = c.key;
        TypeBars(1, {c.typed});
        JVWI->xChordDisplayType = c.display;
        JVWI->StaffTranspose = c.transpose;
        ChordTextLengths lengths{};
        EXPECT_EQ(MakeChordString(1, 1, false, lengths, kForOther), c.text);
    }
}

// Key 27 writes "Am" as "Im" in EveryDisplayAndKey; with this flag the degree counts from the
// relative major instead.
TEST_F(ChordTextTest, MinorKeyDegreesFromTheRelativeMajor) {
    SongKeyNum = 27;
    JVWI->MinorKeysBaseRomanNumeralsOnTheRelativeMajor = true;
    JVWI->xChordDisplayType = 1;
    EXPECT_EQ(Text("Am"), "VIm");
}

TEST_F(ChordTextTest, MarksAndTheirLengths) {
    // With marks on, the five lengths are 1, 1, 1, 0 and 4, summing to 7, the length of "^G7..bd".
    TypeBars(1, {"^G7..bd"});
    ChordTextLengths lengths{};
    EXPECT_EQ(MakeChordString(1, 1, true, lengths, kForOther), "^G7..bd");
    const uint8_t expected[5] = {1, 1, 1, 0, 4};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(lengths[i], expected[i]) << i;
    // The same lengths object is passed again, so this also checks that the call overwrites it
    // rather than keeping the marked values.
    EXPECT_EQ(MakeChordString(1, 1, false, lengths, kForOther), "G7");
    EXPECT_EQ(lengths[0], 0);
    // A beat without a chord still shows its rest marks.
    (*RestNumber)[2][1] = 60;
    // Rest byte 60 writes ".bd", as in RestBytes; without marks the chordless beat gives nothing.
    EXPECT_EQ(MakeChordString(2, 1, true, lengths, kForOther), ".bd");
    EXPECT_EQ(MakeChordString(2, 1, false, lengths, kForOther), "");
}

// The pedal mark shows only on slash chords and only with marks on; after "C/E" it is spaced,
// after "CMaj7/E" it is not, and "maj7" is written "Maj7".
TEST_F(ChordTextTest, PedalBassMarkOnASlashChord) {
    SetPedalBassType(1, 1, 0);
    SetPedalBassNumBars(1, 4, 0);
    EXPECT_EQ(Text("C/E", true), "C/E (P4)");
    EXPECT_EQ(Text("Cmaj7/E", true), "CMaj7/E(P4)");
    EXPECT_EQ(Text("Cmaj7", true), "CMaj7");
    EXPECT_EQ(Text("C/E", false), "C/E");
}

TEST_F(ChordTextTest, RestBytes) {
    // Each pair is a rest byte and its text. Reading "C" plus that text back must give the byte
    // with its top bit cleared: 188 is 128 + 60, so ".bd" and RestNum 60; 128 gives "" and 0.
    const std::pair<uint8_t, const char*> cases[] = {{60, ".bd"},  {31, ".."},   {95, "..."},
                                                     {0, ""},      {128, ""},    {63, "."},
                                                     {28, "..bd"}, {188, ".bd"}, {32, ".bdpgs"}};
    for (const auto& [rest, text] : cases) {
        EXPECT_EQ(RestNumberToString(rest), text) << int(rest);
        TChord chord{};
        ASSERT_TRUE(FindChord(std::string("C") + RestNumberToString(rest), chord));
        EXPECT_EQ(chord.RestNum, rest & 0x7F) << int(rest);
    }
}

// The option takes effect through ApplySpellingOptions, and both the plain path and the
// symbol-font path (font index 6 with kForChordSheet) must honour it.
TEST_F(ChordTextTest, ElevenForNineSusInBothPaths) {
    JVWI->Replace11With9Sus = true;
    ApplySpellingOptions();
    EXPECT_EQ(Text("C9sus"), "C11");
    JVWI->MainScreenFontIndex = 6;
    EXPECT_EQ(Text("C9sus", false, kForChordSheet), "C11");
}

// Font index 6 with kForChordSheet selects symbol-font output; the expected strings are that
// font's characters.
TEST_F(ChordTextTest, ChordSymbolFont) {
    JVWI->MainScreenFontIndex = 6;
    EXPECT_EQ(Text("Bb7", true, kForChordSheet), "B!7");  // no marks in this font
    EXPECT_EQ(Text("Cmaj7", false, kForChordSheet), "C\xCC");
    EXPECT_EQ(Text("Cm7", false, kForChordSheet), "C\x95");
    // With this flag off, the same m7 chord is written with a different character.
    JVWI->ChordSymbolFontCircleForMinor = false;
    EXPECT_EQ(Text("Cm7", false, kForChordSheet), "C\x8A");
    JVWI->xChordDisplayType = 1;
    EXPECT_EQ(Text("Bb7", false, kForChordSheet), "!.%7");
    JVWI->xChordDisplayType = 0;
    EXPECT_EQ(Text("C7b9/E", false, kForChordSheet), "C\x9D/E");
    // The edit box never uses the symbol font.
    SourceIsChordEditText = true;
    EXPECT_EQ(Text("Bb7", false, kForChordSheet), "Bb7");
    SourceIsChordEditText = false;
    // The notation asks for it through its own preferences.
    EXPECT_EQ(Text("Bb7", false, kForNotation), "Bb7");
    JVWI->ChordFontIndex = 2;
    JVWI->ChordSymbolFontEnabled = true;
    // The notation uses the symbol font only with both its own font index and the enable flag set.
    EXPECT_EQ(Text("Bb7", false, kForNotation), "B!7");
    // An empty beat gives nothing.
    ChordTextLengths lengths{};
    bool ok = false;
    // Bar 9 was never typed: the result is empty and ok still reports success.
    EXPECT_EQ(SYMBOLSMakeChordString(9, 1, true, lengths, ok, kForChordSheet), "");
    EXPECT_TRUE(ok);
}

TEST_F(ChordTextTest, DiminishedInTheSymbolFont) {
    // TreatDimasDim5 changes type 35 from "}5" to "}" once ApplySpellingOptions is called; type 1
    // has no extension in this font.
    EXPECT_EQ(ChordSymbolFontExtension(35, kForChordSheet), "}5");
    JVWI->TreatDimasDim5 = true;
    ApplySpellingOptions();
    EXPECT_EQ(ChordSymbolFontExtension(33, kForChordSheet), "}7");
    EXPECT_EQ(ChordSymbolFontExtension(35, kForChordSheet), "}");
    EXPECT_EQ(ChordSymbolFontExtension(1, kForChordSheet), "");
}

TEST_F(ChordTextTest, CellTexts) {
    // Cells run two per bar, so cell 1 is the empty second half of bar 1 and cell 4 is bar 3.
    TypeBars(1, {"C7,F", "C13susb5b9,G7susb5b9b13"});
    // The cell text pads each chord to four characters; cell 2 is cut at 16 characters.
    EXPECT_EQ(ChordStringOfCell(0), "C7  F   ");
    EXPECT_EQ(ChordStringOfCell2(0), "C7,F");
    EXPECT_EQ(ChordStringOfCell(1), std::string(7, ' '));
    EXPECT_EQ(ChordStringOfCell(2), "C13susb5b9G7susb");
    // The comma form is also held to 16 characters; only the NoLimits call returns the whole pair,
    // and it must leave the flag false afterwards.
    EXPECT_EQ(ChordStringOfCell2(2), "C13susb5b9,G7sus");
    EXPECT_EQ(NoLimits_ChordStringOfCell2(2), "C13susb5b9,G7susb5b9b13");
    EXPECT_FALSE(ChordStringOfCell2NoLimits);
    JVWI->ShowPunctuationInChordsOnMainWindow = true;
    TypeBars(3, {"^C.,G..."});
    // Marks such as "^" and "." show in the cell only with this option set.
    EXPECT_EQ(ChordStringOfCell2(4), "^C.,G...");
}

TEST_F(ChordTextTest, TextOfATChord) {
    EXPECT_EQ(ChordStringOfTChord({1, 19, 4, 1, 63}), "Cm7/Eb");
    EXPECT_EQ(ChordStringOfTChord({3, 1, 15, 0, 0}), "D/F#");
    EXPECT_EQ(ChordStringOfTChord({3, 1, 7, 0, 0}), "D/F#");  // written as D's key writes it
    // With the first field zero the text is empty, even though a chord type is given.
    EXPECT_EQ(ChordStringOfTChord({0, 64, 0, 0, 0}), "");
}

// Every chord type on every root, with and without a slash bass, written in
// each display and read back: the same pitch classes and the same chord.
TEST_F(ChordTextTest, WrittenChordsReadBack) {
    const uint8_t keys[] = {1, 8, 4, 15, 27};
    int checked = 0;
    for (uint8_t display = 0; display <= 4; ++display) {
        for (uint8_t key : keys) {
            SongKeyNum = key;
            // Type 1 is always tried; every other type is skipped when it has no extension text.
            for (int type = 1; type <= 255; ++type) {
                if (type > 1 && Chordz::getChordExtension(uint8_t(type)).empty())
                    continue;
                // Roots 1, 5, 9, 13 and 17, each with no slash or with a slash value of 4.
                for (uint8_t root = 1; root <= 17; root += 4) {
                    for (uint8_t slash : {0, 4}) {
                        (*BarRootNum)[1][1] = root;
                        (*BarChordNum)[1][1] = static_cast<uint8_t>(type);
                        (*BarSlashNum)[1][1] = slash;
                        JVWI->xChordDisplayType = display;
                        ChordTextLengths lengths{};
                        const std::string text = MakeChordString(1, 1, false, lengths, kForOther);
                        TChord chord{};
                        ASSERT_TRUE(FindChord(text, chord)) << text;
                        // Pitch classes are compared through ModNoteOfKeyNum, so an enharmonic
                        // spelling of the root still passes.
                        EXPECT_EQ(ModNoteOfKeyNum[chord.NoteNum], ModNoteOfKeyNum[root]) << text;
                        // Extensions are compared as text, so two type numbers with the same
                        // extension count as the same chord.
                        EXPECT_EQ(GetChordExtension(chord.ChordNum),
                                  GetChordExtension(uint8_t(type)))
                            << text;
                        // The expected bass is the root's pitch class plus the slash value, mod
                        // 12; no slash and a read-back SlashNum of 0 both map to -1.
                        const int bass = slash ? (ModNoteOfKeyNum[root] + slash) % 12 : -1;
                        EXPECT_EQ(chord.SlashNum ? ModNoteOfKeyNum[chord.SlashNum] : -1, bass)
                            << text;
                        ++checked;
                    }
                }
            }
        }
    }
    // Each type gives 5 displays × 5 keys × 5 roots × 2 slashes = 250 checks, so this needs more
    // than 40 types to have been tried.
    EXPECT_GT(checked, 10000);
}

}  // namespace
