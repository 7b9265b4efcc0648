// The chord word: one chord in 16 bits, chord type in the high byte and
// root + 18 x slash interval in the low byte (root a note index 0..17, slash
// the semitones from the root up to the bass, 0 for none). And the two
// parsers of a cell's text (one or two chords separated by a comma).
#pragma once

#include <cstdint>
#include <string_view>

uint16_t MakeChordWord(uint8_t chordType, uint8_t note, uint8_t slash);
uint8_t VTNoteNum(uint16_t word);
uint8_t VTSlashNum(uint16_t word);
uint8_t VTChordNum(uint16_t word);

// The beep of a refused chord in the MusicXML parser; counted for tests.
int32_t ChordWordBeepCount();

namespace VTChords {
// The parser of MusicXML chord symbols: a grammar of its own, at most 16
// characters. A refused chord beeps; after any refusal both words are 0.
bool VTStringTo2ChordWords(std::string_view text, uint16_t& word0, uint16_t& word1);
}  // namespace VTChords

namespace VTChord2 {
// The parser of chords typed into the notation: each part through the typed
// chord parser. On false the words keep their values.
bool VTStringTo2ChordWords(std::string_view text, uint16_t& word0, uint16_t& word1);
}  // namespace VTChord2
