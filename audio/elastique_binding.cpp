/*
 * Puts Rubber Band's real-time stretcher behind a block API of ask, feed and receive. Create picks
 * engine options from the quality mode. GetFramesNeededOpt sets the next block size and works out
 * the input it needs. ProcessData feeds that input, moves whatever the stretcher yields into a
 * per-channel fifo and hands out one block. FlushBuffer pushes silence until the output owed to
 * the fed input has come out, then trims the surplus. The held, expectedOut and emitted counters
 * carry this bookkeeping between calls, and Reset returns everything to the unprimed state.
 */
#include "audio/elastique_binding.h"

#include <rubberband/RubberBandStretcher.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

using RubberBand::RubberBandStretcher;

struct ElastiqueInstance {
    std::unique_ptr<RubberBandStretcher> rb;
    int channels = 1;
    int blockFrames = 512;
    // Size of the block the next ProcessData or FlushBuffer call writes; GetFramesNeededOpt sets
    // it, clamped to 0..blockFrames.
    int nextBlock = 512;
    // Selects which measured holdback applies; set for the high-quality mode, which uses the finer
    // engine.
    bool finer = false;
    // Kept alongside the stretcher's own setting so input and output counts can be converted into
    // each other.
    double timeRatio = 1.0;
    std::vector<std::vector<float>> fifo;  // aligned output not yet handed out
    int64_t toDiscard = 0;                 // the library's start delay
    double held = 0;                       // input frames fed but not yet out
    double expectedOut = 0;                // output the input fed so far should give
    double emitted = 0;                    // aligned output produced so far
    bool primed = false;
    // Once set by FlushBuffer, ProcessData ignores further input until Reset.
    bool finalSent = false;
};

namespace {

constexpr int32_t kHigh = elastiqueQualityHigh(), kMedium = elastiqueQualityMedium(),
                  kLow = elastiqueQualityLow();

// The input the stretcher holds back before its output catches up, measured
// for each engine, plus a margin for the granularity of its hops.
double holdback(const ElastiqueInstance& e) {
    const double margin = 512;
    // Example: finer engine at timeRatio 0.5 gives 3840 / 0.5^0.67 ≈ 6110, plus 512 ≈ 6622 frames;
    // any ratio of 1 or more gives 4352.
    if (e.finer)
        return (e.timeRatio >= 1 ? 3840 : 3840 / std::pow(e.timeRatio, 0.67)) + margin;
    return 3584 + margin;
}

// Flush-to-zero and denormals-are-zero for the duration of a library call.
class DenormalGuard {
  public:
#if defined(__SSE__)
    // Saves the caller's MXCSR so the destructor can restore it on every exit path; on builds
    // without SSE the guard does nothing.
    DenormalGuard() : saved_(_mm_getcsr()) {
        _mm_setcsr(saved_ | 0x8040);
    }
    ~DenormalGuard() {
        _mm_setcsr(saved_);
    }

  private:
    unsigned saved_;
#endif
};

// Runs once per stream, on the first ProcessData or FlushBuffer, and again only after Reset; the
// zeros fill the stretcher's preferred start pad, and the start delay it then reports is the
// amount drain discards.
void prime(ElastiqueInstance& e) {
    if (e.primed)
        return;
    const size_t pad = e.rb->getPreferredStartPad();
    // At least one element, so data() is valid even when the pad is zero.
    std::vector<float> zeros(std::max<size_t>(pad, 1), 0.0f);
    std::vector<const float*> in(size_t(e.channels), zeros.data());
    e.rb->process(in.data(), pad, false);
    e.toDiscard = int64_t(e.rb->getStartDelay());
    e.primed = true;
}

// Loops until the stretcher has nothing available; retrieved frames first pay off toDiscard, and
// only the rest enter the fifo and the counters.
void drain(ElastiqueInstance& e) {
    std::vector<std::vector<float>> tmp(size_t(e.channels));
    std::vector<float*> out(size_t(e.channels));
    for (int available = e.rb->available(); available > 0; available = e.rb->available()) {
        for (int c = 0; c < e.channels; ++c) {
            tmp[size_t(c)].resize(size_t(available));
            out[size_t(c)] = tmp[size_t(c)].data();
        }
        const size_t got = e.rb->retrieve(out.data(), size_t(available));
        const size_t skip = size_t(std::min<int64_t>(e.toDiscard, int64_t(got)));
        e.toDiscard -= int64_t(skip);
        for (int c = 0; c < e.channels; ++c)
            e.fifo[size_t(c)].insert(e.fifo[size_t(c)].end(), tmp[size_t(c)].begin() + long(skip),
                                     tmp[size_t(c)].begin() + long(got));
        // Output converts back to input frames by dividing by the ratio: at timeRatio 2, 1024 kept
        // frames lower held by 512, never below 0.
        e.held = std::max(0.0, e.held - double(got - skip) / e.timeRatio);
        e.emitted += double(got - skip);
    }
}

// Hands out one block; a shortfall (only while the stretcher starts) is
// silence at the front, as a latency would be.
int takeBlock(ElastiqueInstance& e, float* const* outputs, int frames) {
    // With 300 frames queued and a 512-frame request, the first 212 frames of each channel are
    // zeros and the 300 follow.
    const int have = std::min<int>(frames, int(e.fifo[0].size()));
    const int gap = frames - have;
    for (int c = 0; c < e.channels; ++c) {
        auto& f = e.fifo[size_t(c)];
        std::fill(outputs[c], outputs[c] + gap, 0.0f);
        std::copy(f.begin(), f.begin() + have, outputs[c] + gap);
        f.erase(f.begin(), f.begin() + have);
    }
    return have;
}

}  // namespace

bool elastiqueValidMode(int32_t& mode, bool fallbackToLowest) {
    if (mode == kHigh || mode == kMedium || mode == kLow)
        return true;
    // The mode is corrected in place, so callers can use the substituted value afterwards.
    mode = fallbackToLowest ? kLow : kHigh;
    return false;
}

int32_t elastiqueProCreateInstance(ElastiqueHandle& instance, int32_t outBlockFrames,
                                   int32_t channels, float sampleRate, int32_t mode) {
    instance = nullptr;
    elastiqueValidMode(mode, true);
    // On these errors instance stays null; an invalid mode does not fail here, since it was
    // already replaced by the low-quality mode.
    if (channels < 1 || channels > 2 || outBlockFrames < 1 || !(sampleRate > 0))
        return ELASTIQUE_ERR_INSTANCE_NOT_INITIALIZED;
    RubberBandStretcher::Options options = RubberBandStretcher::OptionProcessRealTime;
    if (mode == kHigh)
        options |=
            RubberBandStretcher::OptionEngineFiner | RubberBandStretcher::OptionPitchHighQuality;
    else if (mode == kMedium)
        options |= RubberBandStretcher::OptionEngineFaster |
                   RubberBandStretcher::OptionTransientsMixed |
                   RubberBandStretcher::OptionPitchHighQuality;
    else
        options |= RubberBandStretcher::OptionEngineFaster |
                   RubberBandStretcher::OptionWindowShort |
                   RubberBandStretcher::OptionPitchHighSpeed;
    auto e = std::make_unique<ElastiqueInstance>();
    e->rb = std::make_unique<RubberBandStretcher>(size_t(std::lround(sampleRate)), size_t(channels),
                                                  options, 1.0, 1.0);
    e->channels = channels;
    e->blockFrames = e->nextBlock = outBlockFrames;
    e->finer = mode == kHigh;
    e->fifo.resize(size_t(channels));
    // The caller owns the instance from here and must free it with elastiqueProDestroyInstance.
    instance = e.release();
    return ELASTIQUE_ERR_NO_ERR;
}

void elastiqueProDestroyInstance(ElastiqueHandle& instance) {
    delete instance;
    instance = nullptr;
}

int32_t elastiqueProGetFramesNeeded(ElastiqueHandle instance) {
    return instance ? elastiqueProGetFramesNeededOpt(instance, instance->blockFrames) : 0;
}

// Worked example with the faster engine, timeRatio 1, blockFrames 512 and an empty fifo: missing
// 512, holdback 4096, held 0, so 4608 frames. Once held has reached 4096, the look-ahead is 0 and
// 512 frames are asked for.
int32_t elastiqueProGetFramesNeededOpt(ElastiqueHandle instance, int32_t outFrames) {
    if (!instance)
        return outFrames;
    instance->nextBlock = std::clamp<int32_t>(outFrames, 0, instance->blockFrames);
    // Input still inside the stretcher, or already out beyond this block,
    // counts toward the look-ahead it needs.
    const double fifo = double(instance->fifo[0].size());
    const double missing = std::max<double>(0, instance->nextBlock - fifo);
    const double surplus = std::max<double>(0, fifo - instance->nextBlock) / instance->timeRatio;
    const double lookAhead = std::max(0.0, holdback(*instance) - instance->held - surplus);
    return int32_t(std::ceil(missing / instance->timeRatio + lookAhead));
}

int32_t elastiqueProProcessData(ElastiqueHandle instance, const float* const* inputs,
                                int32_t inputFrames, float* const* outputs) {
    if (!instance)
        return ELASTIQUE_ERR_INSTANCE_NOT_INITIALIZED;
    DenormalGuard guard;
    prime(*instance);
    if (inputFrames > 0 && !instance->finalSent) {
        instance->rb->process(inputs, size_t(inputFrames), false);
        // held and expectedOut grow only with input actually passed to the stretcher; input after
        // the final flush is not counted.
        instance->held += inputFrames;
        instance->expectedOut += inputFrames * instance->timeRatio;
    }
    drain(*instance);
    // Writes nextBlock frames, so outputs must hold that many per channel.
    takeBlock(*instance, outputs, instance->nextBlock);
    return ELASTIQUE_ERR_NO_ERR;
}

int32_t elastiqueProFlushBuffer(ElastiqueHandle instance, float* const* outputs) {
    if (!instance)
        return 0;
    DenormalGuard guard;
    prime(*instance);
    if (!instance->finalSent) {
        // The stretcher gives up what it holds only when more input pushes it
        // out: silence goes in until everything fed has come out, and what
        // the silence itself produced is cut off again.
        std::vector<float> zeros(1024, 0.0f);
        std::vector<const float*> in(size_t(instance->channels), zeros.data());
        // Capped at 256 rounds of 1024 silent frames, so a stretcher that never catches up cannot
        // hang the call.
        for (int i = 0; i < 256 && instance->emitted < instance->expectedOut; ++i) {
            instance->rb->process(in.data(), zeros.size(), false);
            drain(*instance);
        }
        // Example: expectedOut 10000.4 rounds to 10000; if 10800 frames were emitted, the last 800
        // of each fifo came from the silence and are cut.
        const double extra = instance->emitted - std::round(instance->expectedOut);
        for (auto& f : instance->fifo)
            f.resize(size_t(std::max<double>(0, double(f.size()) - std::max(0.0, extra))));
        instance->finalSent = true;
    }
    drain(*instance);
    // Returns 0 once the fifo is empty, which tells the caller the tail is fully out.
    const int n = std::min<int>(instance->nextBlock, int(instance->fifo[0].size()));
    if (n > 0)
        takeBlock(*instance, outputs, n);
    return n;
}

// Keeps blockFrames, nextBlock and the ratio set on the stretcher, so the next stream reuses them;
// the stretcher will be primed again.
void elastiqueProReset(ElastiqueHandle instance) {
    if (!instance)
        return;
    instance->rb->reset();
    for (auto& f : instance->fifo)
        f.clear();
    instance->toDiscard = 0;
    instance->held = 0;
    instance->expectedOut = instance->emitted = 0;
    instance->primed = false;
    instance->finalSent = false;
}

int32_t elastiqueProSetStretchPitchQFactor(ElastiqueHandle instance, float stretch, float& pitch,
                                           int32_t) {
    if (!instance)
        return ELASTIQUE_ERR_INSTANCE_NOT_INITIALIZED;
    // On either error the previous ratios stay in force.
    if (!(stretch > 0) || !std::isfinite(stretch))
        return ELASTIQUE_ERR_INVALID_TIME_RATIO;
    if (!(pitch > 0) || !std::isfinite(pitch))
        return ELASTIQUE_ERR_INVALID_PITCH_RATIO;
    instance->timeRatio = stretch;
    instance->rb->setTimeRatio(stretch);
    instance->rb->setPitchScale(pitch);
    return ELASTIQUE_ERR_NO_ERR;
}
