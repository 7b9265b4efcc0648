/*
 * Writes the whole drum track of a generation. It writes a patch change and the count-in, cuts or
 * waits to the tick of bar 1, then makes one pass per song bar and adds two ending bars when
 * endings are on. Each pass sets globals the bar writer reads: ThisBarNum, the bar's beats,
 * whether it is pushed, and how many bars one pattern may fill. Each bar is then backed up to its
 * real length.
 */
#include "arrange/drum_track_loop.h"

#include <algorithm>

#include "arrange/chord_cursor.h"
#include "arrange/drum_count_in.h"
#include "arrange/drum_writer.h"
#include "arrange/patch_changes.h"
#include "arrange/pattern_records.h"
#include "arrange/rests_pushes.h"
#include "arrange/song_ending.h"
#include "core/chord/chord_arrays.h"
#include "core/globals_gen.h"
#include "core/records_gen.h"
#include "song/pending_recorded_drums.h"
#include "song/settings/time_signatures.h"
#include "song/timeline/chord_timeline.h"
#include "song/timeline/song_positions.h"
#include "song/tracks/track_store.h"

// Set only when the made-up ending was written; cleared at the start of each drum track.
bool SyntheticEndingWasWritten = false;
uint8_t SyntheticEndingStyleBeats = 0;

namespace {

constexpr uint8_t kDrumTrack = 1;
constexpr uint8_t kUserStyle = 100;

// Returns a reference, so callers can set a push on the sheet bar that a played bar shows and
// restore it later.
uint8_t& PushByte(int32_t playedBar, int32_t slot) {
    const int32_t sheet = std::clamp<int32_t>(BarSequence()[PlayedBar(playedBar)], 0, 255);
    return (*SongPushes)[sheet][std::clamp(slot, 1, 4)];
}

// Checks this bar's slots 2 up to its beat count (at most 4) and the next bar's slot 1. In 3/4
// that means slots 2 and 3 here and slot 1 of the next bar.
bool BarHasDrumPushes(int32_t bar, int32_t beats) {
    for (int32_t slot = 2; slot <= std::min(beats, 4); ++slot) {
        if (PushByte(bar, slot) != 0)
            return true;
    }
    return PushByte(bar + 1, 1) != 0;
}

// Reduced length at 120 ticks a beat; for example, 360 gives 3 beats.
void SetBarLength(int32_t bar) {
    OnceThisReducedTimeSig120 = ReducedTimeSig(uint16_t(bar));
    OnceThisTimeSigNum = uint8_t(OnceThisReducedTimeSig120 / 120);
}

// Only from an odd bar of full length, without pushes, away from the end of
// its section, may a drum pattern fill two bars.
uint8_t BarsAllowed(int32_t bar) {
    const bool two = !UsingDrumAudio() && !AnyDrumPushesInThisBar &&
                     AmountToBackup(uint16_t(bar)) == 0 && ThisRelBar() % 2 == 1 &&
                     !ThisIsLastBar() && !ThisIsSecondLastBar();
    return two ? 2 : 1;
}

void WriteEndingBar(int32_t bar) {
    ThisBarNum = int16_t(bar);
    LDMaxBars = 1;
    ReducedProcessNumber = StyleBeats;
    SetBarLength(bar);
    DoABarOfDrums(kUserStyle);
    BackupTheDrumTrack(AmountToBackup(uint16_t(bar)));
}

// Afterwards, the two played bars past the song show the ending's sheet bars.
void WriteEnding() {
    const int32_t last = Shared->RCTotalBarsSmall;
    ThisBarNum = int16_t(last + 1);
    DrumSideEndingStyle();
    // The ending bars' lengths first: the made-up ending needs them.
    SetUpSongEnding();
    if (SyntheticEnding()) {
        WriteSyntheticEndingDrums();
        SyntheticEndingWasWritten = true;
    } else {
        PrepareTheEnding();
        BarOfUserDefinedDrums();
        ThisIsTheEnd = false;
    }
    BarSequence()[PlayedBar(last + 1)] = uint8_t(EndingBar());
    BarSequence()[PlayedBar(last + 2)] = uint8_t(EndingBar() + 1);
}

}  // namespace

// The play head moves back before every event stamped at or past the new time, so those events are
// dropped.
void BackupTheDrumTrack(int32_t amount) {
    if (amount <= 0)
        return;
    TTrack& t = *Tr[kDrumTrack];
    t.CurTime -= amount;
    while (t.xPlayHd > 0 && EvStamp(kDrumTrack, uint16_t(t.xPlayHd - 1)) >= t.CurTime)
        --t.xPlayHd;
}

void DoABarOfDrums(uint8_t theCurrentDrumStyle) {
    if (theCurrentDrumStyle == kUserStyle)
        BarOfUserDefinedDrums();
}

void WriteDrumTrack() {
    TTrack& t = *Tr[kDrumTrack];
    if (t.LockedAgainstGeneration())
        return;
    ThisIsTheEnd = false;
    SyntheticEndingWasWritten = false;
    InstallCustomDrums();
    BeginDrumSideStyleChanges();
    InitializeKompVariablesPriorToPlay();
    LDMaxBars = 1;
    LDTwoBarsWritten = false;
    SDNext = 0;
    const uint8_t noteOn = uint8_t(0x90 + ((t.Chan + 15) % 16));
    t.CurTime = 0;
    WriteGM2PatchChangeToTrack(kDrumTrack, 2, 1, 0);
    for (uint8_t b : {uint8_t(0), noteOn, uint8_t(0), uint8_t(0)})
        DN(b);
    Wait = 0;
    xWriteDrumLeadIn();
    for (uint8_t b : {uint8_t(0), noteOn, uint8_t(0), uint8_t(0)})
        DN(b);
    // Bar 1 starts where the song's bar map puts it: a longer count-in is
    // cut there, a shorter one waits.
    BackupTheDrumTrack(t.CurTime - TickOfAnyBar(1));
    t.CurTime = TickOfAnyBar(1);
    DrumTickTot = 0;
    WriteDrumSideStartStylePatches();
    const int32_t total = Shared->RCTotalBarsSmall;
    for (int32_t b = 1; b <= total; ++b) {
        ThisBarNum = int16_t(b);
        DrumBarPatchesAndStyleChange(b);
        SetBarLength(b);
        AnyDrumPushesInThisBar = BarHasDrumPushes(b, OnceThisTimeSigNum);
        LDMaxBars = 1;
        // The bar after a two-bar pattern is already written and only gets its back-up.
        if (LDTwoBarsWritten) {
            LDTwoBarsWritten = false;
        } else {
            LDMaxBars = BarsAllowed(b);
            ReducedProcessNumber = uint8_t(OnceThisTimeSigNum * LDMaxBars);
            if (!t.TrkFull)
                DoABarOfDrums(kUserStyle);
        }
        // A keystroke stops with no ending and skips the resets at the bottom.
        if (xPlayLoopTerminatedByKeystroke)
            return;
        BackupTheDrumTrack(AmountToBackup(uint16_t(b)));
        DrumTickTot = 0;
    }
    if (GenerateSongEndings())
        WriteEnding();
    AnyDrumPushesInThisBar = false;
    LDMaxBars = 1;
    LDTwoBarsWritten = false;
}

// Bar one is a fill in mode 68, with mode 61 on the last song bar. Bar two, in mode 61, gets a
// push on slot 3 for four-beat styles and fixed rest numbers on slots 2 to 4. The push is restored
// after writing; the rest numbers stay.
void WriteSyntheticEndingDrums() {
    const int32_t last = Shared->RCTotalBarsSmall;
    SyntheticEndingBarNum = 1;
    AnyDrumPushesInThisBar = false;
    ForceFill = true;
    RCModeArray()[PlayedBar(last + 1)] = 68;
    RCModeArray()[PlayedBar(last)] = 61;
    WriteEndingBar(last + 1);

    SyntheticEndingBarNum = 2;
    ForceFill = false;
    AnyDrumPushesInThisBar = StyleBeats == 4;
    RCModeArray()[PlayedBar(last + 2)] = 61;
    uint8_t& push = PushByte(last + 2, 3);
    const uint8_t savedPush = push;
    if (StyleBeats == 4)
        push = 1;
    auto& rests = Shared->xRCRestNumber[PlayedBar(last + 2)];
    rests[2] = 60;
    rests[3] = 31;
    rests[4] = 63;
    WriteEndingBar(last + 2);
    AnyDrumPushesInThisBar = false;
    push = savedPush;

    SyntheticEndingBarNum = 0;
    SyntheticEndingStyleBeats = StyleBeats;
}
