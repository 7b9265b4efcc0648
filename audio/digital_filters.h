// Small recursive filters and two analysis routines: the biquad of the audio
// EQ cookbook (eight designs), a one-pole filter, a Hamming window and a
// single-bin Goertzel measure. Buffer sizes are in bytes.
#pragma once

#include <cstdint>

constexpr int32_t FILTER_MODE_LOPASS = 1;
constexpr int32_t FILTER_MODE_BANDPASS = 2;  // constant 0 dB peak gain
constexpr int32_t FILTER_MODE_HIPASS = 3;
constexpr int32_t FILTER_MODE_NOTCH = 4;
constexpr int32_t FILTER_MODE_ALLPASS = 5;
constexpr int32_t FILTER_MODE_PEAKING = 6;
constexpr int32_t FILTER_MODE_LOSHELF = 7;
constexpr int32_t FILTER_MODE_HISHELF = 8;

// Direct form I biquad. GainMult is a linear factor: it scales the output of
// modes 1 to 5 and sets the boost or cut of modes 6 to 8.
class TRBJFilt {
  public:
    // Fc is capped at rate × 0.47619 and Q clamped to 0.5..100; the history is kept.
    void SetFilter(int32_t sampleRate, double fc, double q, double gainMult, int32_t mode);
    void SetSampleRate(int32_t rate, bool recalc);
    void SetFc(double fc, bool recalc);
    void SetQ(double q, bool recalc);
    void SetOutGain(double gain, bool recalc);
    void SetFilterMode(int32_t mode, bool recalc);
    void CalcInternalVars();
    void InitDelays();
    double Filter(double x);
    void FilterMonoFloatBuf(const float* in, float* out, int64_t bytes);
    void FilterMonoShortBuf(const int16_t* in, int16_t* out, int64_t bytes);
    // Interleaved stereo: one channel only; each channel needs its own filter.
    void FilterStereoFloatBufLeft(const float* in, float* out, int64_t bytes);
    void FilterStereoFloatBufRight(const float* in, float* out, int64_t bytes);

    double Fs = 44100, Fc = 1000, Q = 0.707, GainMult = 1;
    double B0 = 0, B1 = 0, B2 = 0, A0 = 1, A1 = 0, A2 = 0;
    double B0_Div_A0 = 0, B1_Div_A0 = 0, B2_Div_A0 = 0, A1_Div_A0 = 0, A2_Div_A0 = 0;
    double LastInSample1 = 0, LastInSample2 = 0, LastOutSample1 = 0, LastOutSample2 = 0;
    int32_t FilterMode = FILTER_MODE_LOPASS;
    int32_t SampleRate = 44100;

  private:
    // Shelves and peaking carry their gain in the coefficients: unity is a no-op.
    bool isUnityShelf() const { return FilterMode >= 6 && FilterMode <= 8 && GainMult == 1.0; }
    void filterStrided(const float* in, float* out, int64_t count, int stride);
};

// One-pole low-pass (any mode but 3) or high-pass (mode 3).
class TSinglePoleFilter {
  public:
    void SetFilter(int32_t rate, double fc, double q, double outGain, int32_t mode);
    void SetSampleRate(int32_t rate, bool recalc);
    void SetFc(double fc, bool recalc);
    void SetQ(double q, bool recalc);
    void SetOutGain(double gain, bool recalc);
    void SetFilterMode(int32_t mode, bool recalc);
    void CalcInternalVars();
    void InitDelays();
    double Filter(double x);
    void FilterMonoFloatBuf(const float* in, float* out, int64_t bytes);
    void FilterStereoFloatBufLeft(const float* in, float* out, int64_t bytes);
    void FilterStereoFloatBufRight(const float* in, float* out, int64_t bytes);

    double Fs = 44100, Fc = 1000, Q = 0.707, OutGain = 1, GainMult = 1;
    int32_t FilterMode = 0;
    double LastOutSample = 0, LastInSample = 0, A0Mult = 1, A1Mult = 0, B1Mult = 0;
};

// Multiplies numFrames samples by a periodic Hamming window (in place allowed).
void HammingWin(const float* src, uint32_t srcStartFrame, float* dest, uint32_t destStartFrame,
                uint32_t numFrames);
// Squared magnitude of the component at fc, divided by numFrames².
double GoertzelSquared(const float* src, uint32_t srcStartFrame, uint32_t numFrames, double fc,
                       int32_t sampRate);
