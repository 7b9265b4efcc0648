/*
 * Maps a tempo onto the 8th-note spacing and the lateness of a swing and an even feel, using four
 * 28-entry tables that Band indexes by the tempo in steps of ten. Both lateness lookups go through
 * Lateness, which doubles the tempo and halves the result for a double feel, and scales the result
 * to 60 percent in solo mode. IsStraightOfTempoand8ths compares a wanted spacing with the two
 * spacing tables. The remaining functions turn a tempo change into a legato change, and build or
 * compare feel codes.
 */
#include "song/settings/feel_tables.h"

#include <algorithm>
#include <cstdlib>

#include "core/questions.h"
#include "core/string_lookup.h"
#include "song/pending_application_core.h"
#include "song/round_half_even.h"

namespace {

// Indexed by tempo div 10, clamped into 3..30 (entry 0 is index 3).
constexpr uint8_t kSwing8ths[28] = {77, 77, 77, 77, 77, 77, 77, 75, 74, 74, 74, 74, 73, 73,
                                    72, 72, 71, 71, 71, 70, 70, 69, 69, 69, 68, 68, 67, 66};
constexpr uint8_t kEven8ths[28] = {75, 74, 73, 72, 71, 69, 68, 67, 66, 65, 64, 63, 62, 62,
                                   61, 61, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60};
constexpr uint8_t kSwingLate[28] = {5,  6,  7,  8,  9,  10, 11, 12, 12, 12, 13, 13, 14, 15,
                                    16, 17, 18, 19, 20, 21, 22, 23, 23, 24, 24, 24, 24, 24};
constexpr uint8_t kEvenLate[28] = {1, 1, 1, 1,  2,  2,  2,  3,  3,  3,  4,  4,  5,  6,
                                   7, 8, 9, 10, 12, 12, 13, 14, 15, 16, 17, 18, 19, 20};

// Tempos below 30 share index 0 and tempos of 300 and above share index 27; for example, tempo 140
// gives 14 and so index 11.
int Band(int32_t tempo) {
    return std::clamp(tempo / 10, 3, 30) - 3;
}

// With isDouble 2 at tempo 140, the table is read at tempo 280 (index 25, which holds 24 in the
// swing table) and halved to 12. Solo mode then gives 12 * 60 / 100 = 7 in integer arithmetic.
int32_t Lateness(const uint8_t (&table)[28], int32_t tempo, int32_t isDouble, bool soloMode) {
    if (isDouble == 2) {
        tempo *= 2;
    }
    const int32_t divisor = isDouble == 2 ? 2 : 1;  // IsDouble is 1 or 2 everywhere
    int32_t value = table[Band(tempo)] / divisor;
    if (soloMode) {
        value = value * 60 / 100;
    }
    return value;
}

}  // namespace

// The bool is unused here. At tempo 140 this gives 74, against 63 from TempoToEven8Ths.
int32_t TempoToJazz8Ths(int32_t theTempo, bool) {
    return kSwing8ths[Band(theTempo)];
}
int32_t TempoToEven8Ths(int32_t theTempo, bool) {
    return kEven8ths[Band(theTempo)];
}

int32_t TempoToJazzLateness(int32_t theTempo, int32_t isDouble, bool aSoloMode) {
    return Lateness(kSwingLate, theTempo, isDouble, aSoloMode);
}

int32_t TempoToEvenLateness(int32_t theTempo, int32_t isDouble, bool aSoloMode) {
    return Lateness(kEvenLate, theTempo, isDouble, aSoloMode);
}

int32_t TempoChangeToLegatoChange(int32_t oldTempo, int32_t newTempo) {
    if (oldTempo == newTempo) {
        return 0;
    }
    const double low = std::min(oldTempo, newTempo);
    const double high = std::max(oldTempo, newTempo);
    if (low <= 0) {
        return 0;  // no change can be measured against a tempo of 0
    }
    // The change is measured against the lower tempo in both directions: 100 to 150 gives 50 / 100
    // * 6 = 3, rounded half to even.
    const int64_t b = RoundHalfEven((high - low) / low * 6);
    if (oldTempo < newTempo) {
        return static_cast<int32_t>(b);
    }
    // Slowing down maps the same b onto a negative value: 150 to 100 gives b = 3, and 100 / 103 *
    // 100 = 97.09 rounds to 97, so -3. 200 to 100 gives b = 6, then 94 - 100 = -6.
    return static_cast<int32_t>(RoundHalfEven(100.0 / double(b + 100) * 100) - 100);
}

uint8_t xStraightAndDoubleToFeel(bool aNewStraight, uint8_t aIsDouble) {
    // A double feel adds 2 and straight adds 1, so straight double gives 3 and swing single gives
    // 0. Any aIsDouble other than 2 counts as single.
    return static_cast<uint8_t>((aIsDouble == 2 ? 2 : 0) + (aNewStraight ? 1 : 0));
}

bool IsStraightOfTempoand8ths(uint16_t theTempo, uint8_t theDesired8ths) {
    return std::abs(TempoToEven8Ths(theTempo, false) - theDesired8ths) <
           std::abs(TempoToJazz8Ths(theTempo, false) - theDesired8ths);
}

bool CompatibleOldAndNewFeel(uint8_t oldFeel, uint8_t newFeel) {
    if (oldFeel == kFeelUnknown || newFeel == kFeelUnknown) {
        return true;
    }
    // kFeelUnknown is 99 and would count as sixteenths here, so the unknown check above must come
    // first.
    const bool oldSixteenths = oldFeel >= 2;
    const bool newSixteenths = newFeel >= 2;
    if (oldSixteenths != newSixteenths) {
        PauseMessage(SR80(2911));
        return false;
    }
    return true;
}
