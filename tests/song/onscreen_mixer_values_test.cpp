// The mixer's values by row and data type: where each is read and written,
// the rows and data types that have none, and the repair of bad tones.
#include "song/tracks/onscreen_mixer_values.h"

#include <gtest/gtest.h>

#include "core/globals_gen.h"
#include "song/pending_audio_engine.h"
#include "song/settings/song_settings.h"
#include "tests/song/record_fixture.h"

namespace {

using MixerValues = SongTest;

int32_t Get(uint8_t row, int32_t type) {
    std::string name;
    return GetOnScreenMixerValue(row, type, name);
}

TEST_F(MixerValues, ReadsEachValueWhereItLives) {
    Tr[1]->Volu = 101;  // drums: row 2
    Tr[1]->Pann = -20;
    Tr[1]->Tone = 7;
    Tr[1]->Reve = 44;
    Tr[1]->AudioReverb = 55;
    Tr[3]->Volu = 77;  // guitar: row 3
    Tr[6]->Pann = 12;  // soloist: row 6
    SongPlayAlongVolumeNumber = 90;
    SongPlayAlongPanNumber = 5;
    SongPlayAlongReverbNumber = 33;
    SongPlayAlongAudioReverbNumber = 99;
    AudioTrackVolume = 66;
    SongAudioAudioReverbNumber = 22;
    SongAudioToneNumber = -3;
    SetSongdBBoost(-6);
    JVWI->Global_MasterVolumeBoost_dB = 4;

    const struct {
        uint8_t row;
        int32_t type;
        int32_t value;
    } cases[] = {
        {2, 1, 101},
        {2, 2, -20},
        {2, 3, 7},
        {2, 4, 44},  // no recorded audio on the track: the MIDI reverb
        {3, 1, 77},
        {6, 2, 12},
        {7, 1, 90},
        {7, 2, 5},
        {7, 4, 33},  // the thru row always uses its MIDI reverb
        {7, 3, 0},
        {8, 1, 66},
        {8, 2, 0},
        {8, 3, -3},
        {8, 4, 22},
        {9, 6, -6},
        {9, 7, 4},
        {9, 1, kNoMixerValue},
        {2, 5, kNoMixerValue},
        {2, 6, kNoMixerValue},
        {2, 8, kNoMixerValue},
        {10, 1, kNoMixerValue},
        {2, -1, kNoMixerValue},
        {2, 9, kNoMixerValue},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << int(c.row) << " type " << c.type);
        EXPECT_EQ(Get(c.row, c.type), c.value);
    }
}

TEST_F(MixerValues, WritesOnlyWhereAValueLives) {
    SetOnScreenMixerValue(0, 1, 300);  // a byte place takes the low byte
    EXPECT_EQ(Tr[0]->Volu, 300 & 0xFF);
    SetOnScreenMixerValue(4, 2, -40);
    EXPECT_EQ(Tr[4]->Pann, -40);
    SetOnScreenMixerValue(5, 3, 12);
    EXPECT_EQ(Tr[5]->Tone, 12);
    SetOnScreenMixerValue(7, 4, 21);
    EXPECT_EQ(SongPlayAlongReverbNumber, 21);
    SetOnScreenMixerValue(8, 3, 9);
    EXPECT_EQ(SongAudioToneNumber, 9);
    SetOnScreenMixerValue(9, 6, -12);
    EXPECT_EQ(GetSongdBBoost(), -12);
    SetOnScreenMixerValue(9, 7, 3);
    EXPECT_EQ(JVWI->Global_MasterVolumeBoost_dB, 3);

    // The patch, the plug-ins, the master row's other types and the places
    // marked not written stay as they were.
    const uint8_t patch = Tr[1]->Patc;
    SetOnScreenMixerValue(2, 0, 5);
    EXPECT_EQ(Tr[1]->Patc, patch);
    const int32_t pan = SongPlayAlongPanNumber;
    SetOnScreenMixerValue(8, 2, 77);
    SetOnScreenMixerValue(7, 3, 77);
    EXPECT_EQ(SongPlayAlongPanNumber, pan);
    EXPECT_EQ(SongPlayAlongToneNumber, 0);
    SetOnScreenMixerValue(9, 1, 55);
    EXPECT_EQ(GetSongdBBoost(), -12);
    SetOnScreenMixerValue(200, 1, 55);  // no such row: nothing happens
}

TEST_F(MixerValues, PatchRowGivesTheTrackPatch) {
    Tr[2]->Patc = 5;  // piano: row 1
    SongPlayAlongPatchNumber = 40;
    std::string name = "old";
    EXPECT_EQ(GetOnScreenMixerValue(1, 0, name), 5);
    EXPECT_EQ(GetOnScreenMixerValue(7, 0, name), 40);
}

TEST_F(MixerValues, OutOfRangeTonesAreReset) {
    const int32_t tones[7] = {-18, 18, -19, 19, 0, 1000, -5};
    for (int tk = 0; tk <= 6; ++tk) {
        Tr[tk]->Tone = tones[tk];
    }
    FixOutOfRangeToneSettings();
    const int32_t expected[7] = {-18, 18, 0, 0, 0, 0, -5};
    for (int tk = 0; tk <= 6; ++tk) {
        EXPECT_EQ(Tr[tk]->Tone, expected[tk]) << "track " << tk;
    }
    EXPECT_TRUE(RangeError(-19, -18, 18));
    EXPECT_FALSE(RangeError(18, -18, 18));
}

}  // namespace
