/*
 * Embellishing, transposing, chorus adjustment and time-signature rewriting all do nothing, so
 * melody tracks stay unchanged.
 */
#include "song/pending_melody_tools.h"

void EmbellishTrackNowIfPlaying() {}

void KillEmbellishTrackNowIfPlaying() {}

void VocalWizardTranspose() {}

void NowTransposeMelodyAndSoloist(int32_t, int32_t, int32_t) {}

void AdjustMelXForChangedNumberOfChoruses(uint8_t, int32_t, int32_t, bool, bool) {}

void TransformToTimeSig(uint8_t, uint8_t) {}

void EmbellisherRefreshStats() {}
