// Chord words and the two cell parsers; keys, signatures and transposition.
#include <gtest/gtest.h>

#include <string>

#include "core/chord/chord_words.h"
#include "core/chord/key_spelling.h"
#include "support/chords_fixture.h"

namespace {

class ChordWordsTest : public ChordsTest {};

// Packs a chord word as type*256 + root + 18*slash. For example, type 19, root 3, slash 10 gives
// 4864+3+180 = 5047.
constexpr uint16_t Word(uint8_t type, uint8_t root, uint8_t slash = 0) {
    return static_cast<uint16_t>(type * 256 + root + 18 * slash);
}

TEST_F(ChordWordsTest, WordFields) {
    // MakeChordWord builds the same layout. In the second case root 19 becomes 19 mod 18 = 1 and
    // slash 12 becomes 0, so the word is 256+1 = 257.
    EXPECT_EQ(MakeChordWord(19, 3, 10), 5047);
    EXPECT_EQ(MakeChordWord(1, 19, 12), 257);  // note mod 18, slash above 11 is none
    EXPECT_EQ(VTNoteNum(5047), 3);
    EXPECT_EQ(VTSlashNum(5047), 10);
    EXPECT_EQ(VTChordNum(5047), 19);
}

struct WordCase {
    const char* text;
    bool ok;
    uint16_t w0, w1;
};

// Words start at 999, so each failing case shows this parser writes 0 to both outputs. A slash
// equal to the root is dropped, as in C/C.
TEST_F(ChordWordsTest, MusicXmlParser) {
    const WordCase cases[] = {
        {"", true, 0, 0},
        {"C", true, Word(1, 1), 0},
        {"Dm7/C", true, Word(19, 3, 10), 0},
        {"C/C", true, Word(1, 1), 0},
        {",G7", true, 0, Word(64, 8)},
        {"c3", true, Word(1, 13), 0},
        {"eb", true, Word(1, 4), 0},
        {"Cb", false, 0, 0},
        {"cmin7", true, Word(19, 1), 0},
        {"CMIN7", true, Word(19, 1), 0},
        {"Cmaj7", true, Word(6, 1), 0},
        {"CMAJ7", false, 0, 0},
        {"C,Gmaj7", false, 0, 0},
        {"Gmaj7,C", true, Word(6, 8), Word(1, 1)},
        {"Clyd", true, Word(27, 1), 0},
        {"CMaj7lyd", true, Word(28, 1), 0},
        {"C739", true, Word(82, 1), 0},
        {"C/Ebx", true, Word(1, 1, 3), 0},
        {"C/E7", false, 0, 0},
        {"/E", false, 0, 0},
        {"C,/E", false, 0, 0},
        {"C,G,A", false, 0, 0},
        {"C13susb5b9,Gm7b5x", true, Word(158, 1), Word(32, 8)},
    };
    for (const WordCase& c : cases) {
        uint16_t w0 = 999, w1 = 999;
        EXPECT_EQ(VTChords::VTStringTo2ChordWords(c.text, w0, w1), c.ok) << c.text;
        EXPECT_EQ(w0, c.w0) << c.text;
        EXPECT_EQ(w1, c.w1) << c.text;
    }
    // The two refused halves of "X,Y" add two beeps to the count.
    const int beeps = ChordWordBeepCount();
    uint16_t w0, w1;
    VTChords::VTStringTo2ChordWords("X,Y", w0, w1);
    EXPECT_EQ(ChordWordBeepCount(), beeps + 2);  // one beep per refused chord
}

// Unlike the other parser, this one accepts hold dots, a push caret and Roman numerals. Upper-case
// MAJ7 is accepted here.
TEST_F(ChordWordsTest, NotationParser) {
    const WordCase cases[] = {
        {"", true, 0, 0},
        {",G7", true, 0, Word(64, 8)},
        {"C...4,^G7", true, Word(1, 1), Word(64, 8)},
        {"IV,V", true, Word(1, 6), Word(1, 8)},
        {"C/E", true, Word(1, 1, 4), 0},
        {"Cmaj7", true, Word(6, 1), 0},
        {"CMAJ7", true, Word(6, 1), 0},
    };
    for (const WordCase& c : cases) {
        uint16_t w0 = 999, w1 = 999;
        EXPECT_EQ(VTChord2::VTStringTo2ChordWords(c.text, w0, w1), c.ok) << c.text;
        EXPECT_EQ(w0, c.w0) << c.text;
        EXPECT_EQ(w1, c.w1) << c.text;
    }
    // When this parser fails, both outputs keep the values they had before the call.
    uint16_t w0 = 7, w1 = 8;
    EXPECT_FALSE(VTChord2::VTStringTo2ChordWords("C,XYZ", w0, w1));
    EXPECT_EQ(w0, 7);
    EXPECT_EQ(w1, 8);
}

TEST_F(ChordWordsTest, KeySignatures) {
    struct Case {
        int transpose, keySign, result;
    };
    // The result is held to the range -6 to +6 by whole octaves. For example, -25 is -1 mod 12,
    // one semitone down from C gives five sharps, and key signature -8 wraps to 4.
    const Case cases[] = {{2, 0, 2}, {1, 0, -5}, {-1, 0, 5}, {0, -8, 4}, {12, 3, 3}, {-25, 0, 5}};
    for (const Case& c : cases) {
        EXPECT_EQ(TransposedKeySig(c.transpose, c.keySign), c.result)
            << c.transpose << " " << c.keySign;
    }
    // Key signatures -8 and 4 map to the same song key, 5.
    EXPECT_EQ(KeySignToSongKeyNum(-8), 5);
    EXPECT_EQ(KeySignToSongKeyNum(4), 5);
    EXPECT_EQ(KeySignToSongKeyNum(0), 1);
    SongKeyNum = 29;  // B minor
    EXPECT_EQ(KeySign(), 2);
}

TEST_F(ChordWordsTest, TransposingChordWordsKeepsTheSlashInterval) {
    const uint16_t c = Word(1, 1);
    EXPECT_EQ(VTTransposeChord(c, 1, 0), Word(1, 2));
    EXPECT_EQ(VTTransposeChord(c, 6, 0), Word(1, 7));
    EXPECT_EQ(VTTransposeChord(c, 12, 0), c);
    EXPECT_EQ(VTTransposeChord(c, 0, 0), c);
    EXPECT_EQ(VTTransposeChord(0, 3, 0), 0);
    // Only the root moves: root 3 becomes 5 and the slash interval 4 is kept. A zero word stays
    // zero, and 12 steps give the same word.
    EXPECT_EQ(VTTransposeChord(Word(1, 3, 4), 2, 0), Word(1, 5, 4));
    // Transposing from G (one sharp) down a tone gives F, spelled as F writes it.
    EXPECT_EQ(VTTransposeChord(Word(64, 15), -2, 1), Word(64, 5));
    // Display type 1 leaves chords as they are, while type 4 transposes them.
    JVWI->xChordDisplayType = 1;
    EXPECT_EQ(VTTransposeChord(c, 1, 0), c);
    JVWI->xChordDisplayType = 4;
    EXPECT_EQ(VTTransposeChord(c, 1, 0), Word(1, 2));
}

// The result is -1 for flat, 1 for sharp and 0 for a natural or no chord. Without extra
// enharmonics the song key decides: 61 is flat under C but sharp once the key is D.
TEST_F(ChordWordsTest, SharpOrFlatUnderAChord) {
    JVWI->ShowExtraEnharmonics = false;
    const uint16_t cMajor = Word(1, 1), dMajor = Word(1, 3);
    EXPECT_EQ(FlatOrSharp(61, cMajor, 1), -1);
    EXPECT_EQ(FlatOrSharp(60, cMajor, 1), 0);
    EXPECT_EQ(FlatOrSharp(61, 0, 1), 0);
    EXPECT_EQ(FlatOrSharp(66, Word(88, 1), 1), -1);  // C7b5
    EXPECT_EQ(FlatOrSharp(66, Word(67, 1), 1), 1);   // C7#11
    EXPECT_EQ(FlatOrSharp(70, dMajor, 1), -1);
    EXPECT_EQ(FlatOrSharp(68, Word(99, 1), 1), 1);  // C7#5
    EXPECT_EQ(FlatOrSharp(71, Word(1, 1), 1), 0);
    SongKeyNum = 3;  // D major
    EXPECT_EQ(FlatOrSharp(61, cMajor, 1), 1);
    SongKeyNum = 12;  // B major
    EXPECT_EQ(FlatOrSharp(70, dMajor, 1), 1);
    // With extra enharmonics the key never decides.
    JVWI->ShowExtraEnharmonics = true;
    SongKeyNum = 3;
    EXPECT_EQ(FlatOrSharp(61, cMajor, 1), -1);
    // A key change in force at the bar.
    JVWI->ShowExtraEnharmonics = false;
    // With SongHasKeySignChanges set, a key stored in RCSongKeyNum for bar 5 applies at that bar,
    // while bar 0 falls back to SongKeyNum.
    SongKeyNum = 1;
    NewVar->SongHasKeySignChanges = true;
    RCSongKeyNum[5] = 3;
    EXPECT_EQ(FlatOrSharp(61, cMajor, 5), 1);
    EXPECT_EQ(FlatOrSharp(61, cMajor, 0), -1);
}

TEST_F(ChordWordsTest, SharpOrFlatInTheSongKey) {
    EXPECT_EQ(VTSharpOrFlat(61), -1);
    EXPECT_EQ(VTSharpOrFlat(66), 1);  // C major writes F#
    EXPECT_EQ(VTSharpOrFlat(64), 0);
    SongKeyNum = 10;  // A major
    EXPECT_EQ(VTSharpOrFlat(61), 1);
    // A key stored for bar 1 is not used, and the song key 10 is returned; the one stored for bar
    // 2 is used.
    RCSongKeyNum[1] = 3;
    EXPECT_EQ(CurrentSongKeyNum(1), 10);
    RCSongKeyNum[2] = 3;
    EXPECT_EQ(CurrentSongKeyNum(2), 3);
}

TEST_F(ChordWordsTest, TransposingSpelledNotes) {
    // Notes run 1 to 12 and wrap, so 11+2 gives 1. Note 0 stays 0, and -12 returns the same note.
    EXPECT_EQ(VTTransposeNoteAlways(1, 2), 3);
    EXPECT_EQ(VTTransposeNoteAlways(11, 2), 1);
    EXPECT_EQ(VTTransposeNoteAlways(1, 1), 2);
    EXPECT_EQ(VTTransposeNoteAlways(0, 5), 0);
    EXPECT_EQ(VTTransposeNoteAlways(4, -12), 4);
    SongKeyNum = 8;  // G: down a tone is F, which writes Bb
    EXPECT_EQ(VTTransposeNoteAlways(1, -2), 11);
    // With display type 2, VTTransposeNote returns the note unmoved.
    JVWI->xChordDisplayType = 2;
    EXPECT_EQ(VTTransposeNote(1, -2), 1);
}

}  // namespace
