/*
 * Checks the sample-format converters and helpers on hand-picked values: float to and from 8, 16
 * and 24 bits with clipping and rounding, in-place widening, channel splitting, gain and mixing,
 * peak search, byte swapping, and clearing of denormals, NaN and infinity. It also covers the
 * tiny-signal fill patterns, the decibel and MIDI helpers, the aligned buffer, and the lookup of
 * audio files by name and date. Converters that take the byte count by reference are given the
 * input's size in bytes and hand back the output's.
 */
#include "audio/sample_convert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "audio/aligned_buffer.h"
#include "audio/audio_file_paths.h"
#include "audio_test_support.h"

TEST(SampleConvert, FloatToShortClipsScalesAndRoundsHalfToEven) {
    const struct {
        float in;
        int16_t out;
    } cases[] = {
        {1.0f, 32767},   {-1.0f, -32767}, {1.0000001f, 32767},
        {-1.5f, -32767}, {0.5f, 16384},  // 16,383.5 rounds to even
        {0.0f, 0},       {-0.5f, -16384},
    };
    for (const auto& c : cases) {
        int16_t out = 0;
        int64_t bytes = 4;
        FloatToShort(&c.in, &out, bytes);
        EXPECT_EQ(out, c.out) << c.in;
        EXPECT_EQ(bytes, 2);
    }
}

TEST(SampleConvert, ByteLimitsAreAsymmetricBelowMinusOne) {
    const float in[] = {-1.5f, -1.0f, 1.5f};
    int8_t out[3];
    int64_t bytes = sizeof in;
    FloatToByte(in, out, bytes);
    EXPECT_EQ(bytes, 3);
    // -1.0 gives -127, mirroring the positive side, but values below it reach -128.
    EXPECT_EQ(out[0], -128);
    EXPECT_EQ(out[1], -127);
    EXPECT_EQ(out[2], 127);
}

TEST(SampleConvert, ShortToFloatInPlaceWalksBackwards) {
    // Four shorts at the start of a block that will hold four floats.
    std::vector<uint8_t> block(16);
    const int16_t shorts[] = {-32768, 32767, 16384, -1};
    std::memcpy(block.data(), shorts, sizeof shorts);
    int64_t bytes = 8;
    // Each float is twice the width of its short and shares the block, so the conversion has to
    // run from the last sample back to keep unread shorts from being overwritten.
    ShortToFloat(block.data(), block.data(), bytes);
    ASSERT_EQ(bytes, 16);
    float f[4];
    std::memcpy(f, block.data(), 16);
    EXPECT_EQ(f[0], -1.0f);
    // Shorts are divided by 32768, so 32767 gives 0.999969482421875.
    EXPECT_EQ(f[1], 0.999969482421875f);
    EXPECT_EQ(f[2], 0.5f);
    EXPECT_EQ(f[3], -1.0f / 32768);
}

TEST(SampleConvert, TwentyFourBitConversions) {
    const uint8_t max[3] = {0xFF, 0xFF, 0x7F};
    float f = 0;
    int64_t bytes = 3;
    TwentyFourBitToFloat(max, &f, bytes);
    EXPECT_EQ(bytes, 4);
    // The largest 24-bit value over 2^23: 8,388,607 / 8,388,608.
    EXPECT_EQ(f, 0.99999988079071044921875f);

    const float in[] = {-1.5f, 1.5f, 0.25f};
    uint8_t packed[9];
    bytes = sizeof in;
    FloatToTwentyFourBit(in, packed, bytes);
    EXPECT_EQ(bytes, 9);
    // -1.5 clips to -8,388,607, packed low byte first, and +1.5 clips to +8,388,607.
    EXPECT_EQ(std::vector<uint8_t>(packed, packed + 3), (std::vector<uint8_t>{0x01, 0x00, 0x80}));
    EXPECT_EQ(std::vector<uint8_t>(packed + 3, packed + 6),
              (std::vector<uint8_t>{0xFF, 0xFF, 0x7F}));

    // Shorts go to the top two bytes and come back unchanged.
    const int16_t s[] = {-32768, 1234, 32767};
    uint8_t p[9];
    int16_t back[3];
    bytes = sizeof s;
    ShortToTwentyFourBit(s, p, bytes);
    // The low byte of each 24-bit sample is zero.
    EXPECT_EQ(p[0], 0);
    TwentyFourBitToShort(p, back, bytes);
    EXPECT_EQ(std::vector<int16_t>(back, back + 3), std::vector<int16_t>(s, s + 3));
}

TEST(SampleConvert, ChannelLayouts) {
    const int16_t lr[] = {-1, 0, 1, 0, 100, 200};
    int16_t mono[3];
    int64_t bytes = sizeof lr;
    StereoToMonoShort(lr, mono, bytes);
    EXPECT_EQ(bytes, 6);
    // (l + r) >> 1 gives -1 for -1 + 0 where division would give 0, and 150 for 100 + 200.
    EXPECT_EQ(mono[0], -1);  // arithmetic shift
    EXPECT_EQ(mono[1], 0);
    EXPECT_EQ(mono[2], 150);

    // Split 24-bit to interleaved in place: the left input is the output block.
    std::vector<uint8_t> block(12, 0);
    const uint8_t left[6] = {1, 2, 3, 4, 5, 6};
    const uint8_t right[6] = {7, 8, 9, 10, 11, 12};
    std::memcpy(block.data(), left, 6);
    bytes = 6;
    // The output overwrites the block holding the left input, so the left samples must still be
    // read correctly as it fills.
    SplitStereo24BitToInterleavedStereo24Bit(block.data(), right, block.data(), bytes);
    EXPECT_EQ(bytes, 12);
    EXPECT_EQ(block, (std::vector<uint8_t>{1, 2, 3, 7, 8, 9, 4, 5, 6, 10, 11, 12}));

    // Split float to interleaved short alternates left and right.
    const float l[] = {0.5f, -0.5f}, r[] = {1.0f, 2.0f};
    int16_t out[4];
    bytes = sizeof l;
    SplitStereoFloatToInterleavedStereoShort(l, r, out, bytes);
    // Right inputs of 1.0 and 2.0 both give 32767, the second by clipping.
    EXPECT_EQ(std::vector<int16_t>(out, out + 4),
              (std::vector<int16_t>{16384, 32767, -16384, 32767}));
}

TEST(SampleConvert, GainAndMixing) {
    const int16_t in[] = {100, -100, 20000, 0};
    int16_t out[4];
    ChangeGainMonoShort(in, out, 1.0f, sizeof in);
    // Gain 1.0 still turns 100 into 99 and -100 into -99, so the scale lands just under one; 20000
    // at gain 2 clips to 32767.
    EXPECT_EQ(out[0], 99);
    EXPECT_EQ(out[1], -99);
    EXPECT_EQ(out[3], 0);
    ChangeGainMonoShort(in, out, 2.0f, sizeof in);
    EXPECT_EQ(out[2], 32767);

    // A negative gain leaves its channel untouched instead of inverting.
    const float src[] = {1.0f, 1.0f};
    float dst[] = {0, 0, 0, 0};
    MixMonoFloatToInterleavedStereoFloat(src, dst, 0.5f, -1.0f, sizeof src);
    EXPECT_EQ(dst[0], 0.5f);
    EXPECT_EQ(dst[1], 0.0f);
}

TEST(SampleConvert, PeaksByteOrderAndDenormals) {
    const float buffer[] = {0.2f, 1.5f, 3.0f};
    int32_t peak = 0;
    FindPeaksMonoFloat(buffer, sizeof buffer, peak);
    // Peaks are given in 16-bit units: 1.5 and 3.0 both clip to 32767.
    EXPECT_EQ(peak, 32767);

    uint8_t two[2] = {1, 2};
    flipSampleBuffer2bytes(two, 2);
    // A count of 2 leaves the pair as it was, while a count of 4 swaps both pairs.
    EXPECT_EQ(two[0], 1);
    uint8_t four[4] = {1, 2, 3, 4};
    flipSampleBuffer2bytes(four, 4);
    EXPECT_EQ(std::vector<uint8_t>(four, four + 4), (std::vector<uint8_t>{2, 1, 4, 3}));

    float values[] = {1e-40f, std::numeric_limits<float>::infinity(),
                      std::numeric_limits<float>::quiet_NaN(), 1e-30f, -0.0f};
    KillDenormalNanInfInFloatBuf(values, sizeof values);
    EXPECT_EQ(values[0], 0.0f);
    EXPECT_EQ(values[1], 0.0f);
    EXPECT_EQ(values[2], 0.0f);
    // 1e-40 lies below the smallest normal float and becomes 0, while 1e-30 is normal and is kept.
    EXPECT_EQ(values[3], 1e-30f);
}

TEST(SampleConvert, TinySignalsFollowTheirTables) {
    // 128 values: 32 runs of 4 equal signs; the position carries on.
    std::vector<int16_t> a(128), b(4);
    // Counts are in bytes: 256 fill 128 shorts and 8 fill 4. The second call's four values repeat
    // a's first four.
    FillShortBufWithTinyDC(a.data(), 256);
    FillShortBufWithTinyDC(b.data(), 8);
    int positives = 0;
    for (int16_t v : a) {
        ASSERT_TRUE(v == 1 || v == -1);
        positives += v > 0;
    }
    // Half of the 32 runs are positive: 16 × 4 = 64.
    EXPECT_EQ(positives, 4 * 16);
    EXPECT_EQ(std::vector<int16_t>(b.begin(), b.end()),
              std::vector<int16_t>(a.begin(), a.begin() + 4));

    uint8_t one[3], two[3];
    Fill24BitBufWithTinyDC(one, 3);
    Fill24BitBufWithTinyDC(two, 3);
    EXPECT_NE(one[0], two[0]);  // +1 then −1 (or the other way round)
    EXPECT_TRUE((one[0] == 1 && two[0] == 0xFF) || (one[0] == 0xFF && two[0] == 1));
}

TEST(SampleConvert, NumericHelpers) {
    // -96 dB gives exactly 0, though 10^(-96/20) would be about 1.58e-5; -95.9 dB gives
    // 10^(-95.9/20) ≈ 1.6e-5.
    EXPECT_EQ(DBtoGainFraction(-96), 0.0);
    EXPECT_NEAR(DBtoGainFraction(-95.9), 1.6e-5, 0.01e-5);
    EXPECT_NEAR(MIDINoteToFreq(69, 0), 440.0, 1e-9);
    // 277.18 Hz equals 440 × 2^((60 − 69 + 1)/12).
    EXPECT_NEAR(MIDINoteToFreq(60, 100), 277.18, 0.01);
    // A value this close to 3 comes out as 3.
    EXPECT_EQ(SCTruncToInteger(2.9999999999999), 3);
    // -40000 clips to -32767 rather than -32768; with the flag set, -1.0 maps to full scale.
    EXPECT_EQ(SCClipToSmallInt(-40000, false), -32767);
    EXPECT_EQ(SCClipToSmallInt(-1.0, true), -32767);
}

TEST(AlignedBuffer, GrowsOnlyWhenNeeded) {
    TAlignedBuffer b;
    void* first = b.data(100);
    ASSERT_NE(first, nullptr);
    // The first request returns 64-byte aligned memory, a smaller request reuses it, and the byte
    // count stays at 100.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(first) % 64, 0u);
    EXPECT_EQ(b.data(50), first);
    EXPECT_EQ(b.byteCount(), 100u);
    b.dataFloat32(1000);
    EXPECT_EQ(b.floatCount(), 1000u);
}

TEST(AudioFilePaths, CompressedSiblingWinsOnlyWhenAWeekNewer) {
    audiotest::TempDir dir;
    namespace fs = std::filesystem;
    const auto wav = dir / "song.wav", wma = dir / "song.wma";
    audiotest::writeBytes(wav, {1});
    audiotest::writeBytes(wma, {1});
    // The wav is dated 30 days back, and the wma first 6 and then 8 days later than it.
    const auto day0 = fs::file_time_type::clock::now() - std::chrono::hours(24 * 30);
    fs::last_write_time(wav, day0);
    fs::last_write_time(wma, day0 + std::chrono::hours(24 * 6));
    fs::path name = dir / "song.xyz";
    // A 6-day lead is not enough: the name becomes the wav sibling and false is returned.
    EXPECT_FALSE(SC_UseCompressedFile(name));
    EXPECT_EQ(name, wav);
    fs::last_write_time(wma, day0 + std::chrono::hours(24 * 8));
    name = dir / "song.xyz";
    EXPECT_TRUE(SC_UseCompressedFile(name));
    EXPECT_EQ(name, wma);

    // A missing mp3 name resolves to the existing wav.
    name = dir / "song.mp3";
    EXPECT_TRUE(SC_AudioFileExists(name));
    EXPECT_EQ(name, wav);
    // A missing file reports -1.
    EXPECT_EQ(SC_SizeOfFile(dir / "none.wav"), -1);
}
