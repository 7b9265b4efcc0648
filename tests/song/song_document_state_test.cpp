// The song's state around files: the reset before a load, play times, tone
// and reverb bytes, pitch-bend range, transposition, and the hooks that
// every load, new song and save pass through.
#include <gtest/gtest.h>

#include "song/files/song_lifecycle.h"
#include "song/pending_application_core.h"
#include "song/pending_midi_playback.h"
#include "song/settings/song_settings.h"
#include "song/settings/song_settings_area.h"
#include "song/settings/song_state_reset.h"
#include "song/settings/song_tone_transpose.h"
#include "song/song_file_fixture.h"
#include "support/main_window_test_support.h"

namespace {

using SongDocumentState = SongFileTest;

TEST_F(SongDocumentState, PlayTimeOfTheSongForm) {
    const struct {
        int begin, end, choruses;
        bool tag;
        int tagBegin, tagEnd;
        int tempo, bars, seconds, minutes;
    } cases[] = {
        {1, 32, 3, false, 0, 0, 120, 96, 12, 3},
        {3, 32, 3, true, 33, 37, 120, 96, 12, 3},
        {1, 32, 3, false, 0, 0, 0, 96, 44, 2},
    };
    for (const auto& c : cases) {
        SongChorusBegin = uint8_t(c.begin);
        SongChorusEnd = uint8_t(c.end);
        SongTotalChoruses = uint8_t(c.choruses);
        SongTagExists = c.tag;
        SongTagBegin = uint8_t(c.tagBegin);
        SongTagEnd = uint8_t(c.tagEnd);
        SongNewTempo = uint16_t(c.tempo);
        // Four beats a bar is what the expected seconds assume: 96 bars are 384 beats, which at
        // 120 beats a minute take 192 seconds, or 3 minutes 12.
        Shared->OverallTimeSigNumerator = 4;
        // With a tempo of 0, the third case expects 2 minutes 44. That matches 384 beats at 140 a
        // minute: 164.57 seconds, cut to 164.
        GetPlayTimes();
        EXPECT_EQ(RCCalcTotalBars, c.bars);
        EXPECT_EQ(PlayTimeSeconds, c.seconds);
        EXPECT_EQ(PlayTimeMinutes, c.minutes);
    }
    // Only the last case had a tempo of 0. The loop leaves its state in place, so this reads what
    // GetPlayTimes wrote back.
    EXPECT_EQ(SongNewTempo, 140) << "a tempo of 0 is stored back as 140";
}

// Each kind of extended state is first given a value other than its default, so the checks below
// prove that BlankBellsAndWhistles clears it rather than leaving it as it was.
TEST_F(SongDocumentState, ResetOfTheExtendedSettings) {
    NewVar->V7.fill(9);
    // The four flags start false, so reading them true afterwards shows that the reset sets them.
    AllowPushesInMiddleChoruses = NewAllowRestsInFirstChorus = false;
    AllowRestsInMiddleChoruses = AllowRestsInLastChorus = false;
    FillTrack(5, {1, 2, 3});
    SetBarLyricLine(4, "words");
    NV->BarTimeSig[7] = 3;
    BlankBellsAndWhistles();
    // ASSERT stops at the first non-zero byte instead of reporting each of the thousands that may
    // follow.
    for (uint8_t b : NewVar->V7)
        ASSERT_EQ(b, 0);
    EXPECT_TRUE(AllowPushesInMiddleChoruses && NewAllowRestsInFirstChorus &&
                AllowRestsInMiddleChoruses && AllowRestsInLastChorus);
    EXPECT_EQ(Tr[5]->PlayEvCount, 0);
    EXPECT_EQ(BarLyricLine(4), " ");
    EXPECT_EQ(NV->BarTimeSig[7], 0);
}

TEST_F(SongDocumentState, ToneAndReverbBytesOfTheSong) {
    MasterToneInt = -5;
    SongAudioToneNumber = 7;
    Tr[3]->Tone = 12;
    Tr[6]->AudioReverb = 44;
    SaveAudioReverbAndTone();
    // These are the byte positions and values that SaveAudioReverbAndTone writes for the settings
    // above.
    EXPECT_EQ(GetSongByte(9190), 58);
    EXPECT_EQ(GetSongByte(9196), 75);
    EXPECT_EQ(GetSongByte(9209), 44);
    // The settings go back to their defaults first, so the values checked next can only come from
    // the song bytes.
    SetAudioReverbAndToneToDefaults(false);
    SetSongSmallInt(v7::kBuildNumber, 400);
    LoadAudioReverbAndTone();
    EXPECT_EQ(MasterToneInt, -5);
    EXPECT_EQ(SongAudioToneNumber, 7);
    EXPECT_EQ(Tr[3]->Tone, 12);
    EXPECT_EQ(Tr[6]->AudioReverb, 44);
    // Build 287 is just under the boundary named in the message below, so this load must drop the
    // stored tones and reverb.
    SetSongSmallInt(v7::kBuildNumber, 287);
    LoadAudioReverbAndTone();
    EXPECT_EQ(MasterToneInt, 0) << "songs of builds below 288 keep no tones";
    EXPECT_EQ(Tr[6]->AudioReverb, 0);
}

TEST_F(SongDocumentState, PitchBendRange) {
    SetPitchBendRange(12, 1, 16);
    const auto& sent = MidiOutCapture();
    // Sixteen channels with four messages each give 64. The first message selects controller 101
    // on channel 1 (status 0xB0). The third is data entry (controller 6) carrying the range of 12.
    // The last is on status 0xBF.
    ASSERT_EQ(sent.size(), 64u);
    EXPECT_EQ(sent[0].status, 0xB0);
    EXPECT_EQ(sent[0].data1, 101);
    EXPECT_EQ(sent[2].data1, 6);
    EXPECT_EQ(sent[2].data2, 12);
    EXPECT_EQ(sent[63].status, 0xBF);
    MidiOutCapture().clear();
    // The second argument is above the third here, and no message goes out.
    SetPitchBendRange(2, 5, 4);
    EXPECT_TRUE(MidiOutCapture().empty());

    TTrack& t = *Tr[5];
    // The track starts with controllers 101 and 100 and then data entry of 7, all back to back, so
    // the track's range reads as 7.
    t.PrepareTrackToCompose();
    t.AppendThisEv(0, 0xB0, 101, 0, 0);
    t.AppendThisEv(0, 0xB0, 100, 0, 0);
    t.AppendThisEv(0, 0xB0, 6, 7, 0);
    for (int i = 0; i < 3; ++i)
        t.AppendThisEv(10, 0x90, 60, 90, 10);
    t.FinishTrackCompose();
    EXPECT_EQ(TheCurrentPitchBendRangeOfTrack(5), 7);
    // This time a note sits between controllers 101 and 100, and the track's range is reported as
    // -1.
    t.PrepareTrackToCompose();
    t.AppendThisEv(0, 0xB0, 101, 0, 0);
    t.AppendThisEv(0, 0x90, 60, 90, 10);
    t.AppendThisEv(0, 0xB0, 100, 0, 0);
    t.AppendThisEv(0, 0xB0, 6, 7, 0);
    for (int i = 0; i < 3; ++i)
        t.AppendThisEv(10, 0x90, 60, 90, 10);
    t.FinishTrackCompose();
    EXPECT_EQ(TheCurrentPitchBendRangeOfTrack(5), -1);
}

TEST_F(SongDocumentState, TranspositionShiftsBetweenKeys) {
    const struct {
        uint8_t to;
        int shift;
        uint8_t root;
    } cases[] = {{10, -3, 10}, {8, -5, 8}, {15, 6, 15}};
    for (const auto& c : cases) {
        // Every input is reset on each pass, so the shift checked comes from this single call and
        // not from the passes before it.
        SongKeyNum = 1;
        NewKeyNum = c.to;
        SongChorusEnd = 32;
        SourceIsTransposeSongCertainNumberOfSemiTones = true;
        OriginalSongKeyNumTotalTranspose = 0;
        (*BarRootNum)[2][1] = 1;
        Transpose64BarsAndDisplay(2, 3);
        // Moving from key 1 to key 10 is recorded as -3, to key 8 as -5, and to key 15 as 6. The
        // root in bar 2 ends on the target key number.
        EXPECT_EQ(OriginalSongKeyNumTotalTranspose, c.shift) << int(c.to);
        EXPECT_EQ((*BarRootNum)[2][1], c.root) << int(c.to);
    }
}

TEST_F(SongDocumentState, TransposingNearlyAllBarsAsksToTransposeTheWholeSong) {
    SongKeyNum = 1;
    NewKeyNum = 3;
    SongChorusEnd = 32;
    (*BarRootNum)[40][1] = 1;
    // The chorus ends at bar 32. Bars 1 to 31 fall short of it, so no message shows and bar 40
    // keeps its root.
    Transpose64BarsAndDisplay(1, 31);
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ((*BarRootNum)[40][1], 1);
    // Covering all 32 chorus bars shows the whole-song message, and bar 40, past the chorus, also
    // moves from root 1 to 3.
    Transpose64BarsAndDisplay(1, 32);
    EXPECT_NE(Shown().find("This will transpose the whole song"), std::string::npos);
    EXPECT_EQ((*BarRootNum)[40][1], 3);
}

TEST_F(SongDocumentState, SoloistTrackSwitch) {
    RecordingMainWindow window;
    ZQ = true;
    SetNWTrk(6);
    // With ZQ set and notation track 6, the switch to 5 takes effect.
    xChangeSOLTo(5);
    EXPECT_EQ(SOL, 5);
    // The main window is asked to show the melody track.
    ProcessMessages();
    EXPECT_EQ(window.received, (std::vector<ReceivedMessage>{{kNotationTrackMessage, 5, 0}}));
    SetNWTrk(5);
    xChangeSOLTo(6);
    EXPECT_EQ(SOL, 6);
    // With notation track 5, the switch to 6 works but the switch to 3 is refused, so SOL stays 6.
    xChangeSOLTo(3);
    EXPECT_EQ(SOL, 6);
    // ZQ is set back to false once the checks are done.
    ZQ = false;
}

TEST_F(SongDocumentState, TheNextLoadRestoresWhatASongOverrode) {
    SongSG.FirstChorus = 1;
    SetSongBoolean(v7::kSoloistStored, true);
    SetSongByte(3087, 9);
    JVWI->LoadSoloistSettingsWithSongs = true;
    // The song stores soloist settings and the option to load them is on, so byte 3087 (9)
    // replaces FirstChorus and the song is marked as having a custom setting.
    MajorHookASongFileHasBeenOpened(Path("x.SGU"));
    EXPECT_EQ(SongSG.FirstChorus, 9);
    EXPECT_TRUE(ThisSongHasACustomSONGSG);
    MelodyHarmonyLoadedWithThisSong = true;
    MelodyHarmonyPrevious = 3;
    JVWI->MelodyHarmonyNumber = 9;
    // The pre-load hook puts FirstChorus back to 1, clears the custom mark, and returns the melody
    // harmony to the previous number (3) because this song had loaded it.
    MajorHookPreLoadOfSong();
    EXPECT_EQ(SongSG.FirstChorus, 1);
    EXPECT_FALSE(ThisSongHasACustomSONGSG);
    EXPECT_EQ(JVWI->MelodyHarmonyNumber, 3);
    EXPECT_FALSE(MelodyHarmonyLoadedWithThisSong);
}

TEST_F(SongDocumentState, SongToFavouriteKeyKeepsAMinorSongMinor) {
    // The song moves to the minor key that shares the favourite key's signature, not to the
    // favourite major key itself.
    JVWI->TransposeTHRUType_None_SongToFavKey_THRUToFavKey = 1;
    JVWI->TransposeTHRUFavoriteKey = 8;  // G: one sharp
    SongKeyNum = 18;                     // C minor
    ActBasedOnTransposeTHRUType_None_SongToFavKey_THRUToFavKey(false);
    EXPECT_EQ(SongKeyNum, 22) << "E minor, one sharp";
}

TEST_F(SongDocumentState, BuiltInStyleLetterOfTheOpenedFile) {
    // Of these names, only the .SG5 and .mgo ones set ZZExtensionOKForFileSave.
    const std::pair<const char*, bool> cases[] = {{"song.SG5", true},
                                                  {"song.mgo", true},
                                                  {"song.SGU", false},
                                                  {"song.SGP", false},
                                                  {"song.TXT", false}};
    for (const auto& [name, ok] : cases) {
        MajorHookASongFileHasBeenOpened(name);
        EXPECT_EQ(bool(ZZExtensionOKForFileSave), ok) << name;
    }
}

TEST_F(SongDocumentState, BeforeASaveTheSoloistCountAndTextEndsAreStored) {
    // Track 6 gets four events, and the hook must store that count as the soloist count.
    FillTrack(6, {1, 2, 3, 4});
    // Composer1 is filled to its last byte with no terminator, and the hook cuts it to 35
    // characters.
    std::memset(&NewVar->Composer1, 'x', sizeof NewVar->Composer1);
    NewVar->Style1.setText("ab");
    // Byte 5 lies past the text "ab", and the hook sets it to zero.
    NewVar->Style1[5] = 'z';
    MajorHookPRESaveOfFile(Path("x.MGU"));
    EXPECT_EQ(GetSongLongInt(v7::kSoloistEventCount), 4);
    EXPECT_EQ(GetSongByte(3087), 1);
    EXPECT_EQ(NewVar->Composer1.text().size(), 35u);
    EXPECT_EQ(NewVar->Style1[5], 0);
    // The hook also stamps the build number, read here as 499.
    EXPECT_EQ(GetSongBuildNumberRetroWin(), 499);
}

TEST_F(SongDocumentState, OverridesClearTheMixColumnsTheUserKeepsOut) {
    for (auto& row : NewVar->SongYesBPDGHSMT_VPRCBL)
        row.fill(1);
    NV->SavedSongPatch.fill(4);
    JVWI->xAllowReverbEtcSavedWithSong = true;
    JVWI->OverRideSongAllowPatchChanges = true;
    JVWI->OverRideSongAllowPanning = false;
    // Patch changes are allowed but panning is not. Column 1 of row 3 is cleared, column 0 keeps
    // its 1, and the saved patches stay 4.
    HandleSongOverRides();
    EXPECT_EQ(NewVar->SongYesBPDGHSMT_VPRCBL[3][1], 0);
    EXPECT_EQ(NewVar->SongYesBPDGHSMT_VPRCBL[3][0], 1);
    EXPECT_EQ(NV->SavedSongPatch[2], 4);
    JVWI->OverRideSongAllowPatchChanges = false;
    // Once patch changes are disallowed as well, the saved patches are cleared and column 4 of row
    // 3 drops to 0.
    HandleSongOverRides();
    EXPECT_EQ(NV->SavedSongPatch[2], 0);
    EXPECT_EQ(NewVar->SongYesBPDGHSMT_VPRCBL[3][4], 0);
}

}  // namespace
