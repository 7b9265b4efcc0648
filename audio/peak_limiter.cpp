/*
 * Two limiters. TPeakLimiter works on stereo blocks in chunks: a backward pass stores, for each
 * frame, the decaying peak of the frames after it, so the gain can fall before a peak arrives. The
 * head of each chunk is crossfaded from the previous chunk's forward envelope. Two cascaded
 * forward followers and a variable-release envelope then give the envelope that sets the gain. The
 * integer limiter keeps per-channel envelopes in file-scope globals, so InitPeakLimit must run
 * before each merge.
 */
#include "audio/peak_limiter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

TPeakLimiter::TPeakLimiter(int32_t NewSampRate, int32_t TheExpectedBufSizeInSampFrames) {
    ChangeSampRate(NewSampRate, TheExpectedBufSizeInSampFrames);
}

void TPeakLimiter::ChangeSampRate(int32_t r, int32_t frames) {
    SampRate = float(r);
    // 1000 / (14 r) is one over 14 ms in samples, about 1/617 at 44,100 Hz; VarReleaseMul is set
    // again below from the release span.
    PeakReleaseMul = VarAttackMul = VarReleaseMul = float(1000.0 / (14.0 * r));
    // At 44,100 Hz the release span runs from 617 to 22,050 samples.
    MinReleaseSamps = float(std::lround(r * 0.014));
    MaxReleaseSamps = float(std::lround(r * 0.5));
    ReleaseSpanCount = MinReleaseSamps;
    VarReleaseMul = ReleaseSpanCount > 0 ? 1.0f / ReleaseSpanCount : 1.0f;
    ExpectedBufSizeInSampFrames = std::max(frames, 1);
    // One look-ahead value per frame, so no chunk passed to process may exceed this length.
    LookaheadBuf.assign(size_t(ExpectedBufSizeInSampFrames), 0.0f);
    // The crossfade lasts 2 ms, 88 frames at 44,100 Hz, but never exceeds the chunk length.
    LookaheadCrossfadeSpan =
        std::min<int32_t>(int32_t(std::lround(r * 0.002)), ExpectedBufSizeInSampFrames);
    LookaheadCrossfadeInc =
        LookaheadCrossfadeSpan > 0 ? 1.0f / float(LookaheadCrossfadeSpan) : 1.0f;
    Reset();
}

void TPeakLimiter::Reset() {
    // Every envelope rests at 0.707, below the threshold, so no gain is applied until a louder
    // signal comes.
    BackPeakEnv = FwdPeakEnv1 = FwdPeakEnv2 = VarEnv = ReleaseThresh;
}

namespace {
// A difference formed in double and rounded to single precision.
inline float diff(float a, float b) {
    return float(double(a) - double(b));
}

// An envelope that takes a rise at once and follows a fall by `mul`.
inline void follow(float& env, float target, float mul) {
    const float d = diff(target, env);
    if (d > 0)
        env = target;
    else if (d < 0)
        env += d * mul;
}
}  // namespace

void TPeakLimiter::process(float* L, float* R, int32_t n, int stride) {
    auto peak = [&](int32_t i) {
        return std::max(std::fabs(L[i * stride]), std::fabs(R[i * stride]));
    };
    BackPeakEnv = ReleaseThresh;
    // The walk runs from the last frame to the first, with peaks floored at ReleaseThresh, so each
    // frame holds the peaks that follow it within the chunk.
    for (int32_t i = n - 1; i >= 0; --i) {
        follow(BackPeakEnv, std::max(peak(i), ReleaseThresh), PeakReleaseMul);
        LookaheadBuf[size_t(i)] = BackPeakEnv;
    }
    float up = 0, down = 1;
    // Span + 1 frames blend from the previous chunk's envelope (weight 1 at frame 0) toward the
    // new one; the max with the frame's own peak keeps the blend from dropping below the sample.
    for (int32_t j = 0; j <= LookaheadCrossfadeSpan && j < n; ++j) {
        const float h = LookaheadBuf[size_t(j)] * up + FwdPeakEnv2 * down;
        LookaheadBuf[size_t(j)] = std::max(h, peak(j));
        up += LookaheadCrossfadeInc;
        down -= LookaheadCrossfadeInc;
    }
    for (int32_t j = 0; j < n; ++j) {
        follow(FwdPeakEnv1, LookaheadBuf[size_t(j)], PeakReleaseMul);
        follow(FwdPeakEnv2, FwdPeakEnv1, PeakReleaseMul);
        EnvValue = FwdPeakEnv2;
        // EnvValue ends as the larger of FwdPeakEnv2 and the updated VarEnv, so a fall is followed
        // at the variable release rate.
        const float d = diff(FwdPeakEnv2, VarEnv);
        if (d > 0) {
            VarEnv += d * VarAttackMul;
        } else if (d < 0) {
            VarEnv += d * VarReleaseMul;
            EnvValue = VarEnv;
        }
        // Each frame above the threshold lengthens the release by one sample up to the maximum;
        // each frame at or below it shortens it.
        if (FwdPeakEnv2 > QuarterDBThresh)
            ReleaseSpanCount = std::min(ReleaseSpanCount + 1, MaxReleaseSamps);
        else
            ReleaseSpanCount = std::max(ReleaseSpanCount - 1, MinReleaseSamps);
        VarReleaseMul = 1.0f / std::max(ReleaseSpanCount, 1.0f);
        if (EnvValue > QuarterDBThresh) {
            // The gain brings the envelope down to the threshold; for example an envelope of 1.2
            // gives g ≈ 0.81.
            const float g = float(double(QuarterDBThresh) / double(EnvValue));
            L[j * stride] *= g;
            R[j * stride] *= g;
        }
    }
}

void TPeakLimiter::ProcBufSplitStereo(float* left, float* right, int32_t frames) {
    // The last chunk may be shorter than the expected size.
    for (int32_t at = 0; at < frames; at += ExpectedBufSizeInSampFrames)
        process(left + at, right + at, std::min(ExpectedBufSizeInSampFrames, frames - at), 1);
}

void TPeakLimiter::ProcBufInterleavedStereo(float* buffer, int32_t frames, bool) {
    for (int32_t at = 0; at < frames; at += ExpectedBufSizeInSampFrames)
        process(buffer + 2 * at, buffer + 2 * at + 1,
                std::min(ExpectedBufSizeInSampFrames, frames - at), 2);
}

// ---------------------------------------------------------------- PeakLim

namespace {

constexpr int64_t kLimit = 126709706;  // ≈ 30,935 × 4,096

int64_t gEnvelope[2][7];
int64_t gMaxEnvelope;
bool gPeakLatch[2];
int16_t gZeroCrossCount[2];
int32_t gLastInval[2];

// A sample moving away from zero is extrapolated to 2x − last, e.g. last 1,000 and x 1,500 give
// 2,000, then scaled by 4,096. A new peak is held until 16 zero crossings pass, then e[0] decays
// by 1/512 of the gap per sample; stages 1..6 follow e[0], rising with shifts 9..14 and falling
// with 10..15.
void detect(int c, int32_t x) {
    int64_t d = x;
    const int32_t last = gLastInval[c];
    if ((x >= 0 && x > last) || (x < 0 && x < last))
        d = 2 * int64_t(x) - last;
    const int64_t a = std::llabs(d * 4096);
    if (gPeakLatch[c] && ((last >= 0) != (x >= 0)) && ++gZeroCrossCount[c] >= 16)
        gPeakLatch[c] = false;
    gLastInval[c] = x;
    int64_t* e = gEnvelope[c];
    if (a > e[0]) {
        e[0] = a;
        gPeakLatch[c] = true;
        gZeroCrossCount[c] = 0;
    } else if (!gPeakLatch[c]) {
        e[0] -= (e[0] - a) / 512;
    }
    for (int k = 1; k <= 6; ++k) {
        if (e[0] > e[k])
            e[k] += (e[0] - e[k]) >> (8 + k);
        else
            e[k] -= (e[k] - e[0]) >> (9 + k);
    }
}

int64_t largest(int channels) {
    int64_t m = 0;
    for (int c = 0; c < channels; ++c)
        for (int k = 0; k < 7; ++k)
            m = std::max(m, gEnvelope[c][k]);
    return m;
}

int32_t scaled(int32_t sample) {
    // Called only when the envelope exceeds kLimit, so the divisor is at least 30,935. g is a gain
    // in 4,096ths; an envelope of twice kLimit gives g ≈ 2,048, halving the sample.
    const int64_t g = kLimit / (gMaxEnvelope / 4096);
    return int32_t(g * sample / 4096);
}

}  // namespace

void InitPeakLimit() {
    for (int c = 0; c < 2; ++c) {
        std::fill(std::begin(gEnvelope[c]), std::end(gEnvelope[c]), 0);
        gPeakLatch[c] = false;
        gZeroCrossCount[c] = 0;
        gLastInval[c] = 0;
    }
    gMaxEnvelope = 0;
}

void PeakLimitMono(int32_t& sample) {
    detect(0, sample);
    gMaxEnvelope = largest(1);
    if (gMaxEnvelope > kLimit)
        sample = scaled(sample);
}

void PeakLimitStereo(int32_t (&samples)[2]) {
    detect(0, samples[0]);
    detect(1, samples[1]);
    // Both channels take the same gain from the largest envelope of either, keeping their balance.
    gMaxEnvelope = largest(2);
    if (gMaxEnvelope > kLimit) {
        samples[0] = scaled(samples[0]);
        samples[1] = scaled(samples[1]);
    }
}
