/*
 * Checks the song helper functions against the globals they read and write. The TEST cases cover
 * text and arithmetic helpers: feel codes in names, cells to bars and beats, and LiveKits loop
 * names. The TEST_F cases use the SongTest fixture because they change song state. They cover the
 * MIDI messages that silencing sends (read back through MidiOutCapture), mute flags in
 * NewOkToPlay, render-progress callbacks, the function-key radio handler, and the embellishment
 * and section-loop switches.
 */
#include <gtest/gtest.h>

#include "core/globals_gen.h"
#include "song/pending_application_core.h"
#include "song/settings/song_settings.h"
#include "song/song_helpers.h"
#include "tests/song/record_fixture.h"

using SongHelpers = SongTest;

// Spelled-out feels give 1 for half-time and 2 for double-time, and "[t" gives 3. A "[H" code
// counts at the end of the name but not when more text follows it.
TEST(SongHelpersText, FeelOfAName) {
    EXPECT_EQ(NormalHalfDoubleTimeForString("Funk Half-Time Bass"), 1);
    EXPECT_EQ(NormalHalfDoubleTimeForString("bass double-time"), 2);
    EXPECT_EQ(NormalHalfDoubleTimeForString("Loop [H"), 1);
    EXPECT_EQ(NormalHalfDoubleTimeForString("Loop [H] more"), 0);
    EXPECT_EQ(NormalHalfDoubleTimeForString("Loop [D^ x [H"), 2);
    EXPECT_EQ(NormalHalfDoubleTimeForString("Loop [t"), 3);
    EXPECT_EQ(NormalHalfDoubleTimeForString("Plain"), 0);
}

// There are two cells per bar. Cell 9 gives bar 9/2+1 = 5 and beat (9%2)*2+1 = 3. Cell 600 would
// be bar 301, but the result stays at 255.
TEST(SongHelpersText, CellsAndLoopNames) {
    EXPECT_EQ(BarOfCell(0), 1);
    EXPECT_EQ(BeatOfCell(0), 1);
    EXPECT_EQ(BarOfCell(9), 5);
    EXPECT_EQ(BeatOfCell(9), 3);
    EXPECT_EQ(BarOfCell(600), 255);
    // Only the text after "drums/" is the loop name, so a name without that prefix gives an empty
    // string.
    EXPECT_EQ(LiveKitsLoopName("drums/Brush Swing"), "Brush Swing");
    EXPECT_EQ(LiveKitsLoopName("Drumsy"), "");
}

TEST_F(SongHelpers, FeelLabels) {
    // With an empty name, index 2 gives the bare label. A name that already says double-time gets
    // no label, and other names get a bracketed suffix with a leading space.
    EXPECT_EQ(HalftimeDoubleTime_StringOfIndex("", 2), "Double-Time");
    EXPECT_EQ(HalftimeDoubleTime_StringOfIndex("Funk double-time", 2), "");
    EXPECT_EQ(HalftimeDoubleTime_StringOfIndex("Funk", 1), " [Half-Time]");
    SetTrack_NoneHalftimeDoubleTime(3, 2);
    EXPECT_EQ(NormalHalfTimeDoubleTimeOfTrack(3), 2);
    // This song switch overrides the stored per-track feel, so the track reads 0 while the switch
    // is on.
    SetSongBoolean(v7::kNoHalfDoubleLiveLayers, true);
    EXPECT_EQ(NormalHalfTimeDoubleTimeOfTrack(3), 0);
}

TEST_F(SongHelpers, MutingSendsNoteOffsAndSwitchesPartsOff) {
    // Sweeping notes 34 through 96 inclusive sends 63 note-offs. Status 0x80 shows that channel 1
    // is the first MIDI channel.
    NoteOffSweepOnChannel(1, 34, 96);
    ASSERT_EQ(MidiOutCapture().size(), 63u);
    EXPECT_EQ(MidiOutCapture().front().status, 0x80);
    EXPECT_EQ(MidiOutCapture().front().data1, 34);
    EXPECT_EQ(MidiOutCapture().back().data1, 96);
    MidiOutCapture().clear();
    // Channel 3 gives status 0xB2, so channels here are 1-based. Controller 123 is All Notes Off
    // and controller 64 is the sustain pedal. Channel 17 is out of range and sends nothing, which
    // leaves two messages.
    AllNotesOffThisChannel(3);
    PedalOffOnChannel(3);
    AllNotesOffThisChannel(17);
    ASSERT_EQ(MidiOutCapture().size(), 2u);
    EXPECT_EQ(MidiOutCapture()[0].status, 0xB2);
    EXPECT_EQ(MidiOutCapture()[0].data1, 123);
    EXPECT_EQ(MidiOutCapture()[1].data1, 64);

    // One key clears NewOkToPlay entries 7, 9 and 11 together, and releasing it sets all three
    // again.
    MuteTopSet(9, true);  // the melody
    EXPECT_FALSE(NewOkToPlay[7]);
    EXPECT_FALSE(NewOkToPlay[9]);
    EXPECT_FALSE(NewOkToPlay[11]);
    MuteTopSet(9, false);
    EXPECT_TRUE(NewOkToPlay[7] && NewOkToPlay[9] && NewOkToPlay[11]);
    MuteTopSet(11, true);
    // Key 11 also sets the shared audio mute flag.
    EXPECT_TRUE(Shared->AudioMute);
    MuteTopSet(2, true);  // the master key changes nothing
    EXPECT_TRUE(NewOkToPlay[1]);
}

namespace {
// Counts calls so the test can see how many registered callbacks one updateRenderProgress call
// reaches.
int gCalls = 0;
void CountProgress(int32_t, const std::string&) {
    ++gCalls;
}
}  // namespace

TEST_F(SongHelpers, RenderProgressCallbacksAndTheSelectedPart) {
    gCalls = 0;
    for (int i = 0; i < 5; ++i) {
        assignRenderProgressCallback(CountProgress, true);  // the fifth is ignored
    }
    updateRenderProgress(50, "");
    // Four registrations were kept, so one update makes four calls.
    EXPECT_EQ(gCalls, 4);
    // Passing false unregisters the function. The next update adds no calls, so every registered
    // copy is gone.
    assignRenderProgressCallback(CountProgress, false);
    updateRenderProgress(60, "");
    EXPECT_EQ(gCalls, 4);

    // The radio handler needs SV to point at a style record. LastRadioSetting -1 makes key 4 a
    // change.
    static StyleRec style{};
    SV = &style;
    LastRadioSetting = -1;
    MajorHookRadioHasChanged(4);
    EXPECT_EQ(CurrentFunctionKey, 4);
    EXPECT_EQ(LastFavChosen, 10);
    LastFavChosen = 0;
    // Pressing the same key again does not set LastFavChosen again, but the include-all setting
    // still records 4.
    MajorHookRadioHasChanged(4);
    EXPECT_EQ(LastFavChosen, 0);
    EXPECT_EQ(LastRadioSetting_IncludeAll, 4);
}

TEST_F(SongHelpers, EmbellishmentAndSectionLoopSwitches) {
    SongEmbellishOk = true;
    // Toggling with an out-of-range track still flips the song-wide embellish switch off, and it
    // leaves immediate playback off.
    ToggleTrackEmbellishPlus(99);
    EXPECT_FALSE(SongEmbellishOk);
    EXPECT_FALSE(ImmediatePlayBack);
    JVWI->AllSongsNoSongEmbellishForTrack[3] = true;
    SetOKToEmbellishTrack(3, false);
    // Toggling clears the all-songs "no embellish" flag for track 3, and the track reads as OK to
    // embellish even though it was just set to false.
    ToggleGlobalSimpleStatus(3);
    EXPECT_FALSE(JVWI->AllSongsNoSongEmbellishForTrack[3]);
    EXPECT_TRUE(SongGetOKToEmbellishTrack(3));
    // Enabling returns true and sets the shared loop flag; the toggle then flips it back off.
    EXPECT_TRUE(loopSectionEnable(true));
    EXPECT_TRUE(Shared->LoopScreenOrSection);
    loopSectionToggle();
    EXPECT_FALSE(Shared->LoopScreenOrSection);
}
