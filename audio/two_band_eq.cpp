/*
 * Two shelving filters per channel, a low shelf and a high shelf, filter audio blocks in place.
 * Every setter stores its value and recomputes all four filters through CalcEQParms, which does
 * nothing until ReadyToGo is set. ApplyEQ filters float data directly and runs 16-bit data through
 * a float scratch buffer that only grows, converting back afterwards.
 */
#include "audio/two_band_eq.h"

#include "audio/sample_convert.h"

TTwoBandEQ::TTwoBandEQ() {
    // ReadyToGo must be set before SetEQ, or CalcEQParms would return early and leave the filters
    // uncomputed.
    ReadyToGo = true;
    SetEQ(44100, 160.0, 4000.0, 0.0, 0.0);
}

void TTwoBandEQ::SetEQ(uint32_t sampRate, double loShelfFreq, double hiShelfFreq,
                       double loShelfGainDB, double hiShelfGainDB) {
    SampRate = sampRate;
    LoShelfFreq = loShelfFreq;
    HiShelfFreq = hiShelfFreq;
    LoShelfGainDB = loShelfGainDB;
    HiShelfGainDB = hiShelfGainDB;
    CalcEQParms();
}

void TTwoBandEQ::SetSampRate(uint32_t rate) {
    SampRate = rate;
    CalcEQParms();
}

void TTwoBandEQ::SetLoShelfFreq(double hz) {
    LoShelfFreq = hz;
    CalcEQParms();
}

void TTwoBandEQ::SetHiShelfFreq(double hz) {
    HiShelfFreq = hz;
    CalcEQParms();
}

void TTwoBandEQ::SetShelfFreqs(double lo, double hi) {
    LoShelfFreq = lo;
    HiShelfFreq = hi;
    CalcEQParms();
}

void TTwoBandEQ::SetLoShelfGain(double dB) {
    LoShelfGainDB = dB;
    CalcEQParms();
}

void TTwoBandEQ::SetHiShelfGain(double dB) {
    HiShelfGainDB = dB;
    CalcEQParms();
}

void TTwoBandEQ::SetShelfGains(double loDB, double hiDB) {
    LoShelfGainDB = loDB;
    HiShelfGainDB = hiDB;
    CalcEQParms();
}

void TTwoBandEQ::SetSlopeEQGain(double dB) {
    LoShelfGainDB = -dB;
    HiShelfGainDB = dB;
    CalcEQParms();
}

void TTwoBandEQ::CalcEQParms() {
    if (!ReadyToGo)
        return;
    // Decibels become a linear factor, 10^(dB/20): +6 dB gives about 1.995 and 0 dB gives 1. Both
    // channels get the same shelf, with Q 0.70710678 (1/√2).
    LoShelfGainMul = SCPow(10.0, LoShelfGainDB / 20.0);
    HiShelfGainMul = SCPow(10.0, HiShelfGainDB / 20.0);
    for (TRBJFilt* f : {&LoShelfL, &LoShelfR})
        f->SetFilter(int32_t(SampRate), LoShelfFreq, 0.70710678, LoShelfGainMul,
                     FILTER_MODE_LOSHELF);
    for (TRBJFilt* f : {&HiShelfL, &HiShelfR})
        f->SetFilter(int32_t(SampRate), HiShelfFreq, 0.70710678, HiShelfGainMul,
                     FILTER_MODE_HISHELF);
}

void TTwoBandEQ::InitDelays() {
    if (!ReadyToGo)
        return;
    for (TRBJFilt* f : {&LoShelfL, &LoShelfR, &HiShelfL, &HiShelfR})
        f->InitDelays();
}

void TTwoBandEQ::ApplyEQ(void* buffer, int32_t frames, bool isStereo, bool isFloat) {
    if (!ReadyToGo || !buffer || frames <= 0)
        return;
    // The size is counted in float bytes even for 16-bit data. For example, 512 stereo frames give
    // 4,096 bytes; half of that (2,048) is the 16-bit input, which becomes 1,024 floats in
    // ConvBuf.
    const int64_t bytes = int64_t(frames) * 4 * (isStereo ? 2 : 1);
    float* samples = static_cast<float*>(buffer);
    if (!isFloat) {
        if (int64_t(ConvBuf.size()) * 4 < bytes)
            ConvBuf.resize(size_t(bytes / 4));
        int64_t shortBytes = bytes / 2;
        ShortToFloat(buffer, ConvBuf.data(), shortBytes);
        samples = ConvBuf.data();
    }
    // The low shelf and then the high shelf run in series on the same samples, and each channel
    // keeps its own filter state.
    if (isStereo) {
        LoShelfL.FilterStereoFloatBufLeft(samples, samples, bytes);
        LoShelfR.FilterStereoFloatBufRight(samples, samples, bytes);
        HiShelfL.FilterStereoFloatBufLeft(samples, samples, bytes);
        HiShelfR.FilterStereoFloatBufRight(samples, samples, bytes);
    } else {
        LoShelfL.FilterMonoFloatBuf(samples, samples, bytes);
        HiShelfL.FilterMonoFloatBuf(samples, samples, bytes);
    }
    if (!isFloat) {
        int64_t floatBytes = bytes;
        FloatToShort(samples, buffer, floatBytes);
    }
}
