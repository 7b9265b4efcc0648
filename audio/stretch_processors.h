// Block interfaces around one time-stretch and pitch-shift instance: float
// input in, a fixed-size block of stretched or pitch-shifted output back.
// Byte counts are per channel (frames × 4), or interleaved bytes for the
// interleaved variants; the caller supplies exactly GetInputFramesNeeded frames.
#pragma once

#include <cstdint>
#include <vector>

#include "audio/elastique_binding.h"

// The stretcher inside the streaming resampler: in-place mono and split stereo.
class TElastiqueTimeStretch {
  public:
    TElastiqueTimeStretch(int32_t NewStretchMode, int32_t NewSampRate, double NewDurationRatio,
                          double NewPitchShiftCents, bool NewIsStereo,
                          int32_t NewOutbufsizeSampFrames);
    ~TElastiqueTimeStretch();
    TElastiqueTimeStretch(const TElastiqueTimeStretch&) = delete;
    TElastiqueTimeStretch& operator=(const TElastiqueTimeStretch&) = delete;

    // Limits the block to 0..1,024 frames.
    bool CalcAndAllocOutBuffer(int32_t NewOutbufsizeSampFrames);
    int32_t GetInputFramesNeeded(int32_t OutBufNumFrames);
    // Cents fold into ±1,300; the ratio is limited to 0.125..8 and the
    // product ratio × pitch factor to 0.1..10.
    void SetStretchAndPitch(double NewDurationRatio, double NewPitchShiftCents);
    void Reset(double NewDurationRatio, double NewPitchShiftCents, bool ResetOnly);
    // The output block replaces the start of the input buffer(s).
    void StretchMono(float* InFloatPtr, int64_t& InputNumBytes);
    void StretchSplitStereo(float* InFloatPtrLt, float* InFloatPtrRt, int64_t& InputNumBytes);
    // End of stream: bytes per channel copied out, 0 when nothing is left.
    int64_t GetFinalOverflowMono(float* InFloatPtr);
    int64_t GetFinalOverflowSplitStereo(float* InFloatPtrLt, float* InFloatPtrRt);

    ElastiqueHandle ElastiqueInstance = nullptr;
    bool Initted = false;
    int32_t StretchMode = 0;
    int32_t SampRate = 44100;
    double DurationRatio = 1.0;
    double PitchShiftMul = 1.0;
    double PitchShiftCents = 0;
    bool IsStereo = false;
    int32_t ParentOutBufSizeSamps = 0;
    int32_t ElastiqueOutBufsizeSamps = 0;
    int32_t LatencySamps = 0;

  private:
    bool process(float* const* channels, int64_t& InputNumBytes);
    int64_t flush(float* const* channels);
    std::vector<float> ElastiqueOutBufAry[2];
};

// The stretcher of the recorded-part renderer: adds interleaved input,
// separate outputs, 16-bit output, a pass-through when neither time nor pitch
// changes, and a latency count.
class TElastiqueStretchPitch {
  public:
    TElastiqueStretchPitch(int32_t NewStretchMode, int32_t NewSampRate, double NewDurationRatio,
                           double NewPitchShiftCents, bool NewIsStereo,
                           int32_t NewOutbufsizeSampFrames);
    ~TElastiqueStretchPitch();
    TElastiqueStretchPitch(const TElastiqueStretchPitch&) = delete;
    TElastiqueStretchPitch& operator=(const TElastiqueStretchPitch&) = delete;

    bool CalcAndAllocOutBuffer(int32_t NewOutbufsizeSampFrames);
    int32_t GetInputFramesNeeded(int32_t OutBufNumFrames);
    // Only the product ratio × pitch factor is limited (to 0.1..10).
    void SetStretchAndPitch(double NewDurationRatio, double NewPitchShiftCents);
    void Reset();
    int32_t GetInputLatencySamps() const;

    void ProcMono(float* InFloatPtr, int64_t& InputNumBytes);
    void ProcSplitStereo(float* InFloatPtrLt, float* InFloatPtrRt, int64_t& InputNumBytes);
    void ProcInterleavedStereo(float* InFloatPtr, int64_t& InputNumBytes);
    void ProcMono_IO(float* InFloatPtr, float* OutFloatPtr, int64_t& InputNumBytes);
    void ProcSplitStereo_IO(float* InFloatPtrLt, float* InFloatPtrRt, float* OutFloatPtrLt,
                            float* OutFloatPtrRt, int64_t& InputNumBytes);
    void ProcInterleavedStereo_IO(float* InFloatPtr, float* OutFloatPtr, int64_t& InputNumBytes);
    void ProcMonoToMonoShort_IO(float* InFloatPtr, int16_t* OutShortPtr, int64_t& InputNumBytes);
    void ProcSplitStereoToInterleavedStereoShort_IO(float* InFloatPtrLt, float* InFloatPtrRt,
                                                    int16_t* OutShortPtr, int64_t& InputNumBytes);
    void ProcInterleavedStereoToInterleavedStereoShort_IO(float* InFloatPtr, int16_t* OutShortPtr,
                                                          int64_t& InputNumBytes);
    int64_t GetFinalOverflowMono(float* OutFloatPtr);
    int64_t GetFinalOverflowSplitStereo(float* OutFloatPtrLt, float* OutFloatPtrRt);

    ElastiqueHandle ElastiqueInstance = nullptr;
    int32_t SplitBufSizeBytes = 0;
    int32_t StretchMode = 0;
    int32_t SampRate = 44100;
    double DurationRatio = 1.0;
    double InvDurationRatio = 1.0;
    double PitchShiftMul = 1.0;
    double PitchShiftCents = 0;
    bool IsStereo = false;
    double TotalSampsRcvd = 0;
    double TotalSampsProcessed = 0;
    int32_t ElastiqueOutBufsizeSamps = 0;

  private:
    bool bypass() const { return DurationRatio == 1.0 && PitchShiftMul == 1.0; }
    // One block through the library into `outputs`; false on a library error.
    bool process(float* const* inputs, float* const* outputs, int64_t InputNumBytes);
    // process into the stretcher's own blocks; the byte count becomes the block's.
    bool processIntoBlocks(float* const* inputs, int64_t& InputNumBytes);
    void split(const float* interleaved, int64_t& InputNumBytes);
    int64_t flush(float* const* outputs);
    std::vector<float> ElastiqueOutBufAry[2];
    std::vector<float> SplitBufLt, SplitBufRt;
};
