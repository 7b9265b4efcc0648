/*
 * Keeps one or two float channel blocks cut from a source range and laid out for stretching. Each
 * block holds leading padding, the range and trailing padding up to stretchingMinimumFrames, with
 * zeros wherever padding reaches past the source. layout derives these counts, and newFloats fills
 * the blocks from interleaved 16-bit or separate float sources. stretch replaces the blocks
 * through DSP::stretch, keeps the leading padding unstretched and rescales the counts, which
 * zero() then uses to clear the regions outside the source.
 */
#include "audio/edit_buffer.h"

#include <algorithm>
#include <cmath>

#include "audio/dsp_toolkit.h"

void Taebuf::init() {
    unloadData();
    bufs.clear();
    m_channels = m_paddingBeg = m_paddingEnd = m_zeroBeg = m_zeroEnd = 0;
    m_innerFrames = m_outerFrames = 0;
}

// Empties the blocks and sets the count; the frame counts are left for layout.
void Taebuf::init(int32_t channels) {
    m_channels = channels;
    bufs.assign(size_t(std::max(channels, 0)), {});
}

void Taebuf::unloadData() {
    for (auto& b : bufs)
        b = {};
}

// Blocks shorter than a zero region are cleared entirely, and empty blocks are skipped.
void Taebuf::zero() {
    for (auto& b : bufs) {
        if (b.empty())
            continue;
        std::fill(b.begin(), b.begin() + std::min<int64_t>(m_zeroBeg, int64_t(b.size())), 0.0f);
        std::fill(b.end() - std::min<int64_t>(m_zeroEnd, int64_t(b.size())), b.end(), 0.0f);
    }
}

void Taebuf::zeroAll() {
    for (auto& b : bufs)
        std::fill(b.begin(), b.end(), 0.0f);
}

float* Taebuf::block(int c) {
    return size_t(c) < bufs.size() && !bufs[size_t(c)].empty() ? bufs[size_t(c)].data() : nullptr;
}

bool Taebuf::replace(int c, std::vector<float> p) {
    if (size_t(c) >= bufs.size())
        return false;
    bufs[size_t(c)] = std::move(p);
    return true;
}

// With 100000 source frames, range 1000..1999 and padding 2000 and 500, outer is 13824 from the
// minimum and paddingEnd 10824. zeroBeg is 1000 because the padding reaches 1000 frames before the
// source, and zeroEnd is 0. sourceStart is 0, and 12824 frames are copied to offset zeroBeg.
int32_t Taebuf::layout(int32_t maxFrames, int32_t frameBeg, int32_t frameEnd,
                       int32_t paddingFramesBeg, int32_t paddingFramesEnd, int32_t& sourceStart) {
    m_paddingBeg = std::max(paddingFramesBeg, 0);
    m_innerFrames = std::max(frameEnd - frameBeg + 1, 0);
    m_outerFrames =
        DSP::stretchingMinimumFrames(m_paddingBeg + m_innerFrames + std::max(paddingFramesEnd, 0));
    m_paddingEnd = m_outerFrames - m_paddingBeg - m_innerFrames;
    m_zeroBeg = std::max(0, m_paddingBeg - frameBeg);
    m_zeroEnd = std::max(0, m_paddingEnd + frameEnd - maxFrames + 1);
    sourceStart = frameBeg - m_paddingBeg + m_zeroBeg;
    // Never outside the source, whatever the caller's range.
    return std::clamp(m_outerFrames - m_zeroBeg - m_zeroEnd, 0,
                      std::max(0, maxFrames - sourceStart));
}

int32_t Taebuf::newFloats(const int16_t* src, int32_t srcChannels, int32_t maxFrames,
                          int32_t frameBeg, int32_t frameEnd, int32_t channelSelect,
                          int32_t paddingFramesBeg, int32_t paddingFramesEnd) {
    init(srcChannels);
    int32_t start = 0;
    const int32_t frames =
        layout(maxFrames, frameBeg, frameEnd, paddingFramesBeg, paddingFramesEnd, start);
    // An invalid channel count or null src still reports the layout size, with no data.
    if (srcChannels < 1 || srcChannels > 2 || !src)
        return m_outerFrames;
    // Mono always fills channel 0. In stereo, channelSelect 0 keeps left only, 1 keeps right only
    // and anything else keeps both; an unselected block stays empty.
    const bool wantL = srcChannels == 1 || channelSelect != 1;
    const bool wantR = srcChannels == 2 && channelSelect != 0;
    if (wantL)
        bufs[0].assign(size_t(m_outerFrames), 0.0f);
    if (wantR)
        bufs[1].assign(size_t(m_outerFrames), 0.0f);
    const int16_t* from = src + int64_t(start) * srcChannels;
    if (srcChannels == 1)
        DSP::pcmToFloat(from, frames, pl() + m_zeroBeg);
    else {
        if (wantL)
            DSP::pcmToFloatL(from, frames, pl() + m_zeroBeg);
        if (wantR)
            DSP::pcmToFloatR(from, frames, pr() + m_zeroBeg);
    }
    return m_outerFrames;
}

int32_t Taebuf::newFloats(const float* srcL, const float* srcR, int32_t maxFrames, int32_t frameBeg,
                          int32_t frameEnd, int32_t paddingFramesBeg, int32_t paddingFramesEnd) {
    if (!srcL && !srcR)
        return 0;
    // A right source alone becomes mono channel 0; both null returns 0 and leaves the state
    // untouched.
    const float* sources[2] = {srcL ? srcL : srcR, srcL ? srcR : nullptr};
    init(sources[1] ? 2 : 1);
    int32_t start = 0;
    const int32_t frames =
        layout(maxFrames, frameBeg, frameEnd, paddingFramesBeg, paddingFramesEnd, start);
    for (int c = 0; c < m_channels; ++c) {
        bufs[size_t(c)].assign(size_t(m_outerFrames), 0.0f);
        std::copy(sources[c] + start, sources[c] + start + frames,
                  bufs[size_t(c)].begin() + m_zeroBeg);
    }
    return m_outerFrames;
}

bool Taebuf::stretch(float timeRatio, float pitchRatio) {
    if (m_channels < 1 || m_channels > 2)
        return false;
    const float t = std::fabs(timeRatio), p = std::fabs(pitchRatio);
    // Large ratios run as two passes of the square root: 4 becomes two stretches of 2, and each of
    // those becomes two of about 1.414.
    if (t >= 2) {
        const float step = std::sqrt(t);
        return stretch(step, p) && stretch(step, p);
    }
    // The leading padding passes unstretched: outer 13824, paddingBeg 2000 and t 1.5 give g 19736
    // and h 19968.
    const int32_t g = m_paddingBeg + int32_t(std::ceil((m_outerFrames - m_paddingBeg) * double(t)));
    const int32_t h = DSP::stretchingMinimumFrames(g);
    std::vector<float> newL, newR;
    if (pl())
        newL.assign(size_t(h), 0.0f);
    if (pr())
        newR.assign(size_t(h), 0.0f);
    const bool ok =
        DSP::stretch(pl(), pr(), m_outerFrames, t, p, newL.empty() ? nullptr : newL.data(),
                     newR.empty() ? nullptr : newR.data(), h, m_paddingBeg, false);
    // A failed stretch leaves the blocks and counts as they were.
    if (!ok)
        return false;
    if (pl())
        bufs[0] = std::move(newL);
    if (pr())
        bufs[1] = std::move(newR);
    m_outerFrames = h;
    m_innerFrames = int32_t(std::lround(m_innerFrames * double(t)));
    m_zeroBeg = int32_t(std::lround(m_zeroBeg * double(t)));
    m_paddingEnd = m_outerFrames - m_paddingBeg - m_innerFrames;
    // Interior counts scale with t and round; paddingBeg is unchanged, and the rounding slack h -
    // g (232 in the example above) joins the trailing zero region.
    m_zeroEnd = int32_t(std::lround(m_zeroEnd * double(t))) + std::max(0, h - g);
    return true;
}
