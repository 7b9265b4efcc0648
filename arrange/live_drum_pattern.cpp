#include "arrange/live_drum_pattern.h"

#include <cstdint>

#include "arrange/comping_writer.h"
#include "arrange/drum_writer.h"
#include "arrange/pattern_choice.h"
#include "arrange/pattern_records.h"
#include "arrange/rests_pushes.h"
#include "core/globals_gen.h"
#include "core/records_gen.h"
#include "song/timeline/song_positions.h"
#include "song/tracks/event_editing.h"
#include "song/tracks/track_store.h"

namespace {

constexpr uint8_t kDrumTrack = 1;
constexpr uint8_t kDrumComp = 3;  // the comping stream that writes to the drum track
constexpr uint16_t kInsertedNoteTicks = 30;
constexpr int32_t kEdgeTicks = 10;

// The editing routines work up to the event count, the composer up to its
// write position: each edit runs with both equal.
template <typename Edit>
void EditComposedTrack(Edit edit) {
    TTrack& t = *Tr[kDrumTrack];
    t.PlayEvCount = t.xPlayHd;
    edit(t);
    t.xPlayHd = t.PlayEvCount;
}

void InsertDrumNote(int32_t tick, uint8_t note, uint8_t velocity) {
    EditComposedTrack([&](TTrack& t) {
        const uint8_t status = uint8_t(0x90 | ((t.Chan + 15) % 16));
        BigEvent ev{};
        MakeEv(ev, tick, status, note, velocity, 0, kInsertedNoteTicks, 0);
        if (RawVTInsertEvent(kDrumTrack, ev, FirstPosAfterTick(t, tick)))
            ++t.PlayEvCount;
    });
}

// A pushed beat: the push note moves from the beat to `amount` ticks early.
void PushBeat(int32_t beatTick, int32_t amount) {
    const uint8_t note = GetDrumPushNoteNum();
    EditComposedTrack([&](TTrack&) {
        VTQuietNOTEEventsInRange(kDrumTrack, beatTick - amount - kEdgeTicks, beatTick + kEdgeTicks,
                                 note, uint8_t(note + 1));
    });
    InsertDrumNote(beatTick - amount, note, GetDrumPushVelocity());
}

// A shot (rest type 1) or rest (2): the beat is cleared; a shot adds its note.
void RestBeat(int32_t beatTick, uint8_t restType) {
    const int32_t from = beatTick <= kEdgeTicks ? beatTick : beatTick - kEdgeTicks;
    EditComposedTrack([&](TTrack&) {
        VTDeleteEventsInRange(kDrumTrack, from, beatTick + 120 - kEdgeTicks, -1, -1, -1);
    });
    if (restType == 1)
        InsertDrumNote(beatTick, GetDrumShotNoteNum(), GetDrumShotVelocity());
}

void ApplySongRhythm() {
    const int32_t beatsPerBar = OnceThisTimeSigNum;
    const int32_t beats = beatsPerBar * (LDTwoBarsWritten ? 2 : 1);
    const int32_t barStart = TickOfAnyBar(ThisBarNum);
    for (int32_t i = 0; i < beats; ++i) {
        const int32_t bar = ThisBarNum + (i < beatsPerBar ? 0 : 1);
        const uint8_t beat = uint8_t(i % beatsPerBar + 1);
        const int32_t s = barStart + 120 * i;
        const uint8_t r = GetRestTypeForBarBeat(bar, beat);
        if (r != 2) {
            const int32_t a = SongIsPushedAmountForBarBeat(bar, beat);
            if (a > 0)
                PushBeat(s, a);
        }
        if (r != 0)
            RestBeat(s, r);
    }
}

}  // namespace

void WriteLiveDrumPattern() {
    if (KompNumber != kDrumComp)
        StartWithKompVariables(kDrumComp);
    SCLocation = SDLocation = int16_t(LDNOW);
    NewVar->WritingALiveDrumPattern = true;
    SCWritetheCompPat(LDNOW);
    NewVar->WritingALiveDrumPattern = false;
    EndWithKompVariables(kDrumComp);
    ApplySongRhythm();
}
