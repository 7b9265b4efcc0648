/*
 * Runs one playback pass: PlayLoopChosen refuses a second concurrent run, prepares the song, then
 * either plays the existing tracks or regenerates the style tracks and plays them. Regeneration
 * goes set-up, bar arithmetic, style choice, Generate (bass, then drums, then finishing each
 * track), style restore, the full-track and keystroke exit, then corrections to drums, guitars,
 * bass, volumes, offsets and string lengths. SetupPriorToPlayLoop saves the style tracks'
 * channels, the lead-in and the bar time signature, and RestoreTheChannels puts them back before
 * playback and on the full-track or keystroke exit. Finish clears the two run flags on every exit
 * after they are set.
 */
#include "arrange/generation_driver.h"

#include <algorithm>

#include "arrange/bass_generation_loop.h"
#include "arrange/custom_midi_tracks.h"
#include "arrange/drum_track_loop.h"
#include "arrange/drum_writer.h"
#include "arrange/guitar_track_cleanup.h"
#include "arrange/longer_strings.h"
#include "arrange/mix_preparation.h"
#include "arrange/song_ending.h"
#include "arrange/style_file/style_format.h"
#include "arrange/style_file/style_storage.h"
#include "core/current_style_name.h"
#include "core/flash_messages.h"
#include "core/globals_gen.h"
#include "core/main_window_requests.h"
#include "core/questions.h"
#include "core/records_gen.h"
#include "core/style_log.h"
#include "edit/bass_track_conversion.h"
#include "song/files/song_lifecycle.h"
#include "song/pending_application_core.h"
#include "song/pending_midi_playback.h"
#include "song/pending_recorded_drums.h"
#include "song/pending_recorded_parts.h"
#include "song/settings/bar_markers.h"
#include "song/settings/song_settings.h"
#include "song/settings/style_switch.h"
#include "song/song_shared_operations.h"
#include "song/style/song_style.h"
#include "song/timeline/chord_timeline.h"
#include "song/timeline/playback_state.h"
#include "song/timeline/song_positions.h"
#include "song/tracks/onscreen_mixer_values.h"
#include "song/tracks/track_store.h"

// Set for the length of a run; a call made while it is set returns at once with a message.
bool InPlayLoopRoutineAlready = false;
bool InPlayLoopChosenPriorToPlay = false;
bool gSavedRegenerateTracks = false;
uint8_t SavedStyleNumPriorToPlay = 0;
uint8_t SavedSongLeadIn = 0;
uint8_t SavedBarTimeSig = 0;

namespace {

// Style tracks 0..4, in the order bass, drums, piano, guitar, pad of the saved channels below.
constexpr int kStyleTracks = 5;

// Maps style track tk, which must be 0..4, to the global that holds its saved channel.
uint8_t* SavedChannel(int tk) {
    static uint8_t* const kSaved[kStyleTracks] = {&SavedSongBassChannel, &SavedSongDrumChannel,
                                                  &SavedSongPianoChannel, &SavedSongGuitChannel,
                                                  &SavedSongPadChannel};
    return kSaved[tk];
}

bool Unlocked(int tk) {
    return !TrackLocked(uint8_t(tk));
}

// Generation mode 0: every part is generated (1 and 2 write drums only).
bool NormalMode() {
    return NewVar->WritingDrumTrack_Normal_MIDIOnly_AudioOnly == 0;
}

// Clears the run flags so the next PlayLoopChosen can start.
void Finish() {
    InPlayLoopChosenPriorToPlay = false;
    InPlayLoopRoutineAlready = false;
}

// Clamps as int so bounds above a byte's range still compare correctly before narrowing.
void ClampByte(uint8_t& value, int lo, int hi) {
    value = uint8_t(std::clamp<int>(value, lo, hi));
}

// The capacity exit: which track ran out, in the program's words.
const char* FullTrackMessage() {
    if (Tr[1]->TrkFull)
        return "Drum Track exceeds track capacity - need to reduce number of bars/choruses in "
               "song and try again";
    if (Tr[0]->TrkFull)
        return "Bass Track exceeds track capacity - need to reduce number of bars/choruses in "
               "song and try again";
    return "Track exceeds track capacity - need to reduce number of bars/choruses in song and "
           "try again";
}

constexpr uint8_t kPumpTrack = 7;

// Track 7 is prepared and finished only in mode 0 and while xQPPumping returns true.
bool Pumping() {
    return NormalMode() && xQPPumping();
}

// Prepares each unlocked style track, writes the bass, and returns early when any style track is
// full or a key ended the run; that early return skips drums and the finishing step, and the
// caller then takes its full-track or keystroke exit. LDMaxBars and LDTwoBarsWritten are set to
// the same start values both before and after drum writing. Custom MIDI tracks are written only in
// mode 0.
void Generate() {
    for (int tk = 0; tk < kStyleTracks; ++tk) {
        if (Unlocked(tk))
            Tr[tk]->PrepareTrackToCompose();
    }
    if (Pumping())
        Tr[kPumpTrack]->PrepareTrackToCompose();
    if (StyleEnabled())
        WriteBassTrack();
    bool full = false;
    for (int tk = 0; tk < kStyleTracks; ++tk)
        full = full || Tr[tk]->TrkFull;
    if (full || xPlayLoopTerminatedByKeystroke)
        return;
    LDMaxBars = 1;
    LDTwoBarsWritten = false;
    if (StyleEnabled())
        WriteDrumTrack();
    LDMaxBars = 1;
    LDTwoBarsWritten = false;
    for (int tk = 0; tk < kStyleTracks; ++tk) {
        if (Unlocked(tk))
            Tr[tk]->FinishTrackCompose();
    }
    if (NormalMode())
        WriteCustomMIDITracks();
    if (Pumping())
        Tr[kPumpTrack]->FinishTrackCompose();
}

// Strummed guitar parts: a string stops when it is struck again.
void TidyGuitarTracks() {
    // Tracks 3, 2 and 4, in that order.
    for (uint8_t tk : {3, 2, 4})
        EliminateGuitarNoteOverlap(tk);
}

}  // namespace

void SetupPriorToPlayLoop(uint8_t& PlayType) {
    ImmediatePlayBack = false;
    xPlayLoopTerminatedByKeystroke = false;
    KompNumber = 0;
    // PlayType 1 and 3 are raised first, then 3..9 are lowered by 2. Example: 1 becomes 2 and
    // stays; 3 becomes 4, then 2; 4 becomes 2; 5 becomes 3. So 1 through 4 all end at 2 and set
    // UserStylePlayback.
    if (PlayType == 1 || PlayType == 3)
        ++PlayType;
    // Saved before any generation so RestoreTheChannels can undo channel changes made during the
    // run.
    for (int tk = 0; tk < kStyleTracks; ++tk)
        *SavedChannel(tk) = Tr[tk]->Chan;
    SavedSongLeadIn = SongLeadIn;
    SavedBarTimeSig = NV->BarTimeSig[1];
    SongBassChannelRunningStatusMinusOne = uint8_t(Tr[0]->Chan + 143);
    if (PlayType >= 3 && PlayType <= 9)
        PlayType = uint8_t(PlayType - 2);
    UserStylePlayback = PlayType == 2;
    InitializeKompVariablesPriorToPlay();
}

void MajorHookPlayLoopChosen(bool RegenerateTracks) {
    FixOutOfRangeToneSettings();
    UnlockInappropriateFrozenTracks();
    FetchActiveMultipleLiveKits();
    if (Tr[0]->AudioReverb >= 127) {
        DebugFlashMessage("Bass Audio Reverb was 127, corrected to 0", 20000, 0);
        Tr[0]->AudioReverb = 0;
        DrumColor();
    }
    // A positive woodshed tempo forces the generic loop on, and JVWHook is called only when that
    // flag changes from false.
    if (JVWI->WoodShedTempo > 0 && !SongGenericLoopDesirable) {
        SongGenericLoopDesirable = true;
        JVWHook(53, true, 0);
    }
    if (RegenerateTracks) {
        FillUpBreakBars();
        PrepareVolBarADjustOfTracks(7);
    }
    gStyleSubstyles = uint8_t(StyleSubstyles());
}

void RestoreTheChannels() {
    for (int tk = 0; tk < kStyleTracks; ++tk)
        Tr[tk]->Chan = *SavedChannel(tk);
    SongLeadIn = SavedSongLeadIn;
    NV->BarTimeSig[1] = SavedBarTimeSig;
}

void AdjustVariables() {
    for (uint8_t* v : {&SongChorusBegin, &SongChorusEnd, &SongTagBegin, &SongTagEnd, &SongTagJump})
        ClampByte(*v, 1, 255);
    ClampByte(SongChorusEnd, SongChorusBegin, 255);
    ClampByte(SongTagEnd, SongTagBegin, 255);
    RCCalcTotalBars = 0;
    ClampByte(SongTotalChoruses, 1, 40);
    // Runs at least once and drops one chorus per pass while the total exceeds 1999 bars; with one
    // chorus the tag is dropped. One chorus gives at most 255 bars, so the loop ends with at least
    // one chorus.
    for (bool first = true; first || RCCalcTotalBars > 1999; first = false) {
        if (!first)
            --SongTotalChoruses;
        int32_t total =
            (SongChorusBegin - 1) + (SongChorusEnd - SongChorusBegin + 1) * SongTotalChoruses;
        if (SongTagExists && SongTotalChoruses == 1)
            SongTagExists = false;
        if (SongTagExists) {
            total += SongTagEnd - SongTagBegin + 1;
            if (SongTagJump < SongChorusEnd)
                total -= SongChorusEnd - SongTagJump;
        }
        RCCalcTotalBars = total;
    }
    // Keeps the start chorus within the count left after any reduction.
    ClampByte(AnywhereStartChorus, 1, SongTotalChoruses);
}

// Mutes notes past a synthetic ending: from the cut time on, each MIDI note event of an unlocked
// style track keeps its place but gets Data[2], the velocity byte of a MIDI note message, set to
// 0. The cut lies two bars after RCTotalBarsSmall, at beat 1 tick 40 when
// SyntheticEndingStyleBeats is 3 and at beat 2 tick 110 otherwise.
void ChopOffSyntheticEnding() {
    if (!SyntheticEndingWasWritten)
        return;
    const int32_t bar = Shared->RCTotalBarsSmall + 2;
    const int32_t cut = SyntheticEndingStyleBeats == 3 ? StampOfBarBeatTick(bar, 1, 40)
                                                       : StampOfBarBeatTick(bar, 2, 110);
    for (int tk = 0; tk < kStyleTracks; ++tk) {
        if (!Unlocked(tk))
            continue;
        TTrack& t = *Tr[tk];
        const uint16_t from = FirstPosAfterTick(t, cut);
        // A position of 0 skips the track.
        if (from == 0)
            continue;
        for (uint16_t i = from; i < t.PlayEvCount; ++i) {
            BigEvent ev{};
            t.ReadEvt(ev, i);
            if (!IsMIDINote(ev))
                continue;
            ev.Data[2] = 0;
            t.WriteEvt(ev, i);
        }
    }
}

void OffsetThisTrack(uint8_t tk) {
    // Sums the song's track offset and the style's live-layer tick offset; nothing moves when the
    // sum is 0 or the track has no events.
    const int32_t offset =
        int32_t(GetSongTrackOffsetOfTk(tk)) + int32_t(StyleMakerGetLiveLayersTICKOffsetOfTk(tk));
    if (offset != 0 && Tr[tk]->PlayEvCount > 0)
        OffsetTrackTimes(tk, offset);
}

void OffsetTracks() {
    // Tracks 0..6, so the extra tracks 5 and 6 are moved as well as the style tracks.
    for (uint8_t tk = 0; tk <= 6; ++tk) {
        if (Unlocked(tk))
            OffsetThisTrack(tk);
    }
}

void PlayLoopChosen(uint8_t PlayType, bool RegenerateTracks) {
    if (InPlayLoopRoutineAlready) {
        FlashMessage(
            "Playback generation is already in progress. Load another song if this "
            "message persists.",
            15000);
        return;
    }
    // Both flags record the regeneration choice before anything runs.
    gSavedRegenerateTracks = RegenerateTracks;
    InPlayLoopChosenPriorToPlay = RegenerateTracks;
    InPlayLoopRoutineAlready = true;
    MajorHookPlayLoopChosen(RegenerateTracks);
    StyleTxtInit();
    SyntheticEndingWasWritten = false;
    SSIOScreen = false;
    // Clears the guitar-pattern flags of tracks 0..28 so none carries over from an earlier run.
    for (int tk = 0; tk <= 28; ++tk)
        NewVar3->GuitarPatternsFoundOnTrack[tk] = false;
    SetupPriorToPlayLoop(PlayType);
    // Without regeneration the existing tracks are played as they stand.
    if (!RegenerateTracks) {
        UARTPlaybackOfTracks();
        RestoreTheChannels();
        ImmediatePlayBack = true;
        Finish();
        return;
    }
    AdjustVariables();
    SavedStyleNumPriorToPlay = SongStyleNum;
    UserStyleInMemory = !gUserSTYName12().empty();
    KCode = 0;
    // A user style name already in memory skips the chooser; otherwise the run ends when the
    // chooser returns false or leaves KCode at 1, before channels are restored.
    if (!UserStyleInMemory && (!ChooseAUserSTYStyleBIG(0) || KCode == 1)) {
        Finish();
        return;
    }
    AssignPanicLocations();
    AssignRCChordsEndBar();
    AssignTheOverallTimeSigNumerator();
    Generate();
    // Style changes met during generation leave a later style loaded.
    RestoreStyle();
    // A keystroke end shows no message; either way the song's style number and the saved channels
    // are put back and playback is not started.
    if (AnyTracksAreFull() || xPlayLoopTerminatedByKeystroke) {
        if (!xPlayLoopTerminatedByKeystroke)
            PauseMessage(FullTrackMessage());
        ImmediatePlayBack = false;
        SongStyleNum = SavedStyleNumPriorToPlay;
        RestoreTheChannels();
        Finish();
        return;
    }
    if (Unlocked(1)) {
        AdjustDrumVolumes();
        RemapDrumBrushes();
    }
    if (NormalMode())
        TidyGuitarTracks();
    if (Unlocked(0))
        FixLowBassNotesInTrack();
    if (StyleEnabled() && NormalMode()) {
        for (uint8_t tk = 0; tk <= 6; ++tk)
            AdjustVolumesForTrack(tk, false);
        BreakBarsSetNegatveVolumes();
    }
    // Bass conversion comes after the low-note fix and volume work on track 0.
    if (NormalMode() && Unlocked(0))
        ConvertBassTrack(0);
    // Offsets come after every correction that works on the beat grid.
    if (NormalMode())
        OffsetTracks();
    // String lengthening runs on tracks 0..6 in every generation mode.
    for (uint8_t tk = 0; tk <= 6; ++tk)
        DoLongerStrings(tk);
    NormalizeVolumes();
    ChopOffSyntheticEnding();
    StyleTxtDone();
    UARTPlaybackOfTracks();
    // The style number saved before generation is put back once playback has been handed the
    // tracks.
    SongStyleNum = SavedStyleNumPriorToPlay;
    RestoreTheChannels();
    ImmediatePlayBack = true;
    Finish();
}
