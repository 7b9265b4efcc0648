// The program's toolbox for float audio held in plain blocks, one block per
// channel: unit conversions, 16-bit to float, a frame-by-frame pipeline that
// mixes float audio into 16-bit PCM or changes it in place with gain and fade
// curves, an ADSR envelope, end crossfades and a single-frequency DFT probe.
//
// The pipeline keeps its state per thread, so that the render thread and the
// UI thread never disturb each other's operation.
#pragma once

#include <cstdint>
#include <vector>

#include "audio/elastique_binding.h"

// Bits of the mix, source-flag and destination-flag words.
constexpr uint32_t DSP_LEFT = 0x0001;
constexpr uint32_t DSP_RIGHT = 0x0002;
constexpr uint32_t DSP_CURVE_LINEAR = 0x0004;
constexpr uint32_t DSP_CURVE_COSINE = 0x0008;
constexpr uint32_t DSP_CURVE_LOG = 0x0010;
constexpr uint32_t DSP_CURVE_EXP = 0x0020;
constexpr uint32_t DSP_FADE_IN = 0x0040;
constexpr uint32_t DSP_FADE_OUT = 0x0080;
constexpr uint32_t DSP_OVERWRITE = 0x0100;
constexpr uint32_t DSP_UNITY = 0x0200;
constexpr uint32_t DSP_IN_PLACE = 0x0400;
constexpr uint32_t DSP_CROSSFADE = 0x0800;
constexpr uint32_t DSP_PREVENT_CLIP = 0x1000;

class DSP {
  public:
    static constexpr double kPI = 3.141592653589793;
    static constexpr double kPI2 = 6.28318530717959;

    // ---- unit conversions ----
    static float MIDInoteToHertz(uint8_t note);
    static float centsToPercent(double cents);
    static double dbtopercent(double dB);
    static double percenttodb(double ratio);
    static double dbtopercentMIDI(double dB);
    static double percenttodbMIDI(double ratio);
    // Rounded up to a multiple of 512, at least 13,824.
    static int32_t stretchingMinimumFrames(int32_t frames);

    // ---- blocks (the bytes of one block are returned) ----
    static int64_t floatNew(int64_t frames, std::vector<float>& block);
    static int64_t floatNew(int64_t frames, std::vector<float>& left, std::vector<float>& right);
    static int64_t float64New(int64_t frames, std::vector<double>& block);
    static void pcmToFloat(const int16_t* source, int64_t frames, float* block);
    static void pcmToFloat(const int16_t* source, int64_t frames, float* left, float* right);
    static void pcmToFloatL(const int16_t* source, int64_t frames, float* left);
    static void pcmToFloatR(const int16_t* source, int64_t frames, float* right);
    static int64_t pcmToFloatNew(const int16_t* source, int64_t frames, std::vector<float>& block);
    static int64_t pcmToFloatNew(const int16_t* source, int64_t frames, std::vector<float>& left,
                                 std::vector<float>& right);
    static int64_t pcmToFloatNewL(const int16_t* source, int64_t frames, std::vector<float>& left);
    static int64_t pcmToFloatNewR(const int16_t* source, int64_t frames, std::vector<float>& right);

    // ---- float into 16-bit PCM (mixed into the existing samples) ----
    static void floatToPCM(const float* li, int32_t frames, int16_t* lro, bool preventClip,
                           uint32_t xfade, double iGain, double oGain);
    static void floatToPCM(const float* li, const float* ri, int32_t frames, int16_t* lro,
                           bool preventClip, uint32_t xfade, double iGain, double oGain);
    // Fades over the first |xfadeBeg| and last |xfadeEnd| frames, plain mix between.
    static void floatToPCM(const float* li, int32_t frames, int16_t* lro, bool preventClip,
                           int32_t xfadeBeg, int32_t xfadeEnd, uint32_t fadeTypeBeg,
                           uint32_t fadeTypeEnd, double iGain, double oGain);
    static void floatToPCM(const float* li, const float* ri, int32_t frames, int16_t* lro,
                           bool preventClip, int32_t xfadeBeg, int32_t xfadeEnd,
                           uint32_t fadeTypeBeg, uint32_t fadeTypeEnd, double iGain, double oGain);

    // ---- in place ----
    // Scales by the curve of envelopeType; a type without a fade silences.
    static void envelope(float* l, float* r, int32_t frames, uint32_t envelopeType);
    static void amplify(float* l, float* r, int32_t frames, double dB, bool clip);
    static void floatMix(const float* src, float* dst, int64_t frames);
    static void floatMix(const float* src, float* dst, int64_t frames, float srcGain,
                         float dstGain);
    static void envelopeADSR(float* l, float* r, int32_t frames, float gain, float sustain,
                             int32_t attack, int32_t decay, int32_t release);
    // dst begins as src and ends as src: linear blends over both ends.
    static void crossfadeEnds(const float* src, float* dst, int32_t frames, int32_t framesBeg,
                              int32_t framesEnd);

    // ---- analysis ----
    static void renderSine(float* block, int64_t frames, double f, double rate);
    static void renderCosine(float* block, int64_t frames, double f, double rate);
    // Magnitude and phase (in cycles, relative to a sine) of one frequency.
    static bool scanDFT(const float* block, int64_t frames, double hertz, double rate,
                        double& magnitude, double& phase);

    // ---- pipeline primitives ----
    static void initProcedures();
    static bool setUpProcedures(uint32_t srcFlags, uint32_t dstFlags, const float* li,
                                const float* ri, int16_t* lro, double iGain, double oGain,
                                double sampleRate);
    static bool processRange(int32_t frames);
    static void getMixFlags(uint32_t mix, uint32_t& srcFlags, uint32_t& dstFlags, double iGain,
                            double oGain);

    // ---- élastique (offline stretching) ----
    static int32_t* setElastiqueModePtr(int32_t* modePtr);
    static int32_t getElastiqueMode();
    static bool initElastique(ElastiqueHandle& instance, bool stereo);
    static ElastiqueHandle getElastiqueInstance(bool stereo);
    static int32_t setBestStretchAndPitchFactor(ElastiqueHandle elast, float& timeRatio,
                                                float& pitchRatio,
                                                bool firstBufferIgnoresTimeStretch);
    static int32_t numberOfUnTimeStretchedProcessCallsRequired(float timeRatio);
    // Output length / input length and a frequency factor; the first
    // numberOfFramesUnStretched frames pass through at stretch 1.0. Output
    // blocks must hold the target rounded up to 512 frames.
    static bool stretch(const float* li, const float* ri, int32_t framesi, float timeRatio,
                        float pitchRatio, float* lo, float* ro, int32_t frameso,
                        int32_t numberOfFramesUnStretched, bool isContinuous);
    static bool stretch(const float* li, int32_t framesi, float timeRatio, float pitchRatio,
                        float* lo, int32_t frameso, int32_t numberOfFramesUnStretched,
                        bool isContinuous);
};
