/*
 * Keeps the lyric document of a loaded song in one static buffer. LyricWindowLoadDocument copies
 * it in, LyricWindowHasNoDocument empties it, and JVProgramWantsToSaveTheSong copies it out; other
 * calls do nothing or answer false.
 */
#include "song/pending_lead_sheet_lyrics.h"

#include "core/feature_availability.h"

namespace {

// The lyric document a song carries, held as it came until the lyric window exists.
struct HeldSongData {
    std::vector<uint8_t> lyricDocument;
};

HeldSongData& Held() {
    static HeldSongData held;
    return held;
}

}  // namespace

void PrintChordsOnly() {}

bool ShowBigLyricsWindow() {
    return false;
}

bool LyricViewVisible() {
    // The lyric view counts as visible exactly when a document is held.
    return !Held().lyricDocument.empty();
}

bool JVProgramWantsToSaveTheSong(std::vector<uint8_t>& document) {
    document = Held().lyricDocument;
    // Always succeeds, and hands back an empty vector when no document is held.
    return true;
}

void LyricWindowLoadDocument(const uint8_t* data, size_t size) {
    Held().lyricDocument.assign(data, data + size);
}

void LyricWindowHasNoDocument() {
    Held().lyricDocument.clear();
}

void GetHarmonyTrackData() {}

void CloseKaraokeWindowFile() {}

void OpenKaraokeGraphicsFor(const std::string&) {}

bool LyricWindowDisplayed = false;

void ToggleLyricViewWindow() {
    FlashNotAvailableYet("The lyric document window");
}
