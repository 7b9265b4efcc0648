/*
 * Converts blocks of audio samples between integer and float formats, mono, interleaved and split
 * stereo layouts, and byte orders, and mixes, scales and measures them. Every routine indexes the
 * caller's blocks through memcpy-based load and store helpers or typed pointers. Most routines
 * take a byte count by reference, divide it into a sample or frame count, and write back the
 * output size. The tiny-signal fillers share file-level positions that carry over from one call to
 * the next, so the order of calls decides the output.
 */
#include "audio/sample_convert.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace {

// Loads and stores through memcpy, so that one block may be read as one type
// and written as another (in-place conversions) without aliasing trouble.
template <typename T>
T load(const void* base, int64_t index) {
    T v;
    // The byte offset is computed in 64 bits, so large indexes do not overflow in int arithmetic.
    std::memcpy(&v, static_cast<const uint8_t*>(base) + index * int64_t(sizeof(T)), sizeof(T));
    return v;
}

template <typename T>
void store(void* base, int64_t index, T v) {
    std::memcpy(static_cast<uint8_t*>(base) + index * int64_t(sizeof(T)), &v, sizeof(T));
}

int32_t load24(const void* base, int64_t index) {
    // Samples are packed three bytes apart with no padding, least significant byte first.
    const uint8_t* p = static_cast<const uint8_t*>(base) + index * 3;
    // The three bytes in the top of a 32-bit word, then an arithmetic shift.
    const uint32_t word = (uint32_t(p[0]) << 8) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 24);
    // Example: bytes 00 00 80 form word 0x80000000, which shifts to −8,388,608.
    return static_cast<int32_t>(word) >> 8;
}

void store24(void* base, int64_t index, int32_t v) {
    uint8_t* p = static_cast<uint8_t*>(base) + index * 3;
    // Only the low 24 bits are written, so a value outside ±2^23 loses its top byte.
    const uint32_t u = static_cast<uint32_t>(v);
    p[0] = uint8_t(u);
    p[1] = uint8_t(u >> 8);
    p[2] = uint8_t(u >> 16);
}

// Round half to even (the default rounding mode).
inline int64_t roundEven(double x) {
    // Uses the current rounding mode: 2.5 gives 2 and 3.5 gives 4.
    return std::llrint(x);
}

// Exactly ±1.0 takes the rounding path: 1.0 × 32,767 gives 32,767, the same as the clip.
inline int32_t clipScale(double x, double scale) {
    if (x > 1.0)
        return int32_t(scale);
    if (x < -1.0)
        return -int32_t(scale);
    return int32_t(roundEven(x * scale));
}

inline double clamp1(double x) {
    return x > 1.0 ? 1.0 : (x < -1.0 ? -1.0 : x);
}

// Tiny-signal tables: 32 runs of 4 equal signs.
constexpr char kTinySigns[] = "+-----+--++++-+++-+++++---++----";
static_assert(sizeof(kTinySigns) == 33);

// Each table entry covers four consecutive positions, so positions 0 to 127 cover all 32 entries,
// and position 5 reads entry 1.
inline int tinySign(int index) {
    return kTinySigns[index / 4] == '+' ? 1 : -1;
}

// Read position shared by the fill and add routines for floats, kept in 0 to 127.
int gTinyFloatPos = 0;
// Separate read position for the short filler.
int gTinyShortPos = 0;
// Sign of the 24-bit filler, negated after each call.
int32_t gTiny24 = 1;

constexpr float kTinyFloat = 1.0e-12f;

// Backwards, so that `out` may be `in` (the block doubles in place).
template <typename T>
void monoToStereo(const T* in, T* out, int64_t n) {
    for (int64_t i = n - 1; i >= 0; --i) {
        const T v = in[i];
        out[2 * i] = v;
        out[2 * i + 1] = v;
    }
}

// Backwards, so that `out` may be `left` (the block doubles in place).
template <typename T>
void interleave(const T* left, const T* right, T* out, int64_t n) {
    for (int64_t i = n - 1; i >= 0; --i) {
        const T l = left[i], r = right[i];
        out[2 * i] = l;
        out[2 * i + 1] = r;
    }
}

template <typename In, typename Out>
void deinterleave(const In* in, Out* left, Out* right, int64_t frames) {
    for (int64_t i = 0; i < frames; ++i) {
        left[i] = in[2 * i];
        right[i] = in[2 * i + 1];
    }
}

// Interleaved float to two integer channels, clamped to ±1 and scaled by `scale`.
template <typename T>
void deinterleaveToInteger(const float* in, T* left, T* right, int64_t& bytes, double scale) {
    // bytes is the interleaved float size. For example, 80 bytes are 10 frames, and with 16-bit
    // output each channel becomes 20 bytes.
    const int64_t frames = bytes / 8;
    for (int64_t i = 0; i < frames; ++i) {
        left[i] = T(roundEven(clamp1(in[2 * i]) * scale));
        right[i] = T(roundEven(clamp1(in[2 * i + 1]) * scale));
    }
    bytes = frames * int64_t(sizeof(T));
}

}  // namespace

void FloatToByte(const void* in, void* out, int64_t& bytes, int16_t) {
    // Runs forwards: output sample i sits at byte i, never after input sample i at byte 4i, so in
    // and out may be one block.
    const int64_t n = bytes / 4;
    for (int64_t i = 0; i < n; ++i) {
        const double x = load<float>(in, i);
        int8_t v;
        if (x > 1.0)
            v = 127;
        else if (x < -1.0)
            v = -128;
        else
            v = int8_t(roundEven(x * 127.0));
        store<int8_t>(out, i, v);
    }
    bytes = n;
}

void ByteToFloat(const void* in, void* out, int64_t& bytes, int16_t) {
    const int64_t n = bytes;
    for (int64_t i = n - 1; i >= 0; --i)
        store<float>(out, i, float(load<int8_t>(in, i) / 128.0));
    bytes = n * 4;
}

void FloatToShort(const void* in, void* out, int64_t& bytes) {
    const int64_t n = bytes / 4;
    for (int64_t i = 0; i < n; ++i)
        store<int16_t>(out, i, int16_t(clipScale(load<float>(in, i), 32767.0)));
    bytes = n * 2;
}

void DoubleToShort(const void* in, void* out, int64_t& bytes) {
    const int64_t n = bytes / 8;
    for (int64_t i = 0; i < n; ++i)
        store<int16_t>(out, i, int16_t(clipScale(load<double>(in, i), 32767.0)));
    bytes = n * 2;
}

void ShortToFloat(const void* in, void* out, int64_t& bytes) {
    const int64_t n = bytes / 2;
    for (int64_t i = n - 1; i >= 0; --i)
        store<float>(out, i, float(load<int16_t>(in, i) * 3.0517578125e-05));
    bytes = n * 4;
}

void LongToShort(const void* in, void* out, int64_t& bytes) {
    const int64_t n = bytes / 4;
    for (int64_t i = 0; i < n; ++i)
        store<int16_t>(out, i, int16_t(load<int32_t>(in, i) >> 16));
    bytes = n * 2;
}

void LongToFloat(const void* in, void* out, int64_t& bytes) {
    const int64_t n = bytes / 4;
    for (int64_t i = 0; i < n; ++i)
        store<float>(out, i, float(load<int32_t>(in, i) * (1.0 / 2147483648.0)));
}

void ShortToTwentyFourBit(const void* in, void* out, int64_t& bytes) {
    // Forwards: the output may overlap the input only when it starts before it.
    const int64_t n = bytes / 2;
    for (int64_t i = 0; i < n; ++i)
        store24(out, i, int32_t(load<int16_t>(in, i)) * 256);
    bytes = n * 3;
}

void TwentyFourBitToShort(const void* in, void* out, int64_t& bytes) {
    const int64_t n = bytes / 3;
    for (int64_t i = 0; i < n; ++i)
        store<int16_t>(out, i, int16_t(load24(in, i) >> 8));
    bytes = n * 2;
}

void FloatToTwentyFourBit(const void* in, void* out, int64_t& bytes) {
    const int64_t n = bytes / 4;
    for (int64_t i = 0; i < n; ++i)
        store24(out, i, clipScale(load<float>(in, i), 8388607.0));
    bytes = n * 3;
}

void TwentyFourBitToFloat(const void* in, void* out, int64_t& bytes) {
    const int64_t n = bytes / 3;
    for (int64_t i = n - 1; i >= 0; --i)
        store<float>(out, i, float(double(load24(in, i)) * 256.0 * 4.656612873077393e-10));
    bytes = n * 4;
}

void StereoToMonoFloat(const float* in, float* out, int64_t& bytes) {
    const int64_t frames = bytes / 8;
    for (int64_t i = 0; i < frames; ++i)
        out[i] = float((double(in[2 * i]) + double(in[2 * i + 1])) * 0.5);
    bytes = frames * 4;
}

void StereoToMonoShort(const int16_t* in, int16_t* out, int64_t& bytes) {
    const int64_t frames = bytes / 4;
    for (int64_t i = 0; i < frames; ++i)
        out[i] = int16_t((int32_t(in[2 * i]) + int32_t(in[2 * i + 1])) >> 1);
    bytes = frames * 2;
}

void MonoToStereoFloat(const float* in, float* out, int64_t& bytes) {
    const int64_t n = bytes / 4;
    monoToStereo(in, out, n);
    bytes = n * 8;
}

void MonoToStereoShort(const int16_t* in, int16_t* out, int64_t& bytes) {
    const int64_t n = bytes / 2;
    monoToStereo(in, out, n);
    bytes = n * 4;
}

void InterleavedStereoFloatToSplitStereoFloat(const float* in, float* left, float* right,
                                              int64_t& bytes) {
    const int64_t frames = bytes / 8;
    // bytes becomes the size of one output channel, half the interleaved size.
    deinterleave(in, left, right, frames);
    bytes = frames * 4;
}

void InterleavedStereoFloatToSplitStereoDouble(const float* in, double* left, double* right,
                                               int64_t& bytes) {
    deinterleave(in, left, right, bytes / 8);
}

void MonoFloatToSplitStereoFloat(const float* in, float* left, float* right, int64_t& bytes) {
    const int64_t n = bytes / 4;
    for (int64_t i = 0; i < n; ++i)
        left[i] = right[i] = in[i];
}

void InterleavedStereoFloatToSplitStereoShort(const float* in, int16_t* left, int16_t* right,
                                              int64_t& bytes) {
    deinterleaveToInteger(in, left, right, bytes, 32767.0);
}

void InterleavedStereoFloatToSplitStereoLong(const float* in, int32_t* left, int32_t* right,
                                             int64_t& bytes) {
    deinterleaveToInteger(in, left, right, bytes, 2147483647.0);
}

void InterleavedStereoFloatToSplitStereo24BitPacked(const float* in, void* left, void* right,
                                                    int64_t& bytes) {
    const int64_t frames = bytes / 8;
    // Each channel is first copied as floats into its output block, which is why each output must
    // hold bytes / 2.
    for (int64_t i = 0; i < frames; ++i) {
        store<float>(left, i, in[2 * i]);
        store<float>(right, i, in[2 * i + 1]);
    }
    int64_t channelBytes = frames * 4;
    FloatToTwentyFourBit(left, left, channelBytes);
    // FloatToTwentyFourBit overwrote channelBytes with the packed size, so it is reset before the
    // right channel.
    channelBytes = frames * 4;
    FloatToTwentyFourBit(right, right, channelBytes);
    // Example: 80 input bytes are 10 frames, 40 float bytes per channel, packed to 30.
    bytes = frames * 3;
}

void InterleavedStereoShortToSplitStereoShort(const int16_t* in, int16_t* left, int16_t* right,
                                              int64_t& bytes) {
    const int64_t frames = bytes / 4;
    deinterleave(in, left, right, frames);
    bytes = frames * 2;
}

void SplitStereoFloatToInterleavedStereoFloat(const float* left, const float* right, float* out,
                                              int64_t& bytes) {
    const int64_t n = bytes / 4;
    interleave(left, right, out, n);
    bytes = n * 8;
}

void SplitStereoFloatToInterleavedStereoShort(const float* left, const float* right, int16_t* out,
                                              int64_t& bytes) {
    // Interleaved, as the name and every caller expect (the older code wrote
    // all left samples and then all right ones). The byte count stays: n
    // floats per channel become 2n shorts.
    const int64_t n = bytes / 4;
    for (int64_t i = 0; i < n; ++i) {
        // Each sample is clamped to ±1, scaled to 32,767, and rounded half to even.
        out[2 * i] = int16_t(roundEven(clamp1(left[i]) * 32767.0));
        out[2 * i + 1] = int16_t(roundEven(clamp1(right[i]) * 32767.0));
    }
}

void SplitStereoFloatToMonoFloat(const float* left, const float* right, float* out,
                                 int64_t& bytes) {
    const int64_t n = bytes / 4;
    for (int64_t i = 0; i < n; ++i)
        out[i] = float((double(left[i]) + double(right[i])) * 0.5);
}

void SplitStereoShortToInterleavedStereoShort(const int16_t* left, const int16_t* right,
                                              int16_t* out, int64_t& bytes) {
    const int64_t n = bytes / 2;
    // bytes is the size of one channel; the result is twice that.
    interleave(left, right, out, n);
    bytes = n * 4;
}

void SplitStereoShortToMonoShort(const int16_t* left, const int16_t* right, int16_t* out,
                                 int64_t bytes) {
    const int64_t n = bytes / 2;
    for (int64_t i = 0; i < n; ++i)
        out[i] = int16_t((int32_t(left[i]) + int32_t(right[i])) >> 1);
}

void SplitStereo24BitToInterleavedStereo24Bit(const void* left, const void* right, void* out,
                                              int64_t& bytes) {
    const int64_t n = bytes / 3;
    // Runs backwards: output slots 2i and 2i+1 lie at or after input slot i, so the left block may
    // be the output.
    for (int64_t i = n - 1; i >= 0; --i) {
        const int32_t l = load24(left, i), r = load24(right, i);
        store24(out, 2 * i, l);
        store24(out, 2 * i + 1, r);
    }
    bytes = n * 6;
}

void MixMonoFloatToMonoFloat(const float* src, float* dst, float gain, int64_t bytes) {
    const int64_t n = bytes / 4;
    // Adds into dst, unlike the ChangeGain routines, which overwrite it.
    for (int64_t i = 0; i < n; ++i)
        dst[i] += src[i] * gain;
}

void MixInterleavedStereoFloatToInterleavedStereoFloat(const float* src, float* dst, float leftGain,
                                                       float rightGain, int64_t bytes) {
    const int64_t frames = bytes / 8;
    // Mixes the left samples in one pass and the right samples in a second pass; the two touch
    // disjoint slots.
    for (int64_t i = 0; i < frames; ++i)
        dst[2 * i] += src[2 * i] * leftGain;
    for (int64_t i = 0; i < frames; ++i)
        dst[2 * i + 1] += src[2 * i + 1] * rightGain;
}

void MixMonoFloatToInterleavedStereoFloat(const float* src, float* dst, float leftGain,
                                          float rightGain, int64_t bytes) {
    const int64_t n = bytes / 4;
    // A channel whose gain is not above 0 is left alone: a negative gain never inverts.
    for (int64_t i = 0; i < n; ++i) {
        if (leftGain > 0)
            dst[2 * i] += src[i] * leftGain;
        if (rightGain > 0)
            dst[2 * i + 1] += src[i] * rightGain;
    }
}

void ChangeGainInterleavedStereoFloat(const float* src, float* dst, float leftGain, float rightGain,
                                      int64_t bytes) {
    const int64_t frames = bytes / 8;
    for (int64_t i = 0; i < frames; ++i) {
        // Overwrites dst, so src and dst may be the same block.
        dst[2 * i] = src[2 * i] * leftGain;
        dst[2 * i + 1] = src[2 * i + 1] * rightGain;
    }
}

void ChangeGainMonoFloat(const float* src, float* dst, float gain, int64_t bytes) {
    const int64_t n = bytes / 4;
    for (int64_t i = 0; i < n; ++i)
        dst[i] = src[i] * gain;
}

void ChangeGainMonoShort(const int16_t* src, int16_t* dst, float gain, int64_t bytes) {
    const int64_t n = bytes / 2;
    // Gain is fixed point with 16 fractional bits. For example, gain 0.5 gives m = 32,768, and d =
    // 1,000 gives p = 32,768,000, which shifts to 500.
    const int64_t m = roundEven(double(gain) * 65535.0);
    for (int64_t i = 0; i < n; ++i) {
        const int64_t d = src[i];
        // A zero sample always stays zero.
        if (d == 0) {
            dst[i] = 0;
            continue;
        }
        // Works on the magnitude and restores the sign, so −d and d scale to equal magnitudes.
        // −32,768 fits in int64.
        const int64_t p = (d > 0 ? d : -d) * m;
        // Any p at or above 2^31 would shift past 32,767, so it clips there.
        const int64_t magnitude = p >= (int64_t(1) << 31) ? 32767 : (p >> 16);
        dst[i] = int16_t(d > 0 ? magnitude : -magnitude);
    }
}

void FindPeaksStereoFloat(const float* buffer, int64_t bytes, int32_t& peakL, int32_t& peakR) {
    const int64_t frames = bytes / 8;
    double l = 0, r = 0;
    for (int64_t i = 0; i < frames; ++i) {
        l = std::max(l, double(std::fabs(buffer[2 * i])));
        r = std::max(r, double(std::fabs(buffer[2 * i + 1])));
    }
    // With no frames, both peaks stay 0.
    peakL = int32_t(roundEven(std::min(l, 1.0) * 32767.0));
    peakR = int32_t(roundEven(std::min(r, 1.0) * 32767.0));
}

void FindPeaksMonoFloat(const float* buffer, int64_t bytes, int32_t& peak) {
    const int64_t n = bytes / 4;
    double p = 0;
    // Once p reaches 1.0, the clamp below hides every later sample, so the scan stops.
    for (int64_t i = 0; i < n && p < 1.0; ++i)
        p = std::max(p, double(std::fabs(buffer[i])));
    peak = int32_t(roundEven(std::min(p, 1.0) * 32767.0));
}

namespace {
template <int W>
void flipSamples(void* buffer, int64_t bytes) {
    // A call with fewer than 4 bytes does nothing, even when it holds one whole 2- or 3-byte
    // sample.
    if (!buffer || bytes < 4)
        return;
    uint8_t* p = static_cast<uint8_t*>(buffer);
    // A trailing partial sample is left as is. For W = 3, bytes 0 and 2 swap and the middle byte
    // stays.
    for (int64_t i = 0; i + W <= bytes; i += W)
        for (int a = 0, b = W - 1; a < b; ++a, --b)
            std::swap(p[i + a], p[i + b]);
}
}  // namespace

void flipSampleBuffer2bytes(void* buffer, int64_t bytes) {
    flipSamples<2>(buffer, bytes);
}
void flipSampleBuffer3bytes(void* buffer, int64_t bytes) {
    flipSamples<3>(buffer, bytes);
}
void flipSampleBuffer4bytes(void* buffer, int64_t bytes) {
    flipSamples<4>(buffer, bytes);
}
void flipSampleBuffer8bytes(void* buffer, int64_t bytes) {
    flipSamples<8>(buffer, bytes);
}

void KillDenormalNanInfInFloatBuf(float* buffer, int64_t bytes) {
    const int64_t n = bytes / 4;
    for (int64_t i = 0; i < n; ++i) {
        uint32_t bits;
        std::memcpy(&bits, &buffer[i], 4);
        const uint32_t exponent = bits & 0x7F800000u;
        // A zero exponent field covers zeros and denormals, and an all-ones field covers
        // infinities and NaNs. Each of these becomes +0.
        if (exponent == 0 || exponent == 0x7F800000u)
            buffer[i] = 0.0f;
    }
}

void FillFloatBufWithTinyDC(float* buffer, int64_t bytes) {
    int pos = gTinyFloatPos;
    // Position wraps at 128, four positions per table entry, and is saved so the next call
    // continues the sequence.
    for (int64_t i = 0; i < bytes / 4; ++i, pos = (pos + 1) % 128)
        buffer[i] = kTinyFloat * float(tinySign(pos));
    gTinyFloatPos = pos;
}

void AddTinyDCToFloatBuf(float* buffer, int64_t bytes) {
    int pos = gTinyFloatPos;
    for (int64_t i = 0; i < bytes / 4; ++i, pos = (pos + 1) % 128)
        buffer[i] = float(double(buffer[i]) + double(kTinyFloat * float(tinySign(pos))));
    gTinyFloatPos = pos;
}

void FillShortBufWithTinyDC(int16_t* buffer, int64_t bytes) {
    int pos = gTinyShortPos;
    for (int64_t i = 0; i < bytes / 2; ++i, pos = (pos + 1) % 128)
        buffer[i] = int16_t(tinySign(pos));
    gTinyShortPos = pos;
}

void Fill24BitBufWithTinyDC(void* buffer, int64_t bytes) {
    const int32_t v = gTiny24;
    // Every sample in one call gets the same value.
    for (int64_t i = 0; i < bytes / 3; ++i)
        store24(buffer, i, v);
    gTiny24 = -v;
}

int64_t SCTruncToInteger(double x) {
    // The small bias lets values just under an integer reach it: 2.9999999999999996 gives 3.
    // Truncation is toward zero, so −2.5 gives −2.
    return int64_t(std::trunc(x + 1e-13));
}

int16_t SCClipToSmallInt(double x, bool scale) {
    if (scale)
        return int16_t(clipScale(x, 32767.0));
    if (x > 32767.0)
        return 32767;
    if (x < -32768.0)
        return -32767;
    return int16_t(roundEven(x));
}

double SCPow(double y, double x) {
    // Bases at or below 1e-16 are raised as 1e-16, so zero and negative bases never reach pow.
    return std::pow(y <= 1e-16 ? 1e-16 : y, x);
}

double SCLog10(double x) {
    // The floor keeps log10 finite: 0 gives −16.
    return std::log10(x <= 1e-16 ? 1e-16 : x);
}

double DBtoGainFraction(double dB) {
    // Example: −6 dB gives 10^−0.3 ≈ 0.501. Anything at or below −96 dB is silence.
    return dB <= -96.0 ? 0.0 : SCPow(10.0, dB * 0.05);
}

double MIDINoteToFreq(double note, double fineTuneCents) {
    // Note 69 gives 440 Hz and note 81 gives 880 Hz; 100 cents shift the result by one semitone.
    return 440.0 * SCPow(2.0, (note - 69.0) / 12.0) * SCPow(2.0, fineTuneCents / 1200.0);
}
