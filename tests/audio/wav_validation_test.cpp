/*
 * Classifies WAV files by their format chunk, loads them into memory as 16-bit PCM, and validates
 * whole files into the working format. Inputs are built byte by byte with RiffBuilder so each
 * field is exact, or made by ffmpeg and sox when a real encoder is needed. The classifier's codes,
 * the loop check's yes/no and message, and the loader's converted samples, offsets and format
 * records are checked case by case; ValidateAudioFile is also checked for rewriting the path it is
 * given and for the side files it creates or removes.
 */
#include "audio/wav_validation.h"

#include <gtest/gtest.h>

#include <cstring>

#include "audio/audio_description.h"
#include "audio_test_support.h"
#include "riff_builder.h"

using audiotest::quoted;
using audiotest::RiffBuilder;
using audiotest::run;
using audiotest::TempDir;
using audiotest::writeBytes;
namespace fs = std::filesystem;

namespace {

// Builds an extensible format record: a basic record with tag 0xFFFE, then extension size 22, the
// valid bits, a channel mask of 3 with two channels and 4 otherwise, and 16 subtype bytes whose
// first byte is subTag.
std::vector<uint8_t> extensibleFmt(int subTag, int channels, int rate, int bits) {
    auto f = RiffBuilder::fmt(0xFFFE, channels, rate, bits);
    RiffBuilder ext;
    // Cleared so ext holds only the fields appended here, not whatever a new builder starts with.
    ext.bytes.clear();
    ext.u16(22).u16(uint32_t(bits)).u32(channels == 2 ? 3 : 4);
    ext.raw({uint8_t(subTag), 0, 0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71});
    f.insert(f.end(), ext.bytes.begin(), ext.bytes.end());
    return f;
}

fs::path wavWith(const fs::path& p, const std::vector<uint8_t>& fmt,
                 const std::vector<uint8_t>& data, int64_t declared = -1) {
    RiffBuilder b;
    b.chunk("fmt ", fmt).chunk("data", data, declared);
    writeBytes(p, b.finish());
    return p;
}

}  // namespace

TEST(WavValidation, ClassifiesByFormat) {
    TempDir dir;
    // The same 48 bytes of 0x01 serve as audio data in every case.
    const std::vector<uint8_t> four(48, 1);
    const struct {
        const char* name;
        std::vector<uint8_t> fmt;
        int32_t code;
        bool works;
        const char* message;
    } cases[] = {
        {"ok.wav", RiffBuilder::fmt(1, 2, 44100, 16), 4, true, "This Wav File is supported."},
        {"rate.wav", RiffBuilder::fmt(1, 2, 48000, 16), 3, true, "This Wav File is supported."},
        {"deep.wav", RiffBuilder::fmt(1, 1, 44100, 24), 3, true, "This Wav File is supported."},
        {"float.wav", RiffBuilder::fmt(3, 2, 44100, 32), 3, true, "This Wav File is supported."},
        {"double.wav", RiffBuilder::fmt(3, 2, 44100, 64), 2, false,
         "This Float file is not 32 bit. Float files must be 32 bit."},
        {"three.wav", RiffBuilder::fmt(1, 3, 44100, 16), 2, false,
         "This PCM file would work except it has more than two channels. Only Mono and Stereo "
         "files can be used."},
        {"ext.wav", extensibleFmt(1, 2, 44100, 16), 4, true, "This Wav File is supported."},
        {"mp3.wav", RiffBuilder::fmt(85, 2, 44100, 0, 1), 3, true,
         "This MP3 WAV File is supported."},
        {"alaw.wav", RiffBuilder::fmt(6, 1, 8000, 8), 2, false,
         "This file is not supported. Only PCM or Float32 Mono and Stereo files can be used."},
    };
    for (const auto& c : cases) {
        const auto p = wavWith(dir / c.name, c.fmt, four);
        // Code 4 is given only to 44.1 kHz 16-bit PCM stereo, plain or extensible; other rates,
        // depths, float32 and tag-85 MP3 give 3, and unsupported formats give 2.
        EXPECT_EQ(WavFileNeedsConversionTo_44K_16Bit(p), c.code) << c.name;
        std::string message;
        EXPECT_EQ(ThisLoopWillWorkInJamvera(p, message), c.works) << c.name;
        EXPECT_EQ(message, c.message) << c.name;
    }
    // An .aiff name gives 0 without the file existing, while a missing .wav gives 1.
    EXPECT_EQ(WavFileNeedsConversionTo_44K_16Bit(dir / "x.aiff"), 0);
    EXPECT_EQ(WavFileNeedsConversionTo_44K_16Bit(dir / "none.wav"), 1);

    std::string message;
    writeBytes(dir / "OPTIONS.TXT", {'x'});
    // OPTIONS.TXT is accepted even though it holds one byte of text.
    EXPECT_TRUE(ThisLoopWillWorkInJamvera(dir / "OPTIONS.TXT", message));
    writeBytes(dir / "loop.aiff", {'x'});
    EXPECT_FALSE(ThisLoopWillWorkInJamvera(dir / "loop.aiff", message));
    EXPECT_EQ(message, "IFF files are supported.");
    // A missing file fails, leaving only the message's opening words.
    EXPECT_FALSE(ThisLoopWillWorkInJamvera(dir / "none.wav", message, 10));
    EXPECT_EQ(message, "This file ");
}

TEST(WavValidation, LoadsAndConvertsSamples) {
    TempDir dir;
    std::vector<uint8_t> fmt, audio;
    uint32_t size;
    int32_t formatSize, offset;
    // 8-bit unsigned to 16-bit.
    wavWith(dir / "u8.wav", RiffBuilder::fmt(1, 1, 44100, 8), {0, 128, 255, 192});
    ASSERT_TRUE(ReadWAVToMemory(dir / "u8.wav", dir / "u8.wav", audio, fmt, size, formatSize,
                                offset, 0, 0, 0, false, true));
    std::vector<int16_t> s(size / 2);
    std::memcpy(s.data(), audio.data(), size);
    // Unsigned 8-bit maps 0 to −32,767, 128 to 0, 255 to 32,511 and 192 to 16,384.
    EXPECT_EQ(s, (std::vector<int16_t>{-32767, 0, 32511, 16384}));
    // 12 bytes of RIFF header, 8 + 16 for the format chunk and 8 for the data chunk header put the
    // samples at byte 44.
    EXPECT_EQ(offset, 44);

    // 12-bit samples come as 16-bit containers; a data chunk past the end
    // keeps the whole frames that are there.
    wavWith(dir / "b12.wav", RiffBuilder::fmt(1, 2, 44100, 12, 4),
            RiffBuilder::shorts({16, -16, 32, -32, 7}), 1000);
    ASSERT_TRUE(ReadWAVToMemory(dir / "b12.wav", dir / "b12.wav", audio, fmt, size, formatSize,
                                offset, 0, 0, 0, false, false));
    // Ten bytes are two whole 4-byte frames plus half of one; the 8 bytes of whole frames are
    // kept.
    EXPECT_EQ(size, 8u);
    // Byte 14 of the format record is bits per sample, rewritten from 12 to 16.
    EXPECT_EQ(fmt[14], 16);

    // Float to 16-bit PCM; extensible PCM comes back as an 18-byte record.
    const float f[] = {0.5f, -1.0f};
    std::vector<uint8_t> fb(8);
    std::memcpy(fb.data(), f, 8);
    wavWith(dir / "f.wav", RiffBuilder::fmt(3, 1, 44100, 32), fb);
    ASSERT_TRUE(ReadWAVToMemory(dir / "f.wav", dir / "f.wav", audio, fmt, size, formatSize, offset,
                                0, 0, 0, false, true));
    std::memcpy(s.data(), audio.data(), 4);
    // Float 0.5 becomes 16,384 and −1.0 becomes −32,767.
    EXPECT_EQ(s[0], 16384);
    EXPECT_EQ(s[1], -32767);
    // The returned record carries tag 1, PCM, now that the data is 16-bit.
    EXPECT_EQ(fmt[0], 1);
    wavWith(dir / "e.wav", extensibleFmt(1, 2, 44100, 16), RiffBuilder::shorts({1, 2}));
    ASSERT_TRUE(ReadWAVToMemory(dir / "e.wav", dir / "e.wav", audio, fmt, size, formatSize, offset,
                                0, 0, 0, false, false));
    // The extensible record shrinks to an 18-byte record with tag 1.
    EXPECT_EQ(formatSize, 18);
    EXPECT_EQ(fmt.size(), 18u);
    EXPECT_EQ(fmt[0], 1);

    wavWith(dir / "three.wav", RiffBuilder::fmt(1, 3, 44100, 16), std::vector<uint8_t>(12));
    // Three channels are refused.
    EXPECT_FALSE(ReadWAVToMemory(dir / "three.wav", dir / "t", audio, fmt, size, formatSize, offset,
                                 0, 0, 0, false, true));
    wavWith(dir / "d.wav", RiffBuilder::fmt(3, 1, 44100, 64), std::vector<uint8_t>(16));
    // 64-bit float is refused.
    EXPECT_FALSE(ReadWAVToMemory(dir / "d.wav", dir / "d", audio, fmt, size, formatSize, offset, 0,
                                 0, 0, false, true));
    // A format chunk that claims more than the file holds.
    RiffBuilder b;
    // The format chunk declares 0x7FFFFFF0 bytes, far more than the file holds.
    b.chunk("fmt ", RiffBuilder::fmt(1, 1, 44100, 16), 0x7FFFFFF0);
    writeBytes(dir / "h.wav", b.finish());
    EXPECT_FALSE(ParseWavHeader(dir / "h.wav", fmt, size, formatSize, offset));
    EXPECT_FALSE(ReadWAVToMemory(dir / "none.wav", dir / "n", audio, fmt, size, formatSize, offset,
                                 0, 0, 0, false, true));
}

TEST(WavValidation, WavHoldingMp3DataDecodes) {
    REQUIRE_TOOL("ffmpeg");
    TempDir dir;
    // ffmpeg writes one second of a 500 Hz sine as MP3 data in a WAV container.
    ASSERT_EQ(run("ffmpeg -y -v error -f lavfi -i sine=frequency=500:sample_rate=44100:duration=1 "
                  "-c:a libmp3lame -f wav " +
                  quoted(dir / "m.wav"))
                  .status,
              0);
    EXPECT_EQ(WavFileNeedsConversionTo_44K_16Bit(dir / "m.wav"), 3);
    std::vector<uint8_t> audio, fmt;
    uint32_t size;
    int32_t formatSize, offset;
    ASSERT_TRUE(ReadWAVToMemory(dir / "m.wav", dir / "m_out", audio, fmt, size, formatSize, offset,
                                0, 0, 0, false, true));
    // 12 bytes of RIFF header, 8 for the format chunk header, formatSize and 8 for the data chunk
    // header give formatSize + 28.
    EXPECT_EQ(offset, formatSize + 28);
    // size is in bytes, so half of it is the number of 16-bit samples, expected within 2,000 of
    // one second's 44,100.
    EXPECT_NEAR(double(size) / 2, 44100, 2000);
}

TEST(WavValidation, ValidateBringsFilesToTheWorkingFormat) {
    TempDir dir;
    // One second of a 1 kHz stereo tone at 48 kHz.
    auto x = audiotest::sine(48000, 2, 1000, 48000, 0.5);
    ASSERT_TRUE(
        TWAVdescription::floatDataToWavFile(x.data(), dir / "loop.wav", 48000, 2, 48000, 16));
    fs::path name = dir / "loop.wav";
    // With true the file is checked and brought to 44.1 kHz 16-bit in place, so the path comes
    // back unchanged.
    ASSERT_TRUE(ValidateAudioFile(name, true));
    EXPECT_EQ(name, dir / "loop.wav");
    auto d = TWAVdescription::create(name);
    EXPECT_EQ(d->sampleRate(), 44100);
    EXPECT_EQ(d->bitDepth(), 16);
    EXPECT_NEAR(double(d->totalFrames()), 44100, 200);
    // Validation also leaves a 288-byte loop.bt1 beside the WAV.
    EXPECT_EQ(audiotest::readBytes(dir / "loop.bt1").size(), 288u);
    // The converted file now classifies as 4.
    EXPECT_EQ(WavFileNeedsConversionTo_44K_16Bit(name), 4);

    fs::path unchecked = dir / "nothing.WAV";
    // With false a nonexistent .WAV, upper-case extension and all, is accepted without being
    // opened.
    EXPECT_TRUE(ValidateAudioFile(unchecked, false));
    fs::path other = dir / "x.ogg";
    // An .ogg name is refused.
    EXPECT_FALSE(ValidateAudioFile(other, true));

    // An M4A with an up-to-date WAV beside it: that WAV is used unchecked.
    writeBytes(dir / "song.m4a", {1});
    writeBytes(dir / "song.wav", {2});
    // Equal timestamps count as up to date.
    fs::last_write_time(dir / "song.wav", fs::last_write_time(dir / "song.m4a"));
    fs::path m4a = dir / "song.m4a";
    EXPECT_TRUE(ValidateAudioFile(m4a, true));
    // The path is rewritten to the WAV beside the M4A.
    EXPECT_EQ(m4a, dir / "song.wav");
}

TEST(WavValidation, AiffIsDecodedToAWavBesideIt) {
    REQUIRE_TOOL("sox");
    TempDir dir;
    // sox writes half a second of a 300 Hz sine as 22.05 kHz mono AIFF.
    ASSERT_EQ(
        run("sox -n -r 22050 -c 1 -b 16 " + quoted(dir / "a.aiff") + " synth 0.5 sine 300").status,
        0);
    // A stale WAV beside it goes, with its side files.
    writeBytes(dir / "a.wav", {1});
    writeBytes(dir / "a.bt0", {1});
    // An hour older than the AIFF, so the WAV counts as stale.
    fs::last_write_time(dir / "a.wav", fs::last_write_time(dir / "a.aiff") - std::chrono::hours(1));
    fs::path name = dir / "a.aiff";
    ASSERT_TRUE(ValidateAudioFile(name, true));
    EXPECT_EQ(name, dir / "a.wav");
    // The stale WAV's .bt0 side file is removed along with it.
    EXPECT_FALSE(fs::exists(dir / "a.bt0"));
    auto d = TWAVdescription::create(name);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->sampleRate(), 44100);
    // 0.5 s at the new 44,100 Hz rate is 22,050 frames.
    EXPECT_NEAR(double(d->totalFrames()), 22050, 100);
}
