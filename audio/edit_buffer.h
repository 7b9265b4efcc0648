// A float edit buffer of one or two channels with padding before and after
// the region of interest, filled from 16-bit PCM or float blocks, that
// stretches itself in place. Every block is outerFrames long, a multiple of
// 512 of at least 13,824; the first zeroBeg and last zeroEnd frames lie
// outside the source audio and are silent.
#pragma once

#include <cstdint>
#include <vector>

class Taebuf {
  public:
    Taebuf() = default;

    void init();
    void init(int32_t channels);
    void zero();
    void zeroAll();
    void unloadData();

    int32_t paddingBeg() const { return m_paddingBeg; }
    int32_t paddingEnd() const { return m_paddingEnd; }
    int32_t zeroBeg() const { return m_zeroBeg; }
    int32_t zeroEnd() const { return m_zeroEnd; }
    int32_t innerFrames() const { return m_innerFrames; }
    int32_t outerFrames() const { return m_outerFrames; }
    int32_t channels() const { return m_channels; }
    int32_t significantOuterFrames() const { return m_outerFrames - m_zeroBeg - m_zeroEnd; }
    int32_t significantPaddingFramesBeg() const { return m_paddingBeg - m_zeroBeg; }
    int32_t significantPaddingFramesEnd() const { return m_paddingEnd - m_zeroEnd; }

    // Channel blocks; null when the channel has none.
    float* pl() { return block(0); }
    float* pr() { return block(1); }
    bool pl(std::vector<float> p) { return replace(0, std::move(p)); }
    bool pr(std::vector<float> p) { return replace(1, std::move(p)); }
    // First frame of the region, and first frame that holds source data.
    float* pli() { return offset(pl(), m_paddingBeg); }
    float* pri() { return offset(pr(), m_paddingBeg); }
    float* plz() { return offset(pl(), m_zeroBeg); }
    float* prz() { return offset(pr(), m_zeroBeg); }

    // Frames frameBeg..frameEnd (inclusive) of interleaved 16-bit PCM with
    // padding; channelSelect 0 left, 1 right, other both. Returns outerFrames.
    int32_t newFloats(const int16_t* src, int32_t srcChannels, int32_t maxFrames, int32_t frameBeg,
                      int32_t frameEnd, int32_t channelSelect, int32_t paddingFramesBeg,
                      int32_t paddingFramesEnd);
    // The same from float blocks; a lone right block becomes channel 0.
    int32_t newFloats(const float* srcL, const float* srcR, int32_t maxFrames, int32_t frameBeg,
                      int32_t frameEnd, int32_t paddingFramesBeg, int32_t paddingFramesEnd);
    // Time ratio (output / input length) and pitch factor; the leading
    // padding passes unstretched. Unchanged on failure.
    bool stretch(float timeRatio, float pitchRatio);

  private:
    float* block(int c);
    bool replace(int c, std::vector<float> p);
    static float* offset(float* p, int32_t frames) { return p ? p + frames : nullptr; }
    // The geometry of newFloats; returns the frames to copy and their source start.
    int32_t layout(int32_t maxFrames, int32_t frameBeg, int32_t frameEnd, int32_t paddingFramesBeg,
                   int32_t paddingFramesEnd, int32_t& sourceStart);

    std::vector<std::vector<float>> bufs;
    int32_t m_channels = 0;
    int32_t m_paddingBeg = 0;
    int32_t m_paddingEnd = 0;
    int32_t m_zeroBeg = 0;
    int32_t m_zeroEnd = 0;
    int32_t m_innerFrames = 0;
    int32_t m_outerFrames = 0;
};
