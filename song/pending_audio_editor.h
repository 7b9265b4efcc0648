// Stand-ins for the services of the audio editor and audio chord analysis that are called before it
// is built, under their final names: queries answer "none" and actions that would show or play
// something do nothing. The commit that builds a real one deletes its stand-in.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class TJVBarMap;

// Harmony MIDI file of the vocal-harmony engine; empty in the 64-bit build.
std::string KZNHarmonyMIDIName();

void AudioEditorPossiblyRedraw();

// The audio editor's bar map, recomputed for the current song.
const TJVBarMap& RefreshedAudioEditorBarMap();

void AutomaticTickOffset();

void ReadChordsOfLoadedAudio();

uint8_t MakeKeyGuessScore();

constexpr int32_t eACW_NEWINFO = 1;

std::string acwExchangeFilePath(int32_t kind);

bool AcwGetData(std::vector<uint8_t>& data);

bool AcwGetDataS(std::vector<uint8_t>& data);

void AcwSetData(const uint8_t* data, size_t size);

void AcwSetDataS(const uint8_t* data, size_t size);

void AcwReset();

// JVACWExchangeFmtS (TACWExchangeFmtS, FileVersion first).
std::array<uint8_t, 10016>& JVACWExchangeFmtSBytes();

void EraseACWTempFiles();

void InitACWSyncData();

void FreeAudioBeatMap();

bool LaunchImportWaveDialog(bool fromSongList, const std::string& fileName, int32_t frame);

class TAudioEdit {
  public:
    // Channels of an audio slot (1 mono, 2 stereo), 0 when the slot is not
    // active; with useDefault the default count for an inactive slot.
    static int32_t getAudioTrackChannels(int32_t slot, bool useDefault);
};

// The file the song was last rendered to.
extern std::string SoundTrackRenderName;

// Copies the audio editor's selection; false when it has none.
bool CopyAudioScrap();
