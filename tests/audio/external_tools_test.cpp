// Files we write are read back by independent tools (soxi, ffprobe,
// libsndfile), and files made by sox and ffmpeg are read by us sample for
// sample the same as libsndfile reads them.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <cstring>
#include <map>
#include <sstream>

#include "audio/audio_description.h"
#include "audio/audio_file_stream.h"
#include "audio/sample_convert.h"
#include "audio_test_support.h"

using audiotest::quoted;
using audiotest::readFloatSamples;
using audiotest::run;
using audiotest::TempDir;
namespace fs = std::filesystem;

namespace {

// One sample encoding under test: its name builds the test names, bits is the width in the file,
// and isFloat selects IEEE float in place of integer samples.
struct Format {
    const char* name;
    int bits;
    bool isFloat;
};

// Five encodings, with float only at 32 bits; each one is run mono and stereo, in WAV and in AIFF.
const Format kFormats[] = {
    {"8-bit", 8, false},   {"16-bit", 16, false}, {"24-bit", 24, false},
    {"32-bit", 32, false}, {"float", 32, true},
};

// Samples in the file's own encoding, little or big endian.
std::vector<uint8_t> encode(const std::vector<float>& x, const Format& f, bool wav,
                            bool bigEndian) {
    std::vector<uint8_t> out;
    for (float v : x) {
        uint8_t b[4];
        // Bytes per sample; a float format has 32 bits, so its four memcpy'd bytes are all used.
        int n = f.bits / 8;
        if (f.isFloat) {
            std::memcpy(b, &v, 4);
        } else if (f.bits == 8) {
            // 8-bit samples are scaled by 127; WAV stores them offset by 128 as unsigned bytes,
            // while AIFF keeps the signed value.
            const int s = int(std::lrint(v * 127.0));
            b[0] = uint8_t(wav ? s + 128 : s);  // 8-bit WAV is unsigned
        } else {
            // 32-bit is written out as 2^31 − 1 because 1 << 31 does not fit in an int; other
            // widths use 2^(bits−1) − 1, for example 32767 at 16 bits.
            const double scale = f.bits == 32 ? 2147483647.0 : double((1 << (f.bits - 1)) - 1);
            const int32_t s = int32_t(std::lrint(v * scale));
            // The bytes are taken least significant first, so 16-bit 0x1234 is laid out 34 12.
            for (int i = 0; i < n; ++i)
                b[i] = uint8_t(uint32_t(s) >> (8 * i));
        }
        // AIFF is big-endian, so the n bytes are reversed, giving 12 34 for the same sample.
        if (bigEndian)
            std::reverse(b, b + n);
        out.insert(out.end(), b, b + n);
    }
    return out;
}

// Writes through our description: create, samples behind the header, sizes.
void writeWithDescription(TAUDdescription& d, const std::vector<uint8_t>& samples, int64_t frames,
                          bool aiff) {
    // The description has already written its header, so the samples are appended at the end of
    // the file.
    auto stream = AudioFileStream::open(d.filename, AudioFileStream::Mode::ReadWrite);
    ASSERT_TRUE(stream);
    stream->seek(stream->size());
    // An AIFF SSND chunk starts with a 4-byte offset and a 4-byte block size, which are written
    // here as zeros ahead of the samples.
    if (aiff) {
        const uint8_t zeros[8] = {};
        stream->write(zeros, 8);
    }
    stream->write(samples.data(), int64_t(samples.size()));
    // The sizes are known only once the samples are written, so they are set now and all chunks
    // are rewritten over the placeholders.
    d.setDataBytes(int64_t(samples.size()));
    d.totalFrames(frames);
    ASSERT_GE(d.writeAllChunks(stream.get(), true), 2);
}

// Parses ffprobe's key=value lines, splitting at the first '='; lines without '=' are skipped, and
// a repeated key keeps its last value.
std::map<std::string, std::string> keyValues(const std::string& text) {
    std::map<std::string, std::string> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        if (auto eq = line.find('='); eq != std::string::npos)
            out[line.substr(0, eq)] = line.substr(eq + 1);
    return out;
}

// Every sample through libsndfile as doubles (scaled to ±1).
std::vector<double> sndfileSamples(const fs::path& p, SF_INFO& info) {
    info = {};
    SNDFILE* f = sf_open(p.c_str(), SFM_READ, &info);
    // An empty vector tells the caller that libsndfile could not open the file.
    if (!f)
        return {};
    // Frames × channels interleaved values, scaled to ±1 as the libsndfile double readers deliver
    // them.
    std::vector<double> out(size_t(info.frames * info.channels));
    sf_readf_double(f, out.data(), info.frames);
    sf_close(f);
    return out;
}

}  // namespace

// Parameters: the sample format, the channel count, and whether the container is AIFF rather than
// WAV.
class WrittenFiles : public ::testing::TestWithParam<std::tuple<Format, int, bool>> {};

TEST_P(WrittenFiles, AreReadBackByIndependentTools) {
    const auto [format, channels, aiff] = GetParam();
    TempDir dir;
    const fs::path path = dir / (aiff ? "out.aiff" : "out.wav");
    const int64_t frames = 4410;
    const auto x = audiotest::sine(frames, channels, 441.0, 44100.0, 0.75);
    // WAVE format codes: 3 for IEEE float and 1 for integer PCM.
    const int type = format.isFloat ? 3 : 1;
    if (aiff) {
        auto d = TAIFdescription::create(path, type, channels, 44100, format.bits, true);
        ASSERT_TRUE(d);
        // AIFF data is big-endian and holds 8-bit samples signed, hence wav = false and bigEndian
        // = true.
        writeWithDescription(*d, encode(x, format, false, true), frames, true);
    } else {
        auto d = TWAVdescription::create(path, type, channels, 44100, format.bits, true);
        ASSERT_TRUE(d);
        // Two cues that libsndfile must count, plus an acid chunk, so the readers also meet chunks
        // beyond the format and the data.
        d->addCue(100, 0, 0x206E6772, "marker");
        d->addCue(2000, 500, 0x206E6772, "region");
        const TRIFFacid acid;
        d->appendChunk(&acid);
        writeWithDescription(*d, encode(x, format, true, false), frames, false);
    }

    // libsndfile: the format, the cue points and every sample.
    SF_INFO info;
    const auto samples = sndfileSamples(path, info);
    ASSERT_EQ(info.frames, frames);
    EXPECT_EQ(info.channels, channels);
    EXPECT_EQ(info.samplerate, 44100);
    // What the file holds, read back at full scale 2^(bits − 1).
    const double scale = std::ldexp(1.0, format.bits - 1);
    for (size_t i = 0; i < x.size(); ++i) {
        const double expected = format.isFloat     ? double(x[i])
                                : format.bits == 8 ? std::lrint(x[i] * 127.0) / scale
                                                   : std::lrint(x[i] * (scale - 1)) / scale;
        ASSERT_NEAR(samples[i], expected, 1e-9) << i;
    }
    // Only the WAV files carry cues.
    if (!aiff) {
        SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
        uint32_t cueCount = 0;
        sf_command(f, SFC_GET_CUE_COUNT, &cueCount, sizeof cueCount);
        EXPECT_EQ(cueCount, 2u);
        sf_close(f);
    }

    // soxi and ffprobe agree on the format and length.
    if (audiotest::haveTool("soxi")) {
        EXPECT_EQ(run("soxi -c " + quoted(path)).output, std::to_string(channels) + "\n");
        EXPECT_EQ(run("soxi -r " + quoted(path)).output, "44100\n");
        EXPECT_EQ(run("soxi -s " + quoted(path)).output, std::to_string(frames) + "\n");
        EXPECT_EQ(run("soxi -b " + quoted(path)).output, std::to_string(format.bits) + "\n");
    }
    if (audiotest::haveTool("ffprobe")) {
        const auto probe =
            keyValues(run("ffprobe -v error -select_streams a:0 -show_entries "
                          "stream=channels,sample_rate,duration_ts,codec_name -of default=nw=1 " +
                          quoted(path))
                          .output);
        EXPECT_EQ(probe.at("channels"), std::to_string(channels));
        EXPECT_EQ(probe.at("sample_rate"), "44100");
        EXPECT_EQ(probe.at("duration_ts"), std::to_string(frames));
        // 8-bit is pcm_s8 in AIFF and pcm_u8 in WAV, matching the signed and unsigned encodings;
        // other widths are pcm_s or pcm_f, then the width and the byte order, for example
        // pcm_s24be for 24-bit AIFF.
        const std::string codec = format.bits == 8
                                      ? (aiff ? "pcm_s8" : "pcm_u8")
                                      : std::string(format.isFloat ? "pcm_f" : "pcm_s") +
                                            std::to_string(format.bits) + (aiff ? "be" : "le");
        EXPECT_EQ(probe.at("codec_name"), codec);
    }
}

// 5 formats × 2 channel counts × 2 containers = 20 cases, named for example 16_bit_stereo_wav once
// the '-' is replaced.
INSTANTIATE_TEST_SUITE_P(AllFormats, WrittenFiles,
                         ::testing::Combine(::testing::ValuesIn(kFormats), ::testing::Values(1, 2),
                                            ::testing::Bool()),
                         [](const auto& info) {
                             std::string name =
                                 std::string(std::get<0>(info.param).name) +
                                 (std::get<1>(info.param) == 1 ? "_mono" : "_stereo") +
                                 (std::get<2>(info.param) ? "_aiff" : "_wav");
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

// Files made by sox and ffmpeg: our reading equals libsndfile's, sample for sample.
TEST(ForeignFiles, MadeBySoxAndFfmpegReadSampleForSample) {
    TempDir dir;
    struct Maker {
        const char* tool;
        std::string file;
        std::string command;
    };
    const std::string soxSynth = " synth 0.25 sine 440 sine 1000";
    const std::string ffSine =
        "-f lavfi -i sine=frequency=440:sample_rate=48000:duration=0.25 "
        "-af volume=0.7 -ac 2 ";
    // Each file comes from one command whose {out} is replaced by the path; ffle.aiff puts
    // little-endian samples in an AIFF container, and ffmeta.wav adds a title tag.
    const std::vector<Maker> makers = {
        {"sox", "s16.wav", "sox -n -r 44100 -c 2 -b 16 {out}" + soxSynth},
        {"sox", "s24.wav", "sox -n -r 44100 -c 2 -b 24 {out}" + soxSynth},
        {"sox", "s32.wav", "sox -n -r 44100 -c 2 -b 32 -e signed {out}" + soxSynth},
        {"sox", "f32.wav", "sox -n -r 44100 -c 2 -b 32 -e floating-point {out}" + soxSynth},
        {"sox", "m24.wav", "sox -n -r 22050 -c 1 -b 24 {out}" + soxSynth},
        {"sox", "s16.aiff", "sox -n -r 44100 -c 2 -b 16 {out}" + soxSynth},
        {"sox", "s24.aiff", "sox -n -r 44100 -c 1 -b 24 {out}" + soxSynth},
        {"ffmpeg", "ff16.wav", "ffmpeg -y -v error " + ffSine + "-c:a pcm_s16le {out}"},
        {"ffmpeg", "ff24.wav", "ffmpeg -y -v error " + ffSine + "-c:a pcm_s24le {out}"},
        {"ffmpeg", "ff32.wav", "ffmpeg -y -v error " + ffSine + "-c:a pcm_s32le {out}"},
        {"ffmpeg", "fff.wav", "ffmpeg -y -v error " + ffSine + "-c:a pcm_f32le {out}"},
        {"ffmpeg", "ff16.aiff", "ffmpeg -y -v error " + ffSine + "-c:a pcm_s16be {out}"},
        {"ffmpeg", "ff24.aiff", "ffmpeg -y -v error " + ffSine + "-c:a pcm_s24be {out}"},
        {"ffmpeg", "ffle.aiff", "ffmpeg -y -v error " + ffSine + "-c:a pcm_s16le {out}"},
        {"ffmpeg", "ffmeta.wav",
         "ffmpeg -y -v error " + ffSine + "-metadata title=Jam -c:a pcm_s16le {out}"},
    };
    int checked = 0;
    for (const Maker& m : makers) {
        if (!audiotest::haveTool(m.tool))
            continue;
        const fs::path out = dir / m.file;
        std::string command = m.command;
        // "{out}" is five characters long, and each command holds it exactly once.
        command.replace(command.find("{out}"), 5, quoted(out));
        ASSERT_EQ(run(command).status, 0) << command;
        SF_INFO info;
        std::vector<double> reference = sndfileSamples(out, info);
        ASSERT_FALSE(reference.empty()) << m.file;
        int channels = 0;
        const auto ours = readFloatSamples(out, channels);
        ASSERT_EQ(channels, info.channels) << m.file;
        ASSERT_EQ(ours.size(), reference.size()) << m.file;
        for (size_t i = 0; i < ours.size(); ++i)
            ASSERT_EQ(ours[i], float(reference[i])) << m.file << " sample " << i;
        ++checked;
    }
    // The test is skipped only when neither tool produced a file.
    if (checked == 0)
        GTEST_SKIP() << "neither sox nor ffmpeg is installed";
}
