/*
 * Resamples by a rational ratio. The rates reduce to tick counts, and a coefficient table holds
 * one phase per output tick with 2 × mDataPoints taps each. Each block is copied into the upper
 * half of pastBuffer, whose lower half keeps earlier frames, so taps can reach back past the block
 * start. Each output frame reads around inputFrameOffset and advances the phase; after the block
 * the offset is rebased and recent frames shift down. Integer formats go through float buffers;
 * equal rates copy bytes.
 */
#include "audio/ratio_resampler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "audio/sample_convert.h"

std::unique_ptr<TResamp> TResamp::CreateNew(int type, int inputSampleRate, int outputSampleRate,
                                            uint32_t sampleType, uint32_t maxStorageFrames,
                                            int qualityLevel) {
    // Non-positive rates give nullptr; an unknown type falls back to linear.
    if (inputSampleRate <= 0 || outputSampleRate <= 0)
        return nullptr;
    std::unique_ptr<TResamp> r;
    // Hold and linear read one and two points of a phase: they use one point per side.
    if (type == eResampleType_ZeroOrderHold)
        r.reset(new TResampZOH(inputSampleRate, outputSampleRate, sampleType, maxStorageFrames, 1));
    else if (type == eResampleType_BandlimitedSincFilter)
        r.reset(new TResampBSF(inputSampleRate, outputSampleRate, sampleType, maxStorageFrames,
                               qualityLevel));
    else
        r.reset(
            new TResampLinear(inputSampleRate, outputSampleRate, sampleType, maxStorageFrames, 1));
    // init runs here rather than in the constructor so that the subclass's checkValidMembers and
    // basicCoefficients are the ones called.
    r->init();
    r->reset();
    return r;
}

TResamp::TResamp(int inputSampleRate, int outputSampleRate, uint32_t sampleType_,
                 uint32_t maxStorageFrames, int qualityLevel)
    : m_inputSampleRate(inputSampleRate),
      m_outputSampleRate(outputSampleRate),
      sampleType(sampleType_),
      mDataPoints(qualityLevel),
      m_maxStorageFrames(maxStorageFrames) {
    // Twice the storage in frames: the lower half is the past, the upper half the present block.
    pastBuffer.assign(size_t(2) * maxStorageFrames * size_t(channelsPerFrame()), 0.0f);
    conversionBufferI.data(maxStorageFrames * uint32_t(bytesPerFrame()));
    conversionBufferO.data(maxStorageFrames * uint32_t(bytesPerFrame()));
}

TResamp::~TResamp() = default;

bool TResamp::checkValidMembers() {
    if (mDataPoints < 1)
        mDataPoints = 1;
    return true;
}

bool TResampBSF::checkValidMembers() {
    // The sinc filter uses at least 5 points per side.
    if (mDataPoints < 5)
        mDataPoints = 5;
    return true;
}

// Only the factors 2, 3, 5 and 7 are divided out; 44,100 and 48,000 give 300, but 22 and 33 give
// 1. A zero rate also gives 1.
int32_t TResamp::GreatestCommonFactor(int32_t a, int32_t b) {
    a = std::abs(a);
    b = std::abs(b);
    int32_t g = 1;
    for (int32_t f : {2, 3, 5, 7}) {
        while (a != 0 && b != 0 && a % f == 0 && b % f == 0) {
            a /= f;
            b /= f;
            g *= f;
        }
    }
    return g;
}

int TResamp::SampleRateRoundProc(double x) {
    return int(std::lrint(x));
}

void TResamp::init() {
    checkValidMembers();
    const int32_t g = GreatestCommonFactor(m_inputSampleRate, m_outputSampleRate);
    // With 44,100 → 48,000 and g 300: iTicksPerFrame 160, oTicksPerFrame 147 and 160 phases.
    iTicksPerFrame = m_outputSampleRate / g;
    oTicksPerFrame = m_inputSampleRate / g;
    numberofcoefficientpoints = m_outputSampleRate / g;
    memcoefficient.assign(size_t(numberofcoefficientpoints) * size_t(mDataPoints) * 2, 0.0f);
    basicCoefficients();
}

void TResamp::basicCoefficients() {
    const int n = mDataPoints;
    for (int phase = 0; phase < numberofcoefficientpoints; ++phase) {
        // x is the output frame's fraction past its input frame, in step with
        // incrementOutputFramesProcessed; with 147/160, phase 1 gives x ≈ 0.919.
        const double x = double(int64_t(phase) * oTicksPerFrame % iTicksPerFrame) / iTicksPerFrame;
        float* c = &memcoefficient[size_t(phase) * 2 * n];
        for (int j = 0; j < n; ++j) {
            // Tap n−1 pairs with the frame at offset 0 and tap n with offset 1, so with one point
            // the weights are 1−x and x.
            c[n - 1 - j] = float((1 - x) + j);
            c[n + j] = float(x + j);
        }
    }
}

void TResampBSF::basicCoefficients() {
    const int n = mDataPoints;
    // Blackman-windowed sinc; the window spans ±n around the output position.
    auto w = [n](double t) {
        const double sinc = t == 0 ? 1.0 : std::sin(kPI * t) / (kPI * t);
        const double blackman = 0.42 - 0.5 * std::cos(2 * kPI * (t + n) / (2 * n)) +
                                0.08 * std::cos(4 * kPI * (t + n) / (2 * n));
        return sinc * blackman;
    };
    for (int phase = 0; phase < numberofcoefficientpoints; ++phase) {
        const double x = double(int64_t(phase) * oTicksPerFrame % iTicksPerFrame) / iTicksPerFrame;
        float* c = &memcoefficient[size_t(phase) * 2 * n];
        for (int j = 0; j < n; ++j) {
            // Frame −j lies x + j away and frame j + 1 lies 1 − x + j away.
            c[n - 1 - j] = float(w(x + j));
            c[n + j] = float(w(1 - x + j));
        }
    }
}

void TResamp::reset() {
    std::fill(pastBuffer.begin(), pastBuffer.end(), 0.0f);
    inputFrameOffset = 0;
    inputTickOffset = 0;
    ptrcoefficient = 0;
}

int TResamp::incrementOutputFramesProcessed() {
    int advanced = 0;
    // The phase wraps after the last coefficient set; each wrap past iTicksPerFrame moves one
    // input frame.
    inputTickOffset += oTicksPerFrame;
    while (inputTickOffset >= iTicksPerFrame) {
        inputTickOffset -= iTicksPerFrame;
        ++inputFrameOffset;
        ++advanced;
    }
    ptrcoefficient += size_t(2 * mDataPoints);
    if (ptrcoefficient >= memcoefficient.size())
        ptrcoefficient = 0;
    return advanced;
}

int TResamp::formatBytes() const {
    // Float wins over the integer flags; 0 means no known format, and process then fails.
    if (sampleType & AUDIO_RESAMPLER_DATA_FLOAT32)
        return 4;
    if (sampleType & AUDIO_RESAMPLER_DATA_INT24)
        return 3;
    if (sampleType & AUDIO_RESAMPLER_DATA_INT16)
        return 2;
    if (sampleType & AUDIO_RESAMPLER_DATA_INT8)
        return 1;
    return 0;
}

bool TResamp::copyInPresentFrames(const void* idata, int iframes, int frameBytes) {
    uint8_t* present = reinterpret_cast<uint8_t*>(pastBuffer.data()) +
                       size_t(m_maxStorageFrames) * size_t(bytesPerFrame());
    // A block larger than the store is truncated to its size and reported as false; null input
    // copies nothing.
    const bool fits = iframes >= 0 && uint32_t(iframes) <= m_maxStorageFrames;
    const int n = fits ? iframes : int(m_maxStorageFrames);
    if (idata && n > 0)
        std::memcpy(present, idata, size_t(n) * size_t(frameBytes));
    return fits;
}

void TResamp::storePreviousFrames(int iframes, int frameBytes) {
    // The past store keeps the most recent frames at its end; older frames
    // move down, so that blocks smaller than the store keep it continuous.
    const int wanted = std::min<int>(iframes, 2 * latencyFrames() + overFlowInputFrames());
    const int n =
        std::clamp<int>(std::min<int>(wanted, int(m_maxStorageFrames)), 0, std::max(iframes, 0));
    if (n <= 0)
        return;
    uint8_t* base = reinterpret_cast<uint8_t*>(pastBuffer.data());
    const size_t halfBytes = size_t(m_maxStorageFrames) * size_t(bytesPerFrame());
    const size_t moveBytes = size_t(n) * size_t(frameBytes);
    // The past half shifts down by n frames, then the last n input frames are copied to its top.
    std::memmove(base, base + moveBytes, halfBytes - moveBytes);
    std::memcpy(base + halfBytes - moveBytes,
                base + halfBytes + size_t(iframes - n) * size_t(frameBytes), moveBytes);
}

bool TResamp::processFloat(const float* idata, float* odata, int iframes, int oframes) {
    const int ch = channelsPerFrame();
    bool ok = copyInPresentFrames(idata, iframes, 4 * ch);
    iframes = std::clamp<int>(iframes, 0, int(m_maxStorageFrames));
    const float* present = pastBuffer.data() + size_t(m_maxStorageFrames) * ch;
    // Taps may read from the start of the past half to the end of the present one.
    const int lowest = -int(m_maxStorageFrames), highest = int(m_maxStorageFrames) - 1;
    for (int o = 0; o < oframes; ++o) {
        if (inputFrameOffset + dataPointIdxMin() < lowest ||
            inputFrameOffset + dataPointIdxMax() > highest) {
            // The caller supplied too little input: the rest is silence.
            std::fill(odata + size_t(o) * ch, odata + size_t(oframes) * ch, 0.0f);
            ok = false;
            break;
        }
        computeFrame(present + ptrdiff_t(inputFrameOffset) * ch, &memcoefficient[ptrcoefficient],
                     ch, odata + size_t(o) * ch);
        incrementOutputFramesProcessed();
    }
    // Rebasing makes the offset point back into the past half, where the next block's frames will
    // have moved.
    inputFrameOffset -= iframes;
    storePreviousFrames(iframes, 4 * ch);
    return ok;
}

void TResampZOH::computeFrame(const float* p, const float*, int channels, float* out) const {
    for (int c = 0; c < channels; ++c)
        out[c] = p[c];
}

void TResampLinear::computeFrame(const float* p, const float* coeff, int channels,
                                 float* out) const {
    for (int c = 0; c < channels; ++c)
        out[c] = p[c] * coeff[0] + p[channels + c] * coeff[1];
}

void TResampBSF::computeFrame(const float* p, const float* coeff, int channels, float* out) const {
    const int n = mDataPoints;
    for (int c = 0; c < channels; ++c) {
        float sum = 0;
        for (int k = 1 - n; k <= n; ++k)
            sum += p[k * channels + c] * coeff[k + n - 1];
        out[c] = sum;
    }
}

bool TResamp::processCopy(const void* idata, void* odata, int iframes, int oframes,
                          int sampleBytes) {
    const int frameBytes = sampleBytes * channelsPerFrame();
    const bool ok = copyInPresentFrames(idata, iframes, frameBytes);
    iframes = std::clamp<int>(iframes, 0, int(m_maxStorageFrames));
    uint8_t* present = reinterpret_cast<uint8_t*>(pastBuffer.data()) +
                       size_t(m_maxStorageFrames) * size_t(bytesPerFrame());
    // Equal rates copy raw bytes starting at the current offset, clamped to the store.
    const int first = std::max(inputFrameOffset, -int(m_maxStorageFrames));
    const int n = std::clamp(oframes, 0, int(m_maxStorageFrames) - first);
    if (odata && n > 0)
        std::memcpy(odata, present + ptrdiff_t(first) * frameBytes, size_t(n) * frameBytes);
    // The offset advances by output frames and rebases by input frames, as in the float path.
    inputFrameOffset += oframes - iframes;
    storePreviousFrames(iframes, frameBytes);
    return ok;
}

bool TResamp::process(const void* idata, void* odata, int iframes, int oframes) {
    const int bytes = formatBytes();
    if (bytes == 0)
        return false;
    if (m_inputSampleRate == m_outputSampleRate)
        return processCopy(idata, odata, iframes, oframes, bytes);
    if (bytes == 4)
        return processFloat(static_cast<const float*>(idata), static_cast<float*>(odata), iframes,
                            oframes);
    const int ch = channelsPerFrame();
    const int inFrames = std::clamp<int>(iframes, 0, int(m_maxStorageFrames));
    float* in = conversionBufferI.dataFloat32(uint32_t(std::max(inFrames, 1) * ch));
    float* out = conversionBufferO.dataFloat32(uint32_t(std::max(oframes, 1) * ch));
    if (!in || !out)
        return false;
    // Sizes passed to the converters are in bytes: input samples times their width, output floats
    // times 4.
    int64_t size = int64_t(inFrames) * ch * bytes;
    if (bytes == 3)
        TwentyFourBitToFloat(idata, in, size);
    else if (bytes == 2)
        ShortToFloat(idata, in, size);
    else
        ByteToFloat(idata, in, size, 0);
    const bool ok = processFloat(in, out, iframes, oframes);
    size = int64_t(oframes) * ch * 4;
    if (bytes == 3)
        FloatToTwentyFourBit(out, odata, size);
    else if (bytes == 2)
        FloatToShort(out, odata, size);
    else
        FloatToByte(out, odata, size, 0);
    return ok;
}

bool TResamp::process(const void* idata, void* odata, int iframes, int oframes,
                      int& oframesReturned) {
    const bool ok = process(idata, odata, iframes, oframes);
    // On failure 0 frames are reported, though odata may already hold samples or silence.
    oframesReturned = ok ? oframes : 0;
    return ok;
}

bool TResamp::requiredInputFrames(int oframes, int& iframesMin, int& iframesMax, int) {
    if (m_outputSampleRate <= 0)
        return false;
    // For 480 output frames from 44,100 → 48,000, ceil(441) = 441, plus latency and minus
    // overflow; the maximum is the whole store minus overflow. The last argument is unused.
    iframesMin = int(std::ceil(double(oframes) * m_inputSampleRate / m_outputSampleRate)) +
                 latencyFrames() - overFlowInputFrames();
    iframesMax = int(2 * m_maxStorageFrames) - overFlowInputFrames();
    return true;
}

int TResamp::requiredInputFrames(int oframes, int maxOverflowFrames) {
    int lo = 0, hi = 0;
    return requiredInputFrames(oframes, lo, hi, maxOverflowFrames) ? lo : 0;
}
