#include "song/pending_audio_export.h"

bool SaveSongAsAudio(const std::string&, int32_t) {
    return false;
}
