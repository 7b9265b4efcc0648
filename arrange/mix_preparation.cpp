#include "arrange/mix_preparation.h"

#include <algorithm>
#include <cstdlib>

#include "arrange/pending_generation_services.h"
#include "core/globals_gen.h"
#include "core/records_gen.h"
#include "song/round_half_even.h"
#include "song/song_settings.h"
#include "song/track_store.h"

int32_t NormalizeVelocityInt = 80;
int32_t gPreNormalVelocity = 0;
int32_t gAverageVelocity = 0;

namespace {

constexpr uint8_t kDrumTrack = 1;
constexpr uint8_t kScratchTrack = 8;

// Calls f(event) for every note of a track and writes back the ones it changed.
template <typename F>
void ForEachNote(uint8_t tk, F f) {
    TTrack& t = *Tr[tk];
    for (uint16_t i = 0; i < t.PlayEvCount; ++i) {
        BigEvent ev{};
        t.ReadEvt(ev, i);
        if (IsMIDINote(ev) && f(ev))
            t.WriteEvt(ev, i);
    }
}

}  // namespace

int32_t AdjustVolumeByPercent(int32_t N, int32_t P) {
    if (P == -100)
        return 0;
    int32_t v = N;
    if (P >= 1)
        v = N + N * P / 100;
    else if (P < 0)
        v = N - N * std::abs(P) / 100;
    return std::clamp(v, 0, 127);
}

void AdjustDrumVolumes() {
    if (Tr[kDrumTrack]->PlayEvCount == 0 || !JVWI->DrumVolumePercentEnabled)
        return;
    bool deleted = false;
    ForEachNote(kDrumTrack, [&](BigEvent& ev) {
        const int32_t percent = JVWI->DrumVolumePercent[ev.Data[1] & 0x7F];
        if (percent == 0)
            return false;
        ev.Data[2] = uint8_t(AdjustVolumeByPercent(ev.Data[2], percent));
        if (ev.Data[2] == 0) {
            MarkEventDeleted(ev);
            deleted = true;
        }
        return true;
    });
    if (deleted) {
        CopyTrack(kDrumTrack, kScratchTrack);
        CopyTrack(kScratchTrack, kDrumTrack);
    }
}

void RemapToXGBrushes() {
    if (Tr[kDrumTrack]->PlayEvCount == 0)
        return;
    ForEachNote(kDrumTrack, [](BigEvent& ev) {
        switch (ev.Data[1]) {
            case 38:
                ev.Data[1] = 25;
                return true;
            case 39:
                ev.Data[1] = 27;
                return true;
            case 40:
                ev.Data[1] = 26;
                return true;
            default:
                return false;
        }
    });
    NewVar->xDrumBrushesRemap = true;
}

int32_t GetAverageVelocity(int32_t& NumNotes, uint8_t LoTk, uint8_t HiTk) {
    NumNotes = 0;
    int64_t sum = 0;
    for (int tk = LoTk; tk <= HiTk; ++tk) {
        ForEachNote(uint8_t(tk), [&](BigEvent& ev) {
            if (ev.Data[2] > 10) {
                ++NumNotes;
                sum += ev.Data[2];
            }
            return false;
        });
    }
    return NumNotes == 0 ? 0 : int32_t(RoundHalfEven(double(sum) / NumNotes));
}

bool OKToNormalizeVolumes() {
    return JVWI->NormalizeMIDIVelocities && !StyleWindowIsOpen();
}

void NormalizeVolumes() {
    if (!OKToNormalizeVolumes())
        return;
    const uint8_t hiTk = JVWI->NormalizeMIDIVelocitiesMelodyToo ? 6 : 4;
    int32_t notes = 0;
    const int32_t avg = GetAverageVelocity(notes, 0, hiTk);
    gPreNormalVelocity = gAverageVelocity = avg;
    if (notes == 0)
        return;
    NormalizeVelocityInt = JVWI->NormalizeMIDIVelocitiesAmount;
    if (avg == NormalizeVelocityInt)
        return;
    for (int tk = 0; tk <= hiTk; ++tk) {
        if (TrackLocked(uint8_t(tk)))
            continue;
        int32_t own = avg;
        if (tk >= 5) {
            int32_t trackNotes = 0;
            own = GetAverageVelocity(trackNotes, uint8_t(tk), uint8_t(tk));
        }
        ForEachNote(uint8_t(tk), [&](BigEvent& ev) {
            if (ev.Data[2] <= 10)
                return false;
            ev.Data[2] = uint8_t(std::clamp(NormalizeVelocityInt + ev.Data[2] - own, 0, 127));
            return true;
        });
    }
    gAverageVelocity = GetAverageVelocity(notes, 0, hiTk);
}
