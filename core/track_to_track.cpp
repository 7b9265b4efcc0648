/*
 * Resets the shared track-to-track request: source track 5, destination 6, no merge, all 16
 * channels passed, action 0.
 */
#include "core/track_to_track.h"

#include "core/globals_gen.h"

namespace {
constexpr uint8_t kMelodyTrack = 5;
constexpr uint8_t kSoloistTrack = 6;
}  // namespace

void TrackToTrackDefaults() {
    TTrackToTrack& t = TrackToTrack;
    t.SourceTrack = kMelodyTrack;
    t.DestinationTrack = kSoloistTrack;
    t.DestinationMerge = false;
    for (int channel = 0; channel < 16; ++channel)
        t.ChannelFilter[channel] = true;
    t.Action_Copy_Move_Delete_DeleteExcept = 0;
}
