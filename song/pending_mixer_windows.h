// Stand-ins for the services of the mixer and instrument windows that are called before it is
// built, under their final names: queries answer "none" and actions that would show or play
// something do nothing. The commit that builds a real one deletes its stand-in.
#pragma once

#include <cstdint>

#include "core/records_gen.h"

// The guitar window's hand position, -1 when none is shown.
int32_t GuitarCurrentPosition();

void ResetMixUnlessValid();

void MixerUpdateTrackLabels();

void MixerMuteTrackToggle(int32_t mixerTrack);

void ClearBigPianoAndGuitarNotes();

void BlankMixerNames();

void TGuitarWin_AutoSetOctave(bool force);

void VTUPdateBigPianoGuideNotes(bool force);

// Refreshes the on-screen mixer: one track index, or -1 for all.
void TJVMixer_updateMixer(int32_t trackIndex);

// Plays a chord of the ear-training window; not built yet.
void xPlayThisTChord(const TChord& chord, bool extensionsToo, bool now);

// The floating mixer window.
class TJVMixerWin {
  public:
    // Lets the floating mixer reappear when it was open at the last exit; no
    // mixer window exists yet.
    static void applicationOpening();
};
