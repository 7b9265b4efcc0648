/*
 * Both text queries ignore their arguments and return empty strings.
 */
#include "song/pending_song_facade.h"

std::string LiveLayers_ToVorNotToV(int32_t, bool, bool, bool) {
    return {};
}

std::string LiveKits_ToVorNotToV(const std::string&, bool, bool, bool) {
    return {};
}
