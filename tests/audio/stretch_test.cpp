// Stretching keeps pitch and pitch-shifting moves it, measured on the output
// with a fine frequency search; the block processors keep their limits.
#include <gtest/gtest.h>

#include <cmath>

#include "audio/dsp_toolkit.h"
#include "audio/edit_buffer.h"
#include "audio/stream_resampler.h"
#include "audio/stretch_processors.h"
#include "audio_test_support.h"

using audiotest::cents;
using audiotest::dominantFrequency;
using audiotest::sine;
using audiotest::toneAmplitude;

namespace {

// The quietest and loudest stretch of a steady tone, in 2,048-frame windows
// of the middle of a block: a dropout shows as a dip.
std::pair<double, double> levelRange(const float* x, int64_t begin, int64_t end) {
    // lo starts far above any possible RMS so the first window replaces it; if no whole
    // 2,048-frame window fits between begin and end, the pair comes back as {1e9, 0}.
    double lo = 1e9, hi = 0;
    // Windows step by 1,024 frames, so each overlaps the next by half; for the 0.5 ratio, begin
    // 5,512 and end 16,537 leave room for nine windows.
    for (int64_t w = begin; w + 2048 <= end; w += 1024) {
        double sum = 0;
        for (int64_t i = w; i < w + 2048; ++i)
            sum += double(x[i]) * x[i];
        // A sine of amplitude 0.5 has an RMS of about 0.354 in every window, so a steady output
        // keeps lo and hi close together.
        const double rms = std::sqrt(sum / 2048);
        lo = std::min(lo, rms);
        hi = std::max(hi, rms);
    }
    return {lo, hi};
}

}  // namespace

// The parameter is the duration ratio handed to stretch; the pitch factor stays at 1.0 throughout
// this suite.
class TaebufStretch : public ::testing::TestWithParam<float> {};

TEST_P(TaebufStretch, KeepsPitchAndLength) {
    const float ratio = GetParam();
    const int frames = 44100;
    const auto tone = sine(frames, 1, 440, 44100, 0.5);
    Taebuf buffer;
    // The whole 44,100-frame tone is the region, with the same 5,632 and 1,024 layout arguments
    // used by every mono buffer in this file.
    buffer.newFloats(tone.data(), nullptr, frames, 0, frames - 1, 5632, 1024);
    // Length is read before stretching so the result can be held to inner × ratio, e.g. 44,100 ×
    // 1.25 = 55,125, within one frame.
    const int32_t inner = buffer.innerFrames();
    ASSERT_TRUE(buffer.stretch(ratio, 1.0f));
    EXPECT_NEAR(buffer.innerFrames(), inner * ratio, 1.0);
    const std::vector<float> region(buffer.pli(), buffer.pli() + buffer.innerFrames());
    // Only the middle half of the stretched region is analysed, skipping a quarter at each end; at
    // ratio 2.0 that is frames 22,050 to 66,150.
    const size_t mid = region.size() / 4, span = region.size() / 2;
    const double f = dominantFrequency(region, 1, 0, 44100, 400, 480, mid, span);
    // Five cents is a frequency error of about 0.3 %, roughly 1.3 Hz at 440 Hz.
    EXPECT_NEAR(cents(f, 440), 0.0, 5.0) << "ratio " << ratio;
    // The amplitude must stay within 10 % of the 0.5 the tone was made with.
    EXPECT_NEAR(toneAmplitude(region, 1, 0, 440, 44100, mid, span), 0.5, 0.05);
    const auto [lo, hi] = levelRange(buffer.pli(), int64_t(mid), int64_t(mid + span));
    // The quietest 2,048-frame window must keep more than 80 % of the loudest window's RMS, so a
    // gap or fade inside the middle half fails here.
    EXPECT_GT(lo, 0.8 * hi) << "a dropout at ratio " << ratio;
}

// Test names become x50, x80, x125 and x200: the ratio times 100, truncated, since a test name
// cannot hold a decimal point.
INSTANTIATE_TEST_SUITE_P(HalfToDouble, TaebufStretch, ::testing::Values(0.5f, 0.8f, 1.25f, 2.0f),
                         [](const auto& info) {
                             return "x" + std::to_string(int(info.param * 100));
                         });

TEST(PitchShift, MovesByTheSemitonesAsked) {
    const int frames = 44100;
    const auto tone = sine(frames, 1, 440, 44100, 0.5);
    // Down a fifth, down one semitone, up three and up an octave.
    for (int semitones : {-7, -1, 3, 12}) {
        Taebuf buffer;
        buffer.newFloats(tone.data(), nullptr, frames, 0, frames - 1, 5632, 1024);
        // Duration stays 1.0 and the second argument is the pitch factor 2^(s/12): 2.0 for 12
        // semitones, about 0.667 for −7.
        ASSERT_TRUE(buffer.stretch(1.0f, float(std::pow(2.0, semitones / 12.0))));
        const std::vector<float> region(buffer.pli(), buffer.pli() + buffer.innerFrames());
        const double expected = 440 * std::pow(2.0, semitones / 12.0);
        // The search band is ±5 % around the expected frequency, e.g. 836–924 Hz for the octave.
        const double f = dominantFrequency(region, 1, 0, 44100, expected * 0.95, expected * 1.05,
                                           region.size() / 4, region.size() / 2);
        // Measured against 440 Hz rather than the expected frequency, so the offset in cents must
        // equal semitones × 100, e.g. 1,200 for the octave.
        EXPECT_NEAR(cents(f, 440), semitones * 100.0, 5.0) << semitones << " semitones";
        // Pitch shifting alone must leave the region exactly as long as the input.
        EXPECT_EQ(buffer.innerFrames(), frames);
    }
}

TEST(StereoStretch, BothChannelsKeepTheirTones) {
    const int frames = 30000;
    const auto lr = sine(frames, 2, 330, 44100, 0.4);  // 330 Hz left, 660 Hz right
    std::vector<float> l(frames), r(frames);
    // The two-pointer newFloats takes separate channel buffers, so the frame-interleaved pair is
    // split: even samples go left, odd ones right.
    for (int i = 0; i < frames; ++i)
        l[size_t(i)] = lr[size_t(2 * i)], r[size_t(i)] = lr[size_t(2 * i + 1)];
    Taebuf buffer;
    buffer.newFloats(l.data(), r.data(), frames, 0, frames - 1, 5632, 1024);
    ASSERT_EQ(buffer.channels(), 2);
    // A 1.5 ratio gives about 45,000 frames, so the analysis span 10,000 to 30,000 lies well
    // inside both channels.
    ASSERT_TRUE(buffer.stretch(1.5f, 1.0f));
    const std::vector<float> left(buffer.pli(), buffer.pli() + buffer.innerFrames());
    const std::vector<float> right(buffer.pri(), buffer.pri() + buffer.innerFrames());
    // Each channel is searched only in its own band, so the left's 330 Hz cannot be mistaken for
    // the right's 660 Hz.
    EXPECT_NEAR(cents(dominantFrequency(left, 1, 0, 44100, 300, 360, 10000, 20000), 330), 0, 5);
    EXPECT_NEAR(cents(dominantFrequency(right, 1, 0, 44100, 600, 720, 10000, 20000), 660), 0, 5);
}

TEST(EditBuffer, GeometryOfThePaddedRegion) {
    std::vector<int16_t> pcm(20000 * 2, 1000);
    Taebuf b;
    // This overload reads 2-channel int16 frames with region 100..10,099 (10,000 frames); the
    // 16,896 returned is 5,632 front padding + 10,000 + 1,264 end padding.
    EXPECT_EQ(b.newFloats(pcm.data(), 2, 20000, 100, 10099, 2, 5632, 1024), 16896);
    EXPECT_EQ(b.paddingEnd(), 1264);
    // Only 100 source frames come before the region, so 5,632 − 100 = 5,532 front frames are
    // zeros.
    EXPECT_EQ(b.zeroBeg(), 5532);
    // The first copied sample shows int16 values are scaled by 1/32,768.
    EXPECT_EQ(b.plz()[0], 1000 / 32768.0f);  // the copy starts at source frame 0
    // pl() points at the padded start; index 5,531 is the last silent frame just before where
    // plz() begins.
    EXPECT_EQ(b.pl()[5531], 0.0f);
    // A region that ends at the file's last frame: the whole end padding is silent.
    Taebuf end;
    // The region ends on frame 19,999 of 20,000, so no source audio exists to fill the end
    // padding.
    end.newFloats(pcm.data(), 2, 20000, 15000, 19999, 1, 5632, 1024);
    EXPECT_EQ(end.zeroEnd(), end.paddingEnd());
    // With 1 as the sixth argument only the right-hand pointer is set.
    EXPECT_EQ(end.pl(), nullptr);
    ASSERT_NE(end.pr(), nullptr);
    // Three channels: no blocks, and stretching refuses.
    Taebuf three;
    three.newFloats(pcm.data(), 3, 100, 0, 99, 2, 0, 0);
    EXPECT_FALSE(three.stretch(1.5f, 1.0f));
}

TEST(EditBuffer, LargeRatiosRunInTwoSteps) {
    const auto tone = sine(10000, 1, 440, 44100, 0.5);
    Taebuf b;
    b.newFloats(tone.data(), nullptr, 10000, 0, 9999, 5632, 1024);
    // A ratio of 4.0 on 10,000 frames must give 40,000 within two frames.
    ASSERT_TRUE(b.stretch(4.0f, 1.0f));
    EXPECT_NEAR(b.innerFrames(), 40000, 2);
    const std::vector<float> region(b.pli(), b.pli() + b.innerFrames());
    EXPECT_NEAR(cents(dominantFrequency(region, 1, 0, 44100, 400, 480, 10000, 20000), 440), 0, 5);
}

TEST(DspStretch, RefusesWhatItCannotDo) {
    std::vector<float> in(20000, 0.1f), out(60000);
    // A duration ratio of 12 is refused.
    EXPECT_FALSE(DSP::stretch(in.data(), 20000, 12.0f, 1.0f, out.data(), 60000, 0, false));
    // A pitch factor of 0.2 is refused.
    EXPECT_FALSE(DSP::stretch(in.data(), 20000, 1.0f, 0.2f, out.data(), 60000, 0, false));
    // At ratio 1.5 a value of 100 in the last count argument is refused.
    EXPECT_FALSE(DSP::stretch(in.data(), 20000, 1.5f, 1.0f, out.data(), 60000, 100, false));
    // The stereo form is refused when the right input is null, even with ratio and pitch both 1.0.
    EXPECT_FALSE(
        DSP::stretch(in.data(), nullptr, 20000, 1.0f, 1.0f, out.data(), out.data(), 100, 0, false));
    // Under the default mode a 0.5 factor needs five calls and 0.6 needs only one.
    EXPECT_EQ(DSP::numberOfUnTimeStretchedProcessCallsRequired(0.5f), 5);
    EXPECT_EQ(DSP::numberOfUnTimeStretchedProcessCallsRequired(0.6f), 1);
    int32_t medium = elastiqueQualityMedium();
    // The setter returns the previous pointer; it must be put back because medium is a local that
    // no longer exists after this test, and later tests expect the default mode.
    int32_t* old = DSP::setElastiqueModePtr(&medium);
    EXPECT_EQ(DSP::numberOfUnTimeStretchedProcessCallsRequired(0.5f), 4);
    DSP::setElastiqueModePtr(old);
}

TEST(TimeStretchBlock, LimitsOfRatioPitchAndBlock) {
    // Built with a 2,500-cent pitch shift.
    TElastiqueTimeStretch a(elastiqueQualityLow(), 44100, 1.0, 2500, false, 512);
    // 2,500 comes back as 1,300, one octave (1,200 cents) lower; below, −1,301 likewise comes back
    // one octave higher as −101.
    EXPECT_EQ(a.PitchShiftCents, 1300);
    a.SetStretchAndPitch(1.0, -1301);
    EXPECT_EQ(a.PitchShiftCents, -101);
    a.SetStretchAndPitch(20, 0);
    // With no pitch shift a ratio of 20 is held to 8.
    EXPECT_EQ(a.DurationRatio, 8);
    a.SetStretchAndPitch(8, 1200);
    // With an octave up the ceiling drops to 5, and with an octave down the floor is 0.2 rather
    // than the 0.125 asked for.
    EXPECT_DOUBLE_EQ(a.DurationRatio, 5);
    a.SetStretchAndPitch(0.125, -1200);
    EXPECT_DOUBLE_EQ(a.DurationRatio, 0.2);
    a.CalcAndAllocOutBuffer(2000);
    // A request for 2,000 yields a 1,024-sample buffer, and a negative request yields none.
    EXPECT_EQ(a.ElastiqueOutBufsizeSamps, 1024);
    a.CalcAndAllocOutBuffer(-5);
    EXPECT_EQ(a.ElastiqueOutBufsizeSamps, 0);
    TElastiqueStretchPitch b(elastiqueQualityLow(), 44100, 12, 0, false, 512);
    // This class holds a requested ratio of 12 to 10, a different limit from the class above.
    EXPECT_DOUBLE_EQ(b.DurationRatio, 10);
}

TEST(StretchPitchBlock, BypassConvertsAndLatencyCounts) {
    // Ratio 1.0 with no pitch shift: ProcMono must return the samples and the byte count
    // untouched.
    TElastiqueStretchPitch same(elastiqueQualityLow(), 44100, 1.0, 0, false, 512);
    std::vector<float> x(600, 0.5f);
    int64_t bytes = 600 * 4;
    same.ProcMono(x.data(), bytes);
    EXPECT_EQ(bytes, 600 * 4);
    EXPECT_EQ(x[0], 0.5f);
    std::vector<int16_t> s(600);
    // Converting to shorts halves the byte count, 2,400 to 1,200, and 0.5 becomes 0.5 × 32,768 =
    // 16,384.
    same.ProcMonoToMonoShort_IO(x.data(), s.data(), bytes);
    EXPECT_EQ(bytes, 600 * 2);
    EXPECT_EQ(s[0], 16384);

    TElastiqueStretchPitch slow(elastiqueQualityLow(), 44100, 1.2, 0, false, 512);
    const auto tone = sine(6000, 1, 440, 44100, 0.5);
    for (int i = 0; i < 10; ++i) {
        std::vector<float> block(tone.begin() + i * 600, tone.begin() + (i + 1) * 600);
        // Each block gets 1,024 floats of room because the processor writes its output into the
        // same buffer.
        block.resize(1024);
        int64_t n = 600 * 4;
        slow.ProcMono(block.data(), n);
        // Every call reports 512 frames out, not the 720 that 600 × 1.2 would suggest.
        EXPECT_EQ(n, 512 * 4);
    }
    // The input latency is read after all ten blocks have been fed in.
    EXPECT_EQ(slow.GetInputLatencySamps(), 1733);
}

TEST(StretchingResampler, ConvertsRateAndDurationTogether) {
    // 44.1 kHz to 48 kHz and 25 % longer, pitch kept.
    TReSamplerNew r(44100, 48000, 4, 1.25, uint32_t(elastiqueQualityHigh()), 0, 512, false);
    const auto tone = sine(44100, 1, 440, 44100, 0.5);
    std::vector<float> out, block(65536);
    for (size_t at = 0; at < tone.size();) {
        // Asks how many input frames produce 512 output frames, capped at what is left of the
        // tone.
        const size_t n = std::min<size_t>(size_t(r.GetInputFramesNeeded(512)), tone.size() - at);
        std::copy(tone.begin() + long(at), tone.begin() + long(at + n), block.begin());
        int64_t bytes = int64_t(n) * 4;
        // bytes goes in as the input size and comes back as the output size, which is why the
        // append below uses it.
        ASSERT_LE(r.ProcessMonoBuffer(block.data(), bytes), 1);
        out.insert(out.end(), block.begin(), block.begin() + bytes / 4);
        at += n;
    }
    // Whatever is still held inside is drained until the call returns false, each call setting
    // bytes.
    for (int64_t bytes = 0; r.GetFinalOverflowMono(block.data(), bytes);)
        out.insert(out.end(), block.begin(), block.begin() + bytes / 4);
    // 48,000 × 1.25 = 60,000 frames, allowed 0.5 % either way, i.e. 240 frames.
    EXPECT_NEAR(double(out.size()), 48000 * 1.25, 48000 * 0.005);
    EXPECT_NEAR(cents(dominantFrequency(out, 1, 0, 48000, 400, 480, 15000, 30000), 440), 0, 5);
}
