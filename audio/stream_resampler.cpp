/*
 * Converts a float stream, mono or interleaved stereo, between two sample rates and hands the
 * result back in blocks of a fixed frame count. configure builds a chain of 2x up stages, an
 * optional Hermite interpolation step advancing SampleInc input samples per output sample, and 2x
 * down stages. Each process call runs its input through the chain per channel into a per-channel
 * store and returns at most one block from its front; the rest waits for later calls.
 * TReSamplerNew puts a time stretcher before the chain, TReSamplerSimple adds 16-bit conversion,
 * and SC_ResampShortAudioInMemory drives TReSamplerSimple over a buffer.
 */
#include "audio/stream_resampler.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "audio/sample_convert.h"
#include "audio/stretch_processors.h"

// ---------------------------------------------------------------- configuration

TReSamplerBase::~TReSamplerBase() = default;

// Derives the whole conversion chain from the rates and quality and rebuilds every stage,
// discarding earlier filter state; the stores are emptied through SetOutBufSizeSamps.
void TReSamplerBase::configure(int32_t inRate, int32_t outRate, int32_t quality,
                               int32_t blockFrames, bool stereo) {
    // Quality is held to 1..4; it sets how far the input is oversampled before a fractional
    // interpolation and whether the single half-band filter path is used.
    SRCQuality = uint32_t(std::clamp(quality, 1, 4));
    // Rates below 1 become 1 so neither ratio below divides by zero.
    InSampRate = std::max(inRate, 1);
    OutSampRate = std::max(outRate, 1);
    IsStereo = stereo;
    SetOutBufSizeSamps(blockFrames);
    OutVsInRateRatio = double(OutSampRate) / InSampRate;
    InVsOutRateRatio = double(InSampRate) / OutSampRate;
    // For power-of-two ratios SampleInc stays the plain in/out ratio and only serves to count down
    // stages; otherwise it is replaced below.
    SampleInc = InVsOutRateRatio;
    FracDbl = 0;
    LastValLt = LastValRt = 0;

    // Halving the larger ratio down to 1 or below lands on exactly 1 only for a power-of-two
    // ratio, equal rates included: 22050 to 88200 gives 4, 2, 1 (integral), while 44100 to 48000
    // gives about 1.088 then 0.544 (not integral).
    double r = std::max(OutVsInRateRatio, InVsOutRateRatio);
    while (r > 1)
        r /= 2;
    IntegralResample = r == 1.0;
    // 1 when converting up, -1 when down, 0 for equal rates; shortIO uses it to size its work
    // buffer.
    ResampleDirection = OutSampRate > InSampRate ? 1 : OutSampRate < InSampRate ? -1 : 0;

    int32_t up = 0, down = 0;
    if (IntegralResample) {
        // Integral case: up counts the doublings in out/in and down the halvings in in/out, so one
        // of them is always 0; 22050 to 88200 gives up 2 and down 0, and 88200 to 22050 gives up 0
        // and down 2.
        for (int64_t v = SCTruncToInteger(OutVsInRateRatio); v > 1; v /= 2)
            ++up;
        for (int64_t v = SCTruncToInteger(SampleInc); v > 1; v /= 2)
            ++down;
    } else {
        // Fractional case: quality 3 or 4 first oversamples the input by 4, quality 2 by 2, and
        // quality 2 and up keep doubling until the rate reaches the output rate, so at those
        // qualities the interpolator reads a signal at or above the output rate.
        double rate = InSampRate;
        if (SRCQuality >= 3) {
            up = 2;
            rate *= 4;
        } else if (SRCQuality == 2) {
            up = 1;
            rate *= 2;
        }
        if (SRCQuality >= 2)
            while (rate < OutSampRate) {
                ++up;
                rate *= 2;
            }
        // The step is then halved, adding one 2x down stage each time, until it is at most about
        // two thirds, so the interpolator writes at a power-of-two multiple of the output rate.
        // Example 44100 to 48000 at quality 4: rate 176400, up 2, step 3.675 becomes 1.8375,
        // 0.91875, 0.459375 with down 3, so interpolation yields 384000 samples per second and
        // three halvings give 48000.
        SampleInc = rate / OutSampRate;
        while (SampleInc > 0.666666667) {
            SampleInc /= 2;
            ++down;
        }
    }
    // Both counts are capped at 11 and always lowered together, which keeps their difference and
    // so the overall ratio.
    while (up > 11)
        --up, --down;
    while (down > 11)
        --up, --down;
    NumUpSamplers = std::max(up, 0);
    NumDnSamplers = uint32_t(std::max(down, 0));

    // For fractional conversions the up stages receive OutVsInRateRatio when converting down and
    // the down stages InVsOutRateRatio when converting up; every other stage receives 1.0.
    const double upScale = !IntegralResample && InSampRate >= OutSampRate ? OutVsInRateRatio : 1.0;
    const double downScale = !IntegralResample && InSampRate < OutSampRate ? InVsOutRateRatio : 1.0;
    // Quality 1 with no up stage replaces oversampling with one half-band filter run ahead of the
    // interpolator.
    const bool fast = SRCQuality == 1 && NumUpSamplers == 0 && !IntegralResample;
    // Each channel's chain records its last interpolator input in these members, so resetState can
    // zero both through the fields.
    channels_[0].lastVal = &LastValLt;
    channels_[1].lastVal = &LastValRt;
    for (int c = 0; c < 2; ++c) {
        Channel& ch = channels_[c];
        // Stages are rebuilt from nothing on every configure; in mono the right channel is left
        // empty.
        ch.up.clear();
        ch.down.clear();
        ch.fastHalfBand.reset();
        ch.hermite.Reset();
        if (c == 1 && !stereo)
            continue;
        for (int32_t i = 0; i < NumUpSamplers; ++i)
            ch.up.push_back(std::make_unique<TReSampleMono2X>(int32_t(SRCQuality), i, 1, upScale));
        for (int32_t i = 0; i < int32_t(NumDnSamplers); ++i)
            ch.down.push_back(std::make_unique<TReSampleMono2X>(
                int32_t(SRCQuality), int32_t(NumDnSamplers) - 1 - i, -1, downScale));
        if (fast)
            ch.fastHalfBand = std::make_unique<THalfBand12thOrderFilter>(1.0);
    }
}

// Clears filter history, interpolation phase and the stores while keeping rates, stage counts and
// block size.
void TReSamplerBase::resetState() {
    FracDbl = 0;
    LastValLt = LastValRt = 0;
    for (Channel& ch : channels_) {
        for (auto& s : ch.up)
            s->Reset(0, 0, 0, 0, true);
        for (auto& s : ch.down)
            s->Reset(0, 0, 0, 0, true);
        ch.hermite.Reset();
        if (ch.fastHalfBand)
            ch.fastHalfBand->Reset(1.0, true);
        ch.OverflowBuf.clear();
    }
    NumSampsInOverflowBuf = 0;
}

// Derives the byte sizes from the frame count at four bytes per float sample per channel; each
// store reserves three blocks of samples. Unlike a block size change through GetInputFramesNeeded,
// this empties the stores, and it returns false if the reservation cannot be made. A request below
// 1 frame becomes 1.
bool TReSamplerBase::SetOutBufSizeSamps(int32_t frames) {
    OutBufSizeSampFrames = std::max(frames, 1);
    OutBufSizeMonoBytes = OutBufSizeSampFrames * 4;
    HalfOutBufSizeMonoBytes = OutBufSizeMonoBytes / 2;
    OverflowBufSizeSamps = OutBufSizeSampFrames * 3;
    OverflowBufSizeMonoBytes = OutBufSizeSampFrames * 12;
    try {
        for (Channel& ch : channels_) {
            ch.OverflowBuf.clear();
            ch.OverflowBuf.reserve(size_t(OverflowBufSizeSamps));
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    NumSampsInOverflowBuf = 0;
    return true;
}

// Input frames to supply for the next block of frames: frames still waiting in the store are
// subtracted, the rest scaled by in/out and truncated, plus one. Example 48000 to 44100 with a
// 1024-frame block and 100 stored: 924 times about 1.088 is 1005.7, so 1006. Equal rates without
// stretching ask for exactly frames; with a stretcher its own count for that many frames is
// returned.
int32_t TReSamplerBase::GetInputFramesNeeded(int32_t frames) {
    if (frames != OutBufSizeSampFrames) {
        // A new block size keeps what the store holds.
        OutBufSizeSampFrames = std::max(frames, 1);
        OutBufSizeMonoBytes = OutBufSizeSampFrames * 4;
        HalfOutBufSizeMonoBytes = OutBufSizeMonoBytes / 2;
        OverflowBufSizeSamps = OutBufSizeSampFrames * 3;
        OverflowBufSizeMonoBytes = OutBufSizeSampFrames * 12;
    }
    if (InSampRate == OutSampRate && !stretching())
        return frames;
    const int32_t k =
        int32_t(SCTruncToInteger(std::max(0, frames - NumSampsInOverflowBuf) * InVsOutRateRatio)) +
        1;
    return stretching() ? stretcherInputFrames(k) : k;
}

// The base has no stretcher: these hooks leave the buffers and the count unchanged and flush
// nothing.
void TReSamplerBase::stretchChannels(float*, float*, int64_t&) {}
int64_t TReSamplerBase::flushStretcher(float*, float*) {
    return 0;
}

// ---------------------------------------------------------------- the chain

bool TReSamplerBase::sizeWork(int64_t bytes, int64_t& s2) {
    // Sizes each active channel's work buffers: s2 is the byte count after the up stages, each
    // doubling the input, plus 16 bytes of margin, and s the count after interpolation divides by
    // SampleInc. The input is taken as at least one mono output block of bytes and, when a
    // stretcher lengthens the audio, at least bytes times the stretch ratio. Buffers only grow;
    // false reports an allocation failure.
    const int64_t scale = int64_t(1) << NumUpSamplers;
    const int64_t block = int64_t(OutBufSizeMonoBytes);
    int64_t in = std::max(bytes, block);
    if (stretching() && stretchRatio() > 1)
        in = std::max<int64_t>(in, std::llround(double(bytes) * stretchRatio()) + 16);
    s2 = in * scale + 16;
    const int64_t s = IntegralResample ? s2 : std::llround(double(s2) / SampleInc) + 8 * scale + 16;
    try {
        for (int c = 0; c < (IsStereo ? 2 : 1); ++c) {
            Channel& ch = channels_[c];
            if (int64_t(ch.SRConvBuf.size()) * 4 < std::max(s, s2))
                ch.SRConvBuf.resize(size_t(std::max(s, s2) / 4 + 1));
            // InterpolateBuf needs one float more than the up-stage output, for the carried sample
            // at index 0.
            if (!IntegralResample && int64_t(ch.InterpolateBuf.size()) * 4 < s2 + 8)
                ch.InterpolateBuf.resize(size_t(s2 / 4 + 3));
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

// Integral ratios run every stage in place on SRConvBuf, each updating bytes. Otherwise the
// samples move to InterpolateBuf at offset 1, get oversampled and filtered there, are interpolated
// back into SRConvBuf, and are halved in place by the down stages.
void TReSamplerBase::runChain(Channel& ch, int64_t& bytes, double& frac) {
    if (IntegralResample) {
        for (auto& s : ch.up)
            s->ProcessMonoBuffer(ch.SRConvBuf.data(), bytes);
        for (auto& s : ch.down)
            s->ProcessMonoBuffer(ch.SRConvBuf.data(), bytes);
        return;
    }
    float* work = ch.InterpolateBuf.data();
    std::copy(ch.SRConvBuf.data(), ch.SRConvBuf.data() + bytes / 4, work + 1);
    for (auto& s : ch.up)
        s->ProcessMonoBuffer(work + 1, bytes);
    if (ch.fastHalfBand)
        ch.fastHalfBand->FilterMonoFloatBuf(work + 1, work + 1, bytes);
    // Sample 0 carries the previous block's last sample: one continuous stream.
    const int64_t n = bytes / 4;
    // work[n] is the last of the n samples because they start at index 1; it becomes the next
    // block's sample 0.
    work[0] = float(*ch.lastVal);
    if (n > 0)
        *ch.lastVal = work[n];
    int64_t interpolated = n * 4;
    // frac carries the interpolation phase from block to block, so block boundaries do not shift
    // the output timing; interpolated comes back as the bytes produced.
    ch.hermite.ResampleMonoFloatBuf(work, ch.SRConvBuf.data(), SampleInc, frac, interpolated);
    bytes = interpolated;
    for (auto& s : ch.down)
        s->ProcessMonoBuffer(ch.SRConvBuf.data(), bytes);
}

// Appends the chain's output after any frames still waiting, keeping stream order.
void TReSamplerBase::toStore(Channel& ch, int64_t bytes) {
    ch.OverflowBuf.insert(ch.OverflowBuf.end(), ch.SRConvBuf.begin(),
                          ch.SRConvBuf.begin() + bytes / 4);
}

// Moves up to most samples from the front of the store into out and shifts the remainder forward;
// returns the count, 0 for an empty store.
int64_t TReSamplerBase::fromStore(Channel& ch, float* out, int64_t most) {
    const int64_t n = std::min<int64_t>(most, int64_t(ch.OverflowBuf.size()));
    std::copy(ch.OverflowBuf.begin(), ch.OverflowBuf.begin() + n, out);
    ch.OverflowBuf.erase(ch.OverflowBuf.begin(), ch.OverflowBuf.begin() + n);
    return n;
}

// The count is the smallest of both stores and most, so left and right stay paired frame by frame.
int64_t TReSamplerBase::fromStore(Channel& l, Channel& r, float* out, int64_t most) {
    const int64_t n =
        std::min<int64_t>({int64_t(l.OverflowBuf.size()), int64_t(r.OverflowBuf.size()), most});
    for (int64_t i = 0; i < n; ++i) {
        out[2 * i] = l.OverflowBuf[size_t(i)];
        out[2 * i + 1] = r.OverflowBuf[size_t(i)];
    }
    l.OverflowBuf.erase(l.OverflowBuf.begin(), l.OverflowBuf.begin() + n);
    r.OverflowBuf.erase(r.OverflowBuf.begin(), r.OverflowBuf.begin() + n);
    return n;
}

// Converts bytes of mono floats in place: the buffer is copied into the chain, the output joins
// the store, and up to one block is copied back with bytes set to its size. BUFFER_IS_READY means
// a whole block came back; NEED_MORE_DATA means fewer frames, possibly none.
int32_t TReSamplerBase::ProcessMonoBuffer(float* buffer, int64_t& bytes) {
    if (IsStereo)
        return RESAMPLER_NEW_ERR_PROCESS_FAILED;
    // With equal rates and no stretcher, or with no input, nothing is touched and bytes keeps its
    // value.
    if (!stretching() && (InSampRate == OutSampRate || bytes <= 0))
        return RESAMPLER_NEW_ERR_PROCESSING_NOT_NECESSARY;
    // A negative count gets here only while stretching; it is treated as empty input.
    bytes = std::max<int64_t>(bytes, 0);
    int64_t s2;
    if (!sizeWork(bytes, s2))
        return RESAMPLER_NEW_ERR_PROCESS_FAILED;
    // AddTinyDCToFloatBuf changes the caller's buffer before it is copied.
    AddTinyDCToFloatBuf(buffer, bytes);
    Channel& ch = channels_[0];
    std::copy(buffer, buffer + bytes / 4, ch.SRConvBuf.data());
    // The stretcher replaces bytes with the size of what it returns, so the chain sees the
    // stretched length.
    if (stretching())
        stretchChannels(ch.SRConvBuf.data(), nullptr, bytes);
    runChain(ch, bytes, FracDbl);
    toStore(ch, bytes);
    // Measured before draining, since after a block is taken the store may be short again.
    const bool full = int64_t(ch.OverflowBuf.size()) >= OutBufSizeSampFrames;
    bytes = fromStore(ch, buffer, OutBufSizeSampFrames) * 4;
    NumSampsInOverflowBuf = int32_t(ch.OverflowBuf.size());
    return full ? RESAMPLER_NEW_ERR_BUFFER_IS_READY : RESAMPLER_NEW_ERR_NEED_MORE_DATA;
}

int32_t TReSamplerBase::ProcessInterleavedStereoBuffer(float* buffer, int64_t& bytes) {
    if (!IsStereo)
        return RESAMPLER_NEW_ERR_PROCESS_FAILED;
    if (!stretching() && (InSampRate == OutSampRate || bytes <= 0))
        return RESAMPLER_NEW_ERR_PROCESSING_NOT_NECESSARY;
    // Per-channel bytes from interleaved bytes, dropping any partial frame: 8196 bytes are 1024
    // whole frames, 4096 bytes per channel.
    int64_t perChannel = std::max<int64_t>(bytes, 0) / 8 * 4;
    int64_t s2;
    if (!sizeWork(perChannel, s2))
        return RESAMPLER_NEW_ERR_PROCESS_FAILED;
    int64_t all = perChannel * 2;
    AddTinyDCToFloatBuf(buffer, all);
    Channel& l = channels_[0];
    Channel& r = channels_[1];
    // Splits the interleaved input into each channel's SRConvBuf for separate chains.
    InterleavedStereoFloatToSplitStereoFloat(buffer, l.SRConvBuf.data(), r.SRConvBuf.data(), all);
    if (stretching())
        stretchChannels(l.SRConvBuf.data(), r.SRConvBuf.data(), perChannel);
    int64_t bl = perChannel, br = perChannel;
    double rightFrac = FracDbl;  // both interpolators advance alike
    // Only the left chain writes back the shared phase; the right one works on a copy that is then
    // dropped.
    runChain(l, bl, FracDbl);
    runChain(r, br, rightFrac);
    toStore(l, bl);
    toStore(r, br);
    const bool full = int64_t(l.OverflowBuf.size()) >= OutBufSizeSampFrames;
    const int64_t n = fromStore(l, r, buffer, OutBufSizeSampFrames);
    NumSampsInOverflowBuf = int32_t(l.OverflowBuf.size());
    // Returned bytes count both channels: frames times 8.
    bytes = n * 8;
    return full ? RESAMPLER_NEW_ERR_BUFFER_IS_READY : RESAMPLER_NEW_ERR_NEED_MORE_DATA;
}

// End-of-stream drain: with a stretcher, each call first pulls the stretcher's tail through the
// chain into the store; then up to one block leaves the store. Returns false with bytes 0 once the
// store is empty, and false with bytes untouched when the layout does not match this instance.
bool TReSamplerBase::finalOverflow(float* buffer, int64_t& bytes, bool stereo) {
    if (stereo != IsStereo)
        return false;
    Channel& l = channels_[0];
    Channel& r = channels_[1];
    if (stretching()) {
        int64_t s2;
        // Makes SRConvBuf large enough to receive the stretcher's tail, sized as for one output
        // block.
        if (!sizeWork(OutBufSizeMonoBytes, s2))
            return false;
        int64_t got = flushStretcher(l.SRConvBuf.data(), stereo ? r.SRConvBuf.data() : nullptr);
        if (got > 0) {
            int64_t br = got;
            double rightFrac = FracDbl;
            runChain(l, got, FracDbl);
            toStore(l, got);
            if (stereo) {
                runChain(r, br, rightFrac);
                toStore(r, br);
            }
        }
    }
    // Only the left store is checked; in stereo both stores are filled through identical chains.
    if (l.OverflowBuf.empty()) {
        bytes = 0;
        return false;
    }
    if (stereo)
        bytes = fromStore(l, r, buffer, OutBufSizeSampFrames) * 8;
    else
        bytes = fromStore(l, buffer, OutBufSizeSampFrames) * 4;
    NumSampsInOverflowBuf = int32_t(l.OverflowBuf.size());
    return bytes > 0;
}

bool TReSamplerBase::GetFinalOverflowMono(float* buffer, int64_t& bytes) {
    return finalOverflow(buffer, bytes, false);
}

bool TReSamplerBase::GetFinalOverflowInterleavedStereo(float* buffer, int64_t& bytes) {
    return finalOverflow(buffer, bytes, true);
}

// ---------------------------------------------------------------- with stretching

TReSamplerNew::TReSamplerNew(int32_t NewInSampRate, int32_t NewOutSampRate, int32_t NewSRCQuality,
                             double NewDurationRatio, uint32_t NewStretchQuality,
                             int32_t NewPitchShiftCents, int32_t NewOutbufsizeSampFrames,
                             bool NewIsStereo) {
    // ResetOnly false makes Reset configure the chain and build the stretcher if one is needed.
    Reset(NewInSampRate, NewOutSampRate, NewSRCQuality, NewDurationRatio, NewStretchQuality,
          NewPitchShiftCents, NewOutbufsizeSampFrames, NewIsStereo, false);
}

TReSamplerNew::~TReSamplerNew() = default;

// The stretcher works at the input rate, ahead of the rate conversion, with the resampler's block
// size as its output block.
void TReSamplerNew::createStretcher() {
    TimeStretchNew = std::make_unique<TElastiqueTimeStretch>(int32_t(StretchQuality), InSampRate,
                                                             DurationRatio, double(PitchShiftCents),
                                                             IsStereo, OutBufSizeSampFrames);
}

// ResetOnly keeps rates, quality, layout and the existing stretcher, clearing state and applying
// only the new ratio and pitch. Otherwise everything is rebuilt, and a stretcher exists only if
// the ratio differs from 1.0 or the pitch from 0.
void TReSamplerNew::Reset(int32_t NewInSampRate, int32_t NewOutSampRate, int32_t NewSRCQuality,
                          double NewDurationRatio, uint32_t NewStretchQuality,
                          int32_t NewPitchShiftCents, int32_t NewOutbufsizeSampFrames,
                          bool NewIsStereo, bool ResetOnly) {
    DurationRatio = NewDurationRatio;
    PitchShiftCents = NewPitchShiftCents;
    if (ResetOnly) {
        resetState();
        if (TimeStretchNew)
            TimeStretchNew->Reset(DurationRatio, PitchShiftCents, true);
        return;
    }
    StretchQuality = NewStretchQuality;
    configure(NewInSampRate, NewOutSampRate, NewSRCQuality, NewOutbufsizeSampFrames, NewIsStereo);
    TimeStretchNew.reset();
    if (DurationRatio != 1.0 || PitchShiftCents != 0)
        createStretcher();
    // Stretching is on exactly when a stretcher was built; the latency fields are zeroed.
    TimeStretchNewEnabled = TimeStretchNew != nullptr;
    LatencySamps = 0;
    LatencyMS = 0;
}

// Clears state without changing any setting.
void TReSamplerNew::SimpleReset() {
    Reset(InSampRate, OutSampRate, int32_t(SRCQuality), DurationRatio, StretchQuality,
          PitchShiftCents, OutBufSizeSampFrames, IsStereo, true);
}

// Sets ratio and pitch on the existing stretcher or builds one, and enables stretching even for
// ratio 1.0 with pitch 0.
void TReSamplerNew::SetStretchAndPitch(double NewDurationRatio, int32_t NewPitchShiftCents) {
    DurationRatio = NewDurationRatio;
    PitchShiftCents = NewPitchShiftCents;
    if (TimeStretchNew)
        TimeStretchNew->SetStretchAndPitch(DurationRatio, PitchShiftCents);
    else
        createStretcher();
    TimeStretchNewEnabled = true;
}

// A stretcher whose library instance failed to start leaves the input unstretched.
bool TReSamplerNew::stretching() const {
    return TimeStretchNewEnabled && TimeStretchNew && TimeStretchNew->Initted;
}

int32_t TReSamplerNew::stretcherInputFrames(int32_t frames) {
    return TimeStretchNew->GetInputFramesNeeded(frames);
}

// A null right channel selects the mono path; bytes becomes the stretcher's output size.
void TReSamplerNew::stretchChannels(float* left, float* right, int64_t& bytes) {
    if (right)
        TimeStretchNew->StretchSplitStereo(left, right, bytes);
    else
        TimeStretchNew->StretchMono(left, bytes);
}

int64_t TReSamplerNew::flushStretcher(float* left, float* right) {
    return right ? TimeStretchNew->GetFinalOverflowSplitStereo(left, right)
                 : TimeStretchNew->GetFinalOverflowMono(left);
}

// ---------------------------------------------------------------- 16-bit

TReSamplerSimple::TReSamplerSimple(int32_t inRate, int32_t outRate, int32_t quality,
                                   int32_t blockFrames, bool stereo) {
    Reset(inRate, outRate, quality, blockFrames, stereo, false);
}

// With ResetOnly the arguments are ignored and only state is cleared.
void TReSamplerSimple::Reset(int32_t inRate, int32_t outRate, int32_t quality, int32_t blockFrames,
                             bool stereo, bool ResetOnly) {
    if (ResetOnly)
        resetState();
    else
        configure(inRate, outRate, quality, blockFrames, stereo);
}

void TReSamplerSimple::SimpleReset() {
    Reset(InSampRate, OutSampRate, int32_t(SRCQuality), OutBufSizeSampFrames, IsStereo, true);
}

// Converts 16-bit byte counts to frames, 2 bytes per mono frame and 4 per stereo frame, and back:
// a stereo request of 4096 bytes asks for 1024 frames.
int32_t TReSamplerSimple::GetShortInputBytesNeeded(int32_t bytes) {
    return IsStereo ? GetInputFramesNeeded(bytes / 4) * 4 : GetInputFramesNeeded(bytes / 2) * 2;
}

int32_t TReSamplerSimple::ProcShort_IO(const int16_t* in, int16_t* out, int64_t& bytes) {
    return IsStereo ? ProcInterleavedStereoBufShort_IO(in, out, bytes)
                    : ProcMonoShort_IO(in, out, bytes);
}

int32_t TReSamplerSimple::ProcMonoShort_IO(const int16_t* in, int16_t* out, int64_t& bytes) {
    return shortIO(in, out, bytes, false);
}

int32_t TReSamplerSimple::ProcInterleavedStereoBufShort_IO(const int16_t* in, int16_t* out,
                                                           int64_t& bytes) {
    return shortIO(in, out, bytes, true);
}

// Converts 16-bit input to float in ShortToFloatBuf, runs the float entry point for the layout,
// and converts the delivered block back into out. Equal rates copy in to out unchanged and report
// PROCESSING_NOT_NECESSARY.
int32_t TReSamplerSimple::shortIO(const int16_t* in, int16_t* out, int64_t& bytes, bool stereo) {
    if (stereo != IsStereo)
        return RESAMPLER_NEW_ERR_PROCESS_FAILED;
    if (bytes <= 0)
        return RESAMPLER_NEW_ERR_PROCESSING_NOT_NECESSARY;
    if (InSampRate == OutSampRate) {
        if (in != out)
            std::memmove(out, in, size_t(bytes));
        return RESAMPLER_NEW_ERR_PROCESSING_NOT_NECESSARY;
    }
    const int64_t frameBytes = stereo ? 4 : 2;
    // Estimates the float work size: bytes plus margin, scaled by out/in in whole frames when
    // converting up, doubled because a float takes twice the bytes of a 16-bit sample, and never
    // below one output block. Example stereo 4096 bytes from 22050 to 44100: 4112 bytes are 1028
    // frames, 2056 after scaling, 8224 bytes, 16448 after doubling.
    int64_t b = bytes + 16;
    if (ResampleDirection > 0)
        b = std::llround(double(b / frameBytes) * OutVsInRateRatio) * frameBytes;
    b = std::max({b * 2, bytes * 2, int64_t(OutBufSizeMonoBytes) * (stereo ? 2 : 1)});
    try {
        if (int64_t(ShortToFloatBuf.size()) * 4 < b)
            ShortToFloatBuf.resize(size_t(b / 4 + 1));
    } catch (const std::bad_alloc&) {
        return RESAMPLER_NEW_ERR_PROCESS_FAILED;
    }
    int64_t floatBytes = bytes;
    ShortToFloat(in, ShortToFloatBuf.data(), floatBytes);
    const int32_t status = stereo
                               ? ProcessInterleavedStereoBuffer(ShortToFloatBuf.data(), floatBytes)
                               : ProcessMonoBuffer(ShortToFloatBuf.data(), floatBytes);
    // Only on these two statuses is out written and bytes replaced; otherwise both keep their
    // values.
    if (status == RESAMPLER_NEW_ERR_BUFFER_IS_READY || status == RESAMPLER_NEW_ERR_NEED_MORE_DATA) {
        FloatToShort(ShortToFloatBuf.data(), out, floatBytes);
        bytes = floatBytes;
    }
    return status;
}

bool TReSamplerSimple::finalShort(int16_t* out, int64_t& bytes, bool stereo) {
    // The float buffer must hold one block for every channel before the base drain writes into it.
    const size_t need = size_t(OutBufSizeSampFrames) * (stereo ? 2 : 1);
    if (ShortToFloatBuf.size() < need)
        ShortToFloatBuf.resize(need);
    int64_t floatBytes = 0;
    const bool ok = stereo ? GetFinalOverflowInterleavedStereo(ShortToFloatBuf.data(), floatBytes)
                           : GetFinalOverflowMono(ShortToFloatBuf.data(), floatBytes);
    bytes = 0;
    if (ok) {
        FloatToShort(ShortToFloatBuf.data(), out, floatBytes);
        bytes = floatBytes;
    }
    return ok;
}

bool TReSamplerSimple::GetFinalOverflowMonoShort(int16_t* out, int64_t& bytes) {
    return finalShort(out, bytes, false);
}

bool TReSamplerSimple::GetFinalOverflowInterleavedStereoShort(int16_t* out, int64_t& bytes) {
    return finalShort(out, bytes, true);
}

// ---------------------------------------------------------------- in memory

int32_t SC_ResampShortAudioInMemory(int32_t inRate, int32_t outRate, std::vector<uint8_t>& audio,
                                    WAVEFORMATEX& waveFormat, uint32_t& dataBytes) {
    // 0 leaves the caller's data unchanged; equal rates also leave it unchanged but report
    // success.
    if (audio.empty() || dataBytes == 0 || inRate <= 0 || outRate <= 0)
        return 0;
    if (inRate == outRate)
        return 1;
    const int channels = waveFormat.nChannels;
    if ((channels != 1 && channels != 2) || waveFormat.wBitsPerSample != 16)
        return 0;
    const int64_t frameBytes = channels * 2;
    // Only whole frames within both the stated size and the vector are converted.
    const int64_t inBytes =
        std::min<int64_t>(dataBytes, int64_t(audio.size())) / frameBytes * frameBytes;
    // Expected output size: 4000 stereo bytes (1000 frames) from 44100 to 48000 give 1088 frames,
    // 4352 bytes; out gets 2048 bytes of slack beyond this.
    const int64_t estimate =
        std::llround(double(inBytes / frameBytes) * outRate / inRate) * frameBytes;
    std::vector<uint8_t> out;
    try {
        out.resize(size_t(estimate + 2048));
    } catch (const std::bad_alloc&) {
        return 0;
    }
    TReSamplerSimple resampler(inRate, outRate, 4, 2048, channels == 2);
    const double ratio = double(outRate) / inRate;
    // In int16 elements, four 2048-frame blocks of the channel count.
    std::vector<int16_t> block(size_t(2048 * channels * 4));
    int64_t taken = 0, written = 0;
    // Appends converted bytes from block to out, cutting at out's end.
    auto place = [&](int64_t bytes) {
        const int64_t n = std::min<int64_t>(bytes, int64_t(out.size()) - written);
        std::memcpy(out.data() + written, block.data(), size_t(std::max<int64_t>(n, 0)));
        written += std::max<int64_t>(n, 0);
    };
    while (taken < inBytes) {
        // Asks how much input yields 2048 output bytes; as GetInputFramesNeeded adopts the
        // requested frame count, the converter's blocks become 1024 frames in mono and 512 in
        // stereo.
        const int64_t take =
            std::min<int64_t>(resampler.GetShortInputBytesNeeded(2048), inBytes - taken);
        // Stops when input is exhausted or this step would push the output more than 32 bytes past
        // the estimate.
        if (take <= 0 || written + std::llround(take * ratio) > estimate + 32)
            break;
        // block serves as both input and output, so it must also hold the converted data for this
        // step.
        if (int64_t(block.size()) * 2 < take * 4 + 8192)
            block.resize(size_t(take * 2 + 4096));
        std::memcpy(block.data(), audio.data() + taken, size_t(take));
        int64_t bytes = take;
        const int32_t status = resampler.ProcShort_IO(block.data(), block.data(), bytes);
        taken += take;
        // Statuses above NEED_MORE_DATA, that is PROCESSING_NOT_NECESSARY and PROCESS_FAILED, end
        // the loop, as does an empty delivery.
        if (status > RESAMPLER_NEW_ERR_NEED_MORE_DATA || bytes <= 0)
            break;
        place(bytes);
    }
    // The frames still in the converter's store belong to the end of the audio.
    for (int64_t bytes = 0;
         written < estimate && resampler.GetFinalOverflowMonoShort(block.data(), bytes);)
        place(bytes);
    // Only the call matching the layout drains anything; the other returns false at once, so each
    // layout runs exactly one of these loops.
    for (int64_t bytes = 0; written < estimate &&
                            resampler.GetFinalOverflowInterleavedStereoShort(block.data(), bytes);)
        place(bytes);
    // Rounds down to whole frames, then rejects the result if, mapped back to the input rate, it
    // differs from the input by more than 1024 bytes.
    written = written / frameBytes * frameBytes;
    if (std::fabs(double(written) / ratio - double(inBytes)) > 1024)
        return 0;
    out.resize(size_t(written));
    audio = std::move(out);
    dataBytes = uint32_t(written);
    waveFormat.nSamplesPerSec = uint32_t(outRate);
    // Average byte rate is rate times 2 bytes times channels; other format fields stay as they
    // were.
    waveFormat.nAvgBytesPerSec = uint32_t(outRate) * 2 * uint32_t(channels);
    return 1;
}
