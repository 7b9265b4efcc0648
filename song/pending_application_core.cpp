/*
 * Reads and writes the track types of the melody and soloist tracks in the song settings, and
 * keeps the notation window's track in NewVar. The other services here answer false, an empty
 * value or their input unchanged, or do nothing.
 */
#include "song/pending_application_core.h"

#include <filesystem>

#include "core/globals_gen.h"
#include "platform/process_spawn.h"
#include "platform/user_notices.h"
#include "song/pending_shell.h"
#include "song/settings/song_settings.h"
#include "song/tracks/track_store.h"

uint8_t GetTrackType(uint8_t track) {
    if (track != 5 && track != 6) {
        return 0;
    }
    // The types of tracks 5 and 6 are consecutive bytes starting at v7::kTrackType; a stored value
    // above 20 reads as 0.
    const uint8_t type = GetSongByte(v7::kTrackType + track - 5);
    return type <= 20 ? type : 0;
}

void SetTrackType(uint8_t track, uint8_t type) {
    // Calls for other tracks are ignored.
    if (track == 5 || track == 6)
        SetSongByte(v7::kTrackType + track - 5, type);
}

bool ThisIsAMultiChannelGuitarTrack(uint8_t track) {
    constexpr int kMultiChannelGuitar = 8250;
    const uint8_t type = GetTrackType(track);
    return TrackTypeHasTab[type] && GetSongBoolean(kMultiChannelGuitar);
}

uint8_t GetNWTrk() {
    // Answers 5 while NewVar is null.
    return NewVar ? NewVar->private_NWTrk : 5;
}

void SetNWTrk(uint8_t track) {
    // While NewVar is null, the track is not kept.
    if (NewVar) {
        NewVar->private_NWTrk = track;
    }
}

void CompileSong(int32_t) {}

uint8_t LastFavChosen = 0;

void Beep() {}

void SetNotationLayoutToDefaults() {}

// ---- Application core and shell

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

bool FnLiveLayersMetalOneChord() {
    return false;
}

bool NowWritingEnding = false;

bool WritingCustomMIDI = false;

std::string TranslateSoloistTitle(int32_t, const std::string& title) {
    return title;
}

void notePad(const std::string&) {}

void PlayWizard(uint8_t, bool, bool, uint8_t) {}
