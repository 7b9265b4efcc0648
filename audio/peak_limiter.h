// Look-ahead peak limiter for stereo float blocks (split or interleaved): holds
// peaks at 0.9717 (−0.25 dBFS) with a release that lengthens from 14 ms to
// 0.5 s the longer the signal stays above the threshold.
#pragma once

#include <cstdint>
#include <vector>

constexpr float QuarterDBThresh = 0.9717f;
constexpr float ReleaseThresh = 0.707f;

class TPeakLimiter {
  public:
    TPeakLimiter(int32_t NewSampRate, int32_t TheExpectedBufSizeInSampFrames);
    // Recomputes the rate-dependent values, resizes the look-ahead and resets.
    void ChangeSampRate(int32_t NewSampRate, int32_t TheExpectedBufSizeInSampFrames);
    void Reset();
    // In place. Blocks longer than the expected size are limited piecewise.
    void ProcBufSplitStereo(float* left, float* right, int32_t frames);
    void ProcBufInterleavedStereo(float* buffer, int32_t frames, bool unused = false);

    float SampRate = 44100;
    float BackPeakEnv = ReleaseThresh, FwdPeakEnv1 = ReleaseThresh, FwdPeakEnv2 = ReleaseThresh,
          VarEnv = ReleaseThresh;
    float PeakReleaseMul = 0, VarReleaseMul = 0, VarAttackMul = 0;
    float MinReleaseSamps = 0, MaxReleaseSamps = 0, ReleaseSpanCount = 0;
    int32_t ExpectedBufSizeInSampFrames = 0;
    std::vector<float> LookaheadBuf;
    int32_t LookaheadCrossfadeSpan = 0;
    float LookaheadCrossfadeInc = 0;
    float EnvValue = 0;

  private:
    void process(float* left, float* right, int32_t frames, int stride);
};

// Sample-by-sample integer limiter for sums of 16-bit samples (a recording
// merged into the song's audio): holds peaks near ±30,935. One merge at a time.
void InitPeakLimit();
void PeakLimitMono(int32_t& sample);
void PeakLimitStereo(int32_t (&samples)[2]);
