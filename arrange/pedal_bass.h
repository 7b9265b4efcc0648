// Pedal bass: over the bars a song marks, the bass holds or repeats one note
// (the chord's bass note of the section's first bar, low or an octave up) in
// one of five rhythms, in place of the style's bass line.
#pragma once

#include <cstdint>

// Bars of pedal bass that start at played bar `aBarNum`, 0 for none.
int32_t NumberofBassPedalsBarsNeededfor(int32_t aBarNum);
// Writes a pedal section of `NumBars` bars from the bar of the cursor
// (ThisBarNum) into the bass stream, once per section.
void WritePedalBass(int32_t NumBars);
// The writers of one bar (the a2-th of the section) of each pedal type:
// 1 beats 2 and 4, 2 beats 2 and 4 with octaves, 3 beats 1 and 3, 4 whole
// notes, 5 eighth notes.
void WritePedalType1(int32_t a2, int32_t NumBars);
void WritePedalType2(int32_t a2, int32_t NumBars);
void WritePedalType3(int32_t a2);
void WritePedalType4(int32_t a2);
void WritePedalType5(int32_t a2);
// A two-bar chunk at the cursor stops at the bar line when a pedal section
// starts on its second bar or ends on its first, so that both bars get
// their bass.
void CutChunkBeforePedalBass();
