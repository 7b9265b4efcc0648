// Ratio resamplers for device streams and format changes: the caller asks how
// many input frames an output block needs, supplies them and gets exactly that
// many output frames. Positions are kept in integer ticks; coefficients are
// precomputed for every phase.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "audio/aligned_buffer.h"

enum eResampleType : uint8_t {
    eResampleType_ZeroOrderHold = 0,
    eResampleType_Linear = 1,
    eResampleType_BandlimitedSincFilter = 2,
};

// Sample-type flags; the first format flag present decides the format.
constexpr uint32_t AUDIO_RESAMPLER_DATA_FLOAT32 = 1;
constexpr uint32_t AUDIO_RESAMPLER_DATA_INT24 = 2;
constexpr uint32_t AUDIO_RESAMPLER_DATA_INT16 = 4;
constexpr uint32_t AUDIO_RESAMPLER_DATA_INT8 = 8;
constexpr uint32_t AUDIO_RESAMPLER_DATA_INTERLEAVED = 16;

class TResamp {
  public:
    static constexpr double kPI = 3.141592653589793;

    // Zero-order hold for 0, band-limited sinc for 2, linear otherwise. Null
    // for rates that are not positive.
    static std::unique_ptr<TResamp> CreateNew(int type, int inputSampleRate, int outputSampleRate,
                                              uint32_t sampleType, uint32_t maxStorageFrames,
                                              int qualityLevel);
    virtual ~TResamp();
    TResamp(const TResamp&) = delete;
    TResamp& operator=(const TResamp&) = delete;

    // False when the block was larger than the store (it is truncated) or the
    // sample type has no format flag.
    bool process(const void* idata, void* odata, int iframes, int oframes);
    bool process(const void* idata, void* odata, int iframes, int oframes, int& oframesReturned);
    bool requiredInputFrames(int oframes, int& iframesMin, int& iframesMax, int maxOverflowFrames);
    int requiredInputFrames(int oframes, int maxOverflowFrames);

    virtual eResampleType resampleType() const = 0;
    virtual int latencyFrames() const = 0;
    double latencySeconds() const { return double(latencyFrames()) / m_inputSampleRate; }
    double resampleOIRatio() const { return double(m_outputSampleRate) / m_inputSampleRate; }
    double resampleIORatio() const { return double(m_inputSampleRate) / m_outputSampleRate; }
    int channelsPerFrame() const { return (sampleType & AUDIO_RESAMPLER_DATA_INTERLEAVED) ? 2 : 1; }
    int bytesPerSample() const { return 4; }
    int bytesPerFrame() const { return bytesPerSample() * channelsPerFrame(); }
    int overFlowInputFrames() const { return inputFrameOffset < 0 ? -inputFrameOffset : 0; }
    int dataPointIdxMin() const { return 1 - mDataPoints; }
    int dataPointIdxMax() const { return mDataPoints; }
    int coefficientPhases() const { return numberofcoefficientpoints; }
    int ticksPerInputFrame() const { return iTicksPerFrame; }

    // Common factors 2, 3, 5 and 7 only.
    static int32_t GreatestCommonFactor(int32_t a, int32_t b);
    static int SampleRateRoundProc(double x);

    void reset();

  protected:
    TResamp(int inputSampleRate, int outputSampleRate, uint32_t sampleType,
            uint32_t maxStorageFrames, int qualityLevel);
    virtual void basicCoefficients();
    virtual bool checkValidMembers();
    void init();
    int incrementOutputFramesProcessed();
    virtual void computeFrame(const float* p, const float* c, int channels, float* out) const = 0;

    int32_t m_inputSampleRate;
    int32_t m_outputSampleRate;
    uint32_t sampleType;
    int32_t mDataPoints;
    int32_t iTicksPerFrame = 1;
    int32_t oTicksPerFrame = 1;
    int32_t inputFrameOffset = 0;
    int32_t inputTickOffset = 0;
    int32_t numberofcoefficientpoints = 0;
    uint32_t m_maxStorageFrames;
    std::vector<float> pastBuffer;  // 2 × m_maxStorageFrames frames: past store, present block
    std::vector<float> memcoefficient;
    size_t ptrcoefficient = 0;  // offset of the current phase in memcoefficient
    TAlignedBuffer conversionBufferI;
    TAlignedBuffer conversionBufferO;

  private:
    bool processFloat(const float* idata, float* odata, int iframes, int oframes);
    bool processCopy(const void* idata, void* odata, int iframes, int oframes, int sampleBytes);
    bool copyInPresentFrames(const void* idata, int iframes, int frameBytes);
    void storePreviousFrames(int iframes, int frameBytes);
    int formatBytes() const;
};

// The input frame at or before each output instant.
class TResampZOH : public TResamp {
    friend class TResamp;
    using TResamp::TResamp;

  public:
    eResampleType resampleType() const override { return eResampleType_ZeroOrderHold; }
    int latencyFrames() const override { return 0; }

  protected:
    void computeFrame(const float* p, const float* c, int channels, float* out) const override;
};

// Linear interpolation between two frames.
class TResampLinear : public TResamp {
    friend class TResamp;
    using TResamp::TResamp;

  public:
    eResampleType resampleType() const override { return eResampleType_Linear; }
    int latencyFrames() const override { return 1; }

  protected:
    void computeFrame(const float* p, const float* c, int channels, float* out) const override;
};

// Blackman-windowed sinc of 2N taps (N at least 5), cut at the input's Nyquist.
class TResampBSF : public TResamp {
    friend class TResamp;
    using TResamp::TResamp;

  public:
    eResampleType resampleType() const override { return eResampleType_BandlimitedSincFilter; }
    int latencyFrames() const override { return mDataPoints; }

  protected:
    void basicCoefficients() override;
    bool checkValidMembers() override;
    void computeFrame(const float* p, const float* c, int channels, float* out) const override;
};
