/*
 * Export reports failure, and QTVersion zeroes its three outputs and reports no QuickTime.
 */
#include "song/pending_audio_export.h"

bool SaveSongAsAudio(const std::string&, int32_t) {
    return false;
}

bool QTVersion(int32_t& high, int32_t& middle, int32_t& low) {
    high = middle = low = 0;
    return false;
}

void SoundTrackPlay() {}
