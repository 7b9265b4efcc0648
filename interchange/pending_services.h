// Services of other subsystems that the MIDI file reader and writer call,
// under their final names, until their owners exist. Queries answer "none"
// or the plain value, actions that would show, play or render something do
// nothing, and where the owner's description gives a small rule the rule is
// built here. Remove a line when its owner lands.
#pragma once

#include <cstdint>
#include <string>

#include "arrange/pending_services.h"

// ---- Application core
// Track type of the melody (5) or soloist (6) track from the song settings
// (0..20, anything else 0); other tracks 0.
uint8_t GetTrackType(uint8_t track);
// The track type has tablature and the song's multi-channel guitar switch
// (song setting 8250) is on.
bool ThisIsAMultiChannelGuitarTrack(uint8_t track);
// The main window's progress meter (0..100).
void SetMeter(int32_t percent);

// ---- Main window
// Regenerates the arrangement through the main window.
void JVWCompileSong(bool force);

// ---- MIDI playback and devices
// The song's GS transform: arrange/pending_services.h; the GM2 instrument
// table: midi/patch_model.h.
// One of tracks 0..6 is switched off for playback.
bool TrackIsMuted(uint8_t track);
// "Choose Destination for Standard MIDI File": 201 file on disk, 202
// clipboard, 203 options, 227 set range, 1845 batch mode, 2 cancelled.
// Without the dialog it answers gMIDIFileChoiceAnswer (2 unless a test or
// the automation path sets it).
int32_t RunMIDIFileChoiceDialog();
extern int32_t gMIDIFileChoiceAnswer;
// Path of the temporary MIDI file of soft-synth rendering.
std::string DXiMIDIFIleName();

// ---- Main-window strips
// The play switch of tracks 0..6 as set in the song; true for other tracks.
bool GetSongFileOKToPlay_OfTrack(uint8_t track);

// ---- Recorded drums and audio engine
// Renders the song's drum audio into a WAV file; false when it cannot.
bool RenderDrumAudioToFile(const std::string& path);
// While set, LiveLayers chart tracks are always written.
extern bool ForceLiveChartsRenders;

// ---- Melody tools
// Writes the song's chords into the track as held chord notes.
bool PumpTheChordsToaTrack(uint8_t track, bool force);

// ---- Mixer and instrument windows
// The guitar window's hand position, -1 when none is shown.
int32_t GuitarCurrentPosition();

// ---- Audio editor and vocal harmony
// Harmony MIDI file of the vocal-harmony engine; empty in the 64-bit build.
std::string KZNHarmonyMIDIName();
// Directory the Virtual Sound Canvas renders in.
std::string VSCDirectoryName();
