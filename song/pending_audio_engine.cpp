/*
 * Stands in for the audio engine. Queries report no audio, no live layer, no handler and a latency
 * of 0, and actions do nothing. Only the playback-latency and driver-type accessors at the end
 * read and write real preference fields.
 */
#include "song/pending_audio_engine.h"

#include "core/globals_gen.h"

int32_t GetLatencyMS() {
    return 0;
}

uint8_t GetAudioDriverType() {
    return 0;
}

uint8_t AudioTrackVolume = 0;

bool AudioTrackActive(bool, int32_t) {
    return false;
}

bool KQUsingLiveLayer(uint8_t) {
    return false;
}

std::string NameOfInstallTGSFileToTrack(uint8_t) {
    return {};
}

bool replaceSampleTankWithSforzando(std::string&) {
    return false;
}

void StopMainWasapiStream() {}

void StartMainWasapiStream() {}

void MMEAlwaysOnToggle(bool) {}

void ClearDrumGrooveChorusAndReverbUpdate() {}

void EraseUndoAudioFile() {}

void MarkAudioForDeletionIfNotSaved() {}

bool SongAudioFileIsEmpty() {
    // Reports an empty audio file, so callers treat the song as having no audio.
    return true;
}

bool SongAudioFileExists() {
    return false;
}

bool MultiTrackAudioHandlerExists() {
    return false;
}

void ClearAudioHandlerForNewSong() {}

void ApplyDbBoost() {}

std::array<uint8_t, 60> CurrentReverbPresetSettings() {
    return {};
}

void SetSongReverbSettings(const std::array<uint8_t, 60>&) {}

void ResetSongReverbToDefaults() {}

void RedrawReverbDisplay() {}

void ShowAudioFileNotFoundDialog() {}

void AutomaticReverb() {}

void DecompressAudioWithSongName() {}

void RunAudioSettingsDialog() {}

bool ASIOIsStarted = false;
void PossiblyUpdateVUMetersAndWriteInputToDiskForASIO() {}
void possiblyFlushInputDataToDisk(bool) {}

int32_t getAudioPlaybackLatencyMS() {
    // GetLatencyMS answers 0, but this reads the stored preference, so JVWI must point to the
    // preferences record before the call.
    return JVWI->AudioPlaybackLatencyMs_private;
}

void setAudioPlaybackLatencyMS(int32_t ms) {
    JVWI->AudioPlaybackLatencyMs_private = ms;
}

// GetAudioDriverType, with a capital G, always answers 0, while this lower-case one reads the
// value kept in the preferences.
uint8_t getAudioDriverType() {
    return JVWI->private_AudioDriverType;
}
