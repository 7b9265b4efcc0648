// The guitar phrase library: chord shapes on six strings, one per beat of a
// phrase, with the chord class, length, filter class and weight the phrase
// picker reads; the 27 guitar tutor presets that steer the pump; and the
// fretboards that turn a string and fret into a pitch. The library is a data
// file of fifteen resources made by tools/make_guitar_phrases from the text
// source data/guitar/phrases.txt (format in data/guitar/README.md).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/records_gen.h"

constexpr int kGuitarPhraseCount = 11950;
constexpr int kGuitarDatabases = 25;
constexpr int kPhraseBeats = 8;
constexpr uint8_t kStringNotPlayed = 99;
constexpr int kGuitarTutorPresets = 27;
// The library's file in the shipped data folder.
constexpr const char* kGuitarPhraseFileName = "guitar/GuitarPhrases.qh5";

// The buffers, each indexed by phrase number (shapes and bass notes by
// phrase × 8 + beat, GNotes by string × 11,950 + phrase).
struct GuitarPhraseBuffers {
    std::vector<GPhrase> QH;
    std::vector<uint8_t> QH2a, QH2b, QH3a, QH3b;
    std::vector<GPhrase4> QH4;
    int16_t dbLow[kGuitarDatabases] = {};
    int16_t dbHigh[kGuitarDatabases] = {};
    int16_t SavedQPChordHead = 0;
    std::vector<uint8_t> GNotes[kPhraseBeats];

    GuitarPhraseBuffers();  // zero-filled, full size
};

// The library in use; phrases in use (QPChordHead).
GuitarPhraseBuffers& GuitarPhraseLibrary();
extern int16_t QPChordHead;

// Fret of string s (0 = highest) of phrase p on beat b; 99 = not played.
uint8_t ShapeFret(int beat, int string, int phrase);

// Fills the tutor presets and loads the library from the shipped data
// folder (or `path`). Every resource that fails to load counts once in a
// single message; the buffers then keep what the load left (zeros). True
// when all fifteen loaded.
bool AssignGuitarPhrases(const std::string& path = "");
// Serialises the buffers as the fifteen resources; false with a message.
bool WriteGuitarPhraseFile(const GuitarPhraseBuffers& buffers, const std::string& path,
                           std::string& error);

// Tutor presets.
TGuitarTutor& GuitarTutors();
void AssignTheGuitarTutors();
void AssignGuitarTutor(uint8_t database, uint8_t fretLow, uint8_t fretHigh,
                       const uint8_t filters[8], bool includeHighest, uint8_t patternType,
                       uint8_t slowStrum, uint8_t fastStrum, bool embellish);

// Fretboards.
uint8_t FBofPatternNumber(int32_t phrase);
std::string FBString(uint8_t fretboard);
// The guitar window's fretboard; standard guitar until that window exists.
uint8_t GuitFB();
