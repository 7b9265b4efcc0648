// Writing a Standard MIDI File of 200,000 events (100,000 notes, each a
// note-on and a note-off, over the seven part tracks) and reading it back.
// A read keeps at most 65,000 events (a track's capacity), so the file is
// read back in two reads of part of its channels; each parses the whole file.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "core/chord/chord_arrays.h"
#include "core/global_records.h"
#include "core/globals_gen.h"
#include "interchange/midi_file_options.h"
#include "interchange/midi_file_reader.h"
#include "interchange/midi_file_writer.h"
#include "song/tracks/track_init.h"
#include "song/tracks/track_store.h"

namespace {

constexpr int kNotes = 100000;
constexpr int kParts = 7;

// P_tmpdir comes from <cstdio>. The reader opens this same path, so the writer is pointed at it
// below.
std::string FilePath() {
    return std::string(P_tmpdir) + "/jamvera_bench_midi_file.mid";
}

// Runs once and is shared by both benchmarks. The song and its tracks stay in the global state
// between them.
void SetUpSong() {
    static bool ready = false;
    if (ready) {
        return;
    }
    ResetGlobalRecordsForTests();
    AllocateChordArrays();
    OnceOnlyInitAllTracks(uint64_t(1) << 30);
    SetMIDIFileOptionsToDefaults();
    JVWI->OKToSaveLyricsInMIDIFiles = false;
    NewVar->SongPatchChangesOn = true;
    SaveTrackAsMIDIFileGenerationAllowed = false;
    HardCodedMIDIFileNameActive = true;
    // With the hard-coded name active, the writer is given FilePath(), the file that the read
    // benchmark opens.
    HardCodedMIDIFileName = FilePath();
    auto* bars = static_cast<uint8_t*>(TrackBarSequenceNumber);
    // Positions 1 to 200 cycle through bars 1 to 32 (position 33 → bar 1), all in a meter of 4.
    for (int p = 1; p <= 200; ++p) {
        bars[p] = uint8_t(1 + (p - 1) % 32);
        Shared->RCTimeSig[p] = 4;
    }
    Shared->RCTotalBarsPlus = Shared->RCTotalBarsSmall = 200;
    int remaining = kNotes;
    for (uint8_t track = 0; track < kParts; ++track) {
        TTrack& tr = *Tr[track];
        // Each track takes the remaining notes divided by the tracks left: 14,285, 14,285, then
        // 14,286 five times. The last track takes the whole remainder, so the total is exactly
        // 100,000.
        const int count = remaining / (kParts - track);
        tr.PrepareTrackToCompose();
        for (int i = 0; i < count; ++i) {
            // Note-ons 30 ticks apart from tick 960 on the track's own channel (0x90 ORed with
            // channel − 1), with notes 36 to 95 and velocities 40 to 119.
            tr.AppendThisEv(960 + i * 30, uint8_t(0x90 | (tr.Chan - 1)), uint8_t(36 + i % 60),
                            uint8_t(40 + i % 80), 25);
        }
        tr.FinishTrackCompose();
        remaining -= count;
    }
    ready = true;
}

void BM_WriteMidiFile200kEvents(benchmark::State& state) {
    SetUpSong();
    for (auto _ : state) {
        SaveStandardMidiFile();
    }
    // Each note counts as two events, a note-on and a note-off, hence kNotes × 2.
    state.SetItemsProcessed(state.iterations() * kNotes * 2);
}
BENCHMARK(BM_WriteMidiFile200kEvents)->Unit(benchmark::kMillisecond);

// Both reads together bring back all 100,000 notes.
void BM_ReadMidiFile200kEvents(benchmark::State& state) {
    SetUpSong();
    SaveStandardMidiFile();
    TMidiFileFilter halves[2];
    for (TMidiFileFilter& f : halves) {
        f.Enabled = true;
        f.MaximumTick = INT32_MAX;
    }
    for (uint8_t track = 0; track < kParts; ++track) {
        // Tracks 0 to 3 go to the first read and tracks 4 to 6 to the second. That gives 57,142
        // and 42,858 notes, split by channel.
        halves[track < 4 ? 0 : 1].ChannelOK[Tr[track]->Chan - 1] = true;
    }
    JVWI->ImportForHowManyBars = 30000;
    for (auto _ : state) {
        int32_t notes = 0;
        for (int h = 0; h < 2; ++h) {
            std::string error;
            int32_t count = 0;
            MIDIFileToBigArray(FilePath(), halves[h], uint8_t(20 + h), error, 255, count);
            if (!error.empty()) {
                state.SkipWithError(error.c_str());
            }
            notes += count;
        }
        // The two counts must add up to all 100,000 notes; otherwise the run is marked as an
        // error.
        if (notes != kNotes) {
            state.SkipWithError("notes lost on reading");
        }
    }
    state.SetItemsProcessed(state.iterations() * kNotes * 2);
}
BENCHMARK(BM_ReadMidiFile200kEvents)->Unit(benchmark::kMillisecond);

}  // namespace
