/*
 * Decides, for a bar and beat, whether a track plays as written, plays a shot or rests, and by how
 * many ticks a chord is pushed early. Rest codes come per played bar from the shared rest table,
 * and push codes per sheet bar from the song's push table. DoThePushes tries a sheet push, then a
 * pattern push, then a style push, and moves the track by the first amount that is not zero. The
 * drum getters read style bytes with fixed fallbacks.
 */
#include "arrange/rests_pushes.h"

#include <algorithm>

#include "arrange/chord_cursor.h"
#include "arrange/pattern_choice.h"
#include "arrange/pattern_masks.h"
#include "core/chord/chord_arrays.h"
#include "core/globals_gen.h"
#include "core/random_source.h"
#include "core/records_gen.h"
#include "song/timeline/chord_timeline.h"
#include "song/tracks/track_store.h"

int32_t xgLiveLayersTrackNum = -1;
uint8_t SyntheticEndingBeatNum = 0;

namespace {

uint8_t RestCode(int32_t bar, uint8_t beat) {
    // Beats outside 1..4 are clamped, so beat 0 reads beat 1 and beat 5 reads beat 4.
    return Shared->xRCRestNumber[PlayedBar(bar)][std::clamp<int>(beat, 1, 4)];
}

uint8_t SongPushCode(int32_t bar, int32_t beat) {
    const int32_t sheet = BarSequence()[PlayedBar(bar)];
    return (*SongPushes)[sheet][std::clamp(beat, 1, 4)];
}

bool InSyntheticEndingBar2() {
    return SyntheticEndingBarNum == 2 && StyleBeats == 4;
}

// Pattern and style pushes play where the beat has no rest, or a full rest.
bool RestAllowsOwnPush() {
    const uint8_t code = RestCode(ThisBarNum, static_cast<uint8_t>(Bnow()));
    // A beat with no rest code, or with the full-rest bit 0x20 set, allows pushes of its own. A
    // shot code blocks them, and the style's push switch must also be on.
    return (code == 0 || (code & 0x20) != 0) && JVWI->AllowStylePushes;
}

int32_t PatternPushAmount(uint8_t track) {
    if (!PushIsAllowable(ThisBarNum, 0) || !RestAllowsOwnPush())
        return 0;
    const int32_t data = track == 0 ? NV3->SB.NextLocation : NV3->SC.NextLocation;
    const uint8_t p = PushedPercentage(data);
    if (p == 0)
        return 0;
    return RandomInt(100) < p ? PushedTicks(data) : 0;
}

int32_t StylePushAmount(uint8_t track) {
    if (!PushIsAllowable(ThisBarNum, 0) || !RestAllowsOwnPush())
        return 0;
    const uint8_t p = GetStyleByte((OverallSubstyle() == 1 ? 16 : 21) + track, 0);
    if (p == 0)
        return 0;
    // Unlike the pattern push, the draw is compared with the inequality turned round: the push is
    // dropped only when the draw exceeds p.
    if (RandomInt(100) > p)
        return 0;
    return GetStyleByte(26, static_cast<uint8_t>(DefaultPushedAmount()));
}

uint8_t DrumNoteOfInstrument(uint8_t instrument) {
    return instrument == 0 || instrument > 18 ? 0 : NewVar2->FactorySDNoteNum[instrument - 1];
}

}  // namespace

bool RestIsAllowable(int32_t bar) {
    if (!JVWI->AllowAnyRests || SSIOScreen)
        return false;
    if (NewThisIsFirstChorus(bar) && !NewAllowRestsInFirstChorus)
        return false;
    if (NewThisIsMiddleChorus(bar) && !AllowRestsInMiddleChoruses)
        return false;
    if (ThisIsLastChorus(bar) && !AllowRestsInLastChorus)
        return false;
    return true;
}

bool RestIsAllowable() {
    return RestIsAllowable(ThisBarNum);
}

bool PushIsAllowable(int32_t bar, uint8_t source) {
    if (!JVWI->AllowAnyPushes)
        return false;
    return !(source == 1 && NewThisIsMiddleChorus(bar) && !AllowPushesInMiddleChoruses);
}

bool ForcedRest(uint8_t restCode, uint8_t track) {
    // Bit 0x80 forces a rest on each track 0..6 whose own bit is clear. With code 0x82, track 1
    // plays as its bit says, while track 0 is forced to rest.
    return (restCode & 0x80) != 0 && track < 7 && (restCode & (1 << track)) == 0;
}

uint8_t TrackGetRestTypeForBarBeat(int32_t track, int32_t bar, uint8_t beat) {
    if (track == xgLiveLayersTrackNum && (track == 5 || track == 6))
        track = 4;
    if (track < 0 || track > 4)
        return 0;
    const uint8_t code = RestCode(bar, beat);
    uint8_t type = 0;
    // A set track bit gives a shot, or a full rest when 0x20 is also set. A forced rest then
    // overrides the result to 2.
    if (code & (1 << track))
        type = (code & 0x20) ? 2 : 1;
    if (ForcedRest(code, static_cast<uint8_t>(track)))
        type = 2;
    return RestIsAllowable(ThisBarNum) ? type : 0;
}

uint8_t GetRestTypeForBarBeat(int32_t bar, uint8_t beat) {
    return TrackGetRestTypeForBarBeat(1, bar, beat);
}

uint8_t GetRestType(uint8_t beat) {
    const uint8_t type = GetRestTypeForBarBeat(ThisBarNum, beat);
    // In the second bar of a synthetic ending the sheet is overridden. With three beats, beat 1 is
    // a shot and the other beats rest. Otherwise beat 3 is a shot and beat 4 rests, while beats 1
    // and 2 keep the sheet's types.
    if (SyntheticEndingBarNum != 2)
        return type;
    if (StyleBeats == 3)
        return beat == 1 ? 1 : 2;
    if (beat == 3)
        return 1;
    if (beat == 4)
        return 2;
    return type;
}

int32_t SongPushAmount(uint8_t code) {
    // Code 0 is no push. Swing styles push any code by 35 ticks. Straight styles push code 1 by 60
    // ticks, half a beat, and any other code by 30.
    if (code == 0)
        return 0;
    if (!F4StyleIsStraight)
        return 35;
    return code == 1 ? 60 : 30;
}

int32_t SongIsPushedAmountForBarBeat(int32_t bar, int32_t beat) {
    if (InSyntheticEndingBar2() && beat == 3)
        return SongPushAmount(1);
    if (!PushIsAllowable(ThisBarNum, 1))
        return 0;
    return SongPushAmount(SongPushCode(bar, beat));
}

void DoThePushes(uint8_t track) {
    if (track == 1 || KompNumber == 3)
        return;
    int32_t amount = 0;
    if (PushIsAllowable(ThisBarNum, 1)) {
        uint8_t code = SongPushCode(ThisBarNum, Bnow());
        if (InSyntheticEndingBar2() && SyntheticEndingBeatNum == 3)
            code = 1;
        amount = SongPushAmount(code);
    }
    // Each source is tried only when the ones before it gave 0, so a sheet push hides pattern and
    // style pushes on that beat.
    if (amount == 0)
        amount = PatternPushAmount(track);
    if (amount == 0)
        amount = StylePushAmount(track);
    if (amount == 0 || !Tr[track])
        return;
    PushTheTrack(track, Tr[track]->CurTime - ReducedProcessNumber * 120, amount);
}

uint8_t GetDrumPushInstrument() {
    return GetStyleByte(30, 3);
}
uint8_t GetDrumPushVelocity() {
    return GetStyleByte(31, 110);
}
uint8_t GetDrumPushNoteNum() {
    return DrumNoteOfInstrument(GetDrumPushInstrument());
}
uint8_t GetDrumShotInstrument() {
    return GetStyleByte(28, 2);
}
uint8_t GetDrumShotVelocity() {
    return GetStyleByte(29, 100);
}
uint8_t GetDrumShotNoteNum() {
    return DrumNoteOfInstrument(GetDrumShotInstrument());
}
