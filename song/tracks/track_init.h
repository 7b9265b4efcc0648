// Creation of the song's 29 tracks at start-up.
#pragma once

#include <cstdint>

// Bytes of memory the system can still hand out (MemAvailable on Linux).
uint64_t AvailableMemoryBytes();

// Events per page for the given free memory: 5,000, 2,500 or 1,250, or 0
// when there is too little memory for tracks at all.
uint16_t ChooseTrChunkSize(uint64_t availableBytes);

// Creates Tr[0..28] once, with their first pages, default mixer values and
// compose mode open. False when memory is short; the caller shows string
// 509 and halts. A second call does nothing and answers true.
bool OnceOnlyInitAllTracks();
bool OnceOnlyInitAllTracks(uint64_t availableBytes);

// Frees every track of Tr (tests and shutdown).
void ReleaseAllTracks();
