/*
 * Decides whether the soloist sits out the first, middle or last choruses. Under SongSG rule 2 the
 * chorus is always omitted. Under rule 1 it is omitted only when track 5 has more than 10 events
 * in that chorus. The chorus range becomes a tick window through the bar and chorus position
 * helpers.
 */
#include "song/timeline/soloist_chorus_rules.h"

#include "core/globals_gen.h"
#include "song/timeline/song_positions.h"
#include "song/tracks/track_store.h"

namespace {

constexpr uint8_t kMelody = 5;
constexpr uint8_t kLeaveOutWithMelody = 1;
constexpr uint8_t kAlwaysLeaveOut = 2;
constexpr uint8_t kSoloWizardPlays = 3;

bool Omit(uint8_t rule, uint8_t range) {
    return rule == kAlwaysLeaveOut ||
           (rule == kLeaveOutWithMelody && MelodyPresentInChorus(kMelody, range));
}

}  // namespace

bool MelodyPresentInChorus(uint8_t melx, uint8_t FirstMiddleLast) {
    if (melx >= kTrackCount || !Tr[melx]) {
        return false;
    }
    const int32_t total = SongTotalChoruses;
    int32_t start = 0;
    int32_t end = 0;
    switch (FirstMiddleLast) {
        case 0:
            start = TickOfAnyBar(SongChorusBegin);
            end = TickOfAnyBar(BarOfBarChorus(SongChorusBegin, 2));
            break;
        case 1:
            // Middle choruses need at least three choruses; the window runs from the start of
            // chorus 2 to the start of the last chorus.
            if (total <= 2)
                return false;
            start = TickOfAnyBar(BarOfBarChorus(SongChorusBegin, 2));
            end = TickOfAnyBar(BarOfBarChorus(SongChorusBegin, total));
            break;
        case 2:
            // With a single chorus, the last chorus is the first, so it is reported as having no
            // melody.
            if (total == 1)
                return false;
            start = TickOfAnyBar(BarOfBarChorus(SongChorusBegin, total));
            end = TickOfAnyBar(BarOfBarChorus(SongChorusEnd, total));
            break;
        default:
            return false;
    }
    // The difference of the two insertion positions is the number of events stamped inside the
    // window.
    return FirstPosAfterTick(melx, end) - FirstPosAfterTick(melx, start) > 10;
}

bool SongSGOMITFirstChorus() {
    return Omit(SongSG.FirstChorus, 0);
}

bool SongSGOMITMiddleChorus() {
    return Omit(SongSG.MiddleChorus, 1);
}

bool SongSGOMITLastChorus() {
    return Omit(SongSG.LastChorus, 2);
}

bool SoloWizardON() {
    return SongSG.xPlayWhen == kSoloWizardPlays;
}

int16_t MELIndex(int16_t aMel, int16_t aMel2) {
    return MELX == kMelody ? aMel : aMel2;
}
