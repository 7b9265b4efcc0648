// Generating a 32-bar song with three choruses in each of Jamvera's styles:
// the bass and the drums over the whole form, ending included.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/program_startup.h"
#include "arrange/bass_generation_loop.h"
#include "arrange/chord_cursor.h"
#include "arrange/drum_track_loop.h"
#include "arrange/style_file/style_builder.h"
#include "arrange/style_file/style_file.h"
#include "arrange/style_file/style_format.h"
#include "arrange/style_file/style_source.h"
#include "core/chord/chord_arrays.h"
#include "core/chord/chord_entry.h"
#include "core/global_records.h"
#include "core/globals_gen.h"
#include "core/random_source.h"
#include "core/records_gen.h"
#include "song/pending_command_routing.h"
#include "song/timeline/chord_timeline.h"
#include "song/tracks/track_init.h"
#include "song/tracks/track_store.h"

namespace {

namespace fs = std::filesystem;

// Style sources are found relative to this source file's compile-time path, so the data folder
// must exist beside the source tree at run time.
const fs::path kSources = fs::path(__FILE__).parent_path() / ".." / "data" / "styles";
const char* const kStyleNames[] = {"JVSWING",  "JVWALTZ", "JVBOSSA", "JVBALLAD",
                                   "JVPOPROK", "JVCNTRY", "JVBLUES", "JVFUNK"};
// An AABA standard in F with its bridge in A flat.
const char* const kSong[32] = {"F6",   "D7",  "Gm7",    "C7",     "Am7",  "D7",  "Gm7",    "C7",
                               "F6",   "D7",  "Gm7",    "C7",     "Cm7",  "F7",  "Bb6",    "Bb6",
                               "Ebm7", "Ab7", "Dbmaj7", "Dbmaj7", "Bbm7", "Eb7", "Abmaj7", "C7",
                               "F6",   "D7",  "Gm7",    "C7",     "Am7",  "D7",  "Gm7",    "C7"};

// This is the temporary home folder made by StartEngine. LoadStyle writes compiled styles into it
// and reads them back from it.
std::string gHome;

// The static flag makes setup run once per process. It is set only when RunProgramStartUp
// succeeds, so a failed start is repeated, with a new folder, on the next call.
void StartEngine() {
    static bool ready = false;
    if (ready)
        return;
    char pattern[] = "/tmp/jamvera-bench-XXXXXX";
    gHome = mkdtemp(pattern);
    // JAMVERA_HOME is set before startup, and the Preferences and Data folders exist first, so the
    // program's files land in the temporary home.
    setenv("JAMVERA_HOME", gHome.c_str(), 1);
    fs::create_directories(gHome + "/Preferences");
    fs::create_directories(gHome + "/Data");
    ResetGlobalRecordsForTests();
    ReleaseAllTracks();
    ready = RunProgramStartUp({});
}

bool LoadStyle(const char* name) {
    std::ifstream in(kSources / (std::string(name) + ".txt"));
    std::stringstream text;
    text << in.rdbuf();
    StyleSource style;
    std::string error;
    // Parses the text source, then builds the compiled style into gHome. Either failure returns
    // false, and the benchmark is skipped.
    if (!ParseStyleSource(text.str(), style, error) || !BuildStyle(style, gHome, error))
        return false;
    // Points the style reader at the file BuildStyle just wrote, named after the style's fileName.
    NV->gUserSTYNameBig = gHome + "/" + style.fileName + ".STY";
    if (!ReadCompiledStyleIntoMemory(0, false, false, 0))
        return false;
    StyleBeats = uint8_t(GetStyleByte(34, 4));
    return true;
}

// Sets a 32-bar form, bars 1 to 32, played three times with no tag. Bar b's chord goes to position
// 2b − 2: bar 1 → 0, bar 32 → 62.
void TypeSong() {
    SongKeyNum = 6;
    SongLeadIn = 2;
    SongChorusBegin = 1;
    SongChorusEnd = 32;
    SongTotalChoruses = 3;
    SongTagExists = false;
    for (int b = 1; b <= 32; ++b)
        ValidateAndAssignEnteredString(kSong[b - 1], 2 * b - 2, 0);
}

void BM_GenerateSong(benchmark::State& state) {
    StartEngine();
    // state.range(0) comes from DenseRange(0, 7) and indexes the eight style names.
    const char* name = kStyleNames[state.range(0)];
    if (!LoadStyle(name)) {
        state.SkipWithError("style did not load");
        return;
    }
    TypeSong();
    state.SetLabel(name);
    for (auto _ : state) {
        // Reseeding with 1 each iteration makes every pass generate the same song, so the times
        // compare like for like.
        SeedRandom(1);
        // Order matters: chords are assigned, tracks prepared, bass and drums written, and only
        // then are tracks 0 to 4 finished.
        AssignRCChords();
        PrepareAllTracksToCompose();
        WriteBassTrack();
        WriteDrumTrack();
        for (int tk = 0; tk <= 4; ++tk)
            Tr[tk]->FinishTrackCompose();
        benchmark::DoNotOptimize(Tr[1]->PlayEvCount);
    }
}
BENCHMARK(BM_GenerateSong)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

}  // namespace
