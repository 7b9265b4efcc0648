// A whole generated arrangement, saved as a Standard MIDI File and read back
// by python3-mido: in every Jamvera style a song with typed pushes, a shot,
// a hold and a rest exports with every note ended, drums on channel 10, each
// part on one channel, and the typed rhythm where it was typed.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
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

namespace {

using namespace generation_test;

// A strummed guitar read back by mido: on one channel by default; with the
// six-channel preference each string on its own channel 11 to 16, and the
// first chord strummed down from the low string to the high one.
TEST_F(GeneratedSongExportTest, AStrummedGuitarExportsOnOneChannelOrOneAString) {
    REQUIRE_MIDO();
    LoadStyle("JVPOPROK");
    TypeSong();
    for (bool sixChannels : {false, true}) {
        SCOPED_TRACE(sixChannels);
        JVWI->WriteGuitarStylesOnSixChannelstoMIDIFIle = sixChannels;
        SeedRandom(17);
        PlayLoopChosen(1, true);
        ASSERT_TRUE(ImmediatePlayBack);
        SaveStandardMidiFile();
        MidoDump dump;
        std::string output;
        ASSERT_TRUE(DumpWithMido(HardCodedMIDIFileName.str(), dump, output)) << output;
        const int ppq = dump.Value("ppq");
        ASSERT_GT(ppq, 0);
        const int32_t bar1 = TickOfAnyBar(1);
        std::map<int, std::vector<std::array<int, 6>>> stringNotes;  // by track
        for (const auto& note : dump.Notes()) {
            if (note[5] >= 11)
                stringNotes[note[0]].push_back(note);
        }
        if (!sixChannels) {
            EXPECT_TRUE(stringNotes.empty());
            continue;
        }
        ASSERT_EQ(stringNotes.size(), 1u);
        std::vector<std::array<int, 6>> first;
        for (const auto& note : stringNotes.begin()->second) {
            const int32_t at = int32_t(int64_t(note[1]) * 120 / ppq);
            if (at >= bar1 - 20 && at < bar1 + 20)
                first.push_back(note);
        }
        ASSERT_GE(first.size(), 4u);
        std::sort(first.begin(), first.end(),
                  [](const auto& a, const auto& b) { return a[1] < b[1]; });
        for (size_t i = 1; i < first.size(); ++i)
            EXPECT_LT(first[i][5], first[i - 1][5]) << "a down-stroke, low string first";
        EXPECT_GT(first.back()[1], first.front()[1]) << "the strings sound one after another";
    }
    JVWI->WriteGuitarStylesOnSixChannelstoMIDIFIle = false;
}

}  // namespace
