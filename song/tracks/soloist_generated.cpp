/*
 * Gives the soloist number that generated track 5 or 6, split by whether that track is a
 * LiveLayers part. Both public checks share one filter and differ only in the KQUsingLiveLayer
 * test.
 */
#include "song/tracks/soloist_generated.h"

#include "song/pending_audio_engine.h"
#include "song/tracks/track_store.h"

namespace {

int16_t SoloistNumberOf(uint8_t tk) {
    if ((tk != 5 && tk != 6) || Tr[tk] == nullptr)
        return 0;
    const TTrack& track = *Tr[tk];
    const int16_t number = track.trLLNumUsedToGenerateThisTrack;
    // Both bounds are exclusive, so 361..3999 pass.
    if (!track.trTrackWasGeneratedByTheSoloist || number <= 360 || number >= 4000)
        return 0;
    return number;
}

}  // namespace

int16_t trackIsSoloistGeneratedLiveLayer(uint8_t tk) {
    const int16_t number = SoloistNumberOf(tk);
    return number != 0 && KQUsingLiveLayer(tk) ? number : 0;
}

int16_t trackIsSoloistGeneratedMML(uint8_t tk) {
    const int16_t number = SoloistNumberOf(tk);
    return number != 0 && !KQUsingLiveLayer(tk) ? number : 0;
}
