// Streaming sample-rate converters for mono or interleaved stereo float
// streams, handed out in output blocks of a fixed size. Exact doublings and
// halvings run through 2x stages; one fractional step is a Hermite
// interpolation at a rate where the signal is already oversampled.
// TReSamplerNew can also stretch and pitch-shift on the way; TReSamplerSimple
// has 16-bit entry points instead.
//
// Calling order: for each output block ask GetInputFramesNeeded, supply that
// many frames to the process entry point of the channel layout, use what is
// delivered; at the end call the final-overflow entry point until it is false.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "audio/audio_description.h"
#include "audio/half_band_filters.h"

class TElastiqueTimeStretch;

constexpr int32_t RESAMPLER_NEW_ERR_BUFFER_IS_READY = 0;
constexpr int32_t RESAMPLER_NEW_ERR_NEED_MORE_DATA = 1;
constexpr int32_t RESAMPLER_NEW_ERR_PROCESSING_NOT_NECESSARY = 2;
constexpr int32_t RESAMPLER_NEW_ERR_PROCESS_FAILED = 3;

class TReSamplerBase {
  public:
    virtual ~TReSamplerBase();
    TReSamplerBase(const TReSamplerBase&) = delete;
    TReSamplerBase& operator=(const TReSamplerBase&) = delete;

    bool SetOutBufSizeSamps(int32_t frames);
    int32_t GetInputFramesNeeded(int32_t OutBufNumFrames);
    int32_t GetMonoInputBytesNeeded(int32_t bytes) { return GetInputFramesNeeded(bytes / 4) * 4; }
    int32_t GetSplitInputBytesNeeded(int32_t bytes) { return GetInputFramesNeeded(bytes / 4) * 4; }
    int32_t GetInterleavedInputBytesNeeded(int32_t bytes) {
        return GetInputFramesNeeded(bytes / 8) * 8;
    }
    // The buffer must hold the larger of the input and one output block.
    int32_t ProcessMonoBuffer(float* buffer, int64_t& bytes);
    int32_t ProcessInterleavedStereoBuffer(float* buffer, int64_t& bytes);
    bool GetFinalOverflowMono(float* buffer, int64_t& bytes);
    bool GetFinalOverflowInterleavedStereo(float* buffer, int64_t& bytes);

    int32_t upStages() const { return NumUpSamplers; }
    int32_t downStages() const { return int32_t(NumDnSamplers); }
    double sampleInc() const { return SampleInc; }
    bool integral() const { return IntegralResample; }
    uint32_t quality() const { return SRCQuality; }

  protected:
    TReSamplerBase() = default;
    void configure(int32_t inRate, int32_t outRate, int32_t quality, int32_t blockFrames,
                   bool stereo);
    void resetState();
    virtual bool stretching() const { return false; }
    virtual double stretchRatio() const { return 1.0; }
    virtual int32_t stretcherInputFrames(int32_t frames) { return frames; }
    virtual void stretchChannels(float* left, float* right, int64_t& bytes);
    virtual int64_t flushStretcher(float* left, float* right);

    uint32_t SRCQuality = 4;
    int32_t InSampRate = 44100, OutSampRate = 44100;
    int32_t OutBufSizeSampFrames = 0, OutBufSizeMonoBytes = 0, HalfOutBufSizeMonoBytes = 0;
    bool IsStereo = false;
    double OutVsInRateRatio = 1, InVsOutRateRatio = 1, SampleInc = 1, FracDbl = 0;
    int32_t ResampleDirection = 0;
    bool IntegralResample = true;
    double LastValLt = 0, LastValRt = 0;
    int32_t OverflowBufSizeSamps = 0, OverflowBufSizeMonoBytes = 0, NumSampsInOverflowBuf = 0;
    int32_t NumUpSamplers = 0;
    uint32_t NumDnSamplers = 0;

  private:
    // Working blocks per channel; they grow and are kept.
    struct Channel {
        std::vector<float> SRConvBuf, InterpolateBuf, OverflowBuf;
        std::vector<std::unique_ptr<TReSampleMono2X>> up, down;
        THermite4Interp hermite;
        std::unique_ptr<THalfBand12thOrderFilter> fastHalfBand;
        double* lastVal = nullptr;
    };
    bool sizeWork(int64_t bytes, int64_t& s2);
    // The rate conversion of SRConvBuf[0..bytes) in place into SRConvBuf.
    void runChain(Channel& ch, int64_t& bytes, double& frac);
    void toStore(Channel& ch, int64_t bytes);
    int64_t fromStore(Channel& ch, float* out, int64_t most);
    // Interleaves the frames both channels hold, at most `most`.
    int64_t fromStore(Channel& l, Channel& r, float* out, int64_t most);
    bool finalOverflow(float* buffer, int64_t& bytes, bool stereo);

    Channel channels_[2];
};

class TReSamplerNew : public TReSamplerBase {
  public:
    TReSamplerNew(int32_t NewInSampRate, int32_t NewOutSampRate, int32_t NewSRCQuality,
                  double NewDurationRatio, uint32_t NewStretchQuality, int32_t NewPitchShiftCents,
                  int32_t NewOutbufsizeSampFrames, bool NewIsStereo);
    ~TReSamplerNew() override;
    void Reset(int32_t NewInSampRate, int32_t NewOutSampRate, int32_t NewSRCQuality,
               double NewDurationRatio, uint32_t NewStretchQuality, int32_t NewPitchShiftCents,
               int32_t NewOutbufsizeSampFrames, bool NewIsStereo, bool ResetOnly);
    void SimpleReset();
    void SetStretchAndPitch(double NewDurationRatio, int32_t NewPitchShiftCents);

    double DurationRatio = 1.0;
    uint32_t StretchQuality = 0;
    int32_t PitchShiftCents = 0;
    bool TimeStretchNewEnabled = false;
    uint32_t LatencySamps = 0;
    uint64_t LatencyMS = 0;

  protected:
    bool stretching() const override;
    double stretchRatio() const override { return DurationRatio; }
    int32_t stretcherInputFrames(int32_t frames) override;
    void stretchChannels(float* left, float* right, int64_t& bytes) override;
    int64_t flushStretcher(float* left, float* right) override;

  private:
    void createStretcher();
    std::unique_ptr<TElastiqueTimeStretch> TimeStretchNew;
};

class TReSamplerSimple : public TReSamplerBase {
  public:
    TReSamplerSimple(int32_t inRate, int32_t outRate, int32_t quality, int32_t blockFrames,
                     bool stereo);
    void Reset(int32_t inRate, int32_t outRate, int32_t quality, int32_t blockFrames, bool stereo,
               bool ResetOnly);
    void SimpleReset();
    int32_t GetShortInputBytesNeeded(int32_t bytes);
    // 16-bit in and out; bytes in 16-bit units.
    int32_t ProcShort_IO(const int16_t* in, int16_t* out, int64_t& bytes);
    int32_t ProcMonoShort_IO(const int16_t* in, int16_t* out, int64_t& bytes);
    int32_t ProcInterleavedStereoBufShort_IO(const int16_t* in, int16_t* out, int64_t& bytes);
    bool GetFinalOverflowMonoShort(int16_t* out, int64_t& bytes);
    bool GetFinalOverflowInterleavedStereoShort(int16_t* out, int64_t& bytes);

  private:
    int32_t shortIO(const int16_t* in, int16_t* out, int64_t& bytes, bool stereo);
    bool finalShort(int16_t* out, int64_t& bytes, bool stereo);
    std::vector<float> ShortToFloatBuf;
};

// Resamples a 16-bit mono or stereo block in memory; on success the block,
// its size and the format's rate and byte rate are replaced (1), else the
// caller's data is unchanged (0).
int32_t SC_ResampShortAudioInMemory(int32_t inRate, int32_t outRate, std::vector<uint8_t>& audio,
                                    WAVEFORMATEX& waveFormat, uint32_t& dataBytes);
