#include "song/pending_application_core.h"

#include <filesystem>

#include "core/files/folder_locations.h"
#include "core/globals_gen.h"
#include "platform/process_spawn.h"
#include "platform/user_notices.h"
#include "song/pending_shell.h"
#include "song/settings/song_settings.h"
#include "song/tracks/track_store.h"

bool FnSongEmbellishOK(uint8_t track) {
    return SongGetOKToEmbellishTrack(track);
}

// A comping track is a guitar style when the style marks its part so (the
// style byte a guitar macro pattern sets).
bool GuitarStyle(uint8_t track) {
    switch (track) {
        case 2:
            return GetStyleByte(131, 0) == 23;
        case 3:
            return GetStyleByte(98, 0) == 23;
        case 4:
            return GetStyleByte(132, 0) == 23;
        default:
            return false;
    }
}

int32_t Percent(int32_t value, int32_t percent) {
    return value * percent / 100;
}

void EnableStyle(bool) {}

void WriteSongStyleName() {
    NV->DisplayedStyleName = std::filesystem::path(NV->gUserSTYNameBig.str()).filename().string();
}

uint8_t SongGSTransform(uint8_t patch) {
    return patch;
}

uint8_t GetTrackType(uint8_t track) {
    if (track != 5 && track != 6) {
        return 0;
    }
    const uint8_t type = GetSongByte(v7::kTrackType + track - 5);
    return type <= 20 ? type : 0;
}

bool ThisIsAMultiChannelGuitarTrack(uint8_t track) {
    constexpr int kMultiChannelGuitar = 8250;
    const uint8_t type = GetTrackType(track);
    return TrackTypeHasTab[type] && GetSongBoolean(kMultiChannelGuitar);
}

std::string VSCDirectoryName() {
    return JVWBootPathSlash();
}

uint8_t GetNWTrk() {
    return NewVar ? NewVar->private_NWTrk : 5;
}

void SetNWTrk(uint8_t track) {
    if (NewVar) {
        NewVar->private_NWTrk = track;
    }
}

bool ALLF5Empty() {
    return true;
}

bool AnyVolumeChanges() {
    return false;
}

bool AnyLiveKitsChanges() {
    return false;
}

void DrumColor() {}

void ChangeSongEmbellishBasedOnJVWIDefaults() {}

void CompileSong(int32_t) {}

bool FileExistsNonZero(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) &&
           std::filesystem::file_size(path, error) > 0 && !error;
}

bool StyleEnabled() {
    return true;
}

std::string programResourcePath() {
    return ShippedDataPathSlash();
}

std::string jvDataPath() {
    return ShippedDataPathSlash();
}

std::string imageResourcePath(bool forceEnglish) {
    return ShippedDataPathSlash() + "Images" + (forceEnglish ? "" : programLanguageChar(true)) +
           "/";
}

uint32_t TimeGetTime() {
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count());
}

uint8_t LastFavChosen = 0;

void Beep() {}

void SetNotationLayoutToDefaults() {}

uint8_t LiveChartType(uint8_t) {
    return 0;
}

// ---- Application core and shell
bool SoloPreventsMessage() {
    return false;
}

bool StyleIsStraight(int32_t) {
    return false;
}

int32_t StyleNameToSongStyleNum(const std::string&) {
    return 0;
}

std::string PreferredFirstStyleName() {
    return "VURIDE.STY";
}

void ReduceOrExpandIfNeeded() {}

void AssignAllF5Empty() {
    if (NV)
        NV->F5Empty.fill(true);
}

void FixOutOfRangeToneSettings() {}

void xQ2TSetup(uint8_t) {}

void SetLiveChartTrackType(uint8_t) {}

void WriteSongFileName() {}

void SetMenuForTrackTypes() {}

void FixUpLiveKitsChangeAtBar1() {}

bool InPlusMinus() {
    return false;
}

bool ForceSave() {
    return false;
}

bool CurrentlyLoadingFromVideoWin() {
    return false;
}

bool StyleIsBuiltIn(int32_t) {
    return false;
}

bool FnLiveLayersMetalOneChord() {
    return false;
}

bool NowWritingEnding = false;

bool WritingCustomMIDI = false;

void AssignF5Status(int32_t) {}
std::string F5String(const std::string& text, int32_t) {
    return text;
}

std::string JVW2Window() {
    return std::filesystem::path(RunningProgramPath()).stem().string() + " window";
}

void notePad(const std::string&) {}
