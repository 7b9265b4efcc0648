/*
 * Tests notewrite, which names note numbers 0 to 127 in four characters: letter, sharp or flat,
 * then octave, with octave 0 starting at note 0 so note 60 is "C 5". Whether black keys take
 * sharps or flats follows SongKeyNum. notewriteOctaveOnly gives just the octave.
 */
#include "core/note_names.h"

#include <gtest/gtest.h>

#include "core/globals_gen.h"
#include "support/chords_fixture.h"

// The key tables come with the program's start-up.
using NoteNames = ChordsTest;

TEST_F(NoteNames, NamesFollowTheKeysSpellingAndKeepFourCharacters) {
    const struct {
        uint8_t key;  // 3 = D (sharps), 6 = F (flats)
        uint8_t note;
        const char* name;
    } cases[] = {
        {3, 60, "C 5 "}, {3, 61, "C#5 "}, {6, 61, "Db5 "},  {6, 70, "Bb5 "},  {3, 66, "F#5 "},
        {3, 0, "C 0 "},  {6, 11, "B 0 "}, {3, 120, "C 10"}, {6, 127, "G 10"}, {6, 118, "Bb9 "},
    };
    for (const auto& c : cases) {
        SongKeyNum = c.key;
        EXPECT_EQ(notewrite(c.note), c.name) << int(c.note) << " in key " << int(c.key);
    }
    EXPECT_EQ(notewriteOctaveOnly(60), "5");
    EXPECT_EQ(notewriteOctaveOnly(127), "10");
    EXPECT_EQ(notewriteOctaveOnly(11), "0");
}

TEST(NoteNameSteps, OneLetterNamesOnly) {
    const struct {
        const char* name;
        uint8_t step;
    } cases[] = {{"C", 0},  {"d", 2}, {"E", 4},  {"f", 5}, {"G", 7}, {"a", 9},
                 {"B", 11}, {"H", 0}, {"Bb", 0}, {"", 0},  {" D", 0}};
    // Only a single letter A to G, in either case, gives its step above C; "H", "Bb", empty text
    // and a leading space all give 0.
    for (const auto& c : cases)
        EXPECT_EQ(NoteNameToStep(c.name), c.step) << "'" << c.name << "'";
}
