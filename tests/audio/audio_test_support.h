// Helpers shared by the audio tests: a scratch folder, outside tools, test
// signals and an independent tone measurement.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "audio/audio_description.h"

namespace audiotest {

namespace fs = std::filesystem;

// A fresh folder per test, removed afterwards.
class TempDir {
  public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "jv_audio_XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    fs::path operator/(const std::string& name) const { return path_ / name; }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

struct CommandResult {
    int status = -1;
    std::string output;
};

// Runs a shell command (arguments are our own temporary paths) and returns
// its exit status and standard output.
inline CommandResult run(const std::string& command) {
    CommandResult r;
    FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    if (!pipe)
        return r;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        r.output.append(buffer, n);
    const int status = pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

inline bool haveTool(const std::string& name) {
    return run("command -v " + name + " >/dev/null && echo yes").output.find("yes") == 0;
}

#define REQUIRE_TOOL(name)                               \
    do {                                                 \
        if (!audiotest::haveTool(name))                  \
            GTEST_SKIP() << name << " is not installed"; \
    } while (0)

inline std::string quoted(const fs::path& p) {
    return "'" + p.string() + "'";
}

inline std::vector<uint8_t> readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline void writeBytes(const fs::path& p, const std::vector<uint8_t>& bytes) {
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

inline uint32_t le32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
           uint32_t(b[at + 3]) << 24;
}

inline std::string fourcc(const std::vector<uint8_t>& b, size_t at) {
    return std::string(reinterpret_cast<const char*>(b.data() + at), 4);
}

// Interleaved sine of `channels` channels; channel c at frequency f × (c + 1).
inline std::vector<float> sine(int64_t frames, int channels, double f, double rate,
                               double amplitude = 0.5) {
    std::vector<float> out(size_t(frames * channels));
    for (int64_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            out[size_t(i * channels + c)] =
                float(amplitude * std::sin(2 * M_PI * f * (c + 1) * double(i) / rate));
    return out;
}

// Amplitude of the component at f of one channel (windowed, so that f need
// not fall on a bin).
inline double toneAmplitude(const std::vector<float>& x, int channels, int channel, double f,
                            double rate, size_t begin = 0, size_t frames = 0) {
    const size_t total = x.size() / size_t(channels);
    if (frames == 0 || begin + frames > total)
        frames = total - begin;
    double re = 0, im = 0, wsum = 0;
    for (size_t i = 0; i < frames; ++i) {
        const double w = 0.5 - 0.5 * std::cos(2 * M_PI * double(i) / double(frames));
        const double v = x[(begin + i) * size_t(channels) + size_t(channel)] * w;
        re += v * std::cos(2 * M_PI * f * double(i) / rate);
        im += v * std::sin(2 * M_PI * f * double(i) / rate);
        wsum += w;
    }
    return 2 * std::sqrt(re * re + im * im) / wsum;
}

// The strongest frequency of one channel, searched on a fine grid between lo
// and hi with the measurement above.
inline double dominantFrequency(const std::vector<float>& x, int channels, int channel, double rate,
                                double lo, double hi, size_t begin = 0, size_t frames = 0) {
    double best = lo, bestAmp = -1;
    for (int pass = 0; pass < 3; ++pass) {
        const double step = (hi - lo) / 200;
        for (double f = lo; f <= hi; f += step) {
            const double a = toneAmplitude(x, channels, channel, f, rate, begin, frames);
            if (a > bestAmp) {
                bestAmp = a;
                best = f;
            }
        }
        lo = best - step;
        hi = best + step;
    }
    return best;
}

inline double cents(double f, double reference) {
    return 1200.0 * std::log2(f / reference);
}

// Every sample of a WAV or AIFF file as read through our description; empty on failure.
inline std::vector<float> readFloatSamples(const fs::path& p, int& channels) {
    std::unique_ptr<TAUDdescription> d;
    if (TAUDdescription::pathIsAIF(p))
        d = TAIFdescription::create(p);
    else
        d = TWAVdescription::create(p);
    std::vector<float> lr;
    int64_t from = 0, to = -1, size = 0;
    channels = 0;
    if (!d || !d->getAudioData(from, to, lr, size, channels))
        return {};
    return lr;
}

}  // namespace audiotest
