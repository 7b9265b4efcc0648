#include <gtest/gtest.h>

#include <vector>

#include "core/instrument_names.h"
#include "interchange/melody_patch_changes.h"
#include "interchange/track_patches.h"
#include "song/settings/chorus_bar_changes.h"
#include "song/timeline/song_positions.h"
#include "tests/interchange/midi_test_support.h"

namespace {

using TrackPatches = MidiFileTest;

GSRecordType& SynthSetup() {
    static GSRecordType setup;
    std::memset(&setup, 0, sizeof setup);
    xNewGSRecord = &setup;
    return setup;
}

}  // namespace

TEST_F(TrackPatches, OwnPatchSongPatchAndForcedPatchInThatOrder) {
    Tr[0]->Patc = 33;
    EXPECT_EQ(GetPatchNumberOfTrack(0, 0), 33);
    EXPECT_EQ(Bank0Value, 128);
    NV->SavedSongPatch[1] = 40;
    Tr[0]->Bank0 = 5;
    Tr[0]->Bank32 = 6;
    EXPECT_EQ(GetPatchNumberOfTrack(0, 0), 40);
    EXPECT_EQ(Bank0Value, 5);  // a song patch brings the track's own banks
    EXPECT_EQ(Bank32Value, 6);
    EXPECT_EQ(GetPatchNumberOfTrack(0, 77), 77);
    EXPECT_EQ(GetPatchNumberOfTrack(9, 77), 0);  // tracks beyond the parts have none
    NewVar->SongPatchChangesOn = false;
    EXPECT_EQ(GetPatchNumberOfTrack(0, 77), 0);
}

TEST_F(TrackPatches, SynthSetUpMapsPatchesAndChoosesBanks) {
    GSRecordType& setup = SynthSetup();
    setup.GSPatchesMap[33] = 35;
    setup.DKNewData[0] = 1;
    setup.DKNewData[513] = 1;
    setup.DKNewData[33] = 8;
    Tr[0]->Patc = 33;
    EXPECT_EQ(GetPatchNumberOfTrack(0, 0), 35);
    EXPECT_EQ(Bank0Value, 8);
    EXPECT_EQ(Bank32Value, 128);  // the LSB table is not in use
    Tr[1]->Patc = 33;             // the drums are never mapped
    EXPECT_EQ(GetPatchNumberOfTrack(1, 0), 33);
    xNewGSRecord = nullptr;
}

TEST_F(TrackPatches, BrushKitBecomesTheStandardKit) {
    EXPECT_EQ(DrumKitOfStyleKit(41), 41);
    JVWI->RemapDrumBrushes = 2;
    EXPECT_EQ(DrumKitOfStyleKit(41), 1);
    EXPECT_EQ(DrumKitOfStyleKit(25), 25);
    EXPECT_EQ(DrumKitOfStyleKit(30), 0);  // not a drum kit
    JVWI->RemapDrumBrushes = 1;
    EXPECT_EQ(DrumKitOfStyleKit(41), 41);
    NewVar->xDrumBrushesRemap = true;
    EXPECT_EQ(DrumKitOfStyleKit(41), 1);
}

TEST_F(TrackPatches, OctaveShiftsKeepNotesInRange) {
    GSRecordType& setup = SynthSetup();
    setup.DKNewData[515] = 1;
    setup.DKNewData[256 + 10] = 2;                         // patch 10: two octaves up
    setup.DKNewData[256 + 11] = static_cast<uint8_t>(-3);  // patch 11: three down
    EXPECT_EQ(AdjustNote(0x90, 60, 100, 10), 84);
    EXPECT_EQ(AdjustNote(0x90, 110, 100, 10), 110 % 12 + 116);
    EXPECT_EQ(AdjustNote(0x90, 20, 100, 11), 20 % 12);
    EXPECT_EQ(AdjustNote(0xB0, 60, 100, 10), 60);  // not a note
    EXPECT_EQ(AdjustNote(0x99, 60, 100, 10), 60);  // the drums' channel
    setup.DKNewData[516] = 1;
    setup.DKNewData[384 + 10] = static_cast<uint8_t>(-120);
    setup.DKNewData[517] = 50;
    EXPECT_EQ(AdjustVelocity(0x90, 60, 100, 10), 1);
    EXPECT_EQ(AdjustVelocity(0x99, 60, 100, 10), 127);
    EXPECT_EQ(AdjustVelocity(0x90, 60, 0, 10), 0);
    xNewGSRecord = nullptr;
}

// A piano-type melody with its keep-channels flag keeps channels 8 and 9
// and moves the others to its own channel.
TEST_F(TrackPatches, PianoMelodyKeepsItsHandChannels) {
    NewVar->V7[8237] = 3;  // melody track type: piano
    NewVar->V7[8239] = 1;  // keep its channels
    Tr[5]->Chan = 4;
    const uint8_t channel = MelodyChannelToUse(5, 0x97);
    EXPECT_EQ(RechannelstatusForMIDIFile(channel, 0x97, 5), 0x97);  // channel 8
    EXPECT_EQ(RechannelstatusForMIDIFile(channel, 0x98, 5), 0x98);  // channel 9
    EXPECT_EQ(RechannelstatusForMIDIFile(channel, 0x91, 5), 0x93);
    NewVar->V7[8239] = 0;
    EXPECT_EQ(RechannelstatusForMIDIFile(channel, 0x97, 5), 0x93);
}

// In GM2 mode off, only program changes are written; a harmony change
// without "Write Harmony to MIDI file" writes only the melody's own patch.
TEST_F(TrackPatches, MelodyPatchChangesOfTheBarSettings) {
    JVWI->GM2Status = 0;
    InitGM2Names();
    LayOutTimeline({1, 2, 3, 4});
    Tr[5]->Chan = 4;
    NewVar->V7[13 + 6 * 256 + 2] = 20;  // the melody's patch 20 at sheet bar 2
    ChorusBarSetHarmonyChange(0, 0, 3, 5);
    JVWI->WriteHarmonyToMIDIFile = false;
    ASSERT_TRUE(AnyMelodyVOLUMEHarmonyorPatchChangesInTheSong(5));
    WriteMelodyPatchChangesToBU1(5);
    const auto events = Events(8);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Stamp, TickOfAnyBar(2));
    EXPECT_EQ(events[0].Data[0], 0xC3);
    EXPECT_EQ(events[0].Data[1], 19);
    EXPECT_EQ(events[0].Data[3], 2);

    AddNote(5, 960, 120, 60);
    AddMelodyPatchChanges(5);
    EXPECT_EQ(Tr[5]->PlayEvCount, 2);
    EXPECT_EQ(At(5, 1).Data[0], 0xC3);
}
