// Inserting events into a track and converting positions with the bar map.
#include <benchmark/benchmark.h>

#include <cstring>

#include "core/global_records.h"
#include "core/globals_gen.h"
#include "song/timeline/bar_map.h"
#include "song/tracks/event_editing.h"
#include "song/tracks/track_init.h"
#include "song/tracks/track_store.h"

namespace {

constexpr int kEvents = 1000000;

void SetUpSong() {
    static bool ready = false;
    if (!ready) {
        ResetGlobalRecordsForTests();
        static uint8_t trackBarSequence[2001];
        TrackBarSequenceNumber = trackBarSequence;
        OnceOnlyInitAllTracks(uint64_t(1) << 30);
        ready = true;
    }
}

// Appends 1,000,000 events through compose mode, refilling the track each
// time it reaches its capacity.
void BM_AppendMillionEvents(benchmark::State& state) {
    SetUpSong();
    TTrack& tr = *Tr[3];
    for (auto _ : state) {
        int remaining = kEvents;
        while (remaining > 0) {
            tr.PrepareTrackToCompose();
            const int batch = std::min<int>(remaining, int(tr.Capacity()));
            for (int i = 0; i < batch; ++i) {
                tr.AppendThisEv(i * 10, 0x90, 60, 100, 10);
            }
            tr.FinishTrackCompose();
            remaining -= batch;
        }
        benchmark::DoNotOptimize(tr.PlayEvCount);
    }
    state.SetItemsProcessed(state.iterations() * kEvents);
}
BENCHMARK(BM_AppendMillionEvents)->Unit(benchmark::kMillisecond);

// Inserts 1,000,000 events in time order (each at the place its stamp asks
// for, found with FirstPosAfterTick), on tracks of up to 1,000 events.
void BM_InsertMillionEventsInTimeOrder(benchmark::State& state) {
    SetUpSong();
    TTrack& tr = *Tr[4];
    for (auto _ : state) {
        for (int done = 0; done < kEvents;) {
            tr.PrepareTrackToCompose();
            tr.FinishTrackCompose();
            for (int i = 0; i < 1000 && done < kEvents; ++i, ++done) {
                BigEvent ev;
                const int32_t stamp = (i * 7919) % 100000;
                MakeEv(ev, stamp, 0x90, 60, 100, 4, 10, 0);
                if (tr.InsertEvent(ev, FirstPosAfterTick(tr, stamp))) {
                    ++tr.PlayEvCount;
                }
            }
        }
        benchmark::DoNotOptimize(tr.PlayEvCount);
    }
    state.SetItemsProcessed(state.iterations() * kEvents);
}
BENCHMARK(BM_InsertMillionEventsInTimeOrder)->Unit(benchmark::kMillisecond);

// 1,000,000 tick-to-sample and sample-to-tick conversions on a song of three
// choruses of 32 bars with tempo changes.
void BM_MillionBarMapConversions(benchmark::State& state) {
    SetUpSong();
    SongChorusBegin = 1;
    SongChorusEnd = 32;
    SongTotalChoruses = 3;
    for (int p = 0; p <= 2000; ++p) {
        Shared->RCTimeSig[p] = 4;
    }
    (*BarTempoNum)[9] = 100;
    (*BarTempoNum)[17] = 140;
    TJVBarMap map(44100, 120, true);
    const int32_t lastTick = map.tickOfBar(map.totalLinearBars + 1);
    for (auto _ : state) {
        int64_t sum = 0;
        for (int i = 0; i < kEvents / 2; ++i) {
            const int32_t tick = int32_t((int64_t(i) * 7919) % lastTick);
            const int32_t sample = map.sampleOfTick(tick);
            sum += map.tickOfSample(sample);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kEvents);
}
BENCHMARK(BM_MillionBarMapConversions)->Unit(benchmark::kMillisecond);

}  // namespace
