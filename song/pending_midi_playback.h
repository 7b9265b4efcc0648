// Stand-ins for the services of MIDI playback and devices that are called before it is built, under
// their final names: queries answer "none" and actions that would show or play something do
// nothing. The commit that builds a real one deletes its stand-in.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Nothing plays until the player exists.
void UARTPlaybackOfTracks();

// A drum-kit patch is set.
bool DrumPatchesOn();

// Re-times the track MELX: 1 straight eighths to swing, 2 swing to straight,
// for the song tempo (the quantize dialog of 0 is not here yet).
void QuantizeTheMelody(uint8_t kind);

// The song's GS transform: arrange/pending_services.h; the GM2 instrument
// table: midi/patch_model.h.
// One of tracks 0..6 is switched off for playback.
bool TrackIsMuted(uint8_t track);

std::string ComboName(int32_t index);

std::string GSDrumName(int32_t index);

extern uint8_t CurrentFunctionKey;

struct MidiOutMessage {
    uint8_t status, data1, data2, length, piano;
};

void MidiEventOut(uint8_t status, uint8_t data1, uint8_t data2, uint8_t length, uint8_t piano);

// Every message MidiEventOut was given, for tests.
std::vector<MidiOutMessage>& MidiOutCapture();

void EngineChangeTempoTo(uint16_t tempo);

int32_t EngineVerseOfBar(int32_t bar);

void UpdateMixer();

int32_t MixerPatchNumofTrack(uint8_t track);

bool MixerTrackIsMuted(int32_t mixerTrack);

bool MixerTrackIsDisabled(int32_t mixerTrack);

std::string JVWDrumPatchListName(int32_t patch);

void JustSetSongPatchForTrack(uint8_t track, uint8_t patch, bool record);

int32_t ChannelOfFunKey(int32_t functionKey);

void SelectiveNotesOff(int32_t channel);

void TurnHarmonyNotesOff(int32_t which);

void PanicMidiCode(int32_t level);

extern bool NewOkToPlay[13];

void MuteLight();

void TranzportUpdate();

void RunLiveComboMenu();

void LoadDefaultMix();

void RestoreDefaultsOfVPRCB();

void FillPriorToSaving_SongYesBPDGHSMT_VPRCB();

void ResetControllersAndPitchBend();

void InstallSongPatchesToTracks();

void SendPerPartSettingsToSynth();

void StylePatchesBecomeSongPatches();

void MaybeTurnOnAutomaticBankSaving();

void SilenceMIDI();

void ClearPlayLoopRunning();

void InstallMelodyPatches();

// True when the track holds no notes (its message is not shown yet).
bool EmptyMelodyMessage(uint8_t track, std::string_view text, bool show);

// Stops the woodshed-tempo playback; nothing plays it yet.
void StopPressedWoodShedTempo();

// True for tracks above 6, and for a track that plays recorded audio (a
// LiveLayers part, or recorded drums on the drums track).
bool TrackIsLiveForReverb(uint8_t track);

// Clears the notes lit on the on-screen piano; none are lit yet.
void UnDrawAnyOnPianoNotes();

// The transport surface shows the bar; no surface is supported yet.
void TranzportBarHighlight(int32_t bar);

// Tells the remote-control server; no server yet.
void MessageToRemote(int32_t kind, int32_t sub, int32_t bar, int32_t barCount);

// The engine recomputes the live harmony; no engine yet.
void FixTheHarmony(bool sendNotes);

// The guitar-light device: active, and its pedals; no device is supported yet.
extern bool Fretlight_Active;
void PollForFretlightPedals();

// Hands the shared records and tracks to the MIDI engine; no engine runs yet.
void PassAllThePointers(bool all);

// The GS/GM2 state of the synth: no synth is reached yet.
void InitializeGSRecord();

// Resets the recorder; nothing records yet.
void InitRecord();

// Remembers the clock the engine timed its start from; no engine runs yet.
void SaveBootupTimerAndIRQVector();

// The MIDI driver set-up dialog.
class TMIDIDRIVDIALOG {
  public:
    // No MIDI output is reached yet: 0.
    static int32_t numMIDIOutputDrivers();
};
