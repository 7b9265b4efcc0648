// Speed of the audio work that runs over whole songs: resampling, stretching
// and limiting 60 s of stereo audio. The "x_realtime" counter is seconds of
// audio processed per second: the multiple of real time.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "audio/edit_buffer.h"
#include "audio/peak_limiter.h"
#include "audio/ratio_resampler.h"
#include "audio/stream_resampler.h"

namespace {

// kFrames is 44,100 × 60 = 2,646,000 frames per channel. The interleaved buffers built from it
// hold twice that many floats.
constexpr int kRate = 44100;
constexpr int kSeconds = 60;
constexpr int kFrames = kRate * kSeconds;

// Builds interleaved stereo, left then right, with two sines per channel: 220 Hz and 3300 Hz on
// the left, 330 Hz and 5100 Hz on the right. Each channel peaks at no more than 0.4 + 0.2 = 0.6.
std::vector<float> stereoMusic() {
    std::vector<float> x(size_t(kFrames) * 2);
    for (int i = 0; i < kFrames; ++i) {
        const double t = double(i) / kRate;
        x[size_t(2 * i)] =
            float(0.4 * std::sin(2 * M_PI * 220 * t) + 0.2 * std::sin(2 * M_PI * 3300 * t));
        x[size_t(2 * i + 1)] =
            float(0.4 * std::sin(2 * M_PI * 330 * t) + 0.2 * std::sin(2 * M_PI * 5100 * t));
    }
    return x;
}

// The counter value is 60 s times the iteration count, and kIsRate divides it by the measured
// time. For example, 3 iterations in 1.5 s report 120, meaning 120 times real time.
void realtime(benchmark::State& state) {
    state.counters["x_realtime"] = benchmark::Counter(double(kSeconds) * double(state.iterations()),
                                                      benchmark::Counter::kIsRate);
}

// The streaming converter at quality 4, in 512-frame output blocks.
void BM_StreamResample44to48Stereo60s(benchmark::State& state) {
    const auto input = stereoMusic();
    std::vector<float> block(1 << 16);
    for (auto _ : state) {
        // The converter is built inside the timed loop, so each pass starts from fresh filter
        // state and pays for construction.
        TReSamplerSimple r(kRate, 48000, 4, 512, true);
        size_t at = 0, produced = 0;
        while (at < size_t(kFrames)) {
            // Asks how many input frames yield 512 output frames, then clamps to what is left, so
            // the last block never reads past the song. The block holds 65,536 floats, which is
            // 32,768 stereo frames.
            const size_t n =
                std::min<size_t>(size_t(r.GetInputFramesNeeded(512)), size_t(kFrames) - at);
            std::copy(input.begin() + long(2 * at), input.begin() + long(2 * (at + n)),
                      block.begin());
            // A stereo float frame is 8 bytes. After the call, bytes is read back as the output
            // size, so dividing by 8 gives the frames produced.
            int64_t bytes = int64_t(n) * 8;
            r.ProcessInterleavedStereoBuffer(block.data(), bytes);
            produced += size_t(bytes / 8);
            at += n;
        }
        benchmark::DoNotOptimize(produced);
    }
    realtime(state);
}
BENCHMARK(BM_StreamResample44to48Stereo60s)->Unit(benchmark::kMillisecond);

// The band-limited sinc ratio resampler (N = 10), as the format change uses it.
void BM_RatioResample44to48Stereo60s(benchmark::State& state) {
    auto input = stereoMusic();
    // Appends 16,384 zero floats (8,192 stereo frames) so that the last blocks, which ask for
    // input beyond the song's end, still read inside the vector.
    input.resize(input.size() + 16384, 0.0f);
    std::vector<float> out(512 * 2);
    for (auto _ : state) {
        auto r = TResamp::CreateNew(eResampleType_BandlimitedSincFilter, kRate, 48000,
                                    AUDIO_RESAMPLER_DATA_FLOAT32 | AUDIO_RESAMPLER_DATA_INTERLEAVED,
                                    4096, 10);
        size_t at = 0;
        // Runs until the output covers 60 s at 48 kHz: 2,646,000 × 48000 / 44100 = 2,880,000
        // frames, which is exactly 5,625 blocks of 512.
        for (int64_t done = 0; done < int64_t(kFrames) * 48000 / kRate; done += 512) {
            const int need = r->requiredInputFrames(512, 32);
            r->process(&input[2 * at], out.data(), need, 512);
            // Advancing by the frames just consumed keeps consecutive blocks contiguous in the
            // input.
            at += size_t(need);
        }
        benchmark::DoNotOptimize(out.data());
    }
    realtime(state);
}
BENCHMARK(BM_RatioResample44to48Stereo60s)->Unit(benchmark::kMillisecond);

// Stretching a 60 s stereo region by 1.25 in high quality.
void BM_Stretch60sStereoBy1_25(benchmark::State& state) {
    const auto input = stereoMusic();
    // newFloats takes separate channel arrays, so the interleaved signal is split once, outside
    // timing.
    std::vector<float> l(static_cast<size_t>(kFrames)), r(static_cast<size_t>(kFrames));
    for (int i = 0; i < kFrames; ++i) {
        l[size_t(i)] = input[size_t(2 * i)];
        r[size_t(i)] = input[size_t(2 * i + 1)];
    }
    for (auto _ : state) {
        // A new buffer each iteration means every stretch starts from the unaltered audio and
        // includes loading it.
        Taebuf buffer;
        buffer.newFloats(l.data(), r.data(), kFrames, 0, kFrames - 1, 5632, 1024);
        benchmark::DoNotOptimize(buffer.stretch(1.25f, 1.0f));
    }
    realtime(state);
}
// Iterations(2) fixes the run at exactly two stretches rather than letting the library choose the
// count.
BENCHMARK(BM_Stretch60sStereoBy1_25)->Unit(benchmark::kMillisecond)->Iterations(2);

// The look-ahead limiter over 60 s of loud stereo in 512-frame blocks.
void BM_Limiter60sStereo(benchmark::State& state) {
    auto input = stereoMusic();
    // A gain of 2.5 lifts the 0.6 peak to 1.5, above full scale, so the limiter has to act.
    for (float& s : input)
        s *= 2.5f;
    std::vector<float> work(input.size());
    for (auto _ : state) {
        // The limiter works in place on work, so the copy is restored outside timing. Without it,
        // later iterations would process audio that is already limited.
        state.PauseTiming();
        work = input;
        state.ResumeTiming();
        TPeakLimiter limiter(kRate, 512);
        // 2,646,000 mod 512 = 496, so the final call gets a 496-frame block.
        for (int at = 0; at < kFrames; at += 512)
            limiter.ProcBufInterleavedStereo(&work[size_t(2 * at)], std::min(512, kFrames - at));
        benchmark::DoNotOptimize(work.data());
    }
    realtime(state);
}
BENCHMARK(BM_Limiter60sStereo)->Unit(benchmark::kMillisecond);

}  // namespace
