// Sample formats and the block routines that convert, split, join, mix, scale
// and measure them. Every routine works on caller blocks and allocates nothing.
//
// Size convention: a conversion takes the size of its input in bytes and
// replaces it with the size of its output (for split outputs: of each channel).
// Sample counts come from the byte count by integer division. Routines that
// may run in place (output larger than input) walk backwards; their buffers are
// untyped so that one block can hold both formats.
//
// Formats: Byte (signed 8-bit), Short (16-bit), TwentyFourBit (packed 3-byte
// little endian), Long (32-bit), Float, Double; all little endian.
#pragma once

#include <cstdint>

// Float and double to integer: clip at ±1 (below −1 gives the symmetric
// negative limit, except −128 for bytes), scale, round half to even.
void FloatToByte(const void* in, void* out, int64_t& bytes, int16_t unused = 0);
void ByteToFloat(const void* in, void* out, int64_t& bytes, int16_t unused = 0);
void FloatToShort(const void* in, void* out, int64_t& bytes);
void DoubleToShort(const void* in, void* out, int64_t& bytes);
void ShortToFloat(const void* in, void* out, int64_t& bytes);
void LongToShort(const void* in, void* out, int64_t& bytes);
void LongToFloat(const void* in, void* out, int64_t& bytes);
void ShortToTwentyFourBit(const void* in, void* out, int64_t& bytes);
void TwentyFourBitToShort(const void* in, void* out, int64_t& bytes);
void FloatToTwentyFourBit(const void* in, void* out, int64_t& bytes);
void TwentyFourBitToFloat(const void* in, void* out, int64_t& bytes);

// Channel layouts.
void StereoToMonoFloat(const float* in, float* out, int64_t& bytes);
void StereoToMonoShort(const int16_t* in, int16_t* out, int64_t& bytes);
void MonoToStereoFloat(const float* in, float* out, int64_t& bytes);
void MonoToStereoShort(const int16_t* in, int16_t* out, int64_t& bytes);
void InterleavedStereoFloatToSplitStereoFloat(const float* in, float* left, float* right,
                                              int64_t& bytes);
void InterleavedStereoFloatToSplitStereoDouble(const float* in, double* left, double* right,
                                               int64_t& bytes);
void MonoFloatToSplitStereoFloat(const float* in, float* left, float* right, int64_t& bytes);
void InterleavedStereoFloatToSplitStereoShort(const float* in, int16_t* left, int16_t* right,
                                              int64_t& bytes);
void InterleavedStereoFloatToSplitStereoLong(const float* in, int32_t* left, int32_t* right,
                                             int64_t& bytes);
// Each output must hold bytes / 2 (the channel as floats before packing).
void InterleavedStereoFloatToSplitStereo24BitPacked(const float* in, void* left, void* right,
                                                    int64_t& bytes);
void InterleavedStereoShortToSplitStereoShort(const int16_t* in, int16_t* left, int16_t* right,
                                              int64_t& bytes);
// bytes is the size of one channel.
void SplitStereoFloatToInterleavedStereoFloat(const float* left, const float* right, float* out,
                                              int64_t& bytes);
// Writes all left samples, then all right samples (not interleaved).
void SplitStereoFloatToInterleavedStereoShort(const float* left, const float* right, int16_t* out,
                                              int64_t& bytes);
void SplitStereoFloatToMonoFloat(const float* left, const float* right, float* out, int64_t& bytes);
// The left input may be the output block.
void SplitStereoShortToInterleavedStereoShort(const int16_t* left, const int16_t* right,
                                              int16_t* out, int64_t& bytes);
void SplitStereoShortToMonoShort(const int16_t* left, const int16_t* right, int16_t* out,
                                 int64_t bytes);
void SplitStereo24BitToInterleavedStereo24Bit(const void* left, const void* right, void* out,
                                              int64_t& bytes);

// Mixing and gain; sizes in bytes, not written back.
void MixMonoFloatToMonoFloat(const float* src, float* dst, float gain, int64_t bytes);
void MixInterleavedStereoFloatToInterleavedStereoFloat(const float* src, float* dst, float leftGain,
                                                       float rightGain, int64_t bytes);
void MixMonoFloatToInterleavedStereoFloat(const float* src, float* dst, float leftGain,
                                          float rightGain, int64_t bytes);
void ChangeGainInterleavedStereoFloat(const float* src, float* dst, float leftGain, float rightGain,
                                      int64_t bytes);
void ChangeGainMonoFloat(const float* src, float* dst, float gain, int64_t bytes);
// Fixed-point gain of Round(gain × 65,535); magnitudes truncate symmetrically.
void ChangeGainMonoShort(const int16_t* src, int16_t* dst, float gain, int64_t bytes);

// Peaks as Round(min(peak, 1) × 32,767).
void FindPeaksStereoFloat(const float* buffer, int64_t bytes, int32_t& peakL, int32_t& peakR);
// Stops at the first sample whose magnitude reaches 1.0.
void FindPeaksMonoFloat(const float* buffer, int64_t bytes, int32_t& peak);

// Reverse the bytes of every sample in place; nil or fewer than 4 bytes: no-op.
void flipSampleBuffer2bytes(void* buffer, int64_t bytes);
void flipSampleBuffer3bytes(void* buffer, int64_t bytes);
void flipSampleBuffer4bytes(void* buffer, int64_t bytes);
void flipSampleBuffer8bytes(void* buffer, int64_t bytes);

// Denormal guards. The tiny-signal tables keep a shared read position.
void KillDenormalNanInfInFloatBuf(float* buffer, int64_t bytes);
void FillFloatBufWithTinyDC(float* buffer, int64_t bytes);
void AddTinyDCToFloatBuf(float* buffer, int64_t bytes);
void FillShortBufWithTinyDC(int16_t* buffer, int64_t bytes);
// Alternates between +1 and −1 from call to call.
void Fill24BitBufWithTinyDC(void* buffer, int64_t bytes);

// Numeric helpers.
int64_t SCTruncToInteger(double x);
int16_t SCClipToSmallInt(double x, bool scale);
double SCPow(double y, double x);
double SCLog10(double x);
double DBtoGainFraction(double dB);
double MIDINoteToFreq(double note, double fineTuneCents);
