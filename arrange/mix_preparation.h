// Shaping the generated tracks' dynamics: the per-bar volume table (chorus
// and bar volume modes, break bars, the song's fade-out) that MIDI and
// recorded parts share, per-drum-note volume percentages, brush remapping,
// and bringing the average note velocity of the style tracks to one target.
#pragma once

#include <cstdint>

// The normalisation target in use, and the averages before and after it.
extern int32_t NormalizeVelocityInt;
extern int32_t gPreNormalVelocity;
extern int32_t gAverageVelocity;
// Whether the last AllPrepareVolBarADjust found any per-bar adjustment.
extern bool SomeVolBarADjust;

// Marks in Shared.BreakBarsForBar the bars in which the band rests.
void FillUpBreakBars();
// Fills Shared.VolBarADjust[tk] (bars -1..2000); SomeAdjust tells whether any
// bar has an adjustment. Leaves everything alone in half or double time.
void PrepareVolBarADjust(uint8_t tk, bool& SomeAdjust);
// Tracks 0 to 6; the generation driver also prepares the recorded parts'
// track 7.
void AllPrepareVolBarADjust();
void PrepareVolBarADjustOfTracks(uint8_t lastTk);
// Adds the track's per-bar offsets to its note velocities (tracks 5 and 6
// only with ALLTracks).
void AdjustVolumesForTrack(uint8_t tk, bool ALLTracks);
// Silences the break bars of tracks 0..6 in the table, for the recorded parts.
void BreakBarsSetNegatveVolumes();

int32_t AdjustVolumeByPercent(int32_t N, int32_t P);
void AdjustDrumVolumes();
// Replaces a brush kit's notes on the drum track, asking first (once a song)
// unless the preference asks for the XG brush notes.
void RemapDrumBrushes();
void RemapToXGBrushes();
// Mean velocity of the notes above velocity 10 on tracks loTk..hiTk (half to
// even), 0 when there are none.
int32_t GetAverageVelocity(int32_t& NumNotes, uint8_t LoTk, uint8_t HiTk);
bool OKToNormalizeVolumes();
void NormalizeVolumes();
