// Filters checked by measurement: the gain of a tone through the filter
// against the gain its design asks for.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "audio/digital_filters.h"
#include "audio/half_band_filters.h"
#include "audio/two_band_eq.h"
#include "audio_test_support.h"

using audiotest::sine;
using audiotest::toneAmplitude;

namespace {

constexpr double kRate = 44100;

// Gain in dB of a steady tone through a filter (after it has settled).
template <typename F>
double gainAt(F& filter, double f) {
    // One second of a 0.25-amplitude tone; InitDelays clears the state left by any earlier
    // measurement. The byte count is samples × 4 because the buffer holds floats.
    auto x = sine(int64_t(kRate), 1, f, kRate, 0.25);
    filter.InitDelays();
    filter.FilterMonoFloatBuf(x.data(), x.data(), int64_t(x.size()) * 4);
    // Measured over the second half of the second, when the transient has died away, in dB
    // relative to the 0.25 input.
    return 20 * std::log10(toneAmplitude(x, 1, 0, f, kRate, 22050, 22050) / 0.25);
}

// The analog second-order low-pass at the same corner and Q.
double analogLowPassDb(double f, double fc, double q) {
    // The magnitude is 1/√((1 − r²)² + (r/q)²), where r is f/fc; at r = 1 and q = 0.707 the sum is
    // 2, which gives −3.01 dB.
    const double r = f / fc;
    return -10 * std::log10((1 - r * r) * (1 - r * r) + (r / q) * (r / q));
}

}  // namespace

TEST(Biquad, DesignsMeetTheirGainsAtTheirFrequencies) {
    TRBJFilt lp;
    lp.SetFilter(44100, 1000, 0.707, 1.0, FILTER_MODE_LOPASS);
    // Well below the Nyquist frequency the digital design follows the analog one.
    for (double f : {100.0, 500.0, 1000.0, 2000.0})
        EXPECT_NEAR(gainAt(lp, f), analogLowPassDb(f, 1000, 0.707), 0.2) << f;
    EXPECT_LT(gainAt(lp, 15000), -45.0);

    TRBJFilt hp;
    hp.SetFilter(44100, 1000, 0.707, 1.0, FILTER_MODE_HIPASS);
    // With Q 0.707 the high-pass is also 3 dB down at its corner.
    EXPECT_NEAR(gainAt(hp, 1000), -3.0, 0.1);
    EXPECT_NEAR(gainAt(hp, 10000), 0.0, 0.1);
    EXPECT_LT(gainAt(hp, 100), -38.0);

    TRBJFilt peak;
    // The gain argument is linear: 2.0 is 20·log10(2) = 6.02 dB.
    peak.SetFilter(44100, 2000, 2.0, 2.0, FILTER_MODE_PEAKING);  // +6 dB at 2 kHz
    EXPECT_NEAR(gainAt(peak, 2000), 6.02, 0.05);
    EXPECT_NEAR(gainAt(peak, 100), 0.0, 0.1);

    TRBJFilt bandPass, notch;
    bandPass.SetFilter(44100, 3000, 5.0, 1.0, FILTER_MODE_BANDPASS);
    // The band-pass has unity gain at its centre, and with Q 5 it is narrow enough to put 300 Hz
    // at least 25 dB down.
    EXPECT_NEAR(gainAt(bandPass, 3000), 0.0, 0.05);
    EXPECT_LT(gainAt(bandPass, 300), -25.0);
    notch.SetFilter(44100, 3000, 1.0, 1.0, FILTER_MODE_NOTCH);
    EXPECT_LT(gainAt(notch, 3000), -40.0);
    EXPECT_NEAR(gainAt(notch, 300), 0.0, 0.1);

    TRBJFilt lowShelf, highShelf;
    // A linear gain of 2 gives +6.02 dB well below the 200 Hz corner.
    lowShelf.SetFilter(44100, 200, 0.707, 2.0, FILTER_MODE_LOSHELF);
    EXPECT_NEAR(gainAt(lowShelf, 20), 6.02, 0.2);
    EXPECT_NEAR(gainAt(lowShelf, 200), 3.0, 0.3);  // half the boost at the corner
    EXPECT_NEAR(gainAt(lowShelf, 10000), 0.0, 0.05);
    // A linear gain of 0.5 gives −6.02 dB well above the 4 kHz corner.
    highShelf.SetFilter(44100, 4000, 0.707, 0.5, FILTER_MODE_HISHELF);
    EXPECT_NEAR(gainAt(highShelf, 18000), -6.02, 0.3);
    EXPECT_NEAR(gainAt(highShelf, 100), 0.0, 0.05);

    TRBJFilt allPass;
    allPass.SetFilter(44100, 1000, 0.707, 1.0, FILTER_MODE_ALLPASS);
    // The all-pass only shifts phase, so every frequency comes out at 0 dB.
    for (double f : {100.0, 1000.0, 10000.0})
        EXPECT_NEAR(gainAt(allPass, f), 0.0, 0.05);
}

TEST(Biquad, ParameterLimits) {
    TRBJFilt f;
    // A 30 kHz corner, above Nyquist at 44.1 kHz, is pulled down to about 20999.979 Hz.
    f.SetFilter(44100, 30000, 0.707, 1.0, FILTER_MODE_LOPASS);
    EXPECT_NEAR(f.Fc, 20999.979, 0.001);
    // With the flag set, Q is limited to the range 0.5 to 100, an unknown mode becomes 1, and the
    // single-pole filter caps Q at 10.
    f.SetQ(0.1, true);
    EXPECT_EQ(f.Q, 0.5);
    f.SetQ(500, true);
    EXPECT_EQ(f.Q, 100);
    f.SetFilterMode(9, true);
    EXPECT_EQ(f.FilterMode, 1);
    TSinglePoleFilter one;
    one.SetFilter(44100, 1000, 20, 1.0, 1);
    EXPECT_EQ(one.Q, 10);
}

TEST(Biquad, UnityShelfLeavesFloatBlocksAlone) {
    // At unity gain these three modes leave float blocks untouched and do not advance their state,
    // as LastInSample1 staying 0 shows.
    for (int mode : {FILTER_MODE_PEAKING, FILTER_MODE_LOSHELF, FILTER_MODE_HISHELF}) {
        TRBJFilt f;
        f.SetFilter(44100, 1000, 0.707, 1.0, mode);
        auto x = sine(1000, 1, 3000, kRate, 0.5);
        const auto before = x;
        f.FilterMonoFloatBuf(x.data(), x.data(), int64_t(x.size()) * 4);
        EXPECT_EQ(x, before);
        EXPECT_EQ(f.LastInSample1, 0.0);
        // The 16-bit path still runs and reproduces the input.
        const int16_t in[] = {1000, -2000, 3000, 32767, -32768};
        int16_t out[5];
        // sizeof in is 10 bytes, which is five 16-bit samples, including both extremes.
        f.FilterMonoShortBuf(in, out, sizeof in);
        EXPECT_EQ(std::vector<int16_t>(out, out + 5), std::vector<int16_t>(in, in + 5));
        EXPECT_NE(f.LastInSample1, 0.0);
    }
}

TEST(Biquad, OutputGainScalesOnlyTheOutput) {
    TRBJFilt half, full;
    half.SetFilter(44100, 5000, 0.707, 0.5, FILTER_MODE_LOPASS);
    full.SetFilter(44100, 5000, 0.707, 1.0, FILTER_MODE_LOPASS);
    for (int i = 0; i < 100; ++i) {
        const double x = std::sin(i * 0.1);
        // With gain 0.5 the output is halved, yet LastOutSample1 matches the unity filter, so the
        // recursion runs on the unscaled value.
        EXPECT_NEAR(half.Filter(x), 0.5 * full.Filter(x), 1e-12);
    }
    EXPECT_DOUBLE_EQ(half.LastOutSample1, full.LastOutSample1);
}

TEST(SinglePole, LowAndHighPassSlopes) {
    TSinglePoleFilter lp, hp;
    lp.SetFilter(44100, 200, 0.707, 1.0, FILTER_MODE_LOPASS);
    hp.SetFilter(44100, 200, 0.707, 1.0, FILTER_MODE_HIPASS);
    EXPECT_NEAR(gainAt(lp, 20), 0.0, 0.1);
    // A decade above the 200 Hz corner a one-pole slope falls 20 dB.
    EXPECT_NEAR(gainAt(lp, 2000), -20.0, 1.0);  // 6 dB per octave
    EXPECT_NEAR(gainAt(hp, 5000), 0.0, 0.2);
    EXPECT_LT(gainAt(hp, 20), -19.0);
}

TEST(TwoBandEQ, TiltLowersTheBassAndRaisesTheTreble) {
    TTwoBandEQ eq;
    // The tilt puts the whole 6 dB on each shelf: the bass at 10^(−0.3) ≈ 0.501 and the treble at
    // 10^(0.3) ≈ 1.995.
    eq.SetSlopeEQGain(6);
    EXPECT_NEAR(eq.LoShelfGainMul, std::pow(10.0, -0.3), 1e-12);
    EXPECT_NEAR(eq.HiShelfGainMul, std::pow(10.0, 0.3), 1e-12);
    // Stereo float: 40 Hz left, 16 kHz right.
    std::vector<float> x(44100 * 2);
    // Interleaved frames: the even index is left, the odd index right.
    for (size_t i = 0; i < 44100; ++i) {
        x[2 * i] = float(0.25 * std::sin(2 * M_PI * 40 * double(i) / kRate));
        x[2 * i + 1] = float(0.25 * std::sin(2 * M_PI * 16000 * double(i) / kRate));
    }
    // The count is in frames; the two flags here select stereo float, and below, mono 16-bit.
    eq.ApplyEQ(x.data(), 44100, true, true);
    EXPECT_NEAR(20 * std::log10(toneAmplitude(x, 2, 0, 40, kRate, 22050, 22050) / 0.25), -6.0, 0.5);
    EXPECT_NEAR(20 * std::log10(toneAmplitude(x, 2, 1, 16000, kRate, 22050, 22050) / 0.25), 6.0,
                0.5);

    // Mono 16-bit uses the left filters only.
    TTwoBandEQ mono;
    mono.SetSlopeEQGain(6);
    std::vector<int16_t> s(44100);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = int16_t(std::lrint(8000 * std::sin(2 * M_PI * 40 * double(i) / kRate)));
    mono.ApplyEQ(s.data(), int32_t(s.size()), false, false);
    // Mono input leaves the right-channel filters unused.
    EXPECT_EQ(mono.LoShelfR.LastInSample1, 0.0);
    EXPECT_NE(mono.LoShelfL.LastInSample1, 0.0);
    std::vector<float> back(s.begin(), s.end());
    EXPECT_NEAR(20 * std::log10(toneAmplitude(back, 1, 0, 40, kRate, 22050, 22050) / 8000), -6.0,
                0.5);
}

TEST(Analysis, HammingWindowShape) {
    const float ones[4] = {1, 1, 1, 1};
    float w[4];
    // Window values follow 0.54 − 0.46·cos(2πi/4): 0.08, 0.54, 1.0 and 0.54, so the peak falls at
    // i = 2, not at either end.
    HammingWin(ones, 0, w, 0, 4);
    EXPECT_NEAR(w[0], 0.08, 1e-6);
    EXPECT_NEAR(w[1], 0.54, 1e-6);
    EXPECT_NEAR(w[2], 1.0, 1e-6);
    EXPECT_NEAR(w[3], 0.54, 1e-6);
}

TEST(Analysis, GoertzelFindsAToneLevel) {
    const auto full = sine(4410, 1, 1000, kRate, 1.0);  // 100 whole cycles
    // For a tone of amplitude A over whole cycles the result is (A/2)², so 1.0 gives 0.25 and 2·√
    // recovers A; an empty range gives 0.
    EXPECT_NEAR(GoertzelSquared(full.data(), 0, 4410, 1000, 44100), 0.25, 1e-4);
    EXPECT_EQ(GoertzelSquared(full.data(), 0, 0, 1000, 44100), 0.0);
    // A −20 dB tone among others is found at its level.
    std::vector<float> mix(4410);
    for (size_t i = 0; i < mix.size(); ++i) {
        const double t = double(i) / kRate;
        mix[i] = float(0.1 * std::sin(2 * M_PI * 1000 * t) + 0.5 * std::sin(2 * M_PI * 3000 * t) +
                       0.3 * std::sin(2 * M_PI * 440 * t + 1));
    }
    // 440 Hz also completes exactly 44 cycles in 4410 samples, so no tone leaks into another's
    // bin, and 2 kHz, which is absent, reads near zero.
    EXPECT_NEAR(2 * std::sqrt(GoertzelSquared(mix.data(), 0, 4410, 1000, 44100)), 0.1, 0.005);
    EXPECT_NEAR(2 * std::sqrt(GoertzelSquared(mix.data(), 0, 4410, 3000, 44100)), 0.5, 0.005);
    EXPECT_LT(2 * std::sqrt(GoertzelSquared(mix.data(), 0, 4410, 2000, 44100)), 0.01);
}

TEST(HalfBand, BufferRoutines) {
    float buf[6] = {1, 2, 3};
    int64_t bytes = 12;
    // Zero stuffing doubles the block in place, 12 bytes to 24, putting a zero before each sample;
    // the buffer must have room for the doubled count.
    ZeroStuffMonoFloatBuf(buf, buf, bytes);
    EXPECT_EQ(bytes, 24);
    EXPECT_EQ(std::vector<float>(buf, buf + 6), (std::vector<float>{0, 1, 0, 2, 0, 3}));

    std::vector<float> ones(400);
    for (size_t i = 1; i < ones.size(); i += 2)
        ones[i] = 1.0f;
    double in = 0, out = 0, avg = 0;
    bytes = int64_t(ones.size()) * 4;
    FracDelayInterpolateMonoFloatBuf(ones.data(), in, out, avg, false, bytes);
    EXPECT_NEAR(ones[398], 1.0f, 1e-6);
    std::vector<float> smooth = {0, 1, 0, 1};
    in = out = avg = 0;
    bytes = 16;
    FracDelayInterpolateMonoFloatBuf(smooth.data(), in, out, avg, true, bytes);
    EXPECT_NEAR(smooth[0], (1.0 / 3) * 0.5, 1e-6);

    const float seq[4] = {1, 3, 5, 7};
    float dec[4];
    double last = 0;
    int32_t phase = 0;
    bytes = 16;
    // Each pair is averaged: (1 + 3)/2 = 2 and (5 + 7)/2 = 6, and bytes comes back halved.
    Decimate2XMonoFloatBuf(seq, dec, last, phase, true, bytes);
    EXPECT_EQ(bytes, 8);
    EXPECT_EQ(dec[0], 2.0f);
    EXPECT_EQ(dec[1], 6.0f);
    last = 0;
    phase = 0;
    // Three samples give one output; the 5 left over is kept in last and phase, and the next call
    // pairs it with 7 to produce 6.
    bytes = 12;
    Decimate2XMonoFloatBuf(seq, dec, last, phase, true, bytes);
    EXPECT_EQ(bytes, 4);
    bytes = 4;
    Decimate2XMonoFloatBuf(seq + 3, dec + 1, last, phase, true, bytes);
    EXPECT_EQ(dec[1], 6.0f);
}

TEST(HalfBand, DecimatorCarriesAHalfPair) {
    // Sending 5 samples and then 1 must give the same three outputs as one pass over all 6.
    TDownSampleFilter whole(1.0), split(1.0);
    const float x[6] = {0.1f, 0.5f, -0.2f, 0.7f, 0.3f, -0.4f};
    float a[3], b[3];
    int64_t bytes = 24;
    whole.FilterMonoFloatBuf(x, a, bytes);
    EXPECT_EQ(bytes, 12);
    bytes = 20;
    split.FilterMonoFloatBuf(x, b, bytes);
    EXPECT_EQ(bytes, 8);
    bytes = 4;
    split.FilterMonoFloatBuf(x + 5, b + 2, bytes);
    EXPECT_EQ(bytes, 4);
    EXPECT_EQ(std::vector<float>(a, a + 3), std::vector<float>(b, b + 3));
}

TEST(HalfBand, PassesDcAndStopsNyquist) {
    THalfBand12thOrderFilter steep(1.0);
    THalfBand2ndOrderFilter gentle(1.0);
    THalfBandFilter general(12, true, 1.0);
    // 2000 samples, 8000 bytes each: constant input for the pass band, and alternating ±1, the
    // Nyquist frequency, for the stop band.
    std::vector<float> dc(2000, 1.0f), dc2 = dc, alt(2000), alt2(2000), dc3 = dc;
    for (size_t i = 0; i < alt.size(); ++i)
        alt[i] = alt2[i] = (i % 2) ? -1.0f : 1.0f;
    steep.FilterMonoFloatBuf(dc.data(), dc.data(), 8000);
    gentle.FilterMonoFloatBuf(dc2.data(), dc2.data(), 8000);
    int64_t bytes = 8000;
    general.ProcessMonoBuffer(dc3.data(), bytes);
    EXPECT_NEAR(dc.back(), 1.0, 1e-5);
    EXPECT_NEAR(dc2.back(), 1.0, 1e-5);
    EXPECT_NEAR(dc3.back(), dc.back(), 1e-5);  // the two forms give the same response
    // The DC run leaves state behind, so the filters are reset before the alternating input.
    steep.Reset(1.0, true);
    gentle.Reset(1.0, true);
    steep.FilterMonoFloatBuf(alt.data(), alt.data(), 8000);
    gentle.FilterMonoFloatBuf(alt2.data(), alt2.data(), 8000);
    EXPECT_LT(std::fabs(alt.back()), 1e-4);
    EXPECT_LT(std::fabs(alt2.back()), 1e-4);
    // The steep filter's stop band: a quarter of the rate plus 10 % is 90 dB down.
    THalfBand12thOrderFilter measure(1.0);
    // 0.275 × 44100 = 12127.5 Hz, and 3.2e-5 is about −90 dB; only the second half of the 20000
    // samples is measured.
    auto x = sine(20000, 1, 0.275 * 44100, 44100, 0.5);
    measure.FilterMonoFloatBuf(x.data(), x.data(), int64_t(x.size()) * 4);
    EXPECT_LT(toneAmplitude(x, 1, 0, 0.275 * 44100, 44100, 10000, 10000), 0.5 * 3.2e-5);
}

TEST(HalfBand, HermiteReproducesARamp) {
    THermite4Interp h;
    std::vector<float> ramp(20), out(100);
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = float(i);
    double frac = 0;
    int64_t bytes = 80;
    // A ratio of 0.5 doubles the rate: 20 input samples (80 bytes) become 40 outputs (160 bytes).
    h.ResampleMonoFloatBuf(ramp.data(), out.data(), 0.5, frac, bytes);
    EXPECT_EQ(bytes, 40 * 4);
    // Delayed by two input samples, midpoints exactly between.
    for (int k = 8; k < 40; ++k)
        EXPECT_NEAR(out[size_t(k)], k * 0.5 - 2, 1e-5) << k;
}

TEST(HalfBand, TwoTimesStageQualitiesAndDirection) {
    // One pass through a 2× stage; the vector is grown to 512 so that upsampling has room, then
    // cut to the returned byte count.
    auto run = [](int quality, int direction) {
        TReSampleMono2X stage(quality, 0, direction, 1.0);
        std::vector<float> x = sine(256, 1, 1000, 44100, 0.5);
        x.resize(512);
        int64_t bytes = 256 * 4;
        stage.ProcessMonoBuffer(x.data(), bytes);
        x.resize(size_t(bytes / 4));
        return x;
    };
    // Quality 0 gives the same output as 1, and 7 the same as 4.
    EXPECT_EQ(run(0, 1), run(1, 1));
    EXPECT_EQ(run(7, 1), run(4, 1));
    // Direction 1 doubles 256 samples to 512, −1 halves them to 128, and 0 returns the input
    // unchanged.
    EXPECT_EQ(run(4, 1).size(), 512u);
    EXPECT_EQ(run(4, -1).size(), 128u);
    const auto still = run(4, 0);
    EXPECT_EQ(still, [] {
        auto x = sine(256, 1, 1000, 44100, 0.5);
        return x;
    }());
}
