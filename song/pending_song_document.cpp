/*
 * Song-document and audio-track services: most answer empty or do nothing, but MainWAV derives a
 * path from the song name and ImportWaveFile flashes a notice before refusing.
 */
#include "song/pending_song_document.h"

#include "core/feature_availability.h"

#include <filesystem>

#include "core/globals_gen.h"

uint8_t SongForm[96] = {};

std::string MainWAV() {
    // With no NewVar there is no song name and the result is empty; otherwise the last extension
    // is swapped, e.g. "Songs/Tune.abc" becomes "Songs/Tune.wav".
    std::filesystem::path song(NewVar ? NewVar->gUserSongNameBig.str() : std::string());
    return song.empty() ? std::string() : song.replace_extension(".wav").string();
}

void ReportSongVersionToLog() {}

bool LockMAINWAVName = false;

// ---- Audio-track files and audio
bool AudioFilesAreLocked() {
    // Locked while the name is pinned or while LoadingLotsOfSongs is set.
    return LockMAINWAVName || LoadingLotsOfSongs;
}

void DeleteTemp853WavFile() {}

void RenameAndCopyWAVFilesForChangedSongName() {}

std::string UNDOWAV() {
    return {};
}

bool ImportWaveFile(int32_t, const std::string&) {
    FlashNotAvailableYet("Importing audio");
    return false;
}
