#include "core/pending_midi_playback.h"

std::string ChooseAFileName(uint64_t, const std::string&, const std::string&, bool) {
    return {};
}
