/*
 * Gives the mixer, guitar and big-piano window calls fixed answers: the guitar hand-position query
 * reports -1, and every other call, including the floating mixer's opening hook, does nothing.
 */
#include "song/pending_mixer_windows.h"

int32_t GuitarCurrentPosition() {
    return -1;
}

void ResetMixUnlessValid() {}

void MixerUpdateTrackLabels() {}

void MixerMuteTrackToggle(int32_t) {}

void ClearBigPianoAndGuitarNotes() {}

void BlankMixerNames() {}

void TGuitarWin_AutoSetOctave(bool) {}

void VTUPdateBigPianoGuideNotes(bool) {}

void TJVMixer_updateMixer(int32_t) {}

void xPlayThisTChord(const TChord&, bool, bool) {}

void TJVMixerWin::applicationOpening() {}
