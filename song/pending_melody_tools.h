// Stand-ins for the services of the melody tools that are called before it is built, under their
// final names: queries answer "none" and actions that would show or play something do nothing. The
// commit that builds a real one deletes its stand-in.
#pragma once

#include <cstdint>

void EmbellishTrackNowIfPlaying();

void KillEmbellishTrackNowIfPlaying();

void VocalWizardTranspose();

void NowTransposeMelodyAndSoloist(int32_t shift, int32_t firstBar, int32_t lastBar);

void AdjustMelXForChangedNumberOfChoruses(uint8_t track, int32_t oldCount, int32_t newCount, bool a,
                                          bool b);

// Rewrites a melody track in the given beats per bar; nothing is rewritten yet.
void TransformToTimeSig(uint8_t track, uint8_t beats);

// The melody embellisher dialog refreshes its enabled controls and its statistics.
void EmbellisherRefreshStats();
