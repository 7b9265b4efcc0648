#include "arrange/guitar_track_cleanup.h"

#include <algorithm>
#include <vector>

#include "arrange/pending_services.h"
#include "core/globals_gen.h"
#include "core/records_gen.h"
#include "song/song_settings.h"
#include "song/track_store.h"

namespace {

constexpr int kFirstStringChannel = 10;  // channel 11, zero-based
constexpr int kStringChannels = 6;

bool OnStringChannel(const BigEvent& ev) {
    return (ev.Data[0] & 0x0F) >= kFirstStringChannel;
}

bool IsSetupMessage(const BigEvent& ev, int channel) {
    if ((ev.Data[0] & 0x0F) != channel)
        return false;
    if ((ev.Data[0] & 0xF0) == 0xC0)
        return true;
    if ((ev.Data[0] & 0xF0) != 0xB0)
        return false;
    switch (ev.Data[1]) {
        case 0:
        case 7:
        case 10:
        case 32:
        case 91:
        case 93:
            return true;
        default:
            return false;
    }
}

}  // namespace

void EliminateGuitarNoteOverlap(uint8_t tk) {
    if (tk >= kTrackCount || !Tr[tk] || TrackLocked(tk) ||
        (!GuitarStyle(tk) && !NewVar3->GuitarPatternsFoundOnTrack[tk]))
        return;
    TTrack& t = *Tr[tk];
    int32_t endTick[kStringChannels] = {};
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

void RepeatSetupOnGuitarStringChannels(uint8_t tk) {
    if (tk >= kTrackCount || !Tr[tk] || TrackLocked(tk) || Tr[tk]->Chan < 1 || Tr[tk]->Chan > 16)
        return;
    TTrack& t = *Tr[tk];
    const int own = t.Chan - 1;
    bool strings = false;
    std::vector<uint16_t> setup;
    for (uint16_t i = 0; i < t.PlayEvCount; ++i) {
        BigEvent ev{};
        t.ReadEvt(ev, i);
        strings = strings || (IsMIDINote(ev) && OnStringChannel(ev));
        if (IsSetupMessage(ev, own))
            setup.push_back(i);
    }
    if (!strings || own >= kFirstStringChannel)
        return;
    // From the last message back, so that earlier positions stay valid.
    for (auto it = setup.rbegin(); it != setup.rend(); ++it) {
        BigEvent ev{};
        t.ReadEvt(ev, *it);
        for (int c = kFirstStringChannel + kStringChannels - 1; c >= kFirstStringChannel; --c) {
            BigEvent copy = ev;
            copy.Data[0] = uint8_t((ev.Data[0] & 0xF0) | c);
            if (t.InsertEvent(copy, *it + 1))
                ++t.PlayEvCount;
        }
    }
}
