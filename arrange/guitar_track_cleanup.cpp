/*
 * Shortens notes on the six string channels of a generated guitar track so that no string is still
 * sounding when it is struck again. One pass keeps, for each string, the index of its last note
 * and the tick where that note ends. A later note on the same string that starts at or before that
 * tick cuts the earlier note off just before it.
 */
#include "arrange/guitar_track_cleanup.h"

#include <algorithm>

#include "core/globals_gen.h"
#include "core/records_gen.h"
#include "song/pending_application_core.h"
#include "song/settings/song_settings.h"
#include "song/settings/style_switch.h"
#include "song/tracks/track_store.h"

namespace {

constexpr int kFirstStringChannel = 10;  // channel 11, zero-based
constexpr int kStringChannels = 6;

bool OnStringChannel(const BigEvent& ev) {
    // A low nibble of 10 to 15 means channels 11 to 16, so the string index worked out below is 0
    // to 5.
    return (ev.Data[0] & 0x0F) >= kFirstStringChannel;
}

}  // namespace

void EliminateGuitarNoteOverlap(uint8_t tk) {
    if (tk >= kTrackCount || !Tr[tk] || TrackLocked(tk) ||
        (!GuitarStyle(tk) && !NewVar3->GuitarPatternsFoundOnTrack[tk]))
        return;
    TTrack& t = *Tr[tk];
    int32_t endTick[kStringChannels] = {};
    // -1 marks a string that has had no note yet.
    int32_t last[kStringChannels] = {-1, -1, -1, -1, -1, -1};
    for (uint16_t i = 0; i < t.PlayEvCount; ++i) {
        BigEvent ev{};
        t.ReadEvt(ev, i);
        if (!IsMIDINote(ev) || !OnStringChannel(ev))
            continue;
        const int c = (ev.Data[0] & 0x0F) - kFirstStringChannel;
        if (last[c] >= 0 && ev.Stamp <= endTick[c]) {
            BigEvent previous{};
            t.ReadEvt(previous, uint16_t(last[c]));
            const int32_t gap = std::max(0, ev.Stamp - previous.Stamp);
            // The earlier note now ends 2 ticks before the new one. For a note at 480 and a new
            // note at 600, the gap is 120 and the duration becomes 118; a gap of 0 to 2 gives 0.
            int32_t dur = gap <= 2 ? 0 : gap - 2;
            if (dur > 30000)
                dur = 0;
            previous.Dur = uint16_t(dur);
            t.WriteEvt(previous, uint16_t(last[c]));
        }
        endTick[c] = ev.Stamp + ev.Dur;
        last[c] = i;
    }
}
