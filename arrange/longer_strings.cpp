/*
 * Joins repeated notes of one pitch on a track into single long notes. MaybeLongerStrings decides
 * whether a track qualifies and LongerStringsCreate does the joining. The join is one pass that
 * keeps the last surviving note of each pitch and stretches it over any close follower, which is
 * marked deleted.
 */
#include "arrange/longer_strings.h"

#include "song/pending_recorded_parts.h"
#include "song/settings/song_settings.h"
#include "song/tracks/track_store.h"

namespace {

constexpr uint8_t kWorkTrack = 10;
constexpr int32_t kMinLength = 90;
constexpr int32_t kMaxGap = 20;

bool Joinable(const BigEvent& ev) {
    return IsMIDINote(ev) && !IsEvDeleted(ev);
}

}  // namespace

bool MaybeLongerStrings(uint8_t tk) {
    if (tk > 29 || !Tr[tk] || Tr[tk]->PlayEvCount < 2)
        return false;
    // Only patches 49 to 56 qualify; tracks 5 and 6 also need MegaLayer, and a locked track or one
    // with live layers never qualifies.
    if (Tr[tk]->Patc < 49 || Tr[tk]->Patc > 56)
        return false;
    if ((tk == 5 || tk == 6) && !MegaLayer(tk))
        return false;
    return !TrackLocked(tk) && GetLiveLayersNumberOfTk(tk) < 1;
}

void DoLongerStrings(uint8_t tk) {
    if (MaybeLongerStrings(tk))
        LongerStringsCreate(tk);
}

int32_t LongerStringsCreate(uint8_t tk) {
    // The range check is repeated here because LongerStringsCreate is public and can be called
    // without MaybeLongerStrings.
    if (tk > 29 || !Tr[tk] || Tr[tk]->PlayEvCount < 2)
        return 0;
    TTrack& t = *Tr[tk];
    // The last joinable note of each pitch so far: a joined note is deleted,
    // so the one it joined stays the last of its pitch. One pass, not a
    // search back from every note.
    int32_t last[128];
    for (int32_t& p : last)
        p = -1;
    int32_t joins = 0;
    const uint16_t count = t.PlayEvCount;
    for (uint16_t p = 0; p < count; ++p) {
        BigEvent ev{};
        t.ReadEvt(ev, p);
        if (!Joinable(ev))
            continue;
        // This is keyed by pitch alone, so notes of one pitch on different channels are joined
        // too.
        int32_t& previousAt = last[ev.Data[1] & 0x7F];
        if (previousAt >= 0) {
            BigEvent prev{};
            t.ReadEvt(prev, uint16_t(previousAt));
            const int32_t gap = ev.Stamp - (prev.Stamp + prev.Dur);
            // Both notes must last at least 90 ticks and the gap must be under 20, with an overlap
            // counting as a negative gap. A note at 0 lasting 100 and one at 110 lasting 100 (gap
            // 10) become one note at 0 lasting 210.
            if (ev.Dur >= kMinLength && prev.Dur >= kMinLength && gap < kMaxGap) {
                prev.Dur = uint16_t(ev.Stamp + ev.Dur - prev.Stamp);
                MarkEventDeleted(ev);
                t.WriteEvt(prev, uint16_t(previousAt));
                t.WriteEvt(ev, p);
                ++joins;
                continue;
            }
        }
        previousAt = p;
    }
    if (joins > 0) {
        CopyTrackSimple(tk, kWorkTrack);
        CopyTrackSimple(kWorkTrack, tk);
    }
    return joins;
}
