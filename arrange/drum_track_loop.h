// The drum track of a generation: bar after bar of the style's drums over
// the whole song, the two ending bars (the style's own, or a made-up pair
// when it has none) and the cut-back of bars shorter than the style's bar.
#pragma once

#include <cstdint>

extern bool SyntheticEndingWasWritten;
extern uint8_t SyntheticEndingStyleBeats;

void WriteDrumTrack();
// Style byte 100 (the loaded style) writes the bar; other bytes nothing.
void DoABarOfDrums(uint8_t theCurrentDrumStyle);
void WriteSyntheticEndingDrums();
// Takes the drum time back by the ticks the real bar lacks, dropping the
// notes written past its end.
void BackupTheDrumTrack(int32_t amount);
