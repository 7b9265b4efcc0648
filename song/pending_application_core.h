// Stand-ins for the services of the application core that are called before it is built, under
// their final names: queries answer "none" and actions that would show or play something do
// nothing. The commit that builds a real one deletes its stand-in.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Track type of the melody (5) or soloist (6) track from the song settings
// (0..20, anything else 0); other tracks 0.
uint8_t GetTrackType(uint8_t track);
// Stores the type of track 5 or 6 in its song setting (other tracks: nothing).
void SetTrackType(uint8_t track, uint8_t type);

// The track type has tablature and the song's multi-channel guitar switch
// (song setting 8250) is on.
bool ThisIsAMultiChannelGuitarTrack(uint8_t track);

uint8_t GetNWTrk();

void SetNWTrk(uint8_t track);

void CompileSong(int32_t how);

extern uint8_t LastFavChosen;

void Beep();

void SetNotationLayoutToDefaults();

void ReduceOrExpandIfNeeded();

void WriteSongFileName();

void SetMenuForTrackTypes();

void FixUpLiveKitsChangeAtBar1();

bool InPlusMinus();

bool ForceSave();

bool CurrentlyLoadingFromVideoWin();

// Whether a LiveLayers metal part plays one chord throughout.
bool FnLiveLayersMetalOneChord();

// Set while the arrangement engine writes the ending, a custom MIDI part, or
// prepares the recorded-drum list.
extern bool NowWritingEnding;

extern bool WritingCustomMIDI;

// Opens a text file in the system text editor; nothing is opened yet.
void notePad(const std::string& file);
// The translated title of recorded part n, or title unchanged.
std::string TranslateSoloistTitle(int32_t n, const std::string& title);

// Feeds one note to the play-along wizard; not built yet.
void PlayWizard(uint8_t note, bool on, bool thru, uint8_t velocity);
