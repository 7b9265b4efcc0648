/*
 * Converts times of a SMPTE-timed MIDI file into quarter-note ticks at 960 per quarter.
 * FromDivision checks the header's division word and builds the converter. AddTempo collects tempo
 * changes in any order. Finish must run once after the last AddTempo to sort them and cache each
 * change's converted time. Ticks then converts a time from the last change at or before it.
 */
#include "interchange/smpte_timing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr uint32_t kDefaultMicros = 500000;  // 120 beats per minute

}  // namespace

std::optional<SmpteTiming> SmpteTiming::FromDivision(uint16_t division, std::string& error) {
    // The high byte is the frame rate negated in two's complement, e.g. 0xE8 gives 256 − 232 = 24.
    const int frames = 256 - (division >> 8);  // the high byte is -24, -25, -29 or -30
    const int32_t ticksPerFrame = division & 0xFF;
    double rate = 0;
    switch (frames) {
        case 24:
        case 25:
        case 30:
            rate = frames;
            break;
        case 29:
            // A rate of 29 stands for 30 drop-frame, about 29.97 frames per second.
            rate = 30000.0 / 1001.0;  // 30 drop-frame
            break;
        default:
            error = "Error: the MIDI file counts time in SMPTE frames at " +
                    std::to_string(frames) +
                    " frames per second, which is not a frame rate MIDI files use";
            return std::nullopt;
    }
    if (ticksPerFrame == 0) {
        error = "Error: the MIDI file counts time in SMPTE frames but gives no ticks per frame";
        return std::nullopt;
    }
    return SmpteTiming(rate, ticksPerFrame);
}

void SmpteTiming::AddTempo(int64_t frameTicks, uint32_t microsPerQuarter) {
    // A zero tempo is ignored, which keeps Span from dividing by zero.
    if (microsPerQuarter > 0)
        changes_.push_back({frameTicks, microsPerQuarter, 0});
}

// Converts frame ticks to seconds, then to quarters at `micros` per quarter, then to 960ths; at 25
// fps and 40 ticks per frame, 1000 frame ticks is 1 s, which at 500000 µs per quarter is 2
// quarters or 1920 ticks.
long double SmpteTiming::Span(int64_t frameTicks, uint32_t micros) const {
    const long double seconds =
        static_cast<long double>(frameTicks) / (framesPerSecond_ * ticksPerFrame_);
    return seconds * 1e6L / micros * kTicksPerQuarter;
}

void SmpteTiming::Finish() {
    // The sort is stable, so changes at the same time keep the order they were added in, and Ticks
    // then uses the last one added.
    std::stable_sort(changes_.begin(), changes_.end(),
                     [](const Change& a, const Change& b) { return a.at < b.at; });
    int64_t from = 0;
    uint32_t micros = kDefaultMicros;
    long double ticks = 0;
    for (Change& c : changes_) {
        ticks += Span(c.at - from, micros);
        c.quarterTicks = ticks;
        from = c.at;
        micros = c.micros;
    }
}

int64_t SmpteTiming::Ticks(int64_t frameTicks) const {
    auto after = std::upper_bound(changes_.begin(), changes_.end(), frameTicks,
                                  [](int64_t t, const Change& c) { return t < c.at; });
    long double ticks = 0;
    // Times before the first change run at 120 beats per minute from time zero.
    if (after == changes_.begin()) {
        ticks = Span(frameTicks, kDefaultMicros);
    } else {
        const Change& c = *(after - 1);
        ticks = c.quarterTicks + Span(frameTicks - c.at, c.micros);
    }
    // The result is clamped so that huge frame times cannot overflow the rounding to int64.
    constexpr long double kLimit = static_cast<long double>(INT64_MAX / 4);
    return static_cast<int64_t>(std::llround(std::clamp(ticks, -kLimit, kLimit)));
}
