// The bass track of a generation: the song walked chunk by chunk (the beats
// over which the chord holds), the chord at the cursor and the next one
// found, and each chunk's bass written from the style's patterns, with the
// typed rests and shots, the ending and the closing marker bytes.
#pragma once

#include <cstdint>

void WriteBassTrack();
void FillBass(uint8_t sstyle);
void ChunkOfUserDefinedBassAndComp();
void WriteAUserBassChunk();
void InnerWriteAUserBassChunk();
void EndingUserBassAndKomp();
void WriteSyntheticEndingBassAndComp();
