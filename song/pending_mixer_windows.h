// Stand-ins for the services of the mixer and instrument windows that are called before it is
// built, under their final names: queries answer "none" and actions that would show or play
// something do nothing. The commit that builds a real one deletes its stand-in.
#pragma once

#include <cstdint>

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

void CloseGuitarWindow();
