/*
 * Tests V7, the byte array that holds per-song settings: where each setter writes, how reads and
 * writes near the ends are checked, and the ScrapV7 and CopyV7 copies. It also covers how the
 * named accessors encode their values, song-file play switches, track locks and finding custom
 * tracks. FirstChangedIndex compares V7 with a snapshot, so the first test can name the lowest
 * byte each setter changes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "song/pending_song_document.h"
#include "song/settings/chorus_bar_changes.h"
#include "song/settings/song_settings.h"
#include "song/tracks/track_locks.h"
#include "tests/song/record_fixture.h"

using SongSettings = SongTest;

namespace {

int FirstChangedIndex(const uint8_t* before) {
    // Returns the lowest differing index, or -1 if none changed. A setter that writes several
    // bytes is checked only by its first one.
    for (int i = 0; i < 10000; ++i) {
        if (NewVar->V7[i] != before[i]) {
            return i;
        }
    }
    return -1;
}

}  // namespace

// Song files carry V7 byte for byte, so every setting must land at its
// fixed index. Each setter below writes a non-zero value; the table names
// the first byte it must change.
TEST_F(SongSettings, SettersWriteAtTheIndexesFilesRelyOn) {
    // Each case has a name for failure messages, the expected first changed index and the setter
    // to run.
    const struct {
        const char* name;
        int index;
        std::function<void()> set;
    } cases[] = {
        {"song-file play switch 3", 3, [] { SetSongFileOKToPlay(3, false); }},
        {"GM patch instrument 2 bar 7", 13 + 2 * 256 + 7,
         [] {
             // GM2PatchNum[5] is set first, so it holds 5 when the bar patch change writes 5.
             NewVar4->GM2PatchNum[5] = 5;
             InternalSetBarGM2Patch(2, 7, 5);
         }},
        {"harmony m1 bar 9", 2061 + 256 + 9, [] { InternalSetHarmonyChange(1, 9, 4); }},
        {"harmony beat m0 bar 9", 2573 + 9, [] { InternalSetBEATHarmonyChange(0, 9, 2); }},
        {"style change bar 1", 3100, [] { InternalSetStyleChange(1, "jazz.sty", false); }},
        {"pedal bass type bar 3", 7204 + 3, [] { SetPedalBassType(3, 2, 0); }},
        {"pedal bass bars bar 3", 7460 + 3, [] { SetPedalBassNumBars(3, 2, 0); }},
        {"pedal bass not in middle", 7716, [] { SetAllowPedalBass(false); }},
        {"percent tempo bar 4", 7717 + 4, [] { InternalSetPercentTempoChange(4, -10, 0); }},
        {"notation layout mark", 7973, [] { SaveNotationLayout(); }},
        {"notation new line bar 6", 7976 + 6, [] { InternalSetNotationLayoutNewLine(6, 1, 0); }},
        {"fake sheet row 2", 8253 + 2, [] { SetFakeSheetBarsForRow(2, 8); }},
        {"live window section 3", 8393 + 6, [] { SetV7GetLiveWindowSectionBar(3, 10); }},
        {"LiveKits name", 8438, [] { SetSongLiveKitsName("Brushes"); }},
        {"key change bar 5", 8489 + 5, [] { SetBarSongKeyNum(5, 3, 0); }},
        {"fade out", 9110, [] { SetSongFadeOut(4); }},
        {"audio master tempo", 9111, [] { SetAudioMasterTempo(96); }},
        {"no section paragraphs", 9113, [] { SetSongSectionParagraphsOK(false); }},
        {"build number", 9114, [] { SetSongBuildNumberRetroWin(); }},
        {"LiveLayers track 4", 9118 + 8, [] { SetSongLiveLayers(4, 100); }},
        {"track offset track 2", 9139 + 4, [] { SetSongTrackOffsetOfTk(2, 30); }},
        {"frozen", 9154, [] { SetSongFrozen(true); }},
        {"lock type track 9 (slot 7)", 9166 + 7,
         [] { SetTrackLockType_noneMIDILiveLivechartLiveguitarchartLivebassLivekits(9, 1); }},
        {"no tempo swap", 9176, [] { SetSongAllowTempoSwapLiveLayers(false); }},
        {"time base track 3", 9312 + 3, [] { SetTrack_NoneHalftimeDoubleTime(3, 1); }},
        {"multiple LL track 1", 9322 + 56,
         [] {
             TMultipleLL r{};
             r.LLNumbersForTrack[0] = 7;
             SetSongMultiLL(1, r);
         }},
        {"more than one LL track 2", 9714 + 2, [] { SetTrackHasMoreThanOneLiveLayer(2, 3); }},
        {"no style aliases", 9724, [] { SetAllowSongStyleAliases(false); }},
        {"bluesy track 6", 9725 + 6, [] { SetTrackBluesy(6, true); }},
        {"custom MIDI style track 3", 9738 + 27, [] { SetCustomMIDIStyleForTrack(3, "BOSSA"); }},
        {"custom MIDI track track 4", 9828 + 4, [] { SetcMIDITrackNumInStyleForTrack(4, 2); }},
        {"simple track 5", 9838 + 5, [] { SetOKToEmbellishTrack(5, false); }},
        {"direct input track 9", 9848 + 9, [] { SetTrackLLIsDirectInput(9, true); }},
        {"song form", 9858,
         [] {
             SongForm[0] = 1;
             SaveSongForm();
         }},
        {"dB boost", 9954, [] { SetSongdBBoost(6); }},
        {"audio volume mark", 9958, [] { SaveAudioTrackVolume(); }},
        {"held track 2", 9960 + 2, [] { SongSetHeldTrack(2, true); }},
        {"time mode", 9983, [] { SetSongMode128_Mode128or98_Mode68SplitBar_Mode68WholeBar(3); }},
    };
    for (const auto& c : cases) {
        // V7 is zeroed before each case, so any non-zero byte afterwards comes from that setter.
        std::memset(&NewVar->V7, 0, sizeof NewVar->V7);
        uint8_t before[10000];
        std::memcpy(before, &NewVar->V7, sizeof before);
        c.set();
        EXPECT_EQ(FirstChangedIndex(before), c.index) << c.name;
    }
}

TEST_F(SongSettings, TheIndexCheckReadsZeroAndWritesNothingOutside) {
    NewVar->V7[9999] = 5;
    // A two-byte read at 9999 would run past the end, so it reads 0, while a one-byte read there
    // returns 5. Negative indexes also read 0.
    EXPECT_EQ(GetSongSmallInt(9999), 0);
    EXPECT_EQ(GetSongSmallInt(-1), 0);
    EXPECT_EQ(GetSongLongInt(-3), 0);
    EXPECT_EQ(GetSongByte(9999), 5);
    // Four bytes from 9997 do not fit, so nothing is written. Two bytes at 9998 fit and read back.
    SetSongLongInt(9997, 0x01020304);
    EXPECT_EQ(NewVar->V7[9997], 0);
    SetSongSmallInt(9998, 0x0102);
    EXPECT_EQ(GetSongSmallInt(9998), 0x0102);
    int32_t index = 10000;
    // An index out of range fails the check and is reset to 0.
    EXPECT_FALSE(v7IndexOK(index, 1, true, false));
    EXPECT_EQ(index, 0);
}

TEST_F(SongSettings, TypedAccessTouchesTheChosenArray) {
    // The last argument picks the array: 1 writes ScrapV7 and 2 writes CopyV7, leaving V7 at 0.
    SetSongByteType(100, 7, 1);
    SetSongByteType(100, 8, 2);
    EXPECT_EQ(NewVar->V7[100], 0);
    EXPECT_EQ(NewVar2->ScrapV7[100], 7);
    EXPECT_EQ(NewVar2->CopyV7[100], 8);
    // 100 - 7204 gives a negative bar, which reads 0.
    EXPECT_EQ(GetPedalBassType(100 - 7204, 1), 0);  // bar out of range
}

TEST_F(SongSettings, EncodingsOfTheNamedAccessors) {
    SetcMIDITrackNumInStyleForTrack(3, 3);
    // The stored byte differs from the value, yet 3 and 1 both read back as given.
    EXPECT_EQ(GetSongByte(9828 + 3), 0);
    EXPECT_EQ(GetcMIDITrackNumInStyleForTrack(3), 3);
    SetcMIDITrackNumInStyleForTrack(3, 1);
    EXPECT_EQ(GetcMIDITrackNumInStyleForTrack(3), 1);

    InternalSetPercentTempoChange(10, -128, 0);
    // -128 is stored as -127, so the range is symmetric around zero.
    EXPECT_EQ(InternalGetPercentTempoChange(10, 0), -127);
    InternalSetPercentTempoChange(10, 127, 0);
    EXPECT_EQ(InternalGetPercentTempoChange(10, 0), 127);
    // 500 is outside a signed byte and becomes 128. Byte 200 reads back as 200 - 256 = -56.
    EXPECT_EQ(ShortIntToByte(500), 128);
    EXPECT_EQ(ByteToShortInt(200), -56);

    // On an all-zero array these getters give 4 bars per row, pedal bass allowed, section
    // paragraphs on, the caller's tempo 111 and bar 0.
    EXPECT_EQ(GetFakeSheetBarsForRow(0), 4);
    EXPECT_TRUE(GetAllowPedalBass());
    EXPECT_TRUE(GetSongSectionParagraphsOK());
    EXPECT_EQ(GetAudioMasterTempo(111), 111);
    EXPECT_EQ(GetV7GetLiveWindowSectionBar(12), 0);

    SetCustomMIDIStyleForTrack(2, "JAZZ.STY");
    // The style name is stored without ".STY".
    EXPECT_EQ(GetCustomMIDIStyleForTrack(2), "JAZZ");
    SetSongLiveLayers(2, 360);
    EXPECT_EQ(GetCustomMIDIStyleForTrack(2), "JAZZ");
    SetSongLiveLayers(2, 361);
    // A LiveLayers value of 360 leaves the custom style in place; 361 clears it.
    EXPECT_EQ(GetCustomMIDIStyleForTrack(2), "");
    EXPECT_EQ(GetSongLiveLayers(2, false), 361);
    SetSongLiveLayers(3, 5000);
    // 5000 reads back as 0 through the true form of the getter.
    EXPECT_EQ(GetSongLiveLayers(3, true), 0);

    InternalSetStyleChange(12, "swing.sty", false);
    // Style names are stored upper-cased.
    EXPECT_EQ(internalGetStyleChange(12), "SWING.STY");
    InternalSetStyleChange(0, "nope", false);
    // Bar 1 starts at 3100, so bar 0 would start at 3092. That byte stays 0, so bar 0 writes
    // nothing.
    EXPECT_EQ(GetSongByte(3092), 0);

    SetTrackHasMoreThanOneLiveLayer(1, 1);
    // A count of 1 is stored as 0, so the track does not report more than one LiveLayer.
    EXPECT_EQ(GetSongByte(9714 + 1), 0);
    EXPECT_FALSE(TrackHasMoreThanOneLiveLayer(1));

    SetSongLiveKitsName("a kit name longer than thirty-two characters");
    // The name is cut to its first 32 characters.
    EXPECT_EQ(GetSongLiveKitsName(), "a kit name longer than thirty-tw");
}

TEST_F(SongSettings, SongFilePlaySwitches) {
    SetSongFileOKToPlay(12, false);
    // Part 12 is out of range, so the write is dropped and the read gives its default of true.
    EXPECT_TRUE(GetSongFileOKToPlay(12));  // only parts 1..11 are read
    SetSongFileOKToPlay(5, false);
    EXPECT_FALSE(GetSongFileOKToPlay(5));
}

TEST_F(SongSettings, LocksCountOnlyWhileAllowedAndForTheirKind) {
    FillTrack(0, {0, 10});
    SetSingleTrackLocked(0, true, false);
    // Track 0 holds events, so locking it stores type 1.
    EXPECT_EQ(TrackLockType_noneMIDILiveLivechartLiveguitarchartLivebassLivekits(0), 1);
    EXPECT_TRUE(TrackLocked(0));
    TrackLockingAllowable = false;
    // While locking is not allowed, a locked track does not count as locked.
    EXPECT_FALSE(TrackLocked(0));
    TrackLockingAllowable = true;

    // A locked bass track ignores writes while another track takes a custom
    // MIDI style.
    CustomMIDIWritingTrack = 2;
    EXPECT_EQ(Tr[0]->WriteEvt(Event(5, 0x90, 1, 1, 1), 0), WriteResult::Ignored);
    CustomMIDIWritingTrack = 99;
    // Once no other track is writing a custom MIDI style, the same write goes through.
    EXPECT_EQ(Tr[0]->WriteEvt(Event(5, 0x90, 1, 1, 1), 0), WriteResult::Written);

    // Locking an empty track with the question switched off flashes the
    // notice and stores type 0.
    SetSingleTrackLocked(9, true, false);
    // Locking empty track 9 sets the notice flag at 9156 + 7 and stores lock type 0.
    EXPECT_TRUE(GetSongBoolean(9156 + 7));
    EXPECT_EQ(TrackLockType_noneMIDILiveLivechartLiveguitarchartLivebassLivekits(9), 0);
}

TEST_F(SongSettings, CustomTracksAreFoundAndCleared) {
    EXPECT_FALSE(AnyTrackIsCustom());
    // A LiveLayers value of 500 makes track 3 custom, and switching off the drums' song-file part
    // makes track 1 custom.
    SetSongLiveLayers(3, 500);
    SetSongFileOKToPlay(SongFileOKToPlayOfTrack[1], false);  // the drums' song-file part
    EXPECT_TRUE(TrackIsCustom(3));
    EXPECT_TRUE(TrackIsCustom(1));
    // Clearing removes both kinds of custom marking, so no track reports custom afterwards.
    RemoveTrackIsCustomALL();
    EXPECT_FALSE(AnyTrackIsCustom());
}
