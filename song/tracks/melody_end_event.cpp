/*
 * Trims the end of a track's played events from the back, zeroing end events and dropping
 * zero-stamp ones, until a real stamp, a missing slot or one event remains.
 */
#include "song/tracks/melody_end_event.h"

#include "song/files/song_file_layout.h"
#include "song/tracks/track_store.h"

void DeleteAFinalEventFromMEL(uint8_t track) {
    TTrack& t = *Tr[track];
    while (t.PlayEvCount >= 2) {
        BigEvent* last = t.Slot(static_cast<uint16_t>(t.PlayEvCount - 1));
        if (!last)
            return;
        if (last->Stamp >= songfile::kEndEventStamp)
            *last = BigEvent{};
        if (last->Stamp != 0)
            return;
        --t.PlayEvCount;
    }
}
