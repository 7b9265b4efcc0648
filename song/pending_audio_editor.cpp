/*
 * Stands in for the audio editor and its chord analysis. Most calls do nothing or answer empty,
 * zero or false. The analysis blocks are kept in one function-local static record: AcwSetData and
 * AcwSetDataS copy bytes in, AcwGetData and AcwGetDataS copy them out, and AcwReset empties both
 * blocks and zeroes the exchange block.
 */
#include "song/pending_audio_editor.h"

#include "core/files/folder_locations.h"
#include "core/globals_gen.h"
#include "song/timeline/bar_map.h"

namespace {

// The audio analysis a song carries, held as it came until the analyser exists.
struct HeldSongData {
    std::vector<uint8_t> analysis;
    std::vector<uint8_t> analysisShort;
    std::array<uint8_t, 10016> exchange{};
};

HeldSongData& Held() {
    static HeldSongData held;
    return held;
}

}  // namespace

std::string KZNHarmonyMIDIName() {
    return {};
}

void AudioEditorPossiblyRedraw() {}

const TJVBarMap& RefreshedAudioEditorBarMap() {
    static TJVBarMap map;
    // The map is recomputed on every call at a fixed 44100 rate and the current SongNewTempo. All
    // callers share the one static map, so a reference they hold changes on the next call.
    map.Calculate(44100, static_cast<float>(SongNewTempo));
    return map;
}

void AutomaticTickOffset() {}

void ReadChordsOfLoadedAudio() {}

uint8_t MakeKeyGuessScore() {
    return SongKeyNum;
}

std::string acwExchangeFilePath(int32_t kind) {
    // Only eACW_NEWINFO has a path; any other kind gives an empty string.
    return kind == eACW_NEWINFO ? DataPathSlash() + "ACWNewInfo.bin" : std::string();
}

bool AcwGetData(std::vector<uint8_t>& data) {
    data = Held().analysis;
    // False when nothing was set or after AcwReset, so the caller sees no analysis.
    return !data.empty();
}

bool AcwGetDataS(std::vector<uint8_t>& data) {
    data = Held().analysisShort;
    return !data.empty();
}

void AcwSetData(const uint8_t* data, size_t size) {
    Held().analysis.assign(data, data + size);
}

void AcwSetDataS(const uint8_t* data, size_t size) {
    Held().analysisShort.assign(data, data + size);
}

void AcwReset() {
    Held().analysis.clear();
    Held().analysisShort.clear();
    Held().exchange.fill(0);
}

std::array<uint8_t, 10016>& JVACWExchangeFmtSBytes() {
    return Held().exchange;
}

void EraseACWTempFiles() {}

void InitACWSyncData() {}

void FreeAudioBeatMap() {}

bool LaunchImportWaveDialog(bool, const std::string&, int32_t) {
    return false;
}

// Every slot is treated as inactive, so this gives 2 (stereo) with useDefault and 0 without it.
int32_t TAudioEdit::getAudioTrackChannels(int32_t, bool useDefault) {
    return useDefault ? 2 : 0;
}

std::string SoundTrackRenderName;

bool CopyAudioScrap() {
    return false;
}
