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

int32_t Percent(int32_t value, int32_t percent) {
    return value * percent / 100;
}

uint8_t GetTrackType(uint8_t track) {
    if (track != 5 && track != 6) {
        return 0;
    }
    const uint8_t type = GetSongByte(v7::kTrackType + track - 5);
    return type <= 20 ? type : 0;
}

void SetTrackType(uint8_t track, uint8_t type) {
    if (track == 5 || track == 6)
        SetSongByte(v7::kTrackType + track - 5, type);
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

void DrumColor() {}

void CompileSong(int32_t) {}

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

// ---- Application core and shell
bool SoloPreventsMessage() {
    return false;
}

bool StyleIsStraight(int32_t) {
    return false;
}

std::string PreferredFirstStyleName() {
    return "VURIDE.STY";
}

void ReduceOrExpandIfNeeded() {}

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

std::string TranslateSoloistTitle(int32_t, const std::string& title) {
    return title;
}

void notePad(const std::string&) {}
