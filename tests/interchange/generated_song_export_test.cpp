// A whole generated arrangement, saved as a Standard MIDI File and read back
// by python3-mido: in every Jamvera style a song with typed pushes, a shot,
// a hold and a rest exports with every note ended, drums on channel 10, each
// part on one channel, and the typed rhythm where it was typed.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "arrange/generation_fixture.h"
#include "core/random_source.h"
#include "interchange/midi_file_options.h"
#include "interchange/midi_file_writer.h"
#include "interchange/midi_test_support.h"
#include "song/timeline/song_positions.h"

namespace {

using namespace generation_test;

// Bar 4 is pushed an eighth, bar 6 is a shot, bar 8 a hold, bar 10 a rest.
const char* const kSong[12] = {"C6",  "Am7",   "Dm7", "^G7", "C6", "A7..",
                               "Dm7", "G7...", "Em7", "A7.", "G7", "C6"};
constexpr int kPushedBar = 4;
constexpr int kRestBar = 10;

class GeneratedSongExportTest : public GenerationTest,
                                public testing::WithParamInterface<const char*> {
  protected:
    void SetUp() override {
        GenerationTest::SetUp();
        SetWholeSongMIDIFileOptions();
        JVWI->AllowAnyRests = true;
        JVWI->AllowAnyPushes = true;
        NewAllowRestsInFirstChorus = true;
        AllowRestsInLastChorus = true;
        SongTitle = "Export";
        SongKeyNum = 1;
        HardCodedMIDIFileNameActive = true;
        HardCodedMIDIFileName = Path("song.mid");
    }
    void TearDown() override {
        HardCodedMIDIFileNameActive = false;
        GenerationTest::TearDown();
    }
    void TypeSong() {
        SongChorusBegin = 1;
        SongChorusEnd = 12;
        SongTotalChoruses = 1;
        SongTagExists = false;
        for (int b = 1; b <= 12; ++b)
            ASSERT_EQ(ValidateAndAssignEnteredString(kSong[b - 1], 2 * b - 2, 0),
                      kEntryChordsAssigned)
                << kSong[b - 1];
    }
};

TEST_P(GeneratedSongExportTest, ExportsWellFormedAndKeepsTheTypedRhythm) {
    REQUIRE_MIDO();
    LoadStyle(GetParam());
    TypeSong();
    SeedRandom(17);
    PlayLoopChosen(1, true);
    ASSERT_TRUE(ImmediatePlayBack);
    const int32_t songEnd = TickOfAnyBar(Shared->RCTotalBarsSmall + 3);
    const int32_t restStart = TickOfAnyBar(kRestBar);
    const int32_t restEnd = TickOfAnyBar(kRestBar + 1);
    const int32_t pushed = TickOfAnyBar(kPushedBar);

    SaveStandardMidiFile();
    MidoDump dump;
    std::string output;
    ASSERT_TRUE(DumpWithMido(HardCodedMIDIFileName.str(), dump, output)) << output;
    EXPECT_TRUE(dump.All("unended").empty()) << output;
    const int ppq = dump.Value("ppq");
    ASSERT_GT(ppq, 0);
    const auto song = [ppq](int fileTicks) { return int32_t(int64_t(fileTicks) * 120 / ppq); };

    std::map<int, std::set<int>> channelsOfTrack;
    std::set<int> drumChannels;
    bool bassPushed = false;
    for (const auto& [track, start, length, pitch, velocity, channel] : dump.Notes()) {
        EXPECT_GT(length, 0);
        EXPECT_LE(song(start + length), songEnd);
        const int32_t at = song(start);
        // The drum kit's notes sit on channel 10; a pitched part has one channel.
        if (channel == 10)
            drumChannels.insert(track);
        else
            channelsOfTrack[track].insert(channel);
        // The next bar's chord may be anticipated in the rest's last beat.
        if (at >= restStart && at < restEnd - 120)
            ADD_FAILURE() << "a note in the rest bar, track " << track << " at " << at;
        if (pitch % 12 == 7 && at >= pushed - 60 && at < pushed)
            bassPushed = true;
    }
    EXPECT_FALSE(drumChannels.empty());
    EXPECT_GE(channelsOfTrack.size(), 4u);  // bass, piano, guitar, strings
    for (const auto& [track, channels] : channelsOfTrack)
        EXPECT_EQ(channels.size(), 1u) << "track " << track;
    EXPECT_TRUE(bassPushed) << "nothing on G comes early into bar " << kPushedBar;
}

INSTANTIATE_TEST_SUITE_P(Styles, GeneratedSongExportTest, testing::ValuesIn(kStyleNames));

}  // namespace
