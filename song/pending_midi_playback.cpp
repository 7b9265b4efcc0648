/*
 * Stands in for MIDI playback. Outgoing MIDI events are appended to a static list read through
 * MidiOutCapture. A few queries read the track store Tr, and QuantizeTheMelody passes swing
 * quantizing of MELX through to the quantize-to-tempo code.
 */
#include "song/pending_midi_playback.h"

#include "core/globals_gen.h"
#include "song/tracks/quantize_to_tempo.h"
#include "song/tracks/track_store.h"

void UARTPlaybackOfTracks() {}

bool DrumPatchesOn() {
    return true;
}

bool TrackIsMuted(uint8_t) {
    return false;
}

std::string ComboName(int32_t) {
    return {};
}

std::string GSDrumName(int32_t) {
    return {};
}

uint8_t CurrentFunctionKey = 3;

void MidiEventOut(uint8_t status, uint8_t data1, uint8_t data2, uint8_t length, uint8_t piano) {
    // Nothing reaches a device. Each event is recorded in call order, and the list keeps growing
    // until a caller clears it.
    MidiOutCapture().push_back({status, data1, data2, length, piano});
}

std::vector<MidiOutMessage>& MidiOutCapture() {
    static std::vector<MidiOutMessage> capture;
    return capture;
}

void EngineChangeTempoTo(uint16_t) {}

int32_t EngineVerseOfBar(int32_t) {
    return 0;
}

void UpdateMixer() {}

int32_t MixerPatchNumofTrack(uint8_t track) {
    // A track number at or past kTrackCount, or one with no track object, gives patch 0.
    return track < kTrackCount && Tr[track] ? Tr[track]->Patc : 0;
}

bool MixerTrackIsMuted(int32_t) {
    return false;
}

bool MixerTrackIsDisabled(int32_t) {
    return false;
}

std::string JVWDrumPatchListName(int32_t) {
    return {};
}

void JustSetSongPatchForTrack(uint8_t, uint8_t, bool) {}

int32_t ChannelOfFunKey(int32_t) {
    return 0;
}

void SelectiveNotesOff(int32_t) {}

void TurnHarmonyNotesOff(int32_t) {}

void PanicMidiCode(int32_t) {}

bool NewOkToPlay[13] = {true, true, true, true, true, true, true,
                        true, true, true, true, true, true};

void MuteLight() {}

void TranzportUpdate() {}

void RunLiveComboMenu() {}

// ---- MIDI playback and devices
void LoadDefaultMix() {}

void RestoreDefaultsOfVPRCB() {}

void FillPriorToSaving_SongYesBPDGHSMT_VPRCB() {}

void ResetControllersAndPitchBend() {}

void InstallSongPatchesToTracks() {}

void SendPerPartSettingsToSynth() {}

void StylePatchesBecomeSongPatches() {}

void MaybeTurnOnAutomaticBankSaving() {}

void SilenceMIDI() {}

void ClearPlayLoopRunning() {}

void InstallMelodyPatches() {}

bool EmptyMelodyMessage(uint8_t track, std::string_view, bool) {
    // A track counts as empty when it is out of range, missing, or has no play events; the text
    // and flag arguments are ignored.
    return track >= kTrackCount || !Tr[track] || Tr[track]->PlayEvCount == 0;
}

void QuantizeTheMelody(uint8_t kind) {
    // Kind 1 turns straight timing to swing and kind 2 turns swing to straight; any other kind
    // does nothing.
    if (kind == 1)
        Q2TQuantizeStraightToSwing(MELX);
    else if (kind == 2)
        Q2TQuantizeSwingToStraight(MELX);
}

bool TrackIsLiveForReverb(uint8_t track) {
    // For example, track 7 is always live, while track 3 is live only with a patch above 360. A
    // missing track has patch 0, so it is not live.
    return track > 6 || MixerPatchNumofTrack(track) > 360;
}

void StopPressedWoodShedTempo() {}

void UnDrawAnyOnPianoNotes() {}

void TranzportBarHighlight(int32_t) {}

void MessageToRemote(int32_t, int32_t, int32_t, int32_t) {}

void FixTheHarmony(bool) {}

bool Fretlight_Active = false;
void PollForFretlightPedals() {}

void PassAllThePointers(bool) {}

void InitializeGSRecord() {}

void InitRecord() {}

void SaveBootupTimerAndIRQVector() {}

int32_t TMIDIDRIVDIALOG::numMIDIOutputDrivers() {
    return 0;
}
