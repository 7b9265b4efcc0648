// The patch (program with bank select) each song track is given in MIDI
// files and for the synth set-up's note and velocity adjustments, and the
// channel rules of the melody and soloist tracks with their harmony voices.
#pragma once

#include <cstdint>

// Bank select values of the last patch choice, 128 = none.
extern uint8_t Bank0Value;
extern uint8_t Bank32Value;
// Voice tracks of the vocal-harmony engine written so far in this file.
extern int32_t NumKZNTracksWritten;

// Patch 1..128 of a track (0 = none); also sets Bank0Value/Bank32Value.
uint8_t GetPatchNumberOfTrack(uint8_t track, uint8_t ForcePatch);
// The drum kit a style's kit number gives: 0 when it is none of the GS
// kits; the brush kit becomes the standard kit when brushes are remapped.
uint8_t DrumKitOfStyleKit(uint8_t kit);
// The harmony patch that stands for the melody or soloist track's own patch.
uint8_t PossiblyForcedMELPatch(uint8_t track);
// The harmony patch of an output channel (1..16) of the melody or soloist.
uint8_t MelodyHarmonyPatchOfChannel(uint8_t track, uint8_t channel);
// Harmony channel group 0..2 of voice f (2..18) of the track's harmony.
int32_t HarmonyGroupOfVoice(uint8_t track, uint8_t voice);
// 0-based output channel of a harmony voice in vocal-harmony mode.
uint8_t KZNChannel(uint8_t voice);

// The synth set-up's octave shift and velocity offset of a patch.
uint8_t AdjustNote(uint8_t status, uint8_t note, uint8_t velocity, uint8_t patch);
uint8_t AdjustVelocity(uint8_t status, uint8_t note, uint8_t velocity, uint8_t patch);

// Channel (1..16) of a melody or soloist event, and its status as written.
uint8_t MelodyChannelToUse(uint8_t track, uint8_t status);
uint8_t RechannelstatusForMIDIFile(uint8_t channel, uint8_t status, uint8_t track);
