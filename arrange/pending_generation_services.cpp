/*
 * Each service here answers with a fixed value or does nothing, except FnSongEmbellishOK, which
 * passes the track to the song settings.
 */
#include "arrange/pending_generation_services.h"

#include "song/settings/song_settings.h"

bool FnSongEmbellishOK(uint8_t track) {
    return SongGetOKToEmbellishTrack(track);
}

void UARTPlaybackOfTracks() {}

bool StyleWindowIsOpen() {
    return false;
}

uint8_t gNormalHalftimeDoubletime = 0;

int16_t StyleMakerGetLiveLayersTICKOffsetOfTk(uint8_t) {
    return 0;
}
