/*
 * Runs each WAV utility on files written into a temporary directory: writing tones, adding acid
 * loop chunks, splitting and joining channels, changing depth, rate and container, wrapping raw
 * 16-bit data, adding cues and stretching by segments. Each test builds its input with writeTone
 * or a RiffBuilder, calls the utility, then reads the result back through TWAVdescription::create,
 * readFloatSamples or libsndfile's own reader as a second opinion. Refusals are checked by return
 * code, and some also by the output not existing or the input staying byte-for-byte the same.
 */
#include "audio/wav_utilities.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <cstring>

#include "audio/audio_description.h"
#include "audio_test_support.h"
#include "riff_builder.h"

using audiotest::cents;
using audiotest::dominantFrequency;
using audiotest::readBytes;
using audiotest::readFloatSamples;
using audiotest::RiffBuilder;
using audiotest::sine;
using audiotest::TempDir;
using audiotest::toneAmplitude;
namespace fs = std::filesystem;

namespace {

fs::path writeTone(const fs::path& p, double seconds, int channels, int rate = 44100, int bits = 16,
                   double f = 440, double amplitude = 0.5) {
    // The frame count is seconds × rate truncated, so 1000.5 / 44,100 s at 44,100 Hz gives 1,000
    // frames.
    auto x = sine(int64_t(seconds * rate), channels, f, rate, amplitude);
    // EXPECT rather than ASSERT, so a failed write is recorded but the path is still returned; the
    // frame count is the sample count divided by channels.
    EXPECT_TRUE(TWAVdescription::floatDataToWavFile(x.data(), p, int64_t(x.size()) / channels,
                                                    channels, rate, bits));
    return p;
}

}  // namespace

TEST(WavUtilities, AcidizeRoundsToWholeBeats) {
    TempDir dir;
    const auto p = writeTone(dir / "loop.wav", 3.1, 2);
    int32_t beats = 0;
    // 3.1 s at 120 bpm is 6.2 beats at half a second each; with the last argument true it rounds
    // up to 7 beats and pads the file to 3.5 s.
    ASSERT_EQ(AcidizeWaveFile(p, 120, beats, 5, 4, 4, false, true), 0);
    EXPECT_EQ(beats, 7);
    auto d = TWAVdescription::create(p);
    ASSERT_TRUE(d && d->acidChunk);
    // 3.5 × 44,100 = 154,350 frames.
    EXPECT_EQ(d->totalFrames(), 3.5 * 44100);  // 0.4 s of silence added
    EXPECT_EQ(d->acidChunk->pbitmask(), 0x0Eu);
    // A root-note argument of 5 is stored in the chunk as 17.
    EXPECT_EQ(d->acidChunk->prootNote(), 17);
    EXPECT_EQ(d->acidChunk->pnumBeats(), 7u);
    EXPECT_FLOAT_EQ(d->acidChunk->ptempo(), 120.0f);
    EXPECT_DOUBLE_EQ(d->getAcidLoopTempo(), 120.0);

    const auto q = writeTone(dir / "cut.wav", 3.1, 2);
    // beats is seeded with −1 to show the call overwrites it.
    beats = -1;
    // With the last argument false, 6.2 beats round down to 6 and the audio is cut to 3 s.
    ASSERT_EQ(AcidizeWaveFile(q, 120, beats, 0, 4, 4, false, false), 0);
    EXPECT_EQ(beats, 6);
    EXPECT_EQ(TWAVdescription::create(q)->totalFrames(), 3 * 44100);
    // A 44-byte header, 3 × 44,100 frames × 4 bytes (16-bit stereo), then 32 bytes of acid chunk:
    // nothing else is added and the chunk follows the samples.
    EXPECT_EQ(readBytes(q).size(), 44u + 3 * 44100 * 4 + 32u);  // samples, then the acid chunk

    const auto s = writeTone(dir / "shot.wav", 1.0, 1);
    beats = 0;
    // One second is exactly two beats at 120 bpm, so the frame count stays put; the true seventh
    // argument gives flags 3 rather than 0x0E.
    ASSERT_EQ(AcidizeWaveFile(s, 120, beats, 0, 4, 4, true, true), 0);
    auto shot = TWAVdescription::create(s);
    EXPECT_EQ(shot->acidChunk->pbitmask(), 3u);
    EXPECT_EQ(shot->totalFrames(), 44100);
    // 44,100 frames at 44,100 Hz is exactly 1.0 s.
    EXPECT_DOUBLE_EQ(GetWAVFileDuration(s), 1.0);
}

TEST(WavUtilities, AcidizeRefusesAForeignLoopChunk) {
    TempDir dir;
    RiffBuilder b;
    b.chunk("fmt ", RiffBuilder::fmt(1, 1, 44100, 16));
    b.chunk("data", RiffBuilder::shorts({1, 2, 3, 4}));
    // An acid chunk of twenty 7-bytes that AcidizeWaveFile did not write.
    b.chunk("acid", std::vector<uint8_t>(20, 7));
    const auto bytes = b.finish();
    audiotest::writeBytes(dir / "a.wav", bytes);
    int32_t beats = 0;
    // The call returns −3 and leaves the file byte-for-byte as it was; a missing file gives −1.
    EXPECT_EQ(AcidizeWaveFile(dir / "a.wav", 120, beats, 0, 4, 4, false, false), -3);
    EXPECT_EQ(readBytes(dir / "a.wav"), bytes);
    EXPECT_EQ(AcidizeWaveFile(dir / "none.wav", 120, beats, 0, 4, 4, false, false), -1);
}

TEST(WavUtilities, SplitAndJoinChannels) {
    TempDir dir;
    // 0.1 s at 48 kHz is 4,800 stereo frames at 24 bits.
    const auto stereo = writeTone(dir / "s.wav", 0.1, 2, 48000, 24);
    ASSERT_EQ(TWAVdescription::stereoWavTo2MonoWav(stereo, dir / "l.wav", dir / "r.wav"), 1);
    int ch = 0;
    const auto all = readFloatSamples(stereo, ch);
    const auto l = readFloatSamples(dir / "l.wav", ch);
    EXPECT_EQ(ch, 1);
    const auto r = readFloatSamples(dir / "r.wav", ch);
    ASSERT_EQ(l.size(), all.size() / 2);
    for (size_t i = 0; i < l.size(); ++i) {
        // Exact equality: the left file holds the even-indexed samples, the right the odd ones.
        ASSERT_EQ(l[i], all[2 * i]);
        ASSERT_EQ(r[i], all[2 * i + 1]);
    }
    EXPECT_EQ(TWAVdescription::create(dir / "l.wav")->bitDepth(), 24);

    // 1,000 frames at 440 Hz, then 900 frames at 880 Hz.
    writeTone(dir / "a.wav", 1000.5 / 44100, 1);
    writeTone(dir / "b.wav", 900.5 / 44100, 1, 44100, 16, 880);
    ASSERT_EQ(TWAVdescription::monoWavsToStereoWav(dir / "a.wav", dir / "b.wav", dir / "ab.wav"),
              1);
    auto ab = TWAVdescription::create(dir / "ab.wav");
    EXPECT_EQ(ab->channels(), 2);
    // The joined file takes the shorter input's 900 frames.
    EXPECT_EQ(ab->totalFrames(), 900);
    writeTone(dir / "c.wav", 0.01, 1, 48000);
    // A 48 kHz file cannot be joined to a 44.1 kHz one, and a mono file cannot be split; both
    // return 0.
    EXPECT_EQ(TWAVdescription::monoWavsToStereoWav(dir / "a.wav", dir / "c.wav", dir / "x.wav"), 0);
    EXPECT_EQ(TWAVdescription::stereoWavTo2MonoWav(dir / "a.wav", dir / "y.wav", dir / "z.wav"), 0);
}

TEST(WavUtilities, ChangeFormatCopiesResamplesAndNormalises) {
    TempDir dir;
    // An amplitude of 0.25 is about −12 dB, leaving room for normalising upward.
    const auto src = writeTone(dir / "in.wav", 0.5, 2, 44100, 16, 1000, 0.25);
    // Nothing to change: a byte-for-byte copy.
    ASSERT_TRUE(TWAVdescription::wavChangeFormat(src, dir / "copy.wav", 16, 44100, true, false, 0));
    EXPECT_EQ(readBytes(src), readBytes(dir / "copy.wav"));

    // 48 kHz float, normalised to −1 dB.
    ASSERT_TRUE(TWAVdescription::wavChangeFormat(src, dir / "n.wav", 32, 48000, true, true, -1.0));
    auto n = TWAVdescription::create(dir / "n.wav");
    // Data type 3 is the WAV format tag for IEEE float.
    EXPECT_EQ(n->dataType(), 3);
    EXPECT_EQ(n->sampleRate(), 48000);
    // 22,050 frames × 48,000 / 44,100 = 24,000.
    EXPECT_NEAR(double(n->totalFrames()), 24000, 1);
    int ch = 0;
    const auto y = readFloatSamples(dir / "n.wav", ch);
    // A −1 dB peak is 10^(−1/20) ≈ 0.891, measured on channel 0 over frames 6,000 to 18,000.
    EXPECT_NEAR(20 * std::log10(toneAmplitude(y, 2, 0, 1000, 48000, 6000, 12000)), -1.0, 0.05);

    // 24-bit and 16-bit AIFF: samples big endian behind 8 zero bytes.
    for (int bits : {16, 24}) {
        const auto out = dir / ("out" + std::to_string(bits) + ".aif");
        // A rate of 0 keeps 44.1 kHz, as the 22,050 frames read back below confirm.
        ASSERT_TRUE(TWAVdescription::wavChangeFormat(src, out, bits, 0, true, false, 0));
        const auto bytes = readBytes(out);
        // In AIFF the SSND chunk's id sits at byte 42, its size at 46, and its 4-byte offset and
        // 4-byte block size at 50–57, both zero here.
        ASSERT_EQ(audiotest::fourcc(bytes, 42), "SSND");
        EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 50, bytes.begin() + 58),
                  std::vector<uint8_t>(8, 0));
        const auto aif = readFloatSamples(out, ch);
        const auto wav = readFloatSamples(src, ch);
        ASSERT_EQ(aif.size(), wav.size());
        for (size_t i = 0; i < wav.size(); ++i)
            ASSERT_NEAR(aif[i], wav[i], 1.0 / 32768) << bits;
        SF_INFO info{};
        // libsndfile must also read the AIFF and count the same 22,050 frames.
        SNDFILE* f = sf_open(out.c_str(), SFM_READ, &info);
        ASSERT_TRUE(f) << sf_strerror(nullptr);
        EXPECT_EQ(info.frames, 22050);
        sf_close(f);
    }

    // In place, through a unique name that then replaces the source.
    const auto same = writeTone(dir / "same.wav", 0.1, 1);
    // Source and destination are the same path.
    ASSERT_TRUE(TWAVdescription::wavChangeFormat(same, same, 24, 22050, false, false, 0));
    auto changed = TWAVdescription::create(same);
    EXPECT_EQ(changed->bitDepth(), 24);
    EXPECT_EQ(changed->sampleRate(), 22050);
    int files = 0;
    for (auto& e : fs::directory_iterator(dir.path()))
        files += e.path().stem().string().rfind("same", 0) == 0;
    EXPECT_EQ(files, 1);

    // 12 bits is refused, as is an .mp3 destination.
    EXPECT_FALSE(TWAVdescription::wavChangeFormat(src, dir / "bad.wav", 12, 0, true, false, 0));
    EXPECT_FALSE(TWAVdescription::wavChangeFormat(src, dir / "bad.mp3", 16, 48000, true, false, 0));
    // A missing source gives −43, while an existing one with these settings gives 0.
    EXPECT_EQ(TWAVdescription::ensureWavFormat(dir / "missing.wav", dir / "o.wav", 2, 16, 44100),
              -43);
    EXPECT_EQ(TWAVdescription::ensureWavFormat(src, dir / "e.wav", 2, 16, 32000), 0);
}

TEST(WavUtilities, UncompressedWavsAndRawData) {
    TempDir dir;
    const auto f = writeTone(dir / "f.wav", 0.1, 1, 44100, 32);
    EXPECT_TRUE(TWAVdescription::fileIsDefinitelyUncompressedWAV(f));
    EXPECT_FALSE(TWAVdescription::fileIsDefinitelyUncompressedWAV(dir / "none.wav"));

    std::vector<int16_t> raw(2 * 100);
    for (size_t i = 0; i < raw.size(); ++i)
        raw[i] = int16_t(i);
    audiotest::writeBytes(dir / "raw.pcm",
                          std::vector<uint8_t>(reinterpret_cast<uint8_t*>(raw.data()),
                                               reinterpret_cast<uint8_t*>(raw.data()) + 400));
    // The last argument skips 10 frames: 100 stereo frames become 90, and the first sample is 20,
    // frame 10's left value.
    ASSERT_TRUE(TWAVdescription::raw16bitDataToWAV(dir / "raw.pcm", dir / "raw.wav", 2, 22050, 10));
    auto d = TWAVdescription::create(dir / "raw.wav");
    EXPECT_EQ(d->totalFrames(), 90);
    std::vector<uint8_t> data;
    int64_t from = 0, to = 0, size = 0;
    int ch = 0;
    ASSERT_TRUE(d->getAudioData16bit(from, to, data, size, ch));
    int16_t first;
    std::memcpy(&first, data.data(), 2);
    EXPECT_EQ(first, 20);
    // The in-memory overload with 50 frames of 2 channels writes a 50-frame file.
    ASSERT_TRUE(TWAVdescription::raw16bitDataToWAV(raw.data(), dir / "mem.wav", 50, 2, 22050, 50));
    EXPECT_EQ(TWAVdescription::create(dir / "mem.wav")->totalFrames(), 50);
    // A missing raw file is refused.
    EXPECT_FALSE(TWAVdescription::raw16bitDataToWAV(dir / "no.pcm", dir / "x.wav", 2, 22050, 0));
}

TEST(WavUtilities, CuesAddedToAFile) {
    TempDir dir;
    const auto p = writeTone(dir / "c.wav", 0.5, 2);
    TwavcueList cues;
    Twavcue c;
    c.cpid = 1;
    c.cstart = 1000;
    c.clabel = "verse";
    cues.add(c);
    ASSERT_EQ(TWAVdescription::AddCuesToWavFile(p, cues, false), 0);
    // The same cue goes in twice; the true flag still adds instead of clearing, so the file ends
    // with two.
    ASSERT_EQ(TWAVdescription::AddCuesToWavFile(p, cues, true), 0);  // adds, never clears
    auto d = TWAVdescription::create(p);
    ASSERT_EQ(d->cuelist.count(), 2);
    // item(1) is the second cue, carrying the same label.
    EXPECT_EQ(d->cuelist.item(1).clabel, "verse");
    SF_INFO info{};
    SNDFILE* f = sf_open(p.c_str(), SFM_READ, &info);
    uint32_t count = 0;
    // libsndfile's cue count must agree, showing the chunk is readable outside these utilities.
    sf_command(f, SFC_GET_CUE_COUNT, &count, sizeof count);
    sf_close(f);
    EXPECT_EQ(count, 2u);
    // A missing file gives −1.
    EXPECT_EQ(TWAVdescription::AddCuesToWavFile(dir / "none.wav", cues, false), -1);
}

TEST(WavUtilities, MultiStretchBySegments) {
    TempDir dir;
    const auto src = writeTone(dir / "m.wav", 1.0, 2, 44100, 16, 440, 0.5);
    // One segment at 1.0 reproduces the audio; progress is reported once.
    std::vector<double> progress;
    // Each entry gives frames, duration ratio and pitch factor; here all 44,100 frames at 1.0 and
    // 1.0.
    TStretchInfoArray one = {{44100, 1.0f, 1.0f}};
    ASSERT_TRUE(TWAVdescription::wavFileMultiStretch(src, dir / "one.wav", one,
                                                     [&](double p) { progress.push_back(p); }));
    // The callback is called just once, with 1.0.
    EXPECT_EQ(progress, std::vector<double>{1.0});
    int ch = 0;
    const auto in = readFloatSamples(src, ch);
    const auto out = readFloatSamples(dir / "one.wav", ch);
    ASSERT_EQ(out.size(), in.size());
    double err = 0;
    // Indices 20,000 to 59,999 are interleaved samples, i.e. frames 10,000 to 29,999, away from
    // both ends.
    for (size_t i = 20000; i < 60000; ++i)
        err = std::max(err, double(std::fabs(out[i] - in[i])));
    EXPECT_LT(err, 0.05);

    // Two segments: half a second at 1.5, a quarter at 0.8, the rest as it is.
    TStretchInfoArray two = {{22050, 1.5f, 1.0f}, {11025, 0.8f, 1.0f}};
    ASSERT_TRUE(TWAVdescription::wavFileMultiStretch(src, dir / "two.wav", two, nullptr));
    auto d = TWAVdescription::create(dir / "two.wav");
    // 22,050 × 1.5 = 33,075 and 11,025 × 0.8 = 8,820, plus the untouched 44,100 − 33,075 = 11,025,
    // for 52,920 within four frames.
    EXPECT_NEAR(double(d->totalFrames()), 33075 + 8820 + 11025, 4);
    const auto y = readFloatSamples(dir / "two.wav", ch);
    // Frames 5,000 to 25,000 lie in the part stretched by 1.5, which covers the first 33,075
    // output frames.
    EXPECT_NEAR(cents(dominantFrequency(y, 2, 0, 44100, 400, 480, 5000, 20000), 440), 0, 5);

    TStretchInfoArray tooLong = {{50000, 1.0f, 1.0f}};
    // Segments covering more frames than the file's 44,100 are refused and no output file is left.
    EXPECT_FALSE(TWAVdescription::wavFileMultiStretch(src, dir / "long.wav", tooLong, nullptr));
    EXPECT_FALSE(fs::exists(dir / "long.wav"));
    // An empty segment list is refused.
    EXPECT_FALSE(TWAVdescription::wavFileMultiStretch(src, dir / "e.wav", {}, nullptr));
}
