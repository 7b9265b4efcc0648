// Building blocks of the streaming sample-rate converters, all on mono float
// blocks (sizes in bytes, in place where the caller passes one block twice):
// polyphase IIR half-band low-pass filters made of first-order all-pass
// sections in z^-2, a polyphase decimator, a 4-point Hermite interpolator and
// the 2x up/down stage built from them. Every object keeps its state between
// blocks, so a stream may be cut anywhere.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "audio/digital_filters.h"

constexpr double HalfSampleDelayMul = 0.33333333;
constexpr double HalfMult = 0.5;

void ZeroStuffMonoFloatBuf(const float* in, float* out, int64_t& bytes);
void FracDelayInterpolateMonoFloatBuf(float* buffer, double& LastAPIn, double& LastAPOut,
                                      double& LastValForAvg, bool AvgSmoothing, int64_t& bytes);
void Decimate2XMonoFloatBuf(const float* in, float* out, double& LastValForAvg, int32_t& DownPhase,
                            bool AvgSmoothing, int64_t& bytes);

// y[n] = x[n−2] + a (x[n] − y[n−2])
class TAllPassFilter {
  public:
    explicit TAllPassFilter(double coefficient) : a(coefficient) {}
    // A coefficient other than 0 replaces a; the state is cleared.
    void Reset(double coefficient);
    double ProcessSample(double x);

    double a;
    double x0 = 0, x1 = 0, x2 = 0, y0 = 0, y1 = 0, y2 = 0;
};

class TAllPassFilterCascade {
  public:
    TAllPassFilterCascade(const double* coefficients, int count);
    void Reset(const double* coefficients, int count, bool resetOnly);
    double ProcessSample(double x);

  private:
    std::vector<TAllPassFilter> allpassfilter;  // at most 6
};

// Half-band low-pass of order 2 to 12, steep or gentle.
class THalfBandFilter {
  public:
    THalfBandFilter(int order, bool steep, double gain);
    void Reset(int order, bool steep, double gain, bool resetOnly);
    double ProcessSample(double x);
    void ProcessMonoBuffer(float* buffer, int64_t& bytes);

  private:
    std::unique_ptr<TAllPassFilterCascade> filter_a, filter_b;
    double oldout = 0;
    uint32_t fFilterOrder = 2;
    bool fSteep = true;
    double fGain = 0.5;
};

// The fixed steep half-bands the 2x stages use: N sections per path.
template <int N>
class THalfBandFixed {
  public:
    explicit THalfBandFixed(double gain) { Reset(gain, false); }
    // resetOnly clears the state and keeps the gain; otherwise sets the gain.
    void Reset(double gain, bool resetOnly);
    void FilterMonoFloatBuf(const float* in, float* out, int64_t bytes);

  private:
    struct Section {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    };
    double fGain = 0.5;
    double previousInput = 0;
    std::array<Section, N> pathA{}, pathB{};
};
using THalfBand2ndOrderFilter = THalfBandFixed<1>;
using THalfBand12thOrderFilter = THalfBandFixed<6>;

// Polyphase decimator: one output per two inputs.
class TDownSampleFilter {
  public:
    explicit TDownSampleFilter(double gain) { Reset(gain, false); }
    void Reset(double gain, bool resetOnly);
    void FilterMonoFloatBuf(const float* in, float* out, int64_t& bytes);

  private:
    struct Section {
        double x = 0, y = 0;
    };
    double fGain = 0.5;
    std::array<Section, 7> sections{};  // by coefficient index
    double save_path_1 = 0;
    uint32_t DownPhase = 0;
};

class THermite4Interp {
  public:
    void Reset() { x_m1 = x_0 = x_1 = x_2 = 0; }
    // Interpolates at positions FracDbl, FracDbl + SampleInc, ... (SampleInc ≤ 1).
    void ResampleMonoFloatBuf(const float* in, float* out, double SampleInc, double& FracDbl,
                              int64_t& bytes);

    double x_m1 = 0, x_0 = 0, x_1 = 0, x_2 = 0;
};

// One 2x stage: up (direction > 0) or down (< 0); order 0 is the stage at the
// lowest rate of its chain and gets the steepest filters.
class TReSampleMono2X {
  public:
    TReSampleMono2X(int32_t quality, int32_t order, int32_t direction, double filterScale);
    void Reset(int32_t quality, int32_t order, int32_t direction, double filterScale,
               bool resetOnly);
    // In place; upsampling needs room for twice the input.
    void ProcessMonoBuffer(float* buffer, int64_t& bytes);

  private:
    std::unique_ptr<TDownSampleFilter> DownSampleFilter;
    std::unique_ptr<THalfBand2ndOrderFilter> HalfBand2ndOrderFilt;
    std::unique_ptr<THalfBand12thOrderFilter> HalfBand12thOrderFilt;
    std::unique_ptr<TRBJFilt> RBJLopassFilt1, RBJLopassFilt2, RBJLopassFilt3, RBJLopassFilt4,
        RBJNotchFilt;
    int32_t SRCQuality = 4, fResampleOrder = 0, fResampleDirection = 0;
    int32_t DownPhase = 0;
    double LastValForAvg = 0, LastAPIn = 0, LastAPOut = 0;
};
