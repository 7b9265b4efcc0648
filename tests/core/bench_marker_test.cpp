/*
 * Checks how TBenchMarker counts samples. Each signIn/signOut pair adds one sample. When the count
 * reaches the cycle length given to the constructor, the callback runs if there is one, and the
 * per-cycle fields (totalSamples, loDuration) start over while overallSamples and overallDuration
 * keep growing.
 */
#include <gtest/gtest.h>

#include <climits>

#include "core/bench_marker.h"

TEST(BenchMarker, ReportsAfterEachCycle) {
    int reports = 0;
    int32_t samplesAtReport = 0;
    TBenchMarker timer(
        [&](TBenchMarker& t) {
            ++reports;
            samplesAtReport = t.totalSamples;
        },
        2, "header");
    // Before any sample the low mark starts at INT32_MAX, so the first measured duration always
    // replaces it.
    EXPECT_EQ(timer.loDuration, INT32_MAX);
    EXPECT_EQ(timer.avDuration, 0u);
    EXPECT_EQ(timer.avOverallDuration, 0u);
    for (int i = 0; i < 2; ++i) {
        timer.signIn();
        timer.signOut();
    }
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(samplesAtReport, 2);
    // The callback saw totalSamples at 2, so it runs before the cycle counters are cleared.
    EXPECT_EQ(timer.totalSamples, 0);  // the cycle starts again
    EXPECT_EQ(timer.loDuration, INT32_MAX);
    EXPECT_EQ(timer.overallSamples, 2);
    EXPECT_GE(timer.overallDuration, 0);
    // reset(true) also clears the overall counters, which the end of a cycle leaves alone.
    timer.reset(true);
    EXPECT_EQ(timer.overallSamples, 0);
}

TEST(BenchMarker, WithoutCallbackCyclesSilently) {
    TBenchMarker timer(nullptr, 3, "");
    for (int i = 0; i < 7; ++i) {
        timer.signIn();
        timer.signOut();
    }
    // Seven samples in cycles of three: cycles close at samples 3 and 6, which leaves one sample
    // in the open cycle while overallSamples holds all seven.
    EXPECT_EQ(timer.totalSamples, 1);
    EXPECT_EQ(timer.overallSamples, 7);
    EXPECT_LE(timer.loDuration, timer.hiDuration);
    const uint64_t ns = TBenchMarker::currentNanoSeconds();
    EXPECT_GE(TBenchMarker::currentMicroSeconds(), ns / 1000);
}
