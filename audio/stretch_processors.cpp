/*
 * Wraps the elastiquePro time-stretch and pitch-shift library in two classes that share the
 * helpers below: TElastiqueTimeStretch, which the resampler calls in place on per-channel buffers,
 * and TElastiqueStretchPitch, with in-place, separate-output and 16-bit variants plus a latency
 * count. Both create one library instance with an output block capped at kMaxBlock frames, set a
 * duration ratio and pitch factor, and on each process call give the library the caller's input
 * and take one block of output through their own staging blocks. At end of stream flush drains the
 * library's tail the same way. Every library call runs inside an FpuGuard.
 */
#include "audio/stretch_processors.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "audio/sample_convert.h"
#include "core/winapi_wrappers.h"

namespace {

// Largest output block in frames, and the fixed length of each staging block.
constexpr int32_t kMaxBlock = 1024;

// Floating-point exceptions are masked around every library call.
struct FpuGuard {
    FpuGuard() { preventDivZeroError(false); }
    ~FpuGuard() { preventDivZeroError(false); }
};

// The product of time ratio and pitch factor stays within 0.1..10.
double limitProduct(double ratio, double pitchMul) {
    // Example: pitch +1200 cents gives factor 2, so ratio 8 becomes 5; factor 0.5 with ratio 0.125
    // becomes 0.2.
    if (ratio * pitchMul > 10)
        return 10 / pitchMul;
    if (ratio * pitchMul < 0.1)
        return 0.1 / pitchMul;
    return ratio;
}

// Staging blocks are allocated once at full length, so later block size changes need no
// reallocation; the right block exists only for stereo.
void allocBlocks(std::vector<float> (&blocks)[2], bool stereo) {
    if (blocks[0].empty())
        blocks[0].assign(kMaxBlock, 0.0f);
    if (stereo && blocks[1].empty())
        blocks[1].assign(kMaxBlock, 0.0f);
}

// Returns null when the library reports any error; the block size passed is at least 1 and the
// channel count follows the layout.
ElastiqueHandle createInstance(int32_t& mode, int32_t rate, bool stereo, int32_t blockFrames) {
    ElastiqueHandle h = nullptr;
    FpuGuard guard;
    if (elastiqueProCreateInstance(h, std::max(blockFrames, 1), stereo ? 2 : 1, float(rate),
                                   mode) != ELASTIQUE_ERR_NO_ERR)
        h = nullptr;
    return h;
}

// The caller's handle is cleared before the library destroys the instance, so the member never
// holds a destroyed handle.
void destroyInstance(ElastiqueHandle& instance) {
    ElastiqueHandle h = instance;
    instance = nullptr;
    FpuGuard guard;
    elastiqueProDestroyInstance(h);
}

// 1200 cents double the frequency: 700 cents give about 1.498, -1200 give 0.5; 0 returns exactly
// 1.
double centsToFactor(double cents) {
    return cents == 0 ? 1.0 : std::pow(2.0, cents / 1200);
}

// Without an instance the block passes straight through: as many frames in as out.
int32_t framesNeeded(ElastiqueHandle h, int32_t blockFrames, int32_t outFrames) {
    if (!h)
        return outFrames;
    // With an instance the library is asked for the input needed for blockFrames output frames;
    // outFrames is not used here, so a request above kMaxBlock is answered for the clamped block.
    FpuGuard guard;
    return elastiqueProGetFramesNeededOpt(h, blockFrames);
}

void applyStretchPitch(ElastiqueHandle h, double ratio, double pitchMul) {
    if (!h)
        return;
    FpuGuard guard;
    float pitch = float(pitchMul);
    elastiqueProSetStretchPitchQFactor(h, float(ratio), pitch, 1);
}

// Callers check the handle before calling this.
void resetInstance(ElastiqueHandle h) {
    FpuGuard guard;
    elastiqueProReset(h);
}

// Drains the library through `blocks` into `channels`; `flushed` is what the
// library reported, the result the bytes per channel copied (0 when none).
int64_t flushTail(ElastiqueHandle h, std::vector<float> (&blocks)[2], bool stereo,
                  int32_t blockFrames, float* const* channels, int32_t& flushed) {
    // The library writes its tail into the staging blocks; the right one is null in mono.
    float* outs[2] = {blocks[0].data(), stereo ? blocks[1].data() : nullptr};
    {
        FpuGuard guard;
        flushed = elastiqueProFlushBuffer(h, outs);
    }
    const int32_t n = flushed;
    // A count below 1 or above the block size copies nothing and yields 0, while flushed still
    // holds the library's count. Example: 300 frames are copied to each channel and return 1200
    // bytes.
    if (n < 1 || n > blockFrames)
        return 0;
    for (int c = 0; c < (stereo ? 2 : 1); ++c)
        std::copy(outs[c], outs[c] + n, channels[c]);
    return int64_t(n) * 4;
}

// The end-of-stream calls of both stretchers: nothing when the stretcher
// cannot run or the caller's channels do not match its layout; else `flush`
// drains it into them.
template <typename Flush>
int64_t finalOverflow(bool ready, bool stereo, bool stereoCall, float* left, float* right,
                      Flush&& flush) {
    if (!ready || stereoCall != stereo || !left || (stereoCall && !right))
        return 0;
    float* channels[2] = {left, right};
    return flush(channels);
}

}  // namespace

// ---------------------------------------------------------------- time stretch

TElastiqueTimeStretch::TElastiqueTimeStretch(int32_t NewStretchMode, int32_t NewSampRate,
                                             double NewDurationRatio, double NewPitchShiftCents,
                                             bool NewIsStereo, int32_t NewOutbufsizeSampFrames) {
    // Copies the settings, sizes the staging blocks, creates the instance and applies ratio and
    // pitch; Initted is set only once an instance exists and stays false otherwise.
    StretchMode = NewStretchMode;
    elastiqueValidMode(StretchMode, true);
    SampRate = NewSampRate;
    DurationRatio = NewDurationRatio;
    PitchShiftCents = NewPitchShiftCents;
    IsStereo = NewIsStereo;
    if (!CalcAndAllocOutBuffer(NewOutbufsizeSampFrames))
        return;
    ElastiqueInstance = createInstance(StretchMode, SampRate, IsStereo, ElastiqueOutBufsizeSamps);
    if (ElastiqueInstance) {
        SetStretchAndPitch(NewDurationRatio, NewPitchShiftCents);
        Initted = true;
    }
}

// Initted is cleared first, so nothing treats the stretcher as ready while its instance is
// destroyed.
TElastiqueTimeStretch::~TElastiqueTimeStretch() {
    Initted = false;
    destroyInstance(ElastiqueInstance);
}

bool TElastiqueTimeStretch::CalcAndAllocOutBuffer(int32_t n) {
    // Stores the requested size clamped to 0..kMaxBlock in both fields; a request of 2048 is kept
    // as 1024, so a repeated 2048 request compares unequal each time and reruns this, which
    // allocBlocks keeps cheap once the blocks exist.
    ParentOutBufSizeSamps = ElastiqueOutBufsizeSamps = std::clamp(n, 0, kMaxBlock);
    allocBlocks(ElastiqueOutBufAry, IsStereo);
    return true;
}

// Adopts a new output block size first, then asks the library for its input frame count.
int32_t TElastiqueTimeStretch::GetInputFramesNeeded(int32_t OutBufNumFrames) {
    if (OutBufNumFrames != ParentOutBufSizeSamps)
        CalcAndAllocOutBuffer(OutBufNumFrames);
    return framesNeeded(ElastiqueInstance, ElastiqueOutBufsizeSamps, OutBufNumFrames);
}

// Pitch is moved by whole octaves into -1300..1300 cents: 1400 becomes 200, 2500 becomes 1300. The
// ratio is held to 0.125..8 and then to the product limit, so 8 with +1200 cents ends at 5.
// Without an instance only the fields change.
void TElastiqueTimeStretch::SetStretchAndPitch(double NewDurationRatio, double NewPitchShiftCents) {
    DurationRatio = NewDurationRatio;
    PitchShiftCents = NewPitchShiftCents;
    while (PitchShiftCents > 1300)
        PitchShiftCents -= 1200;
    while (PitchShiftCents < -1300)
        PitchShiftCents += 1200;
    PitchShiftMul = centsToFactor(PitchShiftCents);
    DurationRatio = limitProduct(std::clamp(DurationRatio, 0.125, 8.0), PitchShiftMul);
    applyStretchPitch(ElastiqueInstance, DurationRatio, PitchShiftMul);
}

// The third argument is unused; without an instance nothing changes, not even the stored settings.
void TElastiqueTimeStretch::Reset(double NewDurationRatio, double NewPitchShiftCents, bool) {
    if (!ElastiqueInstance)
        return;
    resetInstance(ElastiqueInstance);
    SetStretchAndPitch(NewDurationRatio, NewPitchShiftCents);
}

// Gives the library the caller's channels as input, takes one block into the staging blocks and
// copies it back over the input, so each channel buffer must hold the larger of its input and one
// block. On success bytes becomes the block size; on a library error bytes and buffers keep their
// values.
bool TElastiqueTimeStretch::process(float* const* channels, int64_t& InputNumBytes) {
    float* outs[2] = {ElastiqueOutBufAry[0].data(),
                      IsStereo ? ElastiqueOutBufAry[1].data() : nullptr};
    int32_t err;
    {
        FpuGuard guard;
        err =
            elastiqueProProcessData(ElastiqueInstance, channels, int32_t(InputNumBytes / 4), outs);
    }
    if (err != ELASTIQUE_ERR_NO_ERR)
        return false;
    InputNumBytes = int64_t(ElastiqueOutBufsizeSamps) * 4;
    for (int c = 0; c < (IsStereo ? 2 : 1); ++c)
        std::copy(outs[c], outs[c] + ElastiqueOutBufsizeSamps, channels[c]);
    return true;
}

// Does nothing unless ready and mono; a library failure leaves bytes unchanged.
void TElastiqueTimeStretch::StretchMono(float* InFloatPtr, int64_t& InputNumBytes) {
    if (!Initted || !InFloatPtr || InputNumBytes < 0 || IsStereo)
        return;
    float* channels[1] = {InFloatPtr};
    process(channels, InputNumBytes);
}

void TElastiqueTimeStretch::StretchSplitStereo(float* InFloatPtrLt, float* InFloatPtrRt,
                                               int64_t& InputNumBytes) {
    // Needs both channel pointers and a stereo instance; otherwise the buffers pass through
    // unchanged.
    if (!Initted || !InFloatPtrLt || !InFloatPtrRt || InputNumBytes < 0 || !IsStereo)
        return;
    float* channels[2] = {InFloatPtrLt, InFloatPtrRt};
    process(channels, InputNumBytes);
}

// Drains the tail straight into the caller's channels, discarding the library's raw count.
int64_t TElastiqueTimeStretch::flush(float* const* channels) {
    int32_t flushed = 0;
    return flushTail(ElastiqueInstance, ElastiqueOutBufAry, IsStereo, ElastiqueOutBufsizeSamps,
                     channels, flushed);
}

// Ready means Initted, so a stretcher without a working instance drains nothing.
int64_t TElastiqueTimeStretch::GetFinalOverflowMono(float* InFloatPtr) {
    return finalOverflow(Initted, IsStereo, false, InFloatPtr, nullptr,
                         [this](float* const* channels) { return flush(channels); });
}

int64_t TElastiqueTimeStretch::GetFinalOverflowSplitStereo(float* InFloatPtrLt,
                                                           float* InFloatPtrRt) {
    return finalOverflow(Initted, IsStereo, true, InFloatPtrLt, InFloatPtrRt,
                         [this](float* const* channels) { return flush(channels); });
}

// ---------------------------------------------------------------- stretch and pitch

TElastiqueStretchPitch::TElastiqueStretchPitch(int32_t NewStretchMode, int32_t NewSampRate,
                                               double NewDurationRatio, double NewPitchShiftCents,
                                               bool NewIsStereo, int32_t NewOutbufsizeSampFrames) {
    StretchMode = NewStretchMode;
    elastiqueValidMode(StretchMode, true);
    SampRate = NewSampRate;
    // Unlike TElastiqueTimeStretch, this constructor floors the ratio at 0.125 and sets no ready
    // flag; readiness is whether ElastiqueInstance exists.
    DurationRatio = std::max(NewDurationRatio, 0.125);
    // InvDurationRatio converts output frames to input-frame equivalents for the latency count.
    InvDurationRatio = 1 / DurationRatio;
    PitchShiftCents = NewPitchShiftCents;
    PitchShiftMul = centsToFactor(NewPitchShiftCents);
    IsStereo = NewIsStereo;
    if (!CalcAndAllocOutBuffer(NewOutbufsizeSampFrames))
        return;
    ElastiqueInstance = createInstance(StretchMode, SampRate, IsStereo, ElastiqueOutBufsizeSamps);
    if (ElastiqueInstance)
        SetStretchAndPitch(DurationRatio, NewPitchShiftCents);
}

TElastiqueStretchPitch::~TElastiqueStretchPitch() {
    destroyInstance(ElastiqueInstance);
}

// Only the block size is stored; a new request is compared against it directly.
bool TElastiqueStretchPitch::CalcAndAllocOutBuffer(int32_t n) {
    ElastiqueOutBufsizeSamps = std::clamp(n, 0, kMaxBlock);
    allocBlocks(ElastiqueOutBufAry, IsStereo);
    return true;
}

// When bypass() holds, output frames equal input frames.
int32_t TElastiqueStretchPitch::GetInputFramesNeeded(int32_t OutBufNumFrames) {
    if (bypass())
        return OutBufNumFrames;
    if (OutBufNumFrames != ElastiqueOutBufsizeSamps)
        CalcAndAllocOutBuffer(OutBufNumFrames);
    return framesNeeded(ElastiqueInstance, ElastiqueOutBufsizeSamps, OutBufNumFrames);
}

// Only the product limit applies here: no 0.125..8 clamp and no octave wrapping of the pitch,
// unlike TElastiqueTimeStretch.
void TElastiqueStretchPitch::SetStretchAndPitch(double NewDurationRatio,
                                                double NewPitchShiftCents) {
    PitchShiftCents = NewPitchShiftCents;
    PitchShiftMul = centsToFactor(PitchShiftCents);
    DurationRatio = limitProduct(NewDurationRatio, PitchShiftMul);
    InvDurationRatio = 1 / DurationRatio;
    applyStretchPitch(ElastiqueInstance, DurationRatio, PitchShiftMul);
}

// Clears the library state and the latency counters, then reapplies the current settings.
void TElastiqueStretchPitch::Reset() {
    if (!ElastiqueInstance)
        return;
    resetInstance(ElastiqueInstance);
    TotalSampsRcvd = TotalSampsProcessed = 0;
    SetStretchAndPitch(DurationRatio, PitchShiftCents);
}

// Input frames received but not yet represented in output, rounded and never negative. Example:
// ratio 2 with 1024-frame blocks counts each block as 512 input frames; after 1500 frames in and
// two blocks out the result is 476.
int32_t TElastiqueStretchPitch::GetInputLatencySamps() const {
    return int32_t(std::lround(std::max(0.0, TotalSampsRcvd - TotalSampsProcessed)));
}

// Adds the tiny offset to each input channel in place, runs the library into outputs, and updates
// both counters whether or not the library reported an error.
bool TElastiqueStretchPitch::process(float* const* inputs, float* const* outputs,
                                     int64_t InputNumBytes) {
    const int channels = IsStereo ? 2 : 1;
    for (int c = 0; c < channels; ++c)
        AddTinyDCToFloatBuf(inputs[c], InputNumBytes);
    const float* in[2] = {inputs[0], IsStereo ? inputs[1] : nullptr};
    int32_t err;
    {
        FpuGuard guard;
        err = elastiqueProProcessData(ElastiqueInstance, in, int32_t(InputNumBytes / 4), outputs);
    }
    TotalSampsRcvd += double(InputNumBytes / 4);
    TotalSampsProcessed += ElastiqueOutBufsizeSamps * InvDurationRatio;
    return err == ELASTIQUE_ERR_NO_ERR;
}

// Output goes to the staging blocks; on success bytes becomes one block per channel, on failure it
// is unchanged.
bool TElastiqueStretchPitch::processIntoBlocks(float* const* inputs, int64_t& InputNumBytes) {
    float* outs[2] = {ElastiqueOutBufAry[0].data(),
                      IsStereo ? ElastiqueOutBufAry[1].data() : nullptr};
    if (!process(inputs, outs, InputNumBytes))
        return false;
    InputNumBytes = int64_t(ElastiqueOutBufsizeSamps) * 4;
    return true;
}

// InputNumBytes counts interleaved bytes, so each channel gets half; the split buffers only grow,
// with four floats of slack.
void TElastiqueStretchPitch::split(const float* interleaved, int64_t& InputNumBytes) {
    if (SplitBufSizeBytes < InputNumBytes / 2) {
        SplitBufSizeBytes = int32_t(InputNumBytes / 2);
        SplitBufLt.assign(size_t(SplitBufSizeBytes / 4 + 4), 0.0f);
        SplitBufRt.assign(size_t(SplitBufSizeBytes / 4 + 4), 0.0f);
    }
    InterleavedStereoFloatToSplitStereoFloat(interleaved, SplitBufLt.data(), SplitBufRt.data(),
                                             InputNumBytes);
}

// Does nothing without an instance or under bypass; otherwise one block overwrites the caller's
// buffer, which must hold it.
void TElastiqueStretchPitch::ProcMono(float* InFloatPtr, int64_t& InputNumBytes) {
    if (IsStereo || !InFloatPtr || InputNumBytes < 0 || bypass() || !ElastiqueInstance)
        return;
    float* in[1] = {InFloatPtr};
    if (!processIntoBlocks(in, InputNumBytes))
        return;
    std::copy(ElastiqueOutBufAry[0].begin(),
              ElastiqueOutBufAry[0].begin() + ElastiqueOutBufsizeSamps, InFloatPtr);
}

void TElastiqueStretchPitch::ProcSplitStereo(float* InFloatPtrLt, float* InFloatPtrRt,
                                             int64_t& InputNumBytes) {
    if (!IsStereo || !InFloatPtrLt || !InFloatPtrRt || InputNumBytes < 0 || bypass() ||
        !ElastiqueInstance)
        return;
    float* in[2] = {InFloatPtrLt, InFloatPtrRt};
    if (!processIntoBlocks(in, InputNumBytes))
        return;
    for (int c = 0; c < 2; ++c)
        std::copy(ElastiqueOutBufAry[c].begin(),
                  ElastiqueOutBufAry[c].begin() + ElastiqueOutBufsizeSamps, in[c]);
}

// Splits into the channel buffers, processes them in place and reinterleaves into the caller's
// buffer; the reinterleave runs even when the split-stereo step returns early for lack of an
// instance.
void TElastiqueStretchPitch::ProcInterleavedStereo(float* InFloatPtr, int64_t& InputNumBytes) {
    if (!IsStereo || !InFloatPtr || InputNumBytes < 0 || bypass())
        return;
    split(InFloatPtr, InputNumBytes);
    ProcSplitStereo(SplitBufLt.data(), SplitBufRt.data(), InputNumBytes);
    SplitStereoFloatToInterleavedStereoFloat(SplitBufLt.data(), SplitBufRt.data(), InFloatPtr,
                                             InputNumBytes);
}

void TElastiqueStretchPitch::ProcMono_IO(float* InFloatPtr, float* OutFloatPtr,
                                         int64_t& InputNumBytes) {
    if (IsStereo || !InFloatPtr || !OutFloatPtr || InputNumBytes < 0)
        return;
    // Without processing the input is copied unchanged and bytes keeps its value.
    if (bypass() || !ElastiqueInstance) {
        std::memmove(OutFloatPtr, InFloatPtr, size_t(InputNumBytes));
        return;
    }
    float* in[1] = {InFloatPtr};
    float* out[1] = {OutFloatPtr};
    // On a library error bytes keeps its input value.
    if (process(in, out, InputNumBytes))
        InputNumBytes = int64_t(ElastiqueOutBufsizeSamps) * 4;
}

void TElastiqueStretchPitch::ProcSplitStereo_IO(float* InFloatPtrLt, float* InFloatPtrRt,
                                                float* OutFloatPtrLt, float* OutFloatPtrRt,
                                                int64_t& InputNumBytes) {
    if (!IsStereo || !InFloatPtrLt || !InFloatPtrRt || !OutFloatPtrLt || !OutFloatPtrRt ||
        InputNumBytes < 0)
        return;
    if (bypass() || !ElastiqueInstance) {
        std::memmove(OutFloatPtrLt, InFloatPtrLt, size_t(InputNumBytes));
        std::memmove(OutFloatPtrRt, InFloatPtrRt, size_t(InputNumBytes));
        return;
    }
    float* in[2] = {InFloatPtrLt, InFloatPtrRt};
    float* out[2] = {OutFloatPtrLt, OutFloatPtrRt};
    if (process(in, out, InputNumBytes))
        InputNumBytes = int64_t(ElastiqueOutBufsizeSamps) * 4;
}

void TElastiqueStretchPitch::ProcInterleavedStereo_IO(float* InFloatPtr, float* OutFloatPtr,
                                                      int64_t& InputNumBytes) {
    if (!IsStereo || !InFloatPtr || !OutFloatPtr || InputNumBytes < 0)
        return;
    if (bypass() || !ElastiqueInstance) {
        std::memmove(OutFloatPtr, InFloatPtr, size_t(InputNumBytes));
        return;
    }
    // The split channels feed the library, and the staging blocks are then interleaved into the
    // output.
    split(InFloatPtr, InputNumBytes);
    float* in[2] = {SplitBufLt.data(), SplitBufRt.data()};
    if (!processIntoBlocks(in, InputNumBytes)) {
        InputNumBytes *= 2;
        return;
    }
    SplitStereoFloatToInterleavedStereoFloat(
        ElastiqueOutBufAry[0].data(), ElastiqueOutBufAry[1].data(), OutFloatPtr, InputNumBytes);
}

void TElastiqueStretchPitch::ProcMonoToMonoShort_IO(float* InFloatPtr, int16_t* OutShortPtr,
                                                    int64_t& InputNumBytes) {
    if (IsStereo || !InFloatPtr || !OutShortPtr || InputNumBytes < 0)
        return;
    // Bypass converts the input to 16-bit directly, with no stretching.
    if (bypass() || !ElastiqueInstance) {
        FloatToShort(InFloatPtr, OutShortPtr, InputNumBytes);
        return;
    }
    float* in[1] = {InFloatPtr};
    if (!processIntoBlocks(in, InputNumBytes))
        return;
    FloatToShort(ElastiqueOutBufAry[0].data(), OutShortPtr, InputNumBytes);
}

void TElastiqueStretchPitch::ProcSplitStereoToInterleavedStereoShort_IO(float* InFloatPtrLt,
                                                                        float* InFloatPtrRt,
                                                                        int16_t* OutShortPtr,
                                                                        int64_t& InputNumBytes) {
    if (!IsStereo || !InFloatPtrLt || !InFloatPtrRt || !OutShortPtr || InputNumBytes < 0)
        return;
    if (bypass() || !ElastiqueInstance) {
        SplitStereoFloatToInterleavedStereoShort(InFloatPtrLt, InFloatPtrRt, OutShortPtr,
                                                 InputNumBytes);
        return;
    }
    float* in[2] = {InFloatPtrLt, InFloatPtrRt};
    if (!processIntoBlocks(in, InputNumBytes))
        return;
    SplitStereoFloatToInterleavedStereoShort(
        ElastiqueOutBufAry[0].data(), ElastiqueOutBufAry[1].data(), OutShortPtr, InputNumBytes);
}

void TElastiqueStretchPitch::ProcInterleavedStereoToInterleavedStereoShort_IO(
    float* InFloatPtr, int16_t* OutShortPtr, int64_t& InputNumBytes) {
    if (!IsStereo || !InFloatPtr || !OutShortPtr || InputNumBytes < 0)
        return;
    if (bypass() || !ElastiqueInstance) {
        FloatToShort(InFloatPtr, OutShortPtr, InputNumBytes);
        return;
    }
    split(InFloatPtr, InputNumBytes);
    float* in[2] = {SplitBufLt.data(), SplitBufRt.data()};
    if (!processIntoBlocks(in, InputNumBytes)) {
        InputNumBytes *= 2;
        return;
    }
    SplitStereoFloatToInterleavedStereoShort(
        ElastiqueOutBufAry[0].data(), ElastiqueOutBufAry[1].data(), OutShortPtr, InputNumBytes);
}

// Adds the library's flushed count, scaled to input frames, to the processed total even when
// flushTail copied nothing because that count was out of range.
int64_t TElastiqueStretchPitch::flush(float* const* outputs) {
    int32_t flushed = 0;
    const int64_t bytes = flushTail(ElastiqueInstance, ElastiqueOutBufAry, IsStereo,
                                    ElastiqueOutBufsizeSamps, outputs, flushed);
    TotalSampsProcessed += flushed * InvDurationRatio;
    return bytes;
}

// Ready here means an instance exists.
int64_t TElastiqueStretchPitch::GetFinalOverflowMono(float* OutFloatPtr) {
    return finalOverflow(ElastiqueInstance != nullptr, IsStereo, false, OutFloatPtr, nullptr,
                         [this](float* const* outs) { return flush(outs); });
}

int64_t TElastiqueStretchPitch::GetFinalOverflowSplitStereo(float* OutFloatPtrLt,
                                                            float* OutFloatPtrRt) {
    return finalOverflow(ElastiqueInstance != nullptr, IsStereo, true, OutFloatPtrLt, OutFloatPtrRt,
                         [this](float* const* outs) { return flush(outs); });
}
