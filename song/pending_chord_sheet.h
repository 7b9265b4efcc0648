// Stand-ins for the services of the chord sheet that are called before it is built, under their
// final names: queries answer "none" and actions that would show or play something do nothing. The
// commit that builds a real one deletes its stand-in.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ChordSheetRange {
    bool active = false;
    int32_t first = 0;
    int32_t last = 0;
};

ChordSheetRange ChordSheetSelection();

// The chord-sheet display text of the chord typed at a bar and beat; empty
// until the chord sheet exists. Tests may install a source of their own.
std::string ChordSheetChordString(int32_t bar, int32_t beat, int32_t flags);

using ChordStringSource = std::string (*)(int32_t bar, int32_t beat);

void SetChordStringSource(ChordStringSource source);

void TCS_preLoadSong();

void TCS_postLoadSong();

// The compressed text layer (2 or 3); empty when it is empty.
std::vector<uint8_t> compressTextData(int32_t element);

int32_t decompressTextData(int32_t element, const uint8_t* data, int32_t size);

void RedrawTheChordSheet();

// Chords may be typed now; no chord sheet yet (false).
bool OKToEnterChords();

// Bars of the chord sheet holding line-based lyrics; none yet (0).
int32_t TCS_totalBarsOfLineBasedLyrics();
// Converts line-based lyrics to bar-based lyrics; there are none yet.
void TCS_convertLineBasedLyrics();
