// A low-shelf plus high-shelf tone control for mono or interleaved stereo
// blocks, float or 16-bit, built from four biquads.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "audio/digital_filters.h"

class TTwoBandEQ {
  public:
    // 44,100 Hz, shelves at 160 Hz and 4,000 Hz, flat.
    TTwoBandEQ();

    void SetEQ(uint32_t sampRate, double loShelfFreq, double hiShelfFreq, double loShelfGainDB,
               double hiShelfGainDB);
    void SetSampRate(uint32_t rate);
    void SetLoShelfFreq(double hz);
    void SetHiShelfFreq(double hz);
    void SetShelfFreqs(double lo, double hi);
    void SetLoShelfGain(double dB);
    void SetHiShelfGain(double dB);
    void SetShelfGains(double loDB, double hiDB);
    // A tilt: the low shelf gets −dB, the high shelf +dB.
    void SetSlopeEQGain(double dB);
    void CalcEQParms();
    void InitDelays();
    // Filters in place; mono uses the left filters only.
    void ApplyEQ(void* buffer, int32_t frames, bool isStereo, bool isFloat);

    TRBJFilt LoShelfL, LoShelfR, HiShelfL, HiShelfR;
    double HiShelfGainDB = 0, HiShelfGainMul = 1, HiShelfFreq = 4000;
    double LoShelfGainDB = 0, LoShelfGainMul = 1, LoShelfFreq = 160;
    uint32_t SampRate = 44100;
    bool ReadyToGo = false;

  private:
    std::vector<float> ConvBuf;  // scratch for 16-bit blocks; only grows
};
