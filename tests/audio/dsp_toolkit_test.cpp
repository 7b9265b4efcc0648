/*
 * Checks the DSP helpers one call at a time: pitch, cent and decibel conversions, the frame counts
 * the stretcher asks for, float-to-16-bit conversion with and without clipping, crossfades and
 * ranged fades, envelopes, gain, ADSR shaping, end crossfades and a single-frequency DFT scan.
 * Each test fills a small buffer, makes one call and compares chosen samples with values worked
 * out by hand, so most expectations can be traced with the arithmetic beside them.
 */
#include "audio/dsp_toolkit.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(DspToolkit, Units) {
    // Note 69 maps to 440 Hz, and note 60 is nine semitones lower: 440 × 2^(−9/12) ≈ 261.63.
    EXPECT_NEAR(DSP::MIDInoteToHertz(60), 261.63, 0.01);
    EXPECT_FLOAT_EQ(DSP::MIDInoteToHertz(69), 440.0f);
    // −1200 cents is one octave down, a ratio of 2^(−1200/1200) = 0.5.
    EXPECT_FLOAT_EQ(DSP::centsToPercent(-1200), 0.5f);
    // 20·log10(0.5) = −6.0206, so the conversion back yields 0.5.
    EXPECT_NEAR(DSP::dbtopercent(-6.0206), 0.5, 1e-4);
    // The MIDI variant gives twice the usual decibel figure for 0.5: 40·log10(0.5) ≈ −12.04.
    EXPECT_NEAR(DSP::percenttodbMIDI(0.5), -12.04, 0.01);
    // Small counts come back as 13824, and larger ones are rounded up to a multiple of 512: 13825
    // gives 14336 (28 × 512), and 16656, which is 32.5 × 512, gives 16896 (33 × 512).
    EXPECT_EQ(DSP::stretchingMinimumFrames(100), 13824);
    EXPECT_EQ(DSP::stretchingMinimumFrames(13825), 14336);
    EXPECT_EQ(DSP::stretchingMinimumFrames(16656), 16896);
}

TEST(DspToolkit, FloatToPcmClipsOnlyWhenAsked) {
    const float in[] = {1.5f, -1.5f, 0.5f};
    int16_t out[3] = {100, 100, 100};
    // 1.5 and −1.5 clip to ±32767, so the range stays symmetric; 0.5 × 32767 = 16383.5 rounds to
    // 16384.
    DSP::floatToPCM(in, 3, out, true, 0, 1.0, 0.0);  // overwrite at unity
    EXPECT_EQ(out[0], 32767);
    EXPECT_EQ(out[1], -32767);
    EXPECT_EQ(out[2], 16384);
    DSP::floatToPCM(in, 3, out, false, 0, 1.0, 0.0);
    // Without clipping, 1.5 × 32767 = 49150.5 truncates to 49150, which does not fit in int16 and
    // comes back negative.
    EXPECT_EQ(out[0], int16_t(uint16_t(49150)));  // wraps without the limit
    // 0x0300 copies whatever the gains.
    DSP::floatToPCM(in + 2, 1, out, true, DSP_OVERWRITE | DSP_UNITY, 0.25, 5.0);
    EXPECT_EQ(out[0], 16384);
}

TEST(DspToolkit, CrossfadeBlendsTheNewAudioIn) {
    std::vector<float> in(440, 0.5f);
    std::vector<int16_t> out(440, 1000);
    DSP::floatToPCM(in.data(), 440, out.data(), true, 0x0844, 1.0, 0.0);
    EXPECT_EQ(out[0], 1000);  // frame 0 keeps the old output
    // At frame 220 the new sample weighs 220/440 and the old 1000 weighs the rest: 8191.75 + 500 =
    // 8691.75.
    const double mid = 0.5 * 32767 * 220 / 440 + 1000 * (440 - 220) / 440.0;
    EXPECT_NEAR(out[220], mid, 1.0);
    // The last frame still keeps 1/440 of the old value, so the blend never reaches the new audio
    // alone.
    EXPECT_NEAR(out[439], 0.5 * 32767 * 439 / 440 + 1000 / 440.0, 1.0);
}

TEST(DspToolkit, RangedMixFitsItsFades) {
    // 100 frames with 80 + 80 fade frames: 50 + 50, no middle.
    std::vector<float> in(100, 0.5f);
    std::vector<int16_t> out(100, 0);
    DSP::floatToPCM(in.data(), 100, out.data(), true, 80, 80, DSP_CURVE_LINEAR | DSP_FADE_IN,
                    DSP_CURVE_LINEAR | DSP_FADE_OUT, 1.0, 0.0);
    EXPECT_EQ(out[0], 0);
    // Frame 49 is the last frame of the shortened fade-in, at 49/50 of full level.
    EXPECT_NEAR(out[49], 0.5 * 32767 * 49 / 50, 1.0);
    EXPECT_NEAR(out[50], 0.5 * 32767, 1.0);  // the fade-out starts at full level
    // The fade-out falls from 50/50 at frame 50 to 1/50 at frame 99, so it never reaches silence
    // inside the block.
    EXPECT_NEAR(out[99], 0.5 * 32767 / 50, 1.0);
}

TEST(DspToolkit, EnvelopesAndGain) {
    std::vector<float> l(100, 1.0f), r(100, 1.0f);
    // A linear fade-in over 100 frames scales frame i by i/100, which gives 0.5 at frame 50 and
    // 0.99 at frame 99.
    DSP::envelope(l.data(), r.data(), 100, DSP_CURVE_LINEAR | DSP_FADE_IN);
    EXPECT_EQ(l[0], 0.0f);
    EXPECT_FLOAT_EQ(l[50], 0.5f);
    EXPECT_FLOAT_EQ(r[99], 0.99f);
    DSP::envelope(l.data(), nullptr, 100, 0);  // no fade: silence
    EXPECT_EQ(l[99], 0.0f);
    // A null right channel is left as it was.
    EXPECT_FLOAT_EQ(r[99], 0.99f);

    std::vector<float> a = {0.8f, -0.8f}, b = {0.4f, 0.2f};
    // +6 dB is about ×1.995, so 0.8 becomes 1.596 and clips to 1.0, while 0.4 becomes 0.798.
    DSP::amplify(a.data(), b.data(), 2, 6.0, true);
    EXPECT_EQ(a[0], 1.0f);
    EXPECT_EQ(a[1], -1.0f);
    EXPECT_NEAR(b[0], 0.798, 0.001);
    std::vector<float> c = {1.5f};
    // −6 dB is about ×0.501, so 1.5 becomes 0.752; the input above 1.0 is not clipped before the
    // gain is applied.
    DSP::amplify(c.data(), nullptr, 1, -6.0, true);
    EXPECT_NEAR(c[0], 0.752, 0.001);

    std::vector<float> cos(44100), lin(44100);
    std::fill(cos.begin(), cos.end(), 1.0f);
    DSP::envelope(cos.data(), nullptr, 44100, DSP_CURVE_COSINE | DSP_FADE_OUT);
    EXPECT_NEAR(cos[0], 1.0, 1e-6);
    // The cosine fade-out starts at full level and crosses 0.5 at the midpoint, frame 22050 of
    // 44100.
    EXPECT_NEAR(cos[22050], 0.5, 1e-4);
}

TEST(DspToolkit, AdsrPhases) {
    std::vector<float> l(1000, 1.0f), r(1000, 1.0f);
    // The checks expect a linear attack toward 1.0 over 100 frames, so frame 50 is at 0.5; with no
    // decay the level then holds at the 0.5 sustain until the end.
    DSP::envelopeADSR(l.data(), r.data(), 1000, 1.0f, 0.5f, 100, 0, 0);
    EXPECT_EQ(l[0], 0.0f);
    EXPECT_NEAR(l[50], 0.5, 1e-6);
    EXPECT_NEAR(l[500], 0.5, 1e-6);  // sustain, no decay and no release
    EXPECT_NEAR(l[999], 0.5, 1e-6);

    std::fill(l.begin(), l.end(), 1.0f);
    std::fill(r.begin(), r.end(), 1.0f);
    DSP::envelopeADSR(l.data(), r.data(), 1000, 1.0f, 0.5f, 10, 100, 200);
    EXPECT_NEAR(l[109], 0.5, 0.01);  // the decay reaches the sustain level
    // Frame 700 lies after the decay, which ends near frame 110, and before the 200-frame release,
    // which starts at frame 800.
    EXPECT_NEAR(l[700], 0.5, 1e-6);
    EXPECT_LT(l[999], 2e-5);  // the release ends at −96 dB
}

TEST(DspToolkit, CrossfadeEndsAndDft) {
    std::vector<float> src(10, 1.0f), dst(10, 0.0f);
    // The destination fades toward the source over all 10 frames, so frame 5 is halfway.
    DSP::crossfadeEnds(src.data(), dst.data(), 10, 0, 10);
    EXPECT_EQ(dst[0], 0.0f);
    EXPECT_FLOAT_EQ(dst[5], 0.5f);

    std::vector<float> tone(4410);
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = float(0.3 * std::sin(2 * M_PI * 1000 * i / 44100.0 + 0.5));
    double magnitude, phase;
    ASSERT_TRUE(DSP::scanDFT(tone.data(), 4410, 1000, 44100, magnitude, phase));
    EXPECT_NEAR(magnitude, 0.3, 0.001);
    // Multiplying the returned phase by kPI2 recovers the tone's 0.5-radian offset.
    EXPECT_NEAR(phase * DSP::kPI2, 0.5, 0.01);
    // 1000 samples hold only 1000 × 20 / 44100 ≈ 0.45 cycles of 20 Hz, and the scan reports false.
    EXPECT_FALSE(DSP::scanDFT(tone.data(), 1000, 20, 44100, magnitude, phase));
}
