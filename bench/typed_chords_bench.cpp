// Reading typed chord symbols: chords per second for the forms users type.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/chord/chord_arrays.h"
#include "core/chord/chord_engine_tables.h"
#include "core/chord/typed_chords.h"
#include "core/global_records.h"
#include "core/globals_gen.h"

namespace {

// The static lambda runs its body only on the first call, so the globals and chord vocabulary are
// set up once per process.
void SetUp() {
    static const bool done = [] {
        ResetGlobalRecordsForTests();
        AllocateChordArrays();
        SetUpChordVocabulary();
        SongKeyNum = 1;
        return true;
    }();
    (void)done;
}

// One TChord is reused for every parse, and each FindChord result goes through DoNotOptimize so
// the parsing is not dropped.
void ParseAll(benchmark::State& state, const std::vector<std::string>& texts) {
    SetUp();
    TChord chord{};
    for (auto _ : state) {
        for (const std::string& text : texts)
            benchmark::DoNotOptimize(FindChord(text, chord));
    }
    // Both figures are iterations × texts. For example, 1,000 iterations of 12 texts give 12,000,
    // and kIsRate turns the counter into chords per second.
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(texts.size()));
    state.counters["chords/s"] =
        benchmark::Counter(double(state.iterations()) * texts.size(), benchmark::Counter::kIsRate);
}

void BM_LetterChords(benchmark::State& state) {
    ParseAll(state, {"C", "Dm7", "G7", "Cmaj7", "F#m7b5", "Bb13", "Eb/G", "Ab7#9", "^C..bd",
                     "A7sus", "Db9#11", "E7/G#"});
}
BENCHMARK(BM_LetterChords);

void BM_NumeralsAndSyllables(benchmark::State& state) {
    ParseAll(state, {"IV7", "V/VII", "bVII", "ii7", "2b", "4#m", "6m7", "Mi7", "Te", "So7/Ti"});
}
BENCHMARK(BM_NumeralsAndSyllables);

// Times inputs the parser refuses, measuring how long a failed lookup takes.
void BM_Rejected(benchmark::State& state) {
    ParseAll(state, {"Cxyz", "/E", "H4", "Q7", "C^", "^^^C"});
}
BENCHMARK(BM_Rejected);

}  // namespace
