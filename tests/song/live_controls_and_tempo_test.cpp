// The MIDI control keyboard (hook 69), the special live actions, the song
// tempo commands and the small shared commands.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/globals_gen.h"
#include "midi/patch_model.h"
#include "record_fixture.h"
#include "song/live_control_notes.h"
#include "song/song_commands.h"
#include "song/tempo_commands.h"

namespace {

class LiveControls : public SongTest {};

// A note-on or note-off short message for hook 69.
int32_t NoteMessage(int note, bool on) {
    // Status goes in the low byte, note in the second and velocity 100 or 0 in the third, so note
    // 64 on packs to 0x644090.
    return (on ? 0x90 : 0x80) | (note << 8) | ((on ? 100 : 0) << 16);
}

TEST(ControlNotes, TheThirdControlKeyHoldsLiveLoopingOnWhileDown) {
    struct Case {
        int raw, hotkeyOctave, controlOctave;
        bool pressed;
        int note;
        bool asPress, inRange;
    };
    // With control octave 1 the control keys are 33 to 35, and octave 0 moves them down 12. A
    // hot-key octave of 1 first takes 12 off the raw note, so 47 acts as 35.
    const Case cases[] = {
        {35, 0, 1, true, 34, true, true},    // third key down: the second key
        {35, 0, 1, false, 33, true, true},   // third key up: the first key, as a press
        {33, 0, 1, false, 33, false, true},  // first key up stays a release
        {34, 0, 1, true, 34, true, true},   {36, 0, 1, true, 36, true, false},
        {47, 1, 1, true, 34, true, true},  // the hot-key octave shifts first
        {23, 0, 0, true, 22, true, true},   {60, 0, 1, true, 60, true, false},
    };
    for (const Case& c : cases) {
        const ControlNote cn =
            ResolveControlNote(c.raw, c.pressed, c.hotkeyOctave, c.controlOctave);
        EXPECT_EQ(cn.note, c.note) << c.raw;
        EXPECT_EQ(cn.pressed, c.asPress) << c.raw;
        EXPECT_EQ(cn.inControlRange, c.inRange) << c.raw;
    }
}

TEST_F(LiveControls, EachNoteIsCountedAndItsKeyStateKept) {
    TotaActionNotes = 0;
    Shared->LiveWindowMIDINoteNumPending = true;
    // A note-on marks its key as down and clears the live window's pending note-number request.
    HandleControlNote(NoteMessage(64, true));
    EXPECT_TRUE(Shared->ControlNoteStatus[64]);
    EXPECT_FALSE(Shared->LiveWindowMIDINoteNumPending);
    HandleControlNote(NoteMessage(64, false));
    EXPECT_FALSE(Shared->ControlNoteStatus[64]);
    // A note-on with velocity 0 is a release.
    HandleControlNote(NoteMessage(64, true) & 0xFFFF);
    EXPECT_FALSE(Shared->ControlNoteStatus[64]);
    // Every message is counted, releases included: three.
    EXPECT_EQ(TotaActionNotes, 3);
}

TEST_F(LiveControls, ANoteShiftedOffTheKeyboardTouchesNoKeyState) {
    // A hot-key octave of 2 subtracts 24 before the key state is touched.
    JVWI->MIDIHotkeyOctave = 2;
    Shared->LiveWindowMIDINoteNumPending = true;
    const auto before = Shared->ControlNoteStatus;
    HandleControlNote(NoteMessage(10, true));  // 10 - 24 has no key
    EXPECT_EQ(std::memcmp(&before, &Shared->ControlNoteStatus, sizeof before), 0);
    // The pending request is cleared even for a note that has no key.
    EXPECT_FALSE(Shared->LiveWindowMIDINoteNumPending);
}

TEST_F(LiveControls, SpecialActionsStepTheTempoAndSwitchLiveLooping) {
    SongNewTempo = 120;
    struct Case {
        int action, tempo;
    } steps[] = {{1261, 119}, {1262, 120}, {1263, 115}, {1264, 120}, {1280, 120}};
    for (const Case& c : steps) {
        SpecialAction(c.action);
        EXPECT_EQ(SongNewTempo, c.tempo) << c.action;
    }
    // 1268 switches MIDI live looping on and 1260 switches it off.
    SpecialAction(1268);
    EXPECT_TRUE(JVWI->LiveLoopingMIDIEnabled);
    SpecialAction(1260);
    EXPECT_FALSE(JVWI->LiveLoopingMIDIEnabled);
}

TEST_F(LiveControls, ThruPatchStepsStopAtTheEndsOfThePatchList) {
    const uint8_t top = static_cast<uint8_t>(NumGMPatches() - 1);
    // Key 61 steps the patch down and 62 steps it up, each stopping at the ends of the list.
    EXPECT_EQ(ChosenTHRUPatch(0, 61), 0);
    EXPECT_EQ(ChosenTHRUPatch(5, 61), 4);
    EXPECT_EQ(ChosenTHRUPatch(5, 62), 6);
    EXPECT_EQ(ChosenTHRUPatch(top, 62), top);
    // The other keys take the patch stored for them in the GS record.
    EXPECT_EQ(ChosenTHRUPatch(5, 65), 5);  // no GS record: nothing chosen
    // The record holds the patch for key k at offset 668 + k. The saved pointer is put back
    // afterwards so later tests see the fixture's record.
    std::vector<uint8_t> gs(2781);
    gs[668 + 65] = 42;
    void* saved = xNewGSRecord;
    xNewGSRecord = gs.data();
    EXPECT_EQ(ChosenTHRUPatch(5, 65), 42);
    xNewGSRecord = saved;
}

TEST_F(LiveControls, TempoIsKeptBetweenThirtyAndFiveHundred) {
    struct Case {
        int from, change, to;
    } cases[] = {{120, 0, 120}, {120, -95, 30}, {490, 20, 500}, {500, 1, 500}, {31, -5, 30}};
    for (const Case& c : cases) {
        SongNewTempo = static_cast<uint16_t>(c.from);
        ChangeTempoBy(c.change);
        EXPECT_EQ(SongNewTempo, c.to) << c.from << " " << c.change;
    }
    NewVar->UserChangedTempo = false;
    // SetUserTempo clamps the same way and marks the tempo as changed by the user.
    SetUserTempo(20);
    EXPECT_EQ(SongNewTempo, 30);
    EXPECT_TRUE(NewVar->UserChangedTempo);
    SetUserTempo(600);
    EXPECT_EQ(SongNewTempo, 500);
}

TEST(TempoKeys, BracketsStepByFiveOrByOneWithShift) {
    // Key 219 steps down and 221 steps up, by 5 or by 1 with shift; any other key gives 0.
    EXPECT_EQ(TempoKeyStep(219, false), -5);
    EXPECT_EQ(TempoKeyStep(219, true), -1);
    EXPECT_EQ(TempoKeyStep(221, false), 5);
    EXPECT_EQ(TempoKeyStep(221, true), 1);
    EXPECT_EQ(TempoKeyStep(65, true), 0);
}

TEST_F(LiveControls, CompilingWaitsForAPendingPlaybackUnlessForced) {
    AnywhereStartChorus = 7;
    ImmediatePlayBack = true;
    // When not forced, a pending immediate playback makes the compile leave the start chorus
    // alone.
    JVWCompileSong(false);
    EXPECT_EQ(AnywhereStartChorus, 7);
    // When forced, it drops the playback request and resets the start to chorus 1 with no bar
    // (-1), ending with CompilingSongOnly off.
    JVWCompileSong(true);
    EXPECT_FALSE(ImmediatePlayBack);
    EXPECT_EQ(AnywhereStartChorus, 1);
    EXPECT_EQ(AnyWhereStartBar, -1);
    EXPECT_FALSE(Shared->CompilingSongOnly);
    // A run already generating is left alone.
    AnywhereStartChorus = 7;
    Shared->CompilingSongOnly = true;
    JVWCompileSong(true);
    EXPECT_EQ(AnywhereStartChorus, 7);
}

TEST(WinExecAndWait, AnswersTheProgramsExitCodeOrMinusOne) {
    // The program's exit code comes back; a missing program or an empty command gives -1.
    EXPECT_EQ(WinExecAndWait("/bin/sh -c \"exit 3\"", 1), 3);
    EXPECT_EQ(WinExecAndWait("/bin/true", 1), 0);
    EXPECT_EQ(WinExecAndWait("/no/such/program-jamvera", 1), -1);
    EXPECT_EQ(WinExecAndWait("", 1), -1);
    // No shell: a separator is just an argument.
    EXPECT_EQ(WinExecAndWait("/bin/echo ; exit 5", 1), 0);
}

}  // namespace
