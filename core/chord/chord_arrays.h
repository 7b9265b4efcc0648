// The chord-sheet arrays, the played chord timeline and the key spelling
// table: blocks reached through pointer globals, allocated once when the main
// window is created and never moved (the engine keeps their addresses). The
// globals whose declared type is a bare pointer are reached through the typed
// views below.
#pragma once

#include <cstdint>

#include "core/record_types.h"

using SheetBeatBytes = PArray<PArray<uint8_t, 1, 4>, 0, 255>;
using PlayedBeatBytes = PArray<PArray<uint8_t, 1, 4>, 0, 2000>;
using PlayedBarBytes = PArray<uint8_t, 0, 2000>;
using ChordClassTable = PArray<PArray<uint8_t, 0, 11>, 0, 255>;
using KeySpellingTable = PArray<PArray<uint8_t, 0, 11>, 0, 34>;
using ShortcutTable = PArray<PString<12>, 0, 199>;

#pragma pack(push, 1)
// One beat of the song for the soloist: degree, scale, chord type, slash.
struct ScaleChordEntry {
    uint8_t root;
    uint8_t scale;
    uint8_t chord;
    uint8_t slash;
};
#pragma pack(pop)
static_assert(sizeof(ScaleChordEntry) == 4);
using ScaleChordTable = PArray<ScaleChordEntry, 0, 8000>;

// Allocates (once) every block named here, zero-fills them and fills the key
// spelling table. Start-up calls it when the main window is created; tests
// call it for a fresh state.
void AllocateChordArrays();

// Spelled note index (1..17) of each pitch class in each key 0..34.
void InitNoteNumOf();

KeySpellingTable& NoteNumOfTable();
PlayedBarBytes& BarSequence();  // TrackBarSequenceNumber: sheet bar of each played bar
PlayedBarBytes& RCModeArray();
PlayedBarBytes& RCStyleArray();
ChordClassTable& RCTypeTable();
PlayedBeatBytes& TempBarRoots();
PlayedBeatBytes& TempBarChords();
ShortcutTable& SynonymsNewTable();
ShortcutTable& SynonymsOldTable();
ScaleChordTable& ScaleChordDataTable();
