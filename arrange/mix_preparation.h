// Shaping the generated tracks' dynamics after generation: per-drum-note
// volume percentages, the XG brush remapping, and bringing the average note
// velocity of the style tracks to one target.
#pragma once

#include <cstdint>

// The normalisation target in use, and the averages before and after it.
extern int32_t NormalizeVelocityInt;
extern int32_t gPreNormalVelocity;
extern int32_t gAverageVelocity;

int32_t AdjustVolumeByPercent(int32_t N, int32_t P);
void AdjustDrumVolumes();
void RemapToXGBrushes();
// Mean velocity of the notes above velocity 10 on tracks loTk..hiTk (half to
// even), 0 when there are none.
int32_t GetAverageVelocity(int32_t& NumNotes, uint8_t LoTk, uint8_t HiTk);
bool OKToNormalizeVolumes();
void NormalizeVolumes();
