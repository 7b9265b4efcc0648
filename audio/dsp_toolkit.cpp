/*
 * Implements the toolbox declared in the header around one per-thread pipeline. setUpProcedures
 * turns a source and a destination flag word into a fade curve per side, a mix mode, a channel
 * layout, gains and cursor pointers. processRange then walks the frames, updating both
 * coefficients by their curves before mixing each frame. The floatToPCM forms derive flag words
 * through getMixFlags and add channel and clip bits, envelope and amplify build in-place words
 * directly, and the ranged forms split the work into a fade-in, a plain and a fade-out segment.
 * The unit conversions, block helpers, ADSR, end crossfades and DFT probe work directly on plain
 * arrays.
 */
#include "audio/dsp_toolkit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

enum class Curve { Constant, LinIn, LinOut, CosIn, CosOut, LogIn, LogOut, ExpIn, ExpOut };
// IFC_OFS scales the float in place, IFC_OPC adds the scaled input to the scaled existing PCM,
// IFC_OPS overwrites the PCM with the scaled input, IFS_OPC only rescales the existing PCM, and
// INA_OPS writes zero.
enum class Mix { None, IFC_OFS, IFC_OPC, IFC_OPS, IFS_OPC, INA_OPS };
// LR2_IO and Lx2_IO change floats in place; LR2_PCM2, Lx2_PCM2 and xR2_PCM2 write interleaved
// stereo PCM (both slots, even slot, odd slot); Lx2_PCM1 writes mono PCM.
enum class Chan { None, LR2_IO, Lx2_IO, LR2_PCM2, Lx2_PCM2, xR2_PCM2, Lx2_PCM1 };

// The pipeline's state; one per thread (see the header).
struct Pipeline {
    Curve coefficientI = Curve::Constant;
    Curve coefficientO = Curve::Constant;
    Mix mix = Mix::None;
    bool clip = false;
    Chan chan = Chan::None;
    // True only after a successful setUpProcedures, and processRange refuses to run without it;
    // initProcedures clears it.
    bool set = false;
    // Length of the current processRange call and the frame it is on; applyCurve reads both.
    int32_t FRAMES_TOTAL = 0;
    int32_t FRAME_OFFSET = 0;
    // These start as the gains, but a non-constant curve overwrites them every frame, so a faded
    // side runs at the curve value alone rather than at gain times curve.
    double COEFFICIENT_I = 1.0;
    double COEFFICIENT_O = 1.0;
    double DSP_SAMPLERATE = 44100.0;
    // SFADE_FREQUENCY is rate/frames/2, so ANGULAR_FREQUENCY works out to π/frames and the sample
    // rate cancels: a cosine fade spans half a cycle over the range.
    double SFADE_FREQUENCY = 1.0;
    double ANGULAR_FREQUENCY = 1.0;
    // Cursors that advance frame by frame, so a second processRange continues after the first.
    float* li = nullptr;
    float* ri = nullptr;
    int16_t* lro = nullptr;
};

// Each thread sees its own pipeline, so setUpProcedures and processRange must run on the same
// thread.
thread_local Pipeline gPipe;

// Fade-in wins when both fade bits are set. Curve bits are tried in the order linear, cosine, log,
// exp. No fade, or a fade without a curve bit, keeps the coefficient constant.
Curve pickCurve(uint32_t flags) {
    const bool in = flags & DSP_FADE_IN;
    if (!in && !(flags & DSP_FADE_OUT))
        return Curve::Constant;
    if (flags & DSP_CURVE_LINEAR)
        return in ? Curve::LinIn : Curve::LinOut;
    if (flags & DSP_CURVE_COSINE)
        return in ? Curve::CosIn : Curve::CosOut;
    if (flags & DSP_CURVE_LOG)
        return in ? Curve::LogIn : Curve::LogOut;
    if (flags & DSP_CURVE_EXP)
        return in ? Curve::ExpIn : Curve::ExpOut;
    return Curve::Constant;
}

// Keeps only the first curve bit in that order, so a mix word naming two curves passes on one.
uint32_t firstCurveBit(uint32_t mix) {
    for (uint32_t bit : {DSP_CURVE_LINEAR, DSP_CURVE_COSINE, DSP_CURVE_LOG, DSP_CURVE_EXP})
        if (mix & bit)
            return bit;
    return 0;
}

// x runs from 0 to (n-1)/n, so in-curves never quite reach 1 and out-curves start at 1. With n 100
// at offset 50, LinIn gives 0.5, CosIn 0.5, ExpIn and ExpOut 0.75, and LogOut about 0.032 (-30
// dB). The log curves span 0 dB to -60 dB (0.001).
void applyCurve(Curve curve, double& c) {
    const Pipeline& p = gPipe;
    const double n = p.FRAMES_TOTAL, offset = p.FRAME_OFFSET, x = offset / n;
    switch (curve) {
        case Curve::Constant:
            break;
        case Curve::LinIn:
            c = x;
            break;
        case Curve::LinOut:
            c = (n - offset) / n;
            break;
        case Curve::CosIn:
            c = 0.5 - 0.5 * std::cos(p.ANGULAR_FREQUENCY * offset);
            break;
        case Curve::CosOut:
            c = 0.5 + 0.5 * std::cos(p.ANGULAR_FREQUENCY * offset);
            break;
        case Curve::LogIn:
            c = DSP::dbtopercent(-60.0 * (n - offset) / n);
            break;
        case Curve::LogOut:
            c = DSP::dbtopercent(-60.0 * x);
            break;
        case Curve::ExpIn:
            c = 2 * x - x * x;
            break;
        case Curve::ExpOut:
            c = 1 - x * x;
            break;
    }
}

// The limit is ±32767, so -32768 never comes out of this branch, and lrint rounds in the current
// mode. Unlimited, 32768 becomes -32768.
int16_t toPCM(double v, bool clip) {
    if (clip) {
        const float f = float(v);
        if (f > 32767.0f)
            return 32767;
        if (f < -32767.0f)
            return -32767;
        return int16_t(std::lrint(f));
    }
    // Without the limit the rounded value wraps to 16 bits.
    return int16_t(uint16_t(uint64_t(std::llrint(v))));
}

// One input sample into its output: a float in place or a 16-bit sample.
void mixSample(float* in, int16_t* out) {
    const Pipeline& p = gPipe;
    // setUpProcedures pairs IFC_OFS only with the in-place layouts, which are the only ones that
    // pass a null out, so the PCM modes always get a real sample.
    switch (p.mix) {
        case Mix::None:
            break;
        case Mix::IFC_OFS: {
            const double v = double(*in) * p.COEFFICIENT_I;
            *in = float(p.clip ? std::clamp(v, -1.0, 1.0) : v);
            break;
        }
        // Floats are scaled to 16-bit range by 32767: input 0.5 at gain 1 over an existing 1000 at
        // gain 1 gives 17383.5, which rounds to 17384.
        case Mix::IFC_OPC:
            *out = toPCM(double(*in) * p.COEFFICIENT_I * 32767.0 + *out * p.COEFFICIENT_O, p.clip);
            break;
        case Mix::IFC_OPS:
            *out = toPCM(double(*in) * p.COEFFICIENT_I * 32767.0, p.clip);
            break;
        // The input is not read; only the existing PCM is scaled by COEFFICIENT_O.
        case Mix::IFS_OPC:
            *out = toPCM(*out * p.COEFFICIENT_O, p.clip);
            break;
        case Mix::INA_OPS:
            *out = 0;
            break;
    }
}

// Each call handles one frame. Stereo PCM advances lro by two even when only one slot is written,
// which keeps left on even and right on odd indices.
void processFrame() {
    Pipeline& p = gPipe;
    switch (p.chan) {
        case Chan::None:
            break;
        case Chan::LR2_IO:
            mixSample(p.li++, nullptr);
            mixSample(p.ri++, nullptr);
            break;
        case Chan::Lx2_IO:
            mixSample(p.li++, nullptr);
            break;
        case Chan::LR2_PCM2:
            mixSample(p.li++, p.lro);
            mixSample(p.ri++, p.lro + 1);
            p.lro += 2;
            break;
        case Chan::Lx2_PCM2:
            mixSample(p.li++, p.lro);
            p.lro += 2;
            break;
        case Chan::xR2_PCM2:
            mixSample(p.ri++, p.lro + 1);
            p.lro += 2;
            break;
        case Chan::Lx2_PCM1:
            mixSample(p.li++, p.lro++);
            break;
    }
}

uint32_t channelBits(const void* l, const void* r) {
    return (l ? DSP_LEFT : 0) | (r ? DSP_RIGHT : 0);
}

}  // namespace

// ---------------------------------------------------------------- units

float DSP::MIDInoteToHertz(uint8_t note) {
    // Note 69 gives 13.75 × 2^5 = 440 Hz, and each semitone multiplies by 2^(1/12).
    return float(13.75 * std::pow(2.0, (double(note) - 9.0) / 12.0));
}
float DSP::centsToPercent(double cents) {
    // 1200 cents doubles, so 100 cents is about 1.0595.
    return float(std::pow(2.0, cents / 1200.0));
}
double DSP::dbtopercent(double dB) {
    // -6 dB gives about 0.501 and 0 dB gives 1.
    return std::pow(10.0, dB / 20.0);
}
double DSP::percenttodb(double ratio) {
    return 20.0 * std::log10(ratio);
}
double DSP::dbtopercentMIDI(double dB) {
    // Divides by 40 instead of 20, so -40 dB gives 0.1 where dbtopercent gives 0.01.
    return std::pow(10.0, dB / 40.0);
}
double DSP::percenttodbMIDI(double ratio) {
    return 40.0 * std::log10(ratio);
}

// Rounds up to whole 512-frame blocks with a floor: 1000 gives 13824, 14000 gives 14336, and
// negative counts count as 0.
int32_t DSP::stretchingMinimumFrames(int32_t frames) {
    const int32_t rounded = (std::max(frames, 0) + 511) / 512 * 512;
    return std::max(rounded, 13824);
}

// ---------------------------------------------------------------- blocks

int64_t DSP::floatNew(int64_t frames, std::vector<float>& block) {
    // A negative count yields an empty block; the result is 4 bytes per float times the unclamped
    // count.
    block.assign(size_t(std::max<int64_t>(frames, 0)), 0.0f);
    return frames * 4;
}

// Both blocks get the same size, and one block's bytes are returned, not the pair's.
int64_t DSP::floatNew(int64_t frames, std::vector<float>& left, std::vector<float>& right) {
    floatNew(frames, left);
    return floatNew(frames, right);
}

int64_t DSP::float64New(int64_t frames, std::vector<double>& block) {
    block.assign(size_t(std::max<int64_t>(frames, 0)), 0.0);
    return frames * 8;
}

// Dividing by 32768 maps -32768 to exactly -1.0 and 32767 to just below 1.
void DSP::pcmToFloat(const int16_t* source, int64_t frames, float* block) {
    for (int64_t i = 0; i < frames; ++i)
        block[i] = float(source[i] / 32768.0);
}

void DSP::pcmToFloat(const int16_t* source, int64_t frames, float* left, float* right) {
    pcmToFloatL(source, frames, left);
    pcmToFloatR(source, frames, right);
}

// The source is interleaved stereo, with left at even indices and right at odd ones.
void DSP::pcmToFloatL(const int16_t* source, int64_t frames, float* left) {
    for (int64_t i = 0; i < frames; ++i)
        left[i] = float(source[2 * i] / 32768.0);
}

void DSP::pcmToFloatR(const int16_t* source, int64_t frames, float* right) {
    for (int64_t i = 0; i < frames; ++i)
        right[i] = float(source[2 * i + 1] / 32768.0);
}

int64_t DSP::pcmToFloatNew(const int16_t* source, int64_t frames, std::vector<float>& block) {
    const int64_t bytes = floatNew(frames, block);
    pcmToFloat(source, frames, block.data());
    return bytes;
}

int64_t DSP::pcmToFloatNew(const int16_t* source, int64_t frames, std::vector<float>& left,
                           std::vector<float>& right) {
    const int64_t bytes = floatNew(frames, left, right);
    pcmToFloat(source, frames, left.data(), right.data());
    return bytes;
}

int64_t DSP::pcmToFloatNewL(const int16_t* source, int64_t frames, std::vector<float>& left) {
    const int64_t bytes = floatNew(frames, left);
    pcmToFloatL(source, frames, left.data());
    return bytes;
}

int64_t DSP::pcmToFloatNewR(const int16_t* source, int64_t frames, std::vector<float>& right) {
    const int64_t bytes = floatNew(frames, right);
    pcmToFloatR(source, frames, right.data());
    return bytes;
}

// ---------------------------------------------------------------- pipeline

void DSP::initProcedures() {
    // Leaves gains, pointers and sample rate alone; setUpProcedures sets those afterwards.
    gPipe.coefficientI = gPipe.coefficientO = Curve::Constant;
    gPipe.mix = Mix::None;
    gPipe.chan = Chan::None;
    gPipe.set = false;
}

// Returns false when no channel layout fits: either in place with neither source channel bit, or
// not in place with no destination channel bit.
bool DSP::setUpProcedures(uint32_t srcFlags, uint32_t dstFlags, const float* li, const float* ri,
                          int16_t* lro, double iGain, double oGain, double sampleRate) {
    initProcedures();
    Pipeline& p = gPipe;
    p.DSP_SAMPLERATE = sampleRate;
    // DSP_UNITY forces a gain of 1 whatever iGain or oGain says.
    p.COEFFICIENT_I = (srcFlags & DSP_UNITY) ? 1.0 : iGain;
    p.COEFFICIENT_O = (dstFlags & DSP_UNITY) ? 1.0 : oGain;
    // DSP_IN_PLACE in either word wins over all overwrite bits, and lro is then never touched.
    const bool inPlace = (srcFlags | dstFlags) & DSP_IN_PLACE;
    p.coefficientI = pickCurve(srcFlags);
    p.coefficientO = pickCurve(dstFlags);
    // Only the destination word controls clipping.
    p.clip = dstFlags & DSP_PREVENT_CLIP;
    if (inPlace)
        p.mix = Mix::IFC_OFS;
    else if ((srcFlags & DSP_OVERWRITE) && (dstFlags & DSP_OVERWRITE))
        p.mix = Mix::INA_OPS;
    else if (srcFlags & DSP_OVERWRITE)
        p.mix = Mix::IFS_OPC;
    else if (dstFlags & DSP_OVERWRITE)
        p.mix = Mix::IFC_OPS;
    else
        p.mix = Mix::IFC_OPC;
    // The pipeline writes through the input pointers only in place.
    p.li = const_cast<float*>(li);
    p.ri = const_cast<float*>(ri);
    p.lro = lro;
    const bool left = srcFlags & DSP_LEFT, right = srcFlags & DSP_RIGHT;
    if (inPlace) {
        if (left && right) {
            p.chan = Chan::LR2_IO;
        } else if (left || right) {
            // A right-only source is moved into the left cursor so that Lx2_IO processes it.
            p.chan = Chan::Lx2_IO;
            if (!p.li)
                p.li = p.ri;
        } else {
            return false;
        }
    } else if ((dstFlags & DSP_LEFT) && (dstFlags & DSP_RIGHT)) {
        // Any source lacking the left bit takes the right-only layout, including a source with
        // neither bit.
        p.chan = left && right ? Chan::LR2_PCM2 : left ? Chan::Lx2_PCM2 : Chan::xR2_PCM2;
    } else if (dstFlags & DSP_LEFT) {
        // For mono PCM, a source without the left bit reads from the right input instead.
        p.chan = Chan::Lx2_PCM1;
        if (!left)
            p.li = p.ri;
    } else {
        return false;
    }
    p.set = true;
    return true;
}

// Rejects a non-positive or NaN sample rate and non-positive counts. Each frame recomputes both
// curves before mixing; for 100 frames ANGULAR_FREQUENCY is π/100.
bool DSP::processRange(int32_t frames) {
    Pipeline& p = gPipe;
    if (!p.set || !(p.DSP_SAMPLERATE > 0) || frames <= 0)
        return false;
    p.FRAMES_TOTAL = frames;
    p.SFADE_FREQUENCY = p.DSP_SAMPLERATE / frames * 0.5;
    p.ANGULAR_FREQUENCY = kPI2 * p.SFADE_FREQUENCY / p.DSP_SAMPLERATE;
    for (p.FRAME_OFFSET = 0; p.FRAME_OFFSET < frames; ++p.FRAME_OFFSET) {
        applyCurve(p.coefficientI, p.COEFFICIENT_I);
        applyCurve(p.coefficientO, p.COEFFICIENT_O);
        processFrame();
    }
    return true;
}

// iGain is unused. Only the first curve bit carries into srcFlags, and no channel or clip bits are
// set here; callers add those.
void DSP::getMixFlags(uint32_t mix, uint32_t& srcFlags, uint32_t& dstFlags, double, double oGain) {
    srcFlags = firstCurveBit(mix);
    dstFlags = 0;
    // Overwrite is honoured only together with unity, and the input then replaces the PCM at gain
    // 1.
    if ((mix & DSP_OVERWRITE) && (mix & DSP_UNITY)) {
        srcFlags |= DSP_UNITY;
        dstFlags |= DSP_OVERWRITE;
    } else if (mix & DSP_UNITY) {
        srcFlags |= DSP_UNITY;
        dstFlags |= DSP_UNITY;
    } else if (mix & DSP_CROSSFADE) {
        dstFlags = srcFlags;
        if (mix & DSP_FADE_IN) {
            srcFlags |= DSP_FADE_IN;
            dstFlags |= DSP_FADE_OUT;
        } else if (mix & DSP_FADE_OUT) {
            srcFlags |= DSP_FADE_OUT;
            dstFlags |= DSP_FADE_IN;
        }
    } else {
        if (mix & DSP_FADE_IN)
            srcFlags |= DSP_FADE_IN;
        else if (mix & DSP_FADE_OUT)
            srcFlags |= DSP_FADE_OUT;
        // Here an oGain of 0 becomes an overwrite, so the input replaces the PCM instead of being
        // added to PCM scaled to zero.
        if (oGain == 0.0)
            dstFlags = DSP_OVERWRITE;
    }
}

void DSP::floatToPCM(const float* li, int32_t frames, int16_t* lro, bool preventClip,
                     uint32_t xfade, double iGain, double oGain) {
    uint32_t src, dst;
    getMixFlags(xfade, src, dst, iGain, oGain);
    if (!li)
        return;
    // += acts as | here because getMixFlags never sets the channel or clip bits; lro is mono PCM.
    src += DSP_LEFT;
    dst += DSP_LEFT;
    if (preventClip)
        dst += DSP_PREVENT_CLIP;
    // The 44100 only feeds the curve frequencies, where it cancels.
    if (setUpProcedures(src, dst, li, nullptr, lro, iGain, oGain, 44100.0))
        processRange(frames);
}

void DSP::floatToPCM(const float* li, const float* ri, int32_t frames, int16_t* lro,
                     bool preventClip, uint32_t xfade, double iGain, double oGain) {
    uint32_t src, dst;
    getMixFlags(xfade, src, dst, iGain, oGain);
    if (!li && !ri)
        return;
    // The destination is always interleaved stereo, and a missing source channel leaves its slot
    // in lro untouched.
    src += channelBits(li, ri);
    dst += DSP_LEFT | DSP_RIGHT;
    if (preventClip)
        dst += DSP_PREVENT_CLIP;
    if (setUpProcedures(src, dst, li, ri, lro, iGain, oGain, 44100.0))
        processRange(frames);
}

namespace {

// The three stretches of a ranged mix: fade in, plain middle, fade out.
template <typename MixFn>
void rangedMix(int32_t frames, int32_t xfadeBeg, int32_t xfadeEnd, uint32_t fadeTypeBeg,
               uint32_t fadeTypeEnd, double iGain, double oGain, MixFn mix) {
    // Fade lengths are magnitudes; if together they exceed frames, both shrink in proportion with
    // floor. With 100 frames, fades of 80 and 40 become 66 and 33, leaving 1 plain frame.
    int32_t b = std::abs(xfadeBeg), e = std::abs(xfadeEnd);
    if (b + e > 0 && double(frames) / (b + e) < 1) {
        const double q = double(frames) / (b + e);
        b = int32_t(std::floor(b * q));
        e = int32_t(std::floor(e * q));
    }
    // iGain 1 with oGain 0 makes the middle a straight copy of the input. Otherwise mix word 0
    // sums at the given gains, and becomes an overwrite at iGain when oGain is 0.
    const bool copy = iGain == 1.0 && oGain == 0.0;
    // A zero-length segment does nothing, because processRange rejects a count of 0.
    mix(0, b, fadeTypeBeg, iGain, oGain);
    mix(b, frames - b - e, copy ? DSP_OVERWRITE | DSP_UNITY : 0u, iGain, oGain);
    mix(frames - e, e, fadeTypeEnd, iGain, oGain);
}

}  // namespace

void DSP::floatToPCM(const float* li, int32_t frames, int16_t* lro, bool preventClip,
                     int32_t xfadeBeg, int32_t xfadeEnd, uint32_t fadeTypeBeg, uint32_t fadeTypeEnd,
                     double iGain, double oGain) {
    rangedMix(frames, xfadeBeg, xfadeEnd, fadeTypeBeg, fadeTypeEnd, iGain, oGain,
              [&](int32_t at, int32_t n, uint32_t mix, double ig, double og) {
                  floatToPCM(li ? li + at : nullptr, n, lro + at, preventClip, mix, ig, og);
              });
}

void DSP::floatToPCM(const float* li, const float* ri, int32_t frames, int16_t* lro,
                     bool preventClip, int32_t xfadeBeg, int32_t xfadeEnd, uint32_t fadeTypeBeg,
                     uint32_t fadeTypeEnd, double iGain, double oGain) {
    rangedMix(frames, xfadeBeg, xfadeEnd, fadeTypeBeg, fadeTypeEnd, iGain, oGain,
              [&](int32_t at, int32_t n, uint32_t mix, double ig, double og) {
                  // lro is interleaved stereo, so a segment starting at frame at begins 2 * at
                  // samples in.
                  floatToPCM(li ? li + at : nullptr, ri ? ri + at : nullptr, n, lro + 2 * at,
                             preventClip, mix, ig, og);
              });
}

// ---------------------------------------------------------------- in place

void DSP::envelope(float* l, float* r, int32_t frames, uint32_t envelopeType) {
    if (!l && !r)
        return;
    // Both gains are 0, so a fade curve's value becomes the whole factor; a DSP_UNITY bit in
    // envelopeType would make the factor 1 instead.
    const uint32_t src = channelBits(l, r) | DSP_IN_PLACE | envelopeType;
    if (setUpProcedures(src, 0, l, r, nullptr, 0.0, 0.0, 44100.0))
        processRange(frames);
}

void DSP::amplify(float* l, float* r, int32_t frames, double dB, bool clip) {
    // 0 dB is a no-op and +6 dB scales by about 1.995; limiting to [-1, 1] applies only when
    // boosting with clip set.
    if (dB == 0.0 || (!l && !r))
        return;
    const uint32_t src = channelBits(l, r) | DSP_IN_PLACE;
    const uint32_t dst = (clip && dB > 0) ? DSP_PREVENT_CLIP : 0;
    if (setUpProcedures(src, dst, l, r, nullptr, dbtopercent(dB), 0.0, 44100.0))
        processRange(frames);
}

void DSP::floatMix(const float* src, float* dst, int64_t frames) {
    for (int64_t i = 0; i < frames; ++i)
        dst[i] += src[i];
}

void DSP::floatMix(const float* src, float* dst, int64_t frames, float srcGain, float dstGain) {
    for (int64_t i = 0; i < frames; ++i)
        dst[i] = dst[i] * dstGain + src[i] * srcGain;
}

// Both channels are required, and the factors multiply the existing samples. Attack rises linearly
// from 0 to gain, and decay moves linearly in dB from gain to gain*sustain. Sustain holds
// gain*sustain, and release falls linearly in dB to -96 dB at the last frame.
void DSP::envelopeADSR(float* l, float* r, int32_t frames, float gain, float sustain,
                       int32_t attack, int32_t decay, int32_t release) {
    if (!l || !r)
        return;
    int32_t i = 0;
    auto scale = [&](float factor) {
        l[i] *= factor;
        r[i] *= factor;
    };
    for (; i < attack && i < frames; ++i)
        scale((1.0f - float(attack - i) / attack) * gain);
    float level = float(percenttodb(gain));
    // Over decay frames the level drops by dB(sustain): gain 1 and sustain 0.5 over 100 frames
    // step about -0.0602 dB per frame.
    const float decayStep = decay > 0 ? float(percenttodb(sustain)) / decay : 0.0f;
    for (; i < attack + decay && i < frames; ++i) {
        level += decayStep;
        scale(float(dbtopercent(level)));
    }
    // If release reaches back into attack or decay, sustain is skipped and release starts wherever
    // i stands, so it covers fewer frames.
    for (; i < frames - release; ++i)
        scale(gain * sustain);
    level = float(percenttodb(gain * sustain));
    // From -6.02 dB (gain 1, sustain 0.5) down to -96 dB, so the last factor is about 1.6e-5.
    const float releaseStep = release > 0 ? (-96.0f - level) / release : 0.0f;
    for (; i < frames; ++i) {
        level += releaseStep;
        scale(float(dbtopercent(level)));
    }
}

void DSP::crossfadeEnds(const float* src, float* dst, int32_t frames, int32_t framesBeg,
                        int32_t framesEnd) {
    // Lengths are clamped to the block, and a zero length skips its loop and so never divides by
    // zero.
    framesBeg = std::clamp(framesBeg, 0, frames);
    framesEnd = std::clamp(framesEnd, 0, frames);
    for (int32_t i = 0; i < framesBeg; ++i)
        dst[i] = float(src[i] * double(framesBeg - i) / framesBeg + dst[i] * double(i) / framesBeg);
    // If the ranges overlap, this pass runs second and blends over the result of the start pass.
    const int32_t s = frames - framesEnd;
    for (int32_t i = 0; i < framesEnd; ++i)
        dst[s + i] = float(dst[s + i] * double(framesEnd - i) / framesEnd +
                           src[s + i] * double(i) / framesEnd);
}

// ---------------------------------------------------------------- analysis

void DSP::renderSine(float* block, int64_t frames, double f, double rate) {
    for (int64_t i = 0; i < frames; ++i)
        block[i] = float(std::sin(kPI2 * f / rate * double(i)));
}

void DSP::renderCosine(float* block, int64_t frames, double f, double rate) {
    for (int64_t i = 0; i < frames; ++i)
        block[i] = float(std::cos(kPI2 * f / rate * double(i)));
}

bool DSP::scanDFT(const float* block, int64_t frames, double hertz, double rate, double& magnitude,
                  double& phase) {
    magnitude = phase = 0;
    // Rejects frequencies below one cycle over the block (rate/frames) or above half the rate,
    // leaving magnitude and phase at 0.
    if (frames <= 0 || hertz < rate / double(frames) || hertz > rate / 2)
        return false;
    std::vector<float> c(static_cast<size_t>(frames)), s(static_cast<size_t>(frames));
    renderCosine(c.data(), frames, hertz, rate);
    renderSine(s.data(), frames, hertz, rate);
    double re = 0, im = 0;
    for (int64_t i = 0; i < frames; ++i) {
        re += double(block[i]) * c[size_t(i)];
        im += double(block[i]) * s[size_t(i)];
    }
    re /= double(frames);
    im /= double(frames);
    // Doubling restores amplitude. A sine of amplitude A over whole cycles gives im ≈ A/2, so
    // magnitude is A and phase 0; a cosine gives phase 0.25.
    magnitude = 2 * std::sqrt(re * re + im * im);
    phase = std::atan2(re, im) / kPI2;
    return true;
}
