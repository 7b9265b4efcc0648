// The two resampler families, checked by measuring what they do to tones:
// level in the passband, rejection of what must not pass, and the
// signal-to-noise ratio next to libsamplerate's on the same input.
#include <gtest/gtest.h>
#include <samplerate.h>

#include <cmath>
#include <cstring>
#include <functional>

#include "audio/ratio_resampler.h"
#include "audio/stream_resampler.h"
#include "audio_test_support.h"

using audiotest::sine;
using audiotest::toneAmplitude;

namespace {

// Runs a whole mono signal through a streaming converter in 512-frame blocks.
std::vector<float> streamMono(TReSamplerBase& r, const std::vector<float>& in) {
    // The block serves as both input and output. The converter reads n frames from it and writes
    // its result back into it, so it is sized far above 512 frames to hold whatever one call
    // yields.
    std::vector<float> out, block(65536);
    size_t at = 0;
    while (at < in.size()) {
        // Asks how many input frames make 512 output frames; the last pass takes fewer when the
        // signal runs out.
        const int32_t need = r.GetInputFramesNeeded(512);
        const size_t n = std::min<size_t>(size_t(need), in.size() - at);
        std::copy(in.begin() + long(at), in.begin() + long(at + n), block.begin());
        // The count goes in as bytes of 4-byte floats and comes back as the byte count of the
        // output now in block.
        int64_t bytes = int64_t(n) * 4;
        const int32_t status = r.ProcessMonoBuffer(block.data(), bytes);
        // Codes up to need-more-data count as progress. Any larger code ends the loop, so a
        // failing converter gives a short output instead of repeating the same input forever.
        if (status > RESAMPLER_NEW_ERR_NEED_MORE_DATA)
            break;
        out.insert(out.end(), block.begin(), block.begin() + bytes / 4);
        at += n;
    }
    // Once the input is used up, the frames the converter still holds are drained piece by piece
    // until it reports none; each call sets bytes to what it wrote.
    for (int64_t bytes = 0; r.GetFinalOverflowMono(block.data(), bytes);)
        out.insert(out.end(), block.begin(), block.begin() + bytes / 4);
    return out;
}

// The same through a ratio resampler, which gives exactly what is asked.
std::vector<float> ratioMono(TResamp& r, const std::vector<float>& input, int64_t outFrames) {
    // The copy is padded with 8192 zeros so the tail of the requested output still finds input to
    // read.
    std::vector<float> in = input;
    in.resize(in.size() + 8192, 0.0f);
    std::vector<float> out(static_cast<size_t>(outFrames)), block(4096);
    size_t at = 0;
    // Output is made in blocks of up to 512 frames, each consuming exactly the input count
    // requiredInputFrames names, and at advances by that count.
    for (int64_t done = 0; done < outFrames;) {
        const int n = int(std::min<int64_t>(512, outFrames - done));
        const int need = r.requiredInputFrames(n, 32);
        // Stops early if even the padded input is too short; the frames not reached stay zero,
        // since out starts zero-filled.
        if (at + size_t(need) > in.size())
            break;
        EXPECT_TRUE(r.process(&in[at], &out[size_t(done)], need, n));
        at += size_t(need);
        done += n;
    }
    return out;
}

// Converts an amplitude ratio to decibels. The floor at 1e-12 turns silence into -240 dB instead
// of minus infinity.
double dB(double ratio) {
    return 20 * std::log10(std::max(ratio, 1e-12));
}

// Signal-to-noise of a resampled 1 kHz sine: the best-fitting sine (found by
// the measurement) against everything else, away from the edges.
double snrOfSine(const std::vector<float>& y, double f, double rate) {
    // Only the middle half is measured, from a quarter of the way in, which leaves out start-up
    // and drain transients. For 96,000 frames that is frames 24,000 to 71,999.
    const size_t begin = y.size() / 4, n = y.size() / 2;
    double re = 0, im = 0;
    for (size_t i = 0; i < n; ++i) {
        re += y[begin + i] * std::cos(2 * M_PI * f * double(begin + i) / rate);
        im += y[begin + i] * std::sin(2 * M_PI * f * double(begin + i) / rate);
    }
    // Scaled by 2/n, the two sums become the cosine and sine amplitudes, so a tone of amplitude
    // 0.5 gives a vector of length near 0.5.
    re *= 2.0 / double(n);
    im *= 2.0 / double(n);
    // Rebuilds the fitted sine sample by sample. Its energy is the signal and the residual's
    // energy is the noise, and their power ratio gives dB through 10·log10.
    double signal = 0, noise = 0;
    for (size_t i = 0; i < n; ++i) {
        const double t = 2 * M_PI * f * double(begin + i) / rate;
        const double fit = re * std::cos(t) + im * std::sin(t);
        signal += fit * fit;
        noise += (y[begin + i] - fit) * (y[begin + i] - fit);
    }
    return 10 * std::log10(signal / noise);
}

std::vector<float> libsamplerate(const std::vector<float>& in, double ratio) {
    // Room for the scaled length plus 64 spare frames: 88,200 frames at 48000/44100 gives 96,000 +
    // 64.
    std::vector<float> out(static_cast<size_t>(double(in.size()) * ratio + 64));
    SRC_DATA d{};
    d.data_in = in.data();
    d.input_frames = long(in.size());
    d.data_out = out.data();
    d.output_frames = long(out.size());
    d.src_ratio = ratio;
    // src_simple converts the whole buffer in one call with one channel and its best sinc
    // converter; 0 means success.
    EXPECT_EQ(src_simple(&d, SRC_SINC_BEST_QUALITY, 1), 0);
    // Trims to the frames actually generated.
    out.resize(size_t(d.output_frames_gen));
    return out;
}

}  // namespace

// Each row holds the rates, the quality, the expected up- and down-stage counts, the sample
// increment and the integral flag. For non-integral rows the increment is in/out × 2^(up − down):
// 44100/48000 = 0.91875 × 2^(2−3) = 0.459375. The 2:1 and 1:2 rows instead give in/out itself.
// Qualities 0 and 1 use no up stage and one down stage, and quality 9 matches 4.
TEST(StreamResampler, StageCountsFollowTheRates) {
    const struct {
        int in, out, quality, up, down;
        double inc;
        bool integral;
    } cases[] = {
        {44100, 48000, 4, 2, 3, 0.459375, false}, {48000, 44100, 4, 2, 3, 0.5442177, false},
        {44100, 22050, 4, 0, 1, 2.0, true},       {22050, 44100, 4, 1, 0, 0.5, true},
        {11025, 44100, 4, 2, 0, 0.25, true},      {8000, 96000, 4, 4, 1, 0.6666667, false},
        {44100, 48000, 1, 0, 1, 0.459375, false}, {44100, 48000, 0, 0, 1, 0.459375, false},
        {44100, 48000, 9, 2, 3, 0.459375, false},
    };
    for (const auto& c : cases) {
        TReSamplerSimple r(c.in, c.out, c.quality, 512, false);
        EXPECT_EQ(r.upStages(), c.up) << c.in << "->" << c.out << " q" << c.quality;
        EXPECT_EQ(r.downStages(), c.down) << c.in << "->" << c.out << " q" << c.quality;
        EXPECT_NEAR(r.sampleInc(), c.inc, 1e-6) << c.in << "->" << c.out;
        EXPECT_EQ(r.integral(), c.integral) << c.in << "->" << c.out;
    }
}

// At equal rates the mono call reports that no processing is needed and leaves both the data and
// the byte count as they were, while the short version still copies input to output.
TEST(StreamResampler, EqualRatesAndWrongLayouts) {
    TReSamplerSimple same(44100, 44100, 4, 512, false);
    EXPECT_EQ(same.GetInputFramesNeeded(512), 512);
    std::vector<float> block = {0.5f, 0.25f};
    int64_t bytes = 8;
    EXPECT_EQ(same.ProcessMonoBuffer(block.data(), bytes),
              RESAMPLER_NEW_ERR_PROCESSING_NOT_NECESSARY);
    EXPECT_EQ(bytes, 8);
    EXPECT_EQ(block[0], 0.5f);
    const int16_t in[] = {1, 2, 3};
    int16_t out[3] = {};
    bytes = 6;
    EXPECT_EQ(same.ProcMonoShort_IO(in, out, bytes), RESAMPLER_NEW_ERR_PROCESSING_NOT_NECESSARY);
    EXPECT_EQ(out[2], 3);

    // A converter built for stereo refuses a mono call, and it has no stereo overflow to give, so
    // it reports zero bytes.
    TReSamplerSimple stereo(44100, 48000, 4, 512, true);
    bytes = 8;
    EXPECT_EQ(stereo.ProcessMonoBuffer(block.data(), bytes), RESAMPLER_NEW_ERR_PROCESS_FAILED);
    EXPECT_FALSE(stereo.GetFinalOverflowInterleavedStereo(block.data(), bytes));
    EXPECT_EQ(bytes, 0);
}

TEST(StreamResampler, DeliversWholeBlocksOrAllItHas) {
    TReSamplerSimple r(22050, 44100, 4, 512, false);
    std::vector<float> block(8192, 0.1f);
    // 22050 to 44100 doubles the frame count, so 100 input frames make 200 output frames.
    int64_t bytes = 100 * 4;  // 200 frames out: less than a block
    EXPECT_EQ(r.ProcessMonoBuffer(block.data(), bytes), RESAMPLER_NEW_ERR_NEED_MORE_DATA);
    EXPECT_EQ(bytes, 200 * 4);
    bytes = 1000 * 4;  // 2,000 frames out: one block now, the rest kept
    EXPECT_EQ(r.ProcessMonoBuffer(block.data(), bytes), RESAMPLER_NEW_ERR_BUFFER_IS_READY);
    EXPECT_EQ(bytes, 512 * 4);
    // 2,000 − 512 = 1,488 frames remain in store after the second call.
    EXPECT_EQ(r.GetInputFramesNeeded(512), 1);  // the store already holds a block
}

// Measured response of the quality-4 converter: flat to half the band, a
// gentle droop toward the band edge, and what lies beyond the band kept out.
TEST(StreamResampler, PassbandAndRejectionOnASweepOfTones) {
    struct Case {
        int in, out;
    };
    for (const Case c :
         {Case{44100, 48000}, Case{48000, 44100}, Case{44100, 22050}, Case{22050, 44100}}) {
        // Tones sit at fractions of the lower rate's Nyquist frequency; for 44100 to 22050, 0.8 of
        // 11,025 Hz is 8,820 Hz.
        const double nyquist = std::min(c.in, c.out) / 2.0;
        for (double fraction : {0.01, 0.1, 0.3, 0.5, 0.8}) {
            const double f = fraction * nyquist;
            TReSamplerSimple r(c.in, c.out, 4, 512, false);
            // c.in frames at rate c.in make one second of tone, so the output should come close to
            // c.out frames.
            const auto y = streamMono(r, sine(c.in, 1, f, c.in, 0.5));
            const double level =
                dB(toneAmplitude(y, 1, 0, f, c.out, y.size() / 4, y.size() / 2) / 0.5);
            // Within 0.4 dB up to half the band; at 0.8 of it, 2 dB of droop is allowed.
            const double tolerance = fraction <= 0.5 ? 0.4 : 2.0;
            EXPECT_NEAR(level, 0.0, tolerance) << c.in << "->" << c.out << " at " << f << " Hz";
            EXPECT_NEAR(double(y.size()), double(c.out), c.out * 0.01) << c.in << "->" << c.out;
        }
        // What must not come out: the image of an upsampled tone, or the alias
        // of a tone above the output's band.
        const double f = c.out > c.in ? 0.8 * nyquist : nyquist * (c.in == 2 * c.out ? 1.1 : 1.05);
        const double unwanted = c.out > c.in ? c.in - f : c.out - f;
        // Images must lie below -100 dB and the 2:1 alias below -80 dB. 48000 to 44100 needs only
        // -30 dB, since its tone is just 5% past the band edge.
        const double limit = c.out > c.in ? -100.0 : c.in == 2 * c.out ? -80.0 : -30.0;
        TReSamplerSimple r(c.in, c.out, 4, 512, false);
        const auto y = streamMono(r, sine(c.in, 1, f, c.in, 0.5));
        EXPECT_LT(dB(toneAmplitude(y, 1, 0, unwanted, c.out, y.size() / 4, y.size() / 2) / 0.5),
                  limit)
            << c.in << "->" << c.out << " from " << f << " Hz";
    }
}

TEST(StreamResampler, StereoChannelsStayApartAndAligned) {
    TReSamplerSimple r(44100, 48000, 4, 512, true);
    const auto x = sine(44100, 2, 440, 44100, 0.5);  // 440 Hz left, 880 Hz right
    std::vector<float> out, block(65536);
    // Frames are stereo pairs: n frames are 2n floats and 8n bytes, while the returned byte count
    // over 4 gives floats.
    for (size_t at = 0; at < x.size() / 2;) {
        const size_t n = std::min<size_t>(size_t(r.GetInputFramesNeeded(512)), x.size() / 2 - at);
        std::copy(x.begin() + long(2 * at), x.begin() + long(2 * (at + n)), block.begin());
        int64_t bytes = int64_t(n) * 8;
        ASSERT_LE(r.ProcessInterleavedStereoBuffer(block.data(), bytes), 1);
        out.insert(out.end(), block.begin(), block.begin() + bytes / 4);
        at += n;
    }
    // Measured over frames 12,000 to 35,999. Each channel must carry its own tone at full level,
    // and the left must hold almost none of the right's 880 Hz.
    EXPECT_NEAR(toneAmplitude(out, 2, 0, 440, 48000, 12000, 24000), 0.5, 0.01);
    EXPECT_NEAR(toneAmplitude(out, 2, 1, 880, 48000, 12000, 24000), 0.5, 0.01);
    EXPECT_LT(toneAmplitude(out, 2, 0, 880, 48000, 12000, 24000), 0.001);
}

TEST(StreamResampler, ShortAudioInMemory) {
    auto x = sine(48000, 2, 1000, 48000, 0.5);
    std::vector<uint8_t> audio(x.size() * 2);
    for (size_t i = 0; i < x.size(); ++i) {
        // Floats are scaled by 32767 and rounded into 16-bit samples, two bytes each.
        const int16_t s = int16_t(std::lrint(x[i] * 32767));
        std::memcpy(&audio[2 * i], &s, 2);
    }
    // The WAVEFORMATEX fields in order are PCM tag, 2 channels, 48,000 Hz, 192,000 bytes per
    // second, block align 4, 16 bits, and no extra bytes.
    WAVEFORMATEX wfx{1, 2, 48000, 192000, 4, 16, 0};
    uint32_t bytes = uint32_t(audio.size());
    ASSERT_EQ(SC_ResampShortAudioInMemory(48000, 44100, audio, wfx, bytes), 1);
    // On success the format is rewritten for the new rate (176,400 = 44,100 × 4), and bytes
    // matches the resized vector.
    EXPECT_EQ(wfx.nSamplesPerSec, 44100u);
    EXPECT_EQ(wfx.nAvgBytesPerSec, 176400u);
    EXPECT_EQ(bytes, audio.size());
    // At 4 bytes per frame this is about one second at 44,100 frames, within 400.
    EXPECT_NEAR(double(bytes) / 4, 44100, 400);
    std::vector<float> y(bytes / 2);
    for (size_t i = 0; i < y.size(); ++i) {
        int16_t s;
        std::memcpy(&s, &audio[2 * i], 2);
        y[i] = s / 32768.0f;
    }
    EXPECT_NEAR(toneAmplitude(y, 2, 0, 1000, 44100, 10000, 20000), 0.5, 0.01);
    EXPECT_NEAR(toneAmplitude(y, 2, 1, 2000, 44100, 10000, 20000), 0.5, 0.01);
    WAVEFORMATEX eight{1, 2, 48000, 96000, 2, 8, 0};
    // The same call with an 8-bit format is refused with 0.
    EXPECT_EQ(SC_ResampShortAudioInMemory(48000, 44100, audio, eight, bytes), 0);
}

TEST(RatioResampler, TicksPhasesAndLatency) {
    EXPECT_EQ(TResamp::GreatestCommonFactor(44100, 48000), 300);
    EXPECT_EQ(TResamp::GreatestCommonFactor(22050, 44100), 22050);
    EXPECT_EQ(TResamp::GreatestCommonFactor(11000, 22000), 1000);
    auto r = TResamp::CreateNew(eResampleType_BandlimitedSincFilter, 11000, 22000,
                                AUDIO_RESAMPLER_DATA_FLOAT32, 2048, 1);
    EXPECT_EQ(r->ticksPerInputFrame(), 22);
    EXPECT_EQ(r->coefficientPhases(), 22);
    EXPECT_EQ(r->latencyFrames(), 5);  // level 1 is raised to 5
    // Latency in seconds is the frame latency over the input rate.
    EXPECT_DOUBLE_EQ(r->latencySeconds(), 5.0 / 11000);
    auto hq = TResamp::CreateNew(eResampleType_BandlimitedSincFilter, 44100, 48000,
                                 AUDIO_RESAMPLER_DATA_FLOAT32, 4096, 10);
    // For 512 output frames it asks for more than 512 × 44100/48000 ≈ 470.4 input frames.
    EXPECT_EQ(hq->requiredInputFrames(512, 32), 481);
    std::vector<float> big(5000, 0.0f), out(5000);
    EXPECT_FALSE(hq->process(big.data(), out.data(), 5000, 10));
    // A zero input rate makes creation fail.
    EXPECT_FALSE(TResamp::CreateNew(1, 0, 48000, AUDIO_RESAMPLER_DATA_FLOAT32, 16, 1));
}

TEST(RatioResampler, HoldLinearAndCopy) {
    for (int type : {0, 1, 2}) {
        auto same = TResamp::CreateNew(
            type, 48000, 48000, AUDIO_RESAMPLER_DATA_INT16 | AUDIO_RESAMPLER_DATA_INTERLEAVED, 256,
            5);
        const int16_t in[] = {1, -1, 2, -2, 3, -3};
        int16_t out[6] = {};
        ASSERT_TRUE(same->process(in, out, 3, 3));
        // Only type 0 is held to an exact copy at equal rates; the other types need only succeed.
        if (type == 0) {
            EXPECT_EQ(std::vector<int16_t>(out, out + 6), std::vector<int16_t>(in, in + 6));
        }
    }
    // 44,100 and 48,000 reduce to 147 and 160 by their common factor of 300, so one such block
    // maps whole input frames to whole output frames.
    auto hold = TResamp::CreateNew(0, 44100, 48000, AUDIO_RESAMPLER_DATA_FLOAT32, 256, 1);
    std::vector<float> ramp(147), held(160);
    for (int i = 0; i < 147; ++i)
        ramp[size_t(i)] = float(i);
    ASSERT_TRUE(hold->process(ramp.data(), held.data(), 147, 160));
    int repeats = 0;
    for (int i = 1; i < 160; ++i) {
        // The ramp's value equals its index, so each output step of 0 or 1 shows every output is
        // some input frame taken in order.
        EXPECT_GE(held[size_t(i)] - held[size_t(i - 1)], 0.0f);
        EXPECT_LE(held[size_t(i)] - held[size_t(i - 1)], 1.0f);
        repeats += held[size_t(i)] == held[size_t(i - 1)];
    }
    // 160 − 147 = 13 outputs must repeat their predecessor.
    EXPECT_EQ(repeats, 13);  // 160 outputs from 147 inputs
    // Doubling the rate turns 5 inputs into 8 outputs: even outputs are inputs (0, 2, 4, 6) and
    // odd ones are midpoints (1 between 0 and 2, up to 7 between 6 and 8).
    auto linear = TResamp::CreateNew(1, 24000, 48000, AUDIO_RESAMPLER_DATA_FLOAT32, 256, 1);
    const float in[] = {0, 2, 4, 6, 8};
    float out[8];
    ASSERT_TRUE(linear->process(in, out, 5, 8));
    for (int i = 0; i < 8; ++i)
        EXPECT_FLOAT_EQ(out[i], float(i));  // every other one a midpoint
}

TEST(RatioResampler, SincPassbandAndImages) {
    // Flat to 18 kHz; the image of a tone lies 70 dB down up to 14 kHz.
    for (double f : {100.0, 1000.0, 10000.0, 14000.0, 18000.0}) {
        auto r = TResamp::CreateNew(2, 44100, 48000, AUDIO_RESAMPLER_DATA_FLOAT32, 4096, 10);
        // One second of input becomes exactly 48,000 output frames; the level is measured on
        // frames 12,000 to 35,999.
        const auto y = ratioMono(*r, sine(44100, 1, f, 44100, 0.5), 48000);
        EXPECT_NEAR(dB(toneAmplitude(y, 1, 0, f, 48000, 12000, 24000) / 0.5), 0.0, 0.25) << f;
        if (f <= 14000.0) {
            EXPECT_LT(dB(toneAmplitude(y, 1, 0, 44100 - f, 48000, 12000, 24000) / 0.5), -70.0) << f;
        }
    }
}

// The figures the closing note quotes: a 1 kHz sine, 44.1 kHz to 48 kHz.
TEST(ResamplerQuality, SignalToNoiseNextToLibsamplerate) {
    // 88,200 frames, two seconds at 44,100 Hz, so each converter is asked for 96,000 output
    // frames.
    const auto x = sine(44100 * 2, 1, 1000, 44100, 0.5);
    TReSamplerSimple stream(44100, 48000, 4, 512, false);
    const double snrStream = snrOfSine(streamMono(stream, x), 1000, 48000);
    auto sinc = TResamp::CreateNew(2, 44100, 48000, AUDIO_RESAMPLER_DATA_FLOAT32, 4096, 10);
    const double snrSinc = snrOfSine(ratioMono(*sinc, x, 96000), 1000, 48000);
    auto linear = TResamp::CreateNew(1, 44100, 48000, AUDIO_RESAMPLER_DATA_FLOAT32, 4096, 1);
    const double snrLinear = snrOfSine(ratioMono(*linear, x, 96000), 1000, 48000);
    const double snrSrc = snrOfSine(libsamplerate(x, 48000.0 / 44100.0), 1000, 48000);
    // The four figures are stored as test properties and printed, so they appear in the test
    // report as well as on the console.
    RecordProperty("snr_stream_q4_db", std::to_string(snrStream));
    RecordProperty("snr_ratio_sinc10_db", std::to_string(snrSinc));
    RecordProperty("snr_ratio_linear_db", std::to_string(snrLinear));
    RecordProperty("snr_libsamplerate_best_db", std::to_string(snrSrc));
    std::printf(
        "SNR 1 kHz 44.1->48 kHz: stream q4 %.1f dB, sinc N=10 %.1f dB, linear %.1f dB, "
        "libsamplerate best %.1f dB\n",
        snrStream, snrSinc, snrLinear, snrSrc);
    // The floors are 60 dB for both sinc-based paths and 30 dB for linear interpolation.
    EXPECT_GT(snrStream, 60.0);
    EXPECT_GT(snrSinc, 60.0);
    EXPECT_GT(snrLinear, 30.0);
    EXPECT_GT(snrSrc, snrSinc);  // the reference is the better one
}
