// Measuring how a melody is played: how far its notes lie behind the beat
// (lateness) and where its off-beat eighths fall inside the beat (the
// eighth spacing: 60 even, 80 a triplet swing), with the average velocity and
// length of on-beat and off-beat notes. The measurements never change the
// track.
#pragma once

#include <cstdint>

struct SwingMeasure {
    uint8_t spacing = 60;
    int32_t pairs = 0;
    uint8_t beatVelocity = 0;
    uint8_t offBeatVelocity = 0;
    int16_t beatDuration = 0;
    int16_t offBeatDuration = 0;
};

// Average lateness in ticks (negative = ahead of the beat); an empty track
// answers the tempo table's value for the style's feel.
int32_t xGetTickOffset(uint8_t track);

// One hypothesis: time factor 1 (eighths) or 2 (sixteenths), straight or
// swung. The outputs stay 0 (spacing 60) without a countable pair.
SwingMeasure ThreeGet8ThNoteSpacing(uint8_t track, int32_t lateness, uint8_t timeFactor,
                                    bool straight);

// The spacing with its velocities and durations. With autoDetect the time
// factor and straight flag are chosen by the hypothesis that counts the most
// pairs (swing eighths unless another counts strictly more) and returned;
// without it they are taken as given.
uint8_t Get8ThNoteSpacing(uint8_t track, int32_t lateness, uint8_t& beatVelocity,
                          uint8_t& offBeatVelocity, uint8_t& timeFactor, bool& straight,
                          bool autoDetect, int16_t& beatDuration, int16_t& offBeatDuration);
