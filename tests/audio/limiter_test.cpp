/*
 * Tests the look-ahead peak limiter and the integer peak hold: spans that scale with the sample
 * rate, quiet blocks passed bit for bit, gain reduction that begins before a peak and is shared by
 * both channels, a ceiling that no sample crosses, and a release that lengthens under loud input
 * and returns to its minimum in silence. The free PeakLimit functions keep state between calls, so
 * each section starts with InitPeakLimit.
 */
#include "audio/peak_limiter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

TEST(PeakLimiter, RateDependentValues) {
    TPeakLimiter l44(44100, 512);
    EXPECT_NEAR(l44.PeakReleaseMul, 0.0016197, 1e-7);
    // The spans scale with the rate: the minimum release is about 14 ms (617 frames at 44.1 kHz,
    // 672 at 48 kHz), the maximum half a second, and the look-ahead crossfade 2 ms (88 and 96
    // frames).
    EXPECT_EQ(l44.MinReleaseSamps, 617);
    EXPECT_EQ(l44.MaxReleaseSamps, 22050);
    EXPECT_EQ(l44.LookaheadCrossfadeSpan, 88);
    TPeakLimiter l48(48000, 512);
    EXPECT_EQ(l48.MinReleaseSamps, 672);
    EXPECT_EQ(l48.MaxReleaseSamps, 24000);
    EXPECT_EQ(l48.LookaheadCrossfadeSpan, 96);
}

TEST(PeakLimiter, QuietBlocksPassUnchanged) {
    TPeakLimiter l(44100, 1024);
    std::vector<float> left(1024), right(1024);
    for (size_t i = 0; i < left.size(); ++i) {
        left[i] = float(0.9 * std::sin(i * 0.05));
        right[i] = float(-0.95 * std::sin(i * 0.03));
    }
    const auto l0 = left, r0 = right;
    // Peaks of 0.9 and 0.95 stay below QuarterDBThresh, so no gain is applied and the samples come
    // back exactly as they went in.
    l.ProcBufSplitStereo(left.data(), right.data(), 1024);
    EXPECT_EQ(left, l0);
    EXPECT_EQ(right, r0);
    l.ProcBufSplitStereo(left.data(), right.data(), 0);  // nothing to do
}

TEST(PeakLimiter, LooksAheadOfASinglePeak) {
    TPeakLimiter l(44100, 512);
    std::vector<float> lr(1024, 0.0f);
    for (size_t i = 0; i < 512; ++i)
        lr[2 * i] = lr[2 * i + 1] = 0.8f;
    lr[2 * 300] = 1.0f;
    l.ProcBufInterleavedStereo(lr.data(), 512);
    // The 1.0 peak comes out exactly at the threshold.
    EXPECT_NEAR(lr[2 * 300], QuarterDBThresh, 1e-6);
    EXPECT_LT(lr[2 * 283], 0.79f);            // already reduced 17 frames before the peak
    EXPECT_FLOAT_EQ(lr[2 * 150], 0.8f);       // far enough ahead: untouched
    EXPECT_EQ(lr[2 * 283], lr[2 * 283 + 1]);  // both channels get the same gain
}

TEST(PeakLimiter, NoSampleExceedsTheThresholdAndReleaseAdapts) {
    TPeakLimiter l(44100, 256);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> loud(-3.0f, 3.0f);
    std::vector<float> left(1000), right(1000);
    for (int block = 0; block < 100; ++block) {
        for (size_t i = 0; i < left.size(); ++i)
            left[i] = loud(rng), right[i] = loud(rng);
        l.ProcBufSplitStereo(left.data(), right.data(), 1000);  // larger than expected
        for (size_t i = 0; i < left.size(); ++i) {
            // The small margin allows for float rounding in the gain.
            ASSERT_LE(std::fabs(left[i]), QuarterDBThresh * 1.000001f);
            ASSERT_LE(std::fabs(right[i]), QuarterDBThresh * 1.000001f);
        }
    }
    EXPECT_GT(l.ReleaseSpanCount, 20000);  // long loud passage: the release lengthened
    std::vector<float> quiet(40000, 0.0f), quiet2 = quiet;
    // 10 blocks of 4000 silent frames, almost a second at 44.1 kHz, bring the release back to its
    // minimum.
    for (int i = 0; i < 10; ++i)
        l.ProcBufSplitStereo(quiet.data(), quiet2.data(), 4000);
    EXPECT_EQ(l.ReleaseSpanCount, l.MinReleaseSamps);
}

TEST(PeakLim, HoldsPeaksOfSummedSamples) {
    // A signal that reaches 30,000 without a jump passes unchanged.
    InitPeakLimit();
    for (int i = 0; i <= 30000; i += 10) {
        int32_t s = i;
        PeakLimitMono(s);
        ASSERT_EQ(s, i);
    }
    for (int i = 0; i < 100; ++i) {
        int32_t s = 30000;
        PeakLimitMono(s);
        ASSERT_EQ(s, 30000);
    }
    InitPeakLimit();
    int32_t jump = 60000;
    PeakLimitMono(jump);  // estimated at 120,000
    // The gain here is 1055/4096: 60000 × 1055 / 4096 truncates to 15454.
    EXPECT_EQ(jump, 15454);
    int32_t next = 60000;
    PeakLimitMono(next);  // held: no zero crossing yet
    EXPECT_EQ(next, 15454);

    InitPeakLimit();
    int32_t frame[2] = {60000, 1000};
    // Both channels take the gain set by the louder one, so 1000 becomes 1000 × 1055 / 4096 = 257.
    PeakLimitStereo(frame);
    EXPECT_EQ(frame[0], 15454);
    EXPECT_EQ(frame[1], 1055 * 1000 / 4096);
}

TEST(PeakLim, ReleasesAfterSixteenZeroCrossings) {
    InitPeakLimit();
    int32_t peak = 60000;
    PeakLimitMono(peak);
    // The first sample follows the positive peak, so sixteen alternating samples make sixteen sign
    // changes.
    for (int i = 0; i < 16; ++i) {
        int32_t s = (i % 2) ? 100 : -100;
        PeakLimitMono(s);
    }
    // The slowest follower falls by 1/32,768 per sample.
    for (int i = 0; i < 400000; ++i) {
        int32_t s = 0;
        PeakLimitMono(s);
    }
    int32_t s = 0;
    for (int i = 0; i <= 20000; i += 10) {
        s = i;
        PeakLimitMono(s);
    }
    // After the long silence a ramp up to 20000 passes unchanged again, so the held gain has fully
    // recovered.
    EXPECT_EQ(s, 20000);
}
