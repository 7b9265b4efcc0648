// Stand-ins for the services of the audio engine and plug-ins that are called before it is built,
// under their final names: queries answer "none" and actions that would show or play something do
// nothing. The commit that builds a real one deletes its stand-in.
#pragma once

#include <array>
#include <cstdint>
#include <string>

int32_t GetLatencyMS();

uint8_t GetAudioDriverType();

extern uint8_t AudioTrackVolume;

bool AudioTrackActive(bool mustHaveAudio, int32_t which);

bool KQUsingLiveLayer(uint8_t track);

std::string NameOfInstallTGSFileToTrack(uint8_t track);

bool replaceSampleTankWithSforzando(std::string& path);

void StopMainWasapiStream();

void StartMainWasapiStream();

void MMEAlwaysOnToggle(bool on);

void ClearDrumGrooveChorusAndReverbUpdate();

void EraseUndoAudioFile();

void MarkAudioForDeletionIfNotSaved();

bool SongAudioFileIsEmpty();

bool SongAudioFileExists();

bool MultiTrackAudioHandlerExists();

void ClearAudioHandlerForNewSong();

void ApplyDbBoost();

std::array<uint8_t, 60> CurrentReverbPresetSettings();

void SetSongReverbSettings(const std::array<uint8_t, 60>& settings);

void ResetSongReverbToDefaults();

void RedrawReverbDisplay();

void ShowAudioFileNotFoundDialog();

void AutomaticReverb();

void DecompressAudioWithSongName();

// The audio settings dialog over the main form; not built yet.
void RunAudioSettingsDialog();

// The ASIO device; none is supported yet.
extern bool ASIOIsStarted;
void PossiblyUpdateVUMetersAndWriteInputToDiskForASIO();
// Writes recorded WASAPI input to disk; nothing is recorded yet.
void possiblyFlushInputDataToDisk(bool continueRecording);

// The audio playback latency and the driver type, kept in the preferences.
int32_t getAudioPlaybackLatencyMS();
void setAudioPlaybackLatencyMS(int32_t ms);
uint8_t getAudioDriverType();
