// Saving and loading a 255-bar song whose melody and soloist tracks are full.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/chord/chord_arrays.h"
#include "core/global_records.h"
#include "core/globals_gen.h"
#include "platform/user_notices.h"
#include "song/files/byte_source.h"
#include "song/files/song_file_reader.h"
#include "song/files/song_file_writer.h"
#include "song/files/song_lifecycle.h"
#include "song/settings/bar_lyrics.h"
#include "song/settings/song_reset.h"
#include "song/tracks/lyrics_store.h"
#include "song/tracks/track_init.h"
#include "song/tracks/track_store.h"

namespace {

// This is the temporary folder made by SetUpSong. The benchmarks save and load bench.MGU in it.
std::string gFolder;

// Fills a track up to its Capacity(): note-ons 15 ticks apart from tick 240, with notes cycling
// through 24 semitones from baseNote.
void FillTrackFull(uint8_t tk, uint8_t baseNote) {
    TTrack& t = *Tr[tk];
    t.PrepareTrackToCompose();
    const uint32_t capacity = t.Capacity();
    for (uint32_t i = 0; i < capacity; ++i) {
        BigEvent ev{};
        MakeEv(ev, int32_t(240 + 15 * i), 0x90, uint8_t(baseNote + i % 24), 90, 0, 30, 0);
        t.AppendEvent(ev);
    }
    t.FinishTrackCompose();
}

// A 255-bar song: chords on every beat, a line of lyrics for every chord
// line, note lyrics, and full melody and soloist tracks.
void SetUpSong() {
    // Runs once per process. Later calls reuse the song already built in the global state.
    static bool ready = false;
    if (ready)
        return;
    char pattern[] = "/tmp/jamvera-bench-XXXXXX";
    gFolder = mkdtemp(pattern);
    setenv("JAMVERA_HOME", gFolder.c_str(), 1);
    std::filesystem::create_directories(gFolder + "/Data");
    // The working directory moves into the temporary folder along with JAMVERA_HOME.
    std::filesystem::current_path(gFolder);
    ResetGlobalRecordsForTests();
    AllocateChordArrays();
    // Static storage keeps the arrays that MeVars and NotChords point to alive for the whole
    // process.
    static MeterVarsRec meter;
    static uint8_t notChords[20002];
    MeVars = &meter;
    NotChords = notChords;
    OnceOnlyInitAllTracks(uint64_t(1) << 30);
    MajorHookPreLoadOrCreate();
    BlankSongVariables(false);
    SongTitle.assign("Benchmark song");
    SongChorusBegin = 1;
    SongChorusEnd = 255;
    SongTotalChoruses = 1;
    // Fills all four beats of 255 bars. For bar 3, beat 2, the chord is 1 + 5 % 100 = 6 and the
    // root is 1 + 6 % 12 = 7.
    for (int bar = 1; bar <= 255; ++bar) {
        for (int beat = 1; beat <= 4; ++beat) {
            (*BarChordNum)[bar][beat] = uint8_t(1 + (bar + beat) % 100);
            (*BarRootNum)[bar][beat] = uint8_t(1 + (bar * beat) % 12);
        }
    }
    for (int line = 1; line <= 64; ++line)
        SetBarLyricLine(line, "La la la, line " + std::to_string(line));
    // Tracks 5 and 6 are filled to capacity. BM_LoadSong reports them afterwards as melody and
    // soloist.
    FillTrackFull(5, 60);
    FillTrackFull(6, 72);
    TTrack& lyrics = *Tr[kLyricTrack];
    lyrics.PrepareTrackToCompose();
    // 500 lyric events, 480 ticks apart, each carrying a reference that CreateLyric returns for
    // its word.
    for (int i = 0; i < 500; ++i) {
        BigEvent ev{};
        MakeEv(ev, 480 * i, 127, 0, 0, 0, CreateLyric("word" + std::to_string(i)), 0);
        lyrics.AppendEvent(ev);
    }
    lyrics.FinishTrackCompose();
    ready = true;
}

void BM_SaveSong(benchmark::State& state) {
    SetUpSong();
    const std::string file = gFolder + "/bench.MGU";
    for (auto _ : state) {
        // Each iteration overwrites the same file. The bytes counter reads that file's size after
        // the last write.
        if (!writeFile(file))
            state.SkipWithError("the song was not written");
    }
    state.counters["bytes"] = double(std::filesystem::file_size(file));
}
BENCHMARK(BM_SaveSong)->Unit(benchmark::kMillisecond);

// Builds the file image in memory only, with no disk writes, reusing the same vector and problem
// record on each pass.
void BM_BuildSongImage(benchmark::State& state) {
    SetUpSong();
    std::vector<uint8_t> image;
    ReadProblems problems;
    for (auto _ : state) {
        BuildSongFileImage(image, problems);
        benchmark::DoNotOptimize(image.data());
    }
}
BENCHMARK(BM_BuildSongImage)->Unit(benchmark::kMillisecond);

void BM_LoadSong(benchmark::State& state) {
    SetUpSong();
    const std::string file = gFolder + "/bench.MGU";
    // Written once before timing, so every load reads the same file. The counters report the event
    // counts after the last load.
    writeFile(file);
    for (auto _ : state) {
        if (!NowLoadFile(file))
            state.SkipWithError("the song was not read");
    }
    state.counters["melody"] = Tr[5]->PlayEvCount;
    state.counters["soloist"] = Tr[6]->PlayEvCount;
}
BENCHMARK(BM_LoadSong)->Unit(benchmark::kMillisecond);

}  // namespace
