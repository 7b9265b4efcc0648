// How one part's chunk meets the rests, shots and holds typed with the
// chords: a rest waits the chunk out, a shot plays its first beat only, and a
// hold lets the shot ring until the chord changes. Bass and comping parts
// differ only in their track, their writer and whether a slash is a new chord.
#pragma once

#include <cstdint>

struct ChunkPart {
    uint8_t track;
    // A held bass chord ends when the slash changes; a comping one does not.
    bool slashMatters;
    // 1 shot, 2 rest in the made-up ending; -1 when the sheet decides.
    int32_t syntheticRestType;
    void (*write)();
    void (*wait)(int32_t ticks);
};

void WriteChunkWithRests(const ChunkPart& part);
// Identifies the chord a hold belongs to.
int32_t MakeChordRootSlash(bool slashMatters);
