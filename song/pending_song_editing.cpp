#include "song/pending_song_editing.h"

void SetBarPickerRequestedBar(int32_t) {}

bool TrackHasEmbeddedPatches(uint8_t, int&, int&) {
    return false;
}

bool InFreeze() {
    return false;
}

void UnfreezeSong() {}

void RemoveEmbellishedMelodyCopy() {}

// ---- Song editing tools
void ClearUndoList() {}

void BlankSongForm() {}

void FoldDefaults() {}

std::string PartMarkerString(int32_t) {
    return {};
}
