// The élastique side of the DSP toolbox: a pool of shared instances and
// stretching whole regions held in memory.
#include <algorithm>
#include <cmath>
#include <mutex>
#include <utility>
#include <vector>

#include "audio/dsp_toolkit.h"

namespace {

// Frames per block: instances are created with it, each successful process call is counted as
// exactly this many output frames, and the scratch output holds one block per channel.
constexpr int kBlock = 512;

// Pool by channel count (mono, stereo) and mode (high, medium, low); the
// instances live until the program ends.
ElastiqueHandle gPool[2][3] = {};
// Caller-owned mode value, read on every getElastiqueMode call; null means high quality.
int32_t* gModePtr = nullptr;
// One stretch at a time may use the pool.
std::mutex gPoolLock;

// Any mode other than high or medium falls into column 2.
int poolColumn(int32_t mode) {
    if (mode == elastiqueQualityHigh())
        return 0;
    if (mode == elastiqueQualityMedium())
        return 1;
    return 2;
}

// Holds gPoolLock throughout because the instance is shared through the pool. Input and output
// first skip whatever part of the unstretched head exceeds one request of the instance, and those
// output frames stay unwritten. Processing then runs at stretch 1.0 for the lead-in calls, at
// timeRatio after that, and ends by flushing.
bool runStretch(int channels, const float* in[2], float* out[2], int32_t framesi, float timeRatio,
                float pitchRatio, int32_t frameso, int32_t numberOfFramesUnStretched,
                bool isContinuous) {
    std::lock_guard lock(gPoolLock);
    ElastiqueHandle inst = DSP::getElastiqueInstance(channels == 2);
    if (!isContinuous)
        elastiqueProReset(inst);
    int32_t err = DSP::setBestStretchAndPitchFactor(inst, timeRatio, pitchRatio,
                                                    numberOfFramesUnStretched > 0);
    int32_t pad = 0;
    // A nonzero head shorter than the instance's next request, or a negative one, fails here.
    if (err == ELASTIQUE_ERR_NO_ERR && numberOfFramesUnStretched != 0) {
        pad = numberOfFramesUnStretched - elastiqueProGetFramesNeeded(inst);
        if (pad < 0)
            err = ELASTIQUE_ERR_NOT_ENOUGH_PADDING_FRAMES;
    }
    if (err != ELASTIQUE_ERR_NO_ERR)
        return false;
    if (pad > 0) {
        pad = std::min({pad, framesi, frameso});
        for (int c = 0; c < channels; ++c) {
            in[c] += pad;
            out[c] += pad;
        }
        framesi -= pad;
        frameso -= pad;
        numberOfFramesUnStretched -= pad;
    }
    // Only the part after the head is scaled: framesi 1000, head 200 and ratio 1.5 give 200 + 1200
    // = 1400, capped at frameso.
    const int64_t target = std::min<int64_t>(
        numberOfFramesUnStretched +
            int64_t(std::ceil((framesi - numberOfFramesUnStretched) * double(timeRatio))),
        frameso);
    // Blocks come out whole; only what fits the caller's output is copied.
    std::vector<float> scratch(size_t(kBlock) * 2);
    float* blockOut[2] = {scratch.data(), scratch.data() + kBlock};
    // At 1024 with frameso 1400, a 512-frame block copies 376 frames; at or past frameso it copies
    // none.
    auto place = [&](int64_t at, int frames) {
        const int n = int(std::clamp<int64_t>(frameso - at, 0, frames));
        for (int c = 0; c < channels; ++c)
            std::copy(blockOut[c], blockOut[c] + n, out[c] + at);
    };
    const int32_t leadInCalls = DSP::numberOfUnTimeStretchedProcessCallsRequired(timeRatio);
    int64_t written = 0, consumed = 0;
    int32_t k = 0;
    while (written < target) {
        const int32_t n = elastiqueProGetFramesNeeded(inst);
        if (consumed + n > framesi)
            break;
        const float* blockIn[2] = {in[0] + consumed, channels == 2 ? in[1] + consumed : nullptr};
        // A failed call copies nothing and moves the write position by the input count n instead
        // of by a block.
        if (elastiqueProProcessData(inst, blockIn, n, blockOut) == ELASTIQUE_ERR_NO_ERR) {
            place(written, kBlock);
            written += kBlock;
        } else {
            written += n;
        }
        consumed += n;
        // With leadInCalls 1, calls one and two run at stretch 1.0 and timeRatio is set before the
        // third; k = -1 stops this repeating, and with no head the ratio set at the start already
        // is timeRatio.
        if (k >= 0 && k < leadInCalls) {
            ++k;
        } else if (k == leadInCalls && numberOfFramesUnStretched > 0) {
            DSP::setBestStretchAndPitchFactor(inst, timeRatio, pitchRatio, false);
            k = -1;
        }
    }
    // Drains output still held in the instance until the target is met or a flush yields nothing.
    while (written < target) {
        const int32_t m = elastiqueProFlushBuffer(inst, blockOut);
        if (m <= 0)
            break;
        place(written, m);
        written += m;
    }
    return true;
}

}  // namespace

int32_t* DSP::setElastiqueModePtr(int32_t* modePtr) {
    return std::exchange(gModePtr, modePtr);
}

int32_t DSP::getElastiqueMode() {
    return gModePtr ? *gModePtr : elastiqueQualityHigh();
}

// Creates only into an empty handle, at 44,100 Hz, with kBlock-frame blocks and the current mode;
// false means the handle was already set.
bool DSP::initElastique(ElastiqueHandle& instance, bool stereo) {
    if (instance)
        return false;
    elastiqueProCreateInstance(instance, kBlock, stereo ? 2 : 1, 44100.0f, getElastiqueMode());
    return true;
}

// Entries are created on first use and kept; a mode change selects a different entry instead of
// altering one.
ElastiqueHandle DSP::getElastiqueInstance(bool stereo) {
    ElastiqueHandle& entry = gPool[stereo ? 1 : 0][poolColumn(getElastiqueMode())];
    initElastique(entry, stereo);
    return entry;
}

// NaN ratios fail these checks; with firstBufferIgnoresTimeStretch only the pitch is applied, at
// stretch 1.0.
int32_t DSP::setBestStretchAndPitchFactor(ElastiqueHandle elast, float& timeRatio,
                                          float& pitchRatio, bool firstBufferIgnoresTimeStretch) {
    if (!elast)
        return ELASTIQUE_ERR_INSTANCE_NOT_INITIALIZED;
    if (!(timeRatio >= 0.1f && timeRatio <= 10.0f))
        return ELASTIQUE_ERR_INVALID_TIME_RATIO;
    if (!(pitchRatio >= 0.25f && pitchRatio <= 4.0f))
        return ELASTIQUE_ERR_INVALID_PITCH_RATIO;
    if (firstBufferIgnoresTimeStretch)
        return elastiqueProSetStretchPitchQFactor(elast, 1.0f, pitchRatio, 0);
    return elastiqueProSetStretchPitchQFactor(elast, timeRatio, pitchRatio, 1);
}

// Ratios at or below 0.5 get 5 lead-in calls in high quality and 4 in other modes; all other
// ratios get 1.
int32_t DSP::numberOfUnTimeStretchedProcessCallsRequired(float timeRatio) {
    if (timeRatio <= 0.5f)
        return getElastiqueMode() == elastiqueQualityHigh() ? 5 : 4;
    return 1;
}

// Stereo needs all four pointers; with both right pointers null it runs mono and always resets the
// instance; any other mix of nulls fails.
bool DSP::stretch(const float* li, const float* ri, int32_t framesi, float timeRatio,
                  float pitchRatio, float* lo, float* ro, int32_t frameso,
                  int32_t numberOfFramesUnStretched, bool isContinuous) {
    if (li && ri && lo && ro) {
        const float* in[2] = {li, ri};
        float* out[2] = {lo, ro};
        return runStretch(2, in, out, framesi, timeRatio, pitchRatio, frameso,
                          numberOfFramesUnStretched, isContinuous);
    }
    if (li && lo && !ri && !ro)
        return stretch(li, framesi, timeRatio, pitchRatio, lo, frameso, numberOfFramesUnStretched,
                       false);
    return false;
}

bool DSP::stretch(const float* li, int32_t framesi, float timeRatio, float pitchRatio, float* lo,
                  int32_t frameso, int32_t numberOfFramesUnStretched, bool isContinuous) {
    if (!li || !lo)
        return false;
    const float* in[2] = {li, nullptr};
    float* out[2] = {lo, nullptr};
    return runStretch(1, in, out, framesi, timeRatio, pitchRatio, frameso,
                      numberOfFramesUnStretched, isContinuous);
}
