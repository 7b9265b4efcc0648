/*
 * Holds the biquad and one-pole filters plus the window and Goertzel routines. Each filter follows
 * one order: a setter or SetFilter stores clamped parameters, CalcInternalVars turns them into
 * coefficients, and Filter runs one sample at a time through delay fields kept between calls, so
 * consecutive buffer calls continue one stream. The Hamming window shares a lazily filled table of
 * 2049 gains.
 */
#include "audio/digital_filters.h"

#include <algorithm>
#include <cmath>

#include "audio/sample_convert.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
}

// ---------------------------------------------------------------- biquad

void TRBJFilt::SetFilter(int32_t sampleRate, double fc, double q, double gainMult, int32_t mode) {
    SampleRate = sampleRate;
    Fs = sampleRate;
    // 0.47619 is about 1/2.1, the same cap as the one-pole filter: at 44100 Hz, Fc stops near
    // 21000 Hz.
    Fc = std::min(fc, sampleRate * 0.47619);
    Q = std::clamp(q, 0.5, 100.0);
    GainMult = gainMult;
    FilterMode = mode;
    CalcInternalVars();
}

void TRBJFilt::SetSampleRate(int32_t rate, bool recalc) {
    SampleRate = rate;
    Fs = rate;
    Fc = std::min(Fc, Fs * 0.47619);
    if (recalc)
        CalcInternalVars();
}

void TRBJFilt::SetFc(double fc, bool recalc) {
    Fc = std::min(fc, Fs * 0.47619);
    if (recalc)
        CalcInternalVars();
}

void TRBJFilt::SetQ(double q, bool recalc) {
    Q = std::clamp(q, 0.5, 100.0);
    if (recalc)
        CalcInternalVars();
}

void TRBJFilt::SetOutGain(double gain, bool recalc) {
    GainMult = gain;
    if (recalc)
        CalcInternalVars();
}

void TRBJFilt::SetFilterMode(int32_t mode, bool recalc) {
    FilterMode = mode;
    if (recalc)
        CalcInternalVars();
}

void TRBJFilt::CalcInternalVars() {
    // Modes above 8 fall back to low-pass, and the stored mode is changed as well.
    if (FilterMode > 8)
        FilterMode = FILTER_MODE_LOPASS;
    const double A = SCPow(GainMult, 0.5);
    // At Fs 44100 and Fc 1000, w0 is about 0.1425 radians.
    const double w0 = 2 * kPi * Fc / Fs;
    const double sn = std::sin(w0), cs = std::cos(w0);
    const double alpha = sn / (2 * Q);
    // The square root simplifies to sqrt(2A), so beta is sqrt(2A) times sin(w0).
    const double beta = std::sqrt(A * A - (A - 1) * (A - 1) + 1) * sn;
    switch (FilterMode) {
        case 1:
            B0 = (1 - cs) / 2;
            B1 = 1 - cs;
            B2 = (1 - cs) / 2;
            A0 = 1 + alpha;
            A1 = -2 * cs;
            A2 = 1 - alpha;
            break;
        case 2:
            B0 = alpha;
            B1 = 0;
            B2 = -alpha;
            A0 = 1 + alpha;
            A1 = -2 * cs;
            A2 = 1 - alpha;
            break;
        case 3:
            B0 = (1 + cs) / 2;
            B1 = -(1 + cs);
            B2 = (1 + cs) / 2;
            A0 = 1 + alpha;
            A1 = -2 * cs;
            A2 = 1 - alpha;
            break;
        case 4:
            B0 = 1;
            B1 = -2 * cs;
            B2 = 1;
            A0 = 1 + alpha;
            A1 = -2 * cs;
            A2 = 1 - alpha;
            break;
        case 5:
            B0 = 1 - alpha;
            B1 = -2 * cs;
            B2 = 1 + alpha;
            A0 = 1 + alpha;
            A1 = -2 * cs;
            A2 = 1 - alpha;
            break;
        case 6:
            B0 = 1 + alpha * A;
            B1 = -2 * cs;
            B2 = 1 - alpha * A;
            A0 = 1 + alpha / A;
            A1 = -2 * cs;
            A2 = 1 - alpha / A;
            break;
        case 7:
            B0 = A * ((A + 1) - (A - 1) * cs + beta);
            B1 = 2 * A * ((A - 1) - (A + 1) * cs);
            B2 = A * ((A + 1) - (A - 1) * cs - beta);
            A0 = (A + 1) + (A - 1) * cs + beta;
            A1 = -2 * ((A - 1) + (A + 1) * cs);
            A2 = (A + 1) + (A - 1) * cs - beta;
            break;
        case 8:
            B0 = A * ((A + 1) + (A - 1) * cs + beta);
            B1 = -2 * A * ((A - 1) + (A + 1) * cs);
            B2 = A * ((A + 1) + (A - 1) * cs - beta);
            A0 = (A + 1) - (A - 1) * cs + beta;
            A1 = 2 * ((A - 1) - (A + 1) * cs);
            A2 = (A + 1) - (A - 1) * cs - beta;
            break;
        default:
            break;  // mode 0 or below keeps the old coefficients
    }
    // Normalising once here lets Filter run with no division per sample.
    B0_Div_A0 = B0 / A0;
    B1_Div_A0 = B1 / A0;
    B2_Div_A0 = B2 / A0;
    A1_Div_A0 = A1 / A0;
    A2_Div_A0 = A2 / A0;
}

void TRBJFilt::InitDelays() {
    LastInSample1 = LastInSample2 = LastOutSample1 = LastOutSample2 = 0;
}

double TRBJFilt::Filter(double x) {
    const double y = B0_Div_A0 * x + B1_Div_A0 * LastInSample1 + B2_Div_A0 * LastInSample2 -
                     A1_Div_A0 * LastOutSample1 - A2_Div_A0 * LastOutSample2;
    // Each older slot is shifted before the newer one is overwritten; the reverse order would lose
    // a sample of history.
    LastOutSample2 = LastOutSample1;
    LastOutSample1 = y;
    LastInSample2 = LastInSample1;
    LastInSample1 = x;
    // Modes 6 to 8 already hold the gain in their coefficients, so only the other modes, including
    // kept modes of 0 or below, are scaled.
    return FilterMode >= 6 && FilterMode <= 8 ? y : y * GainMult;
}

void TRBJFilt::filterStrided(const float* in, float* out, int64_t count, int stride) {
    // When the shelf is unity, nothing is written to out and the history does not advance.
    if (isUnityShelf())
        return;
    for (int64_t i = 0; i < count; ++i)
        out[i * stride] = float(Filter(in[i * stride]));
}

void TRBJFilt::FilterMonoFloatBuf(const float* in, float* out, int64_t bytes) {
    filterStrided(in, out, bytes / 4, 1);
}

// lrint rounds under the current rounding mode, nearest by default, so a result of 40000 becomes
// 32767. This path has no unity-shelf shortcut.
void TRBJFilt::FilterMonoShortBuf(const int16_t* in, int16_t* out, int64_t bytes) {
    // Values beyond 16 bits are limited rather than wrapped.
    for (int64_t i = 0; i < bytes / 2; ++i)
        out[i] = int16_t(std::clamp<long>(std::lrint(Filter(in[i])), -32768, 32767));
}

void TRBJFilt::FilterStereoFloatBufLeft(const float* in, float* out, int64_t bytes) {
    filterStrided(in, out, bytes / 8, 2);
}

void TRBJFilt::FilterStereoFloatBufRight(const float* in, float* out, int64_t bytes) {
    // Offsetting both pointers by one float and stepping by two reaches the right channel of each
    // frame; bytes / 8 is the frame count.
    filterStrided(in + 1, out + 1, bytes / 8, 2);
}

// ---------------------------------------------------------------- one pole

void TSinglePoleFilter::SetFilter(int32_t rate, double fc, double q, double outGain, int32_t mode) {
    Fs = rate;
    Fc = std::min(fc, rate / 2.1);
    Q = std::clamp(q, 0.5, 10.0);
    OutGain = outGain;
    FilterMode = mode;
    CalcInternalVars();
}

void TSinglePoleFilter::SetSampleRate(int32_t rate, bool recalc) {
    Fs = rate;
    Fc = std::min(Fc, Fs / 2.1);
    if (recalc)
        CalcInternalVars();
}

void TSinglePoleFilter::SetFc(double fc, bool recalc) {
    Fc = std::min(fc, Fs / 2.1);
    if (recalc)
        CalcInternalVars();
}

// Q is stored unclamped and is never used by CalcInternalVars.
void TSinglePoleFilter::SetQ(double q, bool) {
    Q = q;
}

// Both gains are set directly, so no recalculation is needed.
void TSinglePoleFilter::SetOutGain(double gain, bool) {
    OutGain = GainMult = gain;
}

void TSinglePoleFilter::SetFilterMode(int32_t mode, bool) {
    // Recalculates whatever the recalc flag says.
    FilterMode = mode;
    CalcInternalVars();
}

void TSinglePoleFilter::CalcInternalVars() {
    // At Fs 44100 and Fc 1000, B1Mult is about 0.867 and the low-pass A0Mult is about 0.133. The
    // two sum to 1, so a constant input passes at unity.
    B1Mult = std::exp(-2 * kPi * Fc / Fs);
    // Modes 0 and below are kept as they are but still get low-pass coefficients.
    if (FilterMode == 2 || FilterMode > 3)
        FilterMode = 1;
    if (FilterMode == 3) {
        // High-pass: y = A0Mult·(x − previous x) + B1Mult·previous y, so a constant input decays
        // to zero.
        A0Mult = (1 + B1Mult) / 2;
        A1Mult = -A0Mult;
    } else {
        A0Mult = 1 - B1Mult;
        A1Mult = 0;
    }
    GainMult = OutGain;
}

void TSinglePoleFilter::InitDelays() {
    LastOutSample = LastInSample = 0;
}

double TSinglePoleFilter::Filter(double x) {
    const double y = A0Mult * x + A1Mult * LastInSample + B1Mult * LastOutSample;
    LastInSample = x;
    LastOutSample = y;
    return y * GainMult;
}

void TSinglePoleFilter::FilterMonoFloatBuf(const float* in, float* out, int64_t bytes) {
    for (int64_t i = 0; i < bytes / 4; ++i)
        out[i] = float(Filter(in[i]));
}

void TSinglePoleFilter::FilterStereoFloatBufLeft(const float* in, float* out, int64_t bytes) {
    for (int64_t i = 0; i < bytes / 8; ++i)
        out[2 * i] = float(Filter(in[2 * i]));
}

void TSinglePoleFilter::FilterStereoFloatBufRight(const float* in, float* out, int64_t bytes) {
    for (int64_t i = 0; i < bytes / 8; ++i)
        out[2 * i + 1] = float(Filter(in[2 * i + 1]));
}

// ---------------------------------------------------------------- analysis

namespace {
// Filled once; concurrent first calls compute the same values.
double gHammingGainAry[2049];
bool gHammingReady = false;
}  // namespace

void HammingWin(const float* src, uint32_t srcStartFrame, float* dest, uint32_t destStartFrame,
                uint32_t numFrames) {
    if (numFrames == 0)
        return;
    if (!gHammingReady) {
        for (int i = 0; i <= 2048; ++i)
            gHammingGainAry[i] = 0.54 - 0.46 * std::cos(i * kPi / 1024);
        gHammingReady = true;
    }
    // With numFrames 4, step is 512 and pos is 0, 512, 1024 and 1536, giving gains 0.08, 0.54, 1.0
    // and 0.54. The clamp keeps i + 1 within the 2049 entries.
    const double step = 2048.0 / numFrames;
    double pos = 0;
    for (uint32_t k = 0; k < numFrames; ++k, pos += step) {
        const int64_t i = std::clamp<int64_t>(SCTruncToInteger(pos), 0, 2047);
        // Linear interpolation between neighbouring table entries handles steps that are not whole
        // numbers.
        const double f = pos - double(i);
        dest[destStartFrame + k] = float(
            src[srcStartFrame + k] * (gHammingGainAry[i] * (1 - f) + gHammingGainAry[i + 1] * f));
    }
}

double GoertzelSquared(const float* src, uint32_t srcStartFrame, uint32_t numFrames, double fc,
                       int32_t sampRate) {
    if (numFrames == 0 || sampRate == 0)
        return 0;
    const double n = numFrames;
    // The n factors cancel, so w is 2π·fc/sampRate and fc need not fall on a bin; at 1000 Hz and a
    // rate of 8000, w is π/4.
    const double w = (1 / n) * 2 * kPi * (fc * n / sampRate);
    const double c = 2 * std::cos(w);
    double s1 = 0, s2 = 0;
    for (uint32_t i = 0; i < numFrames; ++i) {
        const double s = src[srcStartFrame + i] + c * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    // A single frame of value 1 gives s1 = 1 and s2 = 0, so re is cos w, im is sin w and the
    // result is 1.
    const double re = (std::cos(w) * s1 - s2) / n;
    const double im = std::sin(w) * s1 / n;
    return re * re + im * im;
}
