/*
 * Wraps one part's chunk writer in the sheet's rest marks. WriteChunkWithRests reads the rest code
 * for the bar and beat, then plays the chunk normally, plays one beat as a shot, or waits. It
 * keeps the track's held chord in step with the chord identity from MakeChordRootSlash, and it
 * restores ReducedProcessNumber before returning.
 */
#include "arrange/chunk_rests.h"

#include <algorithm>

#include "arrange/chord_cursor.h"
#include "arrange/rests_pushes.h"
#include "core/chord/chord_arrays.h"
#include "core/chord/typed_chords.h"
#include "core/globals_gen.h"
#include "core/records_gen.h"
#include "song/tracks/track_store.h"

namespace {

constexpr int32_t kShot = 1;
constexpr int32_t kRest = 2;

// A rest mark or a forced rest always rests. Otherwise the result is a shot, unless the beat's
// root number is 0.
int32_t SheetRestType(uint8_t code, uint8_t track, int32_t bar, int32_t beat) {
    const bool forced = ForcedRest(code, track);
    if ((code & kRestKindRest) != 0 || forced)
        return kRest;
    // A shot needs a chord to strike.
    const int32_t sheet = std::clamp<int32_t>(BarSequence()[bar], 0, 255);
    return (*BarRootNum)[sheet][beat] == 0 ? kRest : kShot;
}

}  // namespace

// Example: root 2 and chord type 5 give 15, and a slash of 4 makes that 75, so a changed slash
// counts as a new chord.
int32_t MakeChordRootSlash(bool slashMatters) {
    int32_t chord = (ThisRoot + 1) * ThisActualChord;
    if (slashMatters && ThisSlash != 0)
        chord *= ThisSlash + 1;
    return chord;
}

void WriteChunkWithRests(const ChunkPart& part) {
    TTrack& t = *Tr[part.track];
    const uint8_t n = ReducedProcessNumber;
    const int32_t bar = PlayedBar(ThisBarNum);
    const int32_t beat = std::clamp(Bnow(), 1, 4);
    const uint8_t code = Shared->xRCRestNumber[bar][beat];
    int32_t type = part.syntheticRestType;
    if (type < 0) {
        const bool marked = (code & (1 << part.track)) != 0 || ForcedRest(code, part.track);
        if (!marked || !RestIsAllowable(ThisBarNum)) {
            t.EndHolds();
            part.write();
            return;
        }
        type = SheetRestType(code, part.track, bar, beat);
    }
    const int32_t chord = MakeChordRootSlash(part.slashMatters);
    const bool shot = type == kShot;
    if (shot) {
        t.EndHolds();
        ReducedProcessNumber = 1;
        if ((code & kRestKindHold) != 0)
            t.StartHolds(chord);
        Shared->Shot = true;
        part.write();
        Shared->Shot = false;
    } else if (t.HoldPendingChord != 0 && t.HoldPendingChord != chord) {
        t.EndHolds();
    }
    // Example: with n = 4, a shot has already played one beat and waits 360 ticks, while a rest
    // waits 480.
    part.wait((shot ? n - 1 : n) * 120);
    ReducedProcessNumber = n;
}
