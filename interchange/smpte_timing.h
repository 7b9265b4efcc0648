// Standard MIDI Files may count time in SMPTE frames instead of fractions of
// a quarter note. Song events count quarter notes, so such a file's times go
// through its tempo map: seconds from the frames, quarters from the tempo.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class SmpteTiming {
  public:
    // The quarter-note resolution the converted times are given in.
    static constexpr int32_t kTicksPerQuarter = 960;

    // The timing of a header's division word whose top bit is set (a negative
    // frame rate, then ticks per frame); nothing, with the reason in
    // `error`, for a frame rate or frame count a file cannot have.
    static std::optional<SmpteTiming> FromDivision(uint16_t division, std::string& error);

    // A tempo event of the file, at its time in frame ticks; in any order.
    void AddTempo(int64_t frameTicks, uint32_t microsPerQuarter);
    // Sorts the tempo changes; called once they are all added.
    void Finish();
    // The time in quarter-note ticks (kTicksPerQuarter) of a time in frame
    // ticks; 120 beats per minute hold until the first tempo change.
    int64_t Ticks(int64_t frameTicks) const;

    double FramesPerSecond() const { return framesPerSecond_; }
    int32_t TicksPerFrame() const { return ticksPerFrame_; }

  private:
    struct Change {
        int64_t at;                // frame ticks
        uint32_t micros;           // per quarter note, from here on
        long double quarterTicks;  // converted time of `at`
    };
    SmpteTiming(double framesPerSecond, int32_t ticksPerFrame)
        : framesPerSecond_(framesPerSecond), ticksPerFrame_(ticksPerFrame) {}
    long double Span(int64_t frameTicks, uint32_t micros) const;

    double framesPerSecond_;
    int32_t ticksPerFrame_;
    std::vector<Change> changes_;
};
