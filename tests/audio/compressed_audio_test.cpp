// Compressed audio: files made by ffmpeg decode, our encodings are read back
// by ffprobe, and the beat-tempo side files round-trip.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include "audio/audio_conversion.h"
#include "audio/audio_description.h"
#include "audio/media_decoder.h"
#include "audio/media_library.h"
#include "audio_test_support.h"

using audiotest::cents;
using audiotest::dominantFrequency;
using audiotest::quoted;
using audiotest::run;
using audiotest::sine;
using audiotest::TempDir;
using audiotest::toneAmplitude;
namespace fs = std::filesystem;

namespace {

// A 1 kHz stereo tone (2 kHz on the right) of `seconds`, made by ffmpeg.
fs::path ffmpegTone(const fs::path& out, const std::string& codecArgs, double seconds = 1.0,
                    int rate = 44100) {
    // lavfi's sine source plays at amplitude 1/8, so volume=4 after amerge brings each channel to
    // 0.5, the level the decode test expects; the left input becomes channel 0 at 1 kHz and the
    // right channel 1 at 2 kHz.
    const std::string cmd =
        "ffmpeg -y -v error -f lavfi -i sine=frequency=1000:sample_rate=" + std::to_string(rate) +
        ":duration=" + std::to_string(seconds) +
        " -f lavfi -i sine=frequency=2000:sample_rate=" + std::to_string(rate) +
        ":duration=" + std::to_string(seconds) + " -filter_complex amerge=inputs=2,volume=4 " +
        codecArgs + " " + quoted(out);
    // EXPECT rather than ASSERT because gtest's ASSERT macros only work in functions returning
    // void; a failed encode is still recorded, and the path is returned anyway so the caller's
    // decode fails next.
    EXPECT_EQ(run(cmd).status, 0) << cmd;
    return out;
}

// With -of default=nw=1 ffprobe prints bare key=value lines; each is split at its first '=', so
// values that hold '=' stay whole, a repeated key keeps its last value, and format tags arrive as
// keys like TAG:title.
std::map<std::string, std::string> probe(const fs::path& p, const std::string& entries) {
    std::map<std::string, std::string> out;
    std::istringstream in(
        run("ffprobe -v error -show_entries " + entries + " -of default=nw=1 " + quoted(p)).output);
    std::string line;
    while (std::getline(in, line))
        if (auto eq = line.find('='); eq != std::string::npos)
            out[line.substr(0, eq)] = line.substr(eq + 1);
    return out;
}

// channels and rate are zeroed first, so a file that cannot be opened leaves 0 in both and the
// caller's ASSERT_EQ(ch, 2) fails instead of reading stale values.
std::vector<float> wavFloats(const fs::path& p, int& channels, int& rate) {
    auto d = TWAVdescription::create(p);
    std::vector<float> lr;
    int64_t from = 0, to = -1, size = 0;
    channels = rate = 0;
    if (!d)
        return lr;
    rate = d->sampleRate();
    d->getAudioData(from, to, lr, size, channels);
    return lr;
}

}  // namespace

TEST(CompressedAudio, FilesMadeByFfmpegDecode) {
    REQUIRE_TOOL("ffmpeg");
    TempDir dir;
    const std::vector<std::pair<std::string, std::string>> files = {
        {"t.mp3", "-c:a libmp3lame -b:a 192k"},
        {"t.wma", "-c:a wmav2 -b:a 128k"},
        {"t.m4a", "-c:a aac -b:a 160k"},
    };
    // Each codec gets the same one-second tone, so the checks below compare each decode against
    // the same known signal.
    for (const auto& [name, args] : files) {
        const auto src = ffmpegTone(dir / name, args);
        const auto wav = dir / (name + ".wav");
        ASSERT_TRUE(ConvertWMAOrMP3ToWav(src, wav)) << name << ": " << DecodeToWavErrStr;
        EXPECT_EQ(DecodeToWavErrNum, 0);
        int ch, rate;
        const auto y = wavFloats(wav, ch, rate);
        ASSERT_EQ(ch, 2) << name;
        EXPECT_EQ(rate, 44100);
        // Frames are samples / 2 for stereo; the 3000-frame tolerance allows for the padding and
        // priming that lossy codecs add around one second (44100 frames).
        EXPECT_NEAR(double(y.size()) / 2, 44100, 3000) << name;
        // Measuring frames 10000 to 30000 skips the codec's start; the grid search narrows from 1
        // Hz steps to 0.0001 Hz, and 3 cents at 1000 Hz is about 1.7 Hz.
        EXPECT_NEAR(cents(dominantFrequency(y, 2, 0, 44100, 900, 1100, 10000, 20000), 1000), 0, 3)
            << name;
        EXPECT_NEAR(cents(dominantFrequency(y, 2, 1, 44100, 1800, 2200, 10000, 20000), 2000), 0, 3)
            << name;
        // 0.5 follows from ffmpegTone's volume=4, so a decode that changed the level by more than
        // 10% fails here.
        EXPECT_NEAR(toneAmplitude(y, 2, 0, 1000, 44100, 10000, 20000), 0.5, 0.05) << name;
    }
    // A missing input and 1000 bytes of 0x55 must both fail; the junk case must also set the error
    // number and leave no partial WAV behind.
    EXPECT_FALSE(ConvertWMAOrMP3ToWav(dir / "missing.mp3", dir / "x.wav"));
    audiotest::writeBytes(dir / "junk.mp3", std::vector<uint8_t>(1000, 0x55));
    EXPECT_FALSE(ConvertWMAOrMP3ToWav(dir / "junk.mp3", dir / "junk.wav"));
    EXPECT_NE(DecodeToWavErrNum, 0);
    EXPECT_FALSE(fs::exists(dir / "junk.wav"));
}

// Judging by the calls, the arguments after the buffers are start frame, frame count, target rate
// and whether to save a WAV beside the source; 0, 0, 0, false decodes the whole file unchanged.
TEST(CompressedAudio, DecodesIntoMemoryWholeOrInPart) {
    REQUIRE_TOOL("ffmpeg");
    TempDir dir;
    ffmpegTone(dir / "song.wma", "-c:a wmav2 -b:a 128k");
    std::vector<uint8_t> all, part, format;
    uint32_t size = 0;
    int32_t formatSize = 0;
    // No extension: the ".wma" is found.
    ASSERT_TRUE(ReadWMAOrMP3ToMemory(dir / "song", dir / "song", all, format, size, formatSize, 0,
                                     0, 0, false));
    EXPECT_EQ(size, all.size());
    // 18 bytes is the size of WAVEFORMATEX including its cbSize field, which is what the memcpy
    // further down reads back.
    EXPECT_EQ(formatSize, 18);
    ASSERT_TRUE(ReadWMAOrMP3ToMemory(dir / "song.wma", dir / "song", part, format, size, formatSize,
                                     12345, 1000, 0, false));
    // 1000 frames of 16-bit stereo are 4 bytes each; the part must match the whole decode byte for
    // byte from offset 12345 × 4 = 49380.
    ASSERT_EQ(part.size(), 1000u * 4);
    EXPECT_EQ(0, std::memcmp(part.data(), all.data() + 12345 * 4, part.size()));  // the exact frame
    // A nonzero start with a zero frame count is expected to fail, unlike the 0, 0 whole-file
    // request.
    EXPECT_FALSE(ReadWMAOrMP3ToMemory(dir / "song.wma", dir / "song", part, format, size,
                                      formatSize, 10, 0, 0, false));

    // Resampled on the way, and saved beside it unless a newer WAV is there.
    ASSERT_TRUE(ReadWMAOrMP3ToMemory(dir / "song.wma", dir / "song", part, format, size, formatSize,
                                     0, 0, 22050, true));
    WAVEFORMATEX wfx;
    std::memcpy(&wfx, format.data(), sizeof wfx);
    EXPECT_EQ(wfx.nSamplesPerSec, 22050u);
    // At half the rate the frame count halves: size / 4 is frames at 22050, all.size() / 8 is half
    // the 44100 Hz frames, e.g. 176400 bytes / 8 = 22050.
    EXPECT_NEAR(double(size) / 4, double(all.size()) / 8, 200);
    ASSERT_TRUE(fs::exists(dir / "song.wav"));
    const auto saved = fs::last_write_time(dir / "song.wav");
    // Moving the saved WAV an hour ahead makes it newer than the WMA; the next call asks to save
    // again, and the unchanged timestamp shows the newer WAV was left alone.
    fs::last_write_time(dir / "song.wav", saved + std::chrono::hours(1));
    ASSERT_TRUE(ReadWMAOrMP3ToMemory(dir / "song.wma", dir / "song", part, format, size, formatSize,
                                     0, 0, 0, true));
    EXPECT_EQ(fs::last_write_time(dir / "song.wav"), saved + std::chrono::hours(1));
}

// The mono 16-bit decode must begin with signal rather than encoder lead-in silence, so its first
// sample must be at least 32 in magnitude.
TEST(CompressedAudio, Mp3LeadInIsTrimmedButQuietFilesKeepTheirLength) {
    REQUIRE_TOOL("ffmpeg");
    TempDir dir;
    // 0.1 s of silence, then the tone.
    const std::string cmd =
        "ffmpeg -y -v error -f lavfi -i \"sine=frequency=440:duration=1,adelay=20\" "
        "-ac 1 -c:a libmp3lame -b:a 128k " +
        quoted(dir / "lead.mp3");
    ASSERT_EQ(run(cmd).status, 0);
    std::vector<uint8_t> audio, format;
    uint32_t size;
    int32_t formatSize;
    ASSERT_TRUE(ReadWMAOrMP3ToMemory(dir / "lead.mp3", dir / "lead", audio, format, size,
                                     formatSize, 0, 0, 0, false));
    int16_t first;
    std::memcpy(&first, audio.data(), 2);
    EXPECT_GE(std::abs(int(first)), 32);

    ASSERT_EQ(
        run("ffmpeg -y -v error -f lavfi -i anullsrc=r=44100:cl=mono -t 0.5 -c:a libmp3lame " +
            quoted(dir / "quiet.mp3"))
            .status,
        0);
    std::vector<uint8_t> quiet;
    ASSERT_TRUE(ReadWMAOrMP3ToMemory(dir / "quiet.mp3", dir / "quiet", quiet, format, size,
                                     formatSize, 0, 0, 0, false));
    // Half a second of silence at 44100 Hz is 22050 mono frames (bytes / 2); trimming must not
    // shorten a file that is silent throughout.
    EXPECT_NEAR(double(quiet.size()) / 2, 22050, 1200);
}

TEST(CompressedAudio, EncodesWmaMp3AndM4aReadBackByFfprobe) {
    REQUIRE_TOOL("ffprobe");
    TempDir dir;
    auto x = sine(44100, 2, 1000, 44100, 0.5);
    // The arguments after the path are frame count, channels, sample rate and bit depth: here one
    // second of 16-bit stereo at 44100 Hz.
    ASSERT_TRUE(TWAVdescription::floatDataToWavFile(x.data(), dir / "in.wav", 44100, 2, 44100, 16));
    ASSERT_TRUE(ConvertWavToWMA(dir / "in.wav", dir / "out.wma", 0, false, "Jam Title",
                                "Jam Author", "A description", "(c) Jamvera"));
    // The author string must show up both as ASF Author (artist) and as WM/Composer (composer).
    const auto wma = probe(dir / "out.wma", "stream=codec_name,channels,sample_rate:format_tags");
    EXPECT_EQ(wma.at("codec_name"), "wmav2");
    EXPECT_EQ(wma.at("channels"), "2");
    EXPECT_EQ(wma.at("TAG:title"), "Jam Title");
    EXPECT_EQ(wma.at("TAG:artist"), "Jam Author");  // ASF "Author"
    EXPECT_EQ(wma.at("TAG:copyright"), "(c) Jamvera");
    EXPECT_EQ(wma.at("TAG:composer"), "Jam Author");  // "WM/Composer"
    EXPECT_EQ(wma.at("TAG:comment"), "A description");

    const struct {
        int32_t type;
        const char* codec;
        int bitRate;
    } kinds[] = {{85, "mp3", 192000}, {354, "wmav2", 128000}, {5648, "aac", 128000}};
    for (const auto& k : kinds) {
        const fs::path out = dir / ("out" + extensionOfFileType(k.type));
        // compressWAV returns 0 on success; each encoding is then decoded back and its 1 kHz tone
        // checked.
        ASSERT_EQ(compressWAV(dir / "in.wav", out, k.type, k.bitRate, false, false), 0) << k.codec;
        const auto p = probe(out, "stream=codec_name,channels,sample_rate,bit_rate");
        EXPECT_EQ(p.at("codec_name"), k.codec);
        EXPECT_EQ(p.at("sample_rate"), "44100");
        int ch, rate;
        ASSERT_EQ(decompressWAV(out, dir / "back.wav", 0, 0, 0, false, false), 0) << k.codec;
        const auto y = wavFloats(dir / "back.wav", ch, rate);
        EXPECT_NEAR(cents(dominantFrequency(y, 2, 0, 44100, 900, 1100, 10000, 20000), 1000), 0, 3);
    }
    // The temporary 16-bit copy is gone; the source stays unless asked.
    int files = 0;
    for (auto& e : fs::directory_iterator(dir.path()))
        files += e.path().filename().string().rfind("in", 0) == 0;
    EXPECT_EQ(files, 1);
    // Passing true removes the source once encoding succeeds.
    ASSERT_EQ(compressWAV(dir / "in.wav", dir / "gone.mp3", 85, 128000, true, false), 0);
    EXPECT_FALSE(fs::exists(dir / "in.wav"));
    // An unknown type code must give a nonzero result.
    EXPECT_NE(compressWAV(dir / "gone.mp3", dir / "x.ogg", 9999, 0, false, false), 0);
    // A WMA preset that needs an exact PCM format refuses float input.
    ASSERT_TRUE(
        TWAVdescription::floatDataToWavFile(x.data(), dir / "float.wav", 22050, 2, 44100, 32));
    EXPECT_FALSE(ConvertWavToWMA(dir / "float.wav", dir / "f.wma", 8, false, "", "", "", ""));
}

TEST(CompressedAudio, DecompressToTheRequestedFormat) {
    REQUIRE_TOOL("ffmpeg");
    TempDir dir;
    ffmpegTone(dir / "t.mp3", "-c:a libmp3lame -b:a 192k");
    // Requests 1 channel, 24 bits and 22050 Hz; one second of tone should give about 22050 frames.
    ASSERT_EQ(decompressWAV(dir / "t.mp3", dir / "t.wav", 1, 24, 22050, false, false), 0);
    auto d = TWAVdescription::create(dir / "t.wav");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->channels(), 1);
    EXPECT_EQ(d->bitDepth(), 24);
    EXPECT_EQ(d->sampleRate(), 22050);
    EXPECT_NEAR(double(d->totalFrames()), 22050, 1500);
    // An uncompressed WAV goes straight to the format change.
    ASSERT_EQ(decompressWAV(dir / "t.wav", dir / "u.wav", 0, 32, 48000, false, false), 0);
    // A 32-bit target is expected to come out with data type 3.
    EXPECT_EQ(TWAVdescription::create(dir / "u.wav")->dataType(), 3);
    EXPECT_NE(decompressWAV(dir / "none.mp3", dir / "n.wav", 0, 0, 0, false, false), 0);
}

TEST(BeatTempoFiles, SideFilesDescribeTheirAudio) {
    REQUIRE_TOOL("ffmpeg");
    TempDir dir;
    auto x = sine(22050, 2, 440, 44100, 0.5);
    ASSERT_TRUE(TWAVdescription::floatDataToWavFile(x.data(), dir / "a.wav", 22050, 2, 44100, 16));
    // Half a second at 32000 Hz gives about 16000 frames; the MP3's side file must describe its
    // decoded audio.
    ffmpegTone(dir / "b.mp3", "-c:a libmp3lame -ar 32000", 0.5, 32000);
    ASSERT_TRUE(createBT1files(dir.path()));
    for (const char* name : {"a.bt1", "b.bt1"}) {
        const auto bytes = audiotest::readBytes(dir / name);
        // The side file is read straight into TBeatTempoRec, so its size must be exactly the 288
        // bytes copied.
        ASSERT_EQ(bytes.size(), 288u) << name;
        TBeatTempoRec rec{};
        std::memcpy(&rec, bytes.data(), 288);
        EXPECT_EQ(rec.Version, 2);
        EXPECT_EQ(rec.NumAudioBeats, 1);
        EXPECT_EQ(rec.AnalyzedStretchType, 255);
        EXPECT_EQ(rec.WAVNumChans, 2);
        EXPECT_EQ(rec.WAVBitsPerSamp, 16);
        // 44 is the data offset of a WAV with the plain RIFF, fmt and data headers.
        EXPECT_EQ(rec.WAVDataOffset, 44);
        if (std::string(name) == "a.bt1") {
            EXPECT_EQ(rec.WAVSampRate, 44100u);
            EXPECT_EQ(rec.WAVDataSizeSampFrames, 22050u);
        } else {
            EXPECT_EQ(rec.WAVSampRate, 32000u);
            EXPECT_NEAR(double(rec.WAVDataSizeSampFrames), 16000, 1500);
        }
    }
    // Decoding for the query must leave no temporary "_tempquery" file in the folder.
    for (auto& e : fs::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().string().find("_tempquery"), std::string::npos);
    // A folder with no audio and a missing input both make the creators return false.
    TempDir empty;
    EXPECT_FALSE(createBT1files(empty.path()));
    EXPECT_FALSE(createBT1file(dir / "none.wav", dir / "none.bt1"));
}

TEST(MediaLibrary, BitRateListsAndCapabilities) {
    EXPECT_EQ(extensionOfFileType(1), ".wav");
    EXPECT_EQ(extensionOfFileType(85), ".mp3");
    EXPECT_EQ(extensionOfFileType(355), ".wma");
    EXPECT_EQ(extensionOfFileType(5648), ".m4a");
    EXPECT_EQ(extensionOfFileType(7), "unknown audio type");
    EXPECT_TRUE(canRenderAAC(nullptr));
    EXPECT_EQ(canRenderAACwarningMessage(), "");
    // getBitrateList returns a reference; asking with eEncoderUNKNOWN must choose the MFT encoder
    // for MP3 at 44100 Hz.
    TBitRateList& mp3 = TBitRateList::getBitrateList(85, 2, 44100, 16, eEncoderUNKNOWN);
    EXPECT_EQ(mp3.encoderType, eEncoderMFT);
    const int idx = mp3.findBitRateIdx(128000);
    ASSERT_GE(idx, 0);
    EXPECT_EQ(mp3.bitRate(idx), 128000);
    // findBitRateIdx wants an exact rate, so 130000 gives -1; the FIND_HIGHEST and FIND_LOWEST
    // values select the ends of the list.
    EXPECT_EQ(mp3.findBitRateIdx(130000), -1);
    EXPECT_EQ(mp3.bitRate(mp3.findBitRateIdx(AUDIO_BITRATE_FIND_HIGHEST)), 320000);
    EXPECT_EQ(mp3.bitRate(mp3.findBitRateIdx(AUDIO_BITRATE_FIND_LOWEST)), 64000);
    // 48000 Hz or the ACM encoder must yield an empty list for this format.
    EXPECT_TRUE(TBitRateList::getBitrateList(85, 2, 48000, 16, eEncoderUNKNOWN).entries.empty());
    EXPECT_TRUE(TBitRateList::getBitrateList(85, 2, 44100, 16, eEncoderACM).entries.empty());
    EXPECT_EQ(libtonekit_getLibraryVersion(), 2);
    EXPECT_GE(getWindowsVersion(), 70);
}

TEST(MediaLibrary, ProbeAnswersSingleQuestionsAndTheFullReport) {
    REQUIRE_TOOL("ffmpeg");
    TempDir dir;
    ffmpegTone(dir / "p.mp3", "-c:a libmp3lame -b:a 128k", 2.0);
    EXPECT_EQ(getMediaInfoString(dir / "p.mp3", "Format", true), "MPEG Audio");
    // Duration comes back in milliseconds, so two seconds read near 2000.
    EXPECT_NEAR(std::stod(getMediaInfoString(dir / "p.mp3", "Duration", true)), 2000, 60);
    EXPECT_EQ(getMediaInfoString(dir / "p.mp3", "Channel(s)", true), "2");
    EXPECT_NE(getMediaInfoString(dir / "p.mp3", "FULL_INFORM", true).find("Audio"),
              std::string::npos);
    // Passing false for the last argument gives an empty string, as does a missing file.
    EXPECT_EQ(getMediaInfoString(dir / "p.mp3", "Format", false), "");
    EXPECT_EQ(getMediaInfoString(dir / "missing.mp3", "Format", true), "");
}
