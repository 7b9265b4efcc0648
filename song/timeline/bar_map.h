// TJVBarMap unfolds the current song into the bars that actually play
// (lead-in, intro, every chorus, the tag, the ending and beyond) and converts
// between chord-sheet positions, absolute ticks, played bars, samples and
// seconds. Played bars run -1..2000; bars -1 and 0 are the lead-in.
#pragma once

#include <cstdint>
#include <string>

#include "core/record_types.h"

class TJVBarMap {
  public:
    static constexpr int kMinBar = -1;
    static constexpr int kMaxBar = 2000;

    TJVBarMap();
    TJVBarMap(uint32_t sampleRate, float tempo, bool includeAudioOffset);

    void Clear();
    void Calculate(uint32_t sampleRate, float tempo);
    // A positive tempo lets the song's tempo changes act; a negative one
    // ignores them. constantTS forces that many beats into every bar;
    // unfolded numbers the bars 1..2000 as one chorus without a tag.
    void Calculate(uint32_t sampleRate, float tempo, int32_t constantTS, bool unfolded);

    static int32_t endingBars();
    static void BBTofTicks(uint32_t ticks, uint32_t ts, uint32_t ppq, int32_t& bar, int32_t& beat,
                           int32_t& tick);

    int32_t BarFloor(int32_t sample) const;
    int32_t BarCeil(int32_t sample) const;
    int32_t BarRound(int32_t sample) const;
    int32_t BeatFloor(int32_t& sample, int32_t& bar) const;
    int32_t BeatCeil(int32_t& sample, int32_t& bar) const;
    int32_t BeatRound(int32_t& sample, int32_t& bar) const;
    float MSofBar(int32_t barNum) const;
    static double renderedOffsetSeconds();
    double MSofBarRendered(int32_t barNum) const;
    int32_t absoluteBar(int32_t chorus, int32_t bar) const;
    int32_t chorusOfBar(int32_t chorus, int32_t bar) const;
    float samplesPerTick(int32_t bar) const;
    int32_t totalBeats(int32_t fromBar, int32_t toBar) const;
    std::string partMarkerString(int32_t bar) const;
    int32_t sampleOf(int32_t bar, int32_t beat, int32_t tick) const;
    void mmssmsOf(int32_t bar, int32_t beat, int32_t tick, int32_t& mm, int32_t& ss,
                  int32_t& ms) const;
    double secondsOf(int32_t tick) const;
    void mmssmsOf(int32_t tick, int32_t& mm, int32_t& ss, int32_t& ms) const;
    int32_t sampleOfTick(int32_t tick) const;
    int32_t tickOfSample(int32_t sample) const;
    int32_t tickOfBar(int32_t bar) const;
    int32_t absoluteBarOfTick(int32_t absoluteTick) const;
    bool absoluteTickofCBBT(int32_t& absoluteTick, int32_t& chorus, int32_t& bar, int32_t& beat,
                            int32_t& tick) const;
    void CBBTofTick(int32_t absoluteTick, int32_t& chorus, int32_t& bar, int32_t& beat,
                    int32_t& tick) const;
    bool xxxvalidate(int32_t& chorus, int32_t& bar, int32_t& beat, int32_t& tick) const;
    bool playableBar(int32_t relBar) const;
    int32_t tagGap() const;
    uint32_t finalSample() const;

    int32_t ppq;
    int32_t minBar;
    int32_t maxBar;
    int32_t sampleRate;
    int32_t chorusBeg, chorusEnd, chorusTot;
    int32_t tagBeg, tagEnd, tagJump;
    bool tagExists;
    int32_t endingBar;
    int32_t endingBarLinear;
    int32_t tagBegLinear;
    int32_t totalLinearBars;
    int32_t audio_track_sample_offset;
    bool includeAudioOffset;
    PArray<int16_t, -1, 2000> barBar;
    PArray<int32_t, -1, 2000> barSample;
    PArray<uint8_t, -1, 2000> barChorus;
    PArray<uint8_t, -1, 2000> barTimeSig;
    PArray<int16_t, -1, 2000> barTempo;
    PArray<uint8_t, -1, 2000> barPartMarker;

  private:
    static int32_t ClampBar(int32_t bar);
    int32_t BarLength(int32_t bar) const { return barTimeSig[bar] * ppq; }
    int32_t BeatSamples(int32_t bar) const;
};
