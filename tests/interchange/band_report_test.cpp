// The band as a listener hears it: every style plays the three songs of
// tests/data/arrange/band_songs.txt (fixed seed), the arrangements are saved
// as Standard MIDI Files, and tools/band_report.py reads them back with
// python3-mido and holds the floors: the bass in the bass register and on
// the root at chord changes, approach notes that step into their target,
// smooth top voices in piano and strings, and a balanced, unpinned mix.
// With JV_BAND_REPORT_DIR set, the files are kept there for the comparison
// with other accompaniment programs (tools/band_compare.sh).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "arrange/generation_fixture.h"
#include "interchange/midi_file_options.h"
#include "interchange/midi_file_writer.h"
#include "interchange/midi_test_support.h"

namespace {

using namespace generation_test;

struct BandSong {
    std::string name;
    int keyNum = 1;
    int choruses = 1;
    std::vector<std::vector<std::string>> bars;  // chords of each bar
};

int KeyNumOf(const std::string& key) {
    static const char* const names[] = {"C",  "Db", "D",  "Eb", "E",  "F",
                                        "Gb", "G",  "Ab", "A",  "Bb", "B"};
    for (int i = 0; i < 12; ++i)
        if (key == names[i])
            return i + 1;
    return 0;
}

const fs::path kSongsFile = fs::path(JV_TEST_DATA_DIR) / "arrange" / "band_songs.txt";
const fs::path kReport = fs::path(JV_TEST_DATA_DIR) / ".." / ".." / "tools" / "band_report.py";

std::vector<BandSong> ReadSongs() {
    std::vector<BandSong> songs;
    std::ifstream in(kSongsFile);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word == "song") {
            BandSong song;
            std::string key;
            words >> song.name >> key >> song.choruses;
            song.keyNum = KeyNumOf(key);
            songs.push_back(song);
            continue;
        }
        std::vector<std::string> bar;
        for (std::istringstream all(line); all >> word;) {
            if (word == "|") {
                if (!bar.empty())
                    songs.back().bars.push_back(bar);
                bar.clear();
            } else {
                bar.push_back(word);
            }
        }
    }
    return songs;
}

class BandReportTest : public GenerationTest, public testing::WithParamInterface<const char*> {
  protected:
    void SetUp() override {
        const char* kept = getenv("JV_BAND_REPORT_DIR");
        if (kept && *kept) {
            out_ = kept;
            fs::create_directories(out_);
        } else {
            char pattern[] = "/tmp/jamvera-band-XXXXXX";
            out_ = mkdtemp(pattern);
            remove_ = true;
        }
        StartSong();
    }
    void TearDown() override {
        EndSong();
        if (remove_) {
            std::error_code ec;
            fs::remove_all(out_, ec);
        }
    }
    void StartSong() {
        GenerationTest::SetUp();
        SetWholeSongMIDIFileOptions();
        SongTitle = "Band";
        HardCodedMIDIFileNameActive = true;
    }
    void EndSong() {
        HardCodedMIDIFileNameActive = false;
        GenerationTest::TearDown();
    }

    // Generates one song in the loaded style and saves it; the file's path.
    std::string Play(const std::string& style, const BandSong& song) {
        LoadStyle(style);
        SongKeyNum = uint8_t(song.keyNum);
        SongNewTempo = uint16_t(GetStyleTempo());
        SongChorusBegin = 1;
        SongChorusEnd = int16_t(song.bars.size());
        SongTotalChoruses = uint8_t(song.choruses);
        SongTagExists = false;
        for (size_t b = 0; b < song.bars.size(); ++b)
            for (size_t c = 0; c < song.bars[b].size() && c < 2; ++c)
                EXPECT_EQ(ValidateAndAssignEnteredString(song.bars[b][c], int32_t(2 * b + c), 0),
                          kEntryChordsAssigned)
                    << song.bars[b][c];
        SeedRandom(15);
        PlayLoopChosen(1, true);
        EXPECT_TRUE(ImmediatePlayBack);
        const std::string path = (out_ / (style + "-" + song.name + ".mid")).string();
        HardCodedMIDIFileName = path;
        SaveStandardMidiFile();
        return path;
    }

    static int GetStyleTempo() { return SV ? SV->Tempo : 120; }

    fs::path out_;
    bool remove_ = false;
};

TEST_P(BandReportTest, EveryPartMeetsTheBandFloors) {
    REQUIRE_MIDO();
    const std::vector<BandSong> songs = ReadSongs();
    ASSERT_EQ(songs.size(), 3u);
    std::string files;
    for (size_t i = 0; i < songs.size(); ++i) {
        if (i > 0) {
            EndSong();
            StartSong();
        }
        files += " '" + Play(GetParam(), songs[i]) + "'";
    }
    std::string output;
    const bool met = RunCommand(PythonWithMido() + " '" + kReport.string() + "' --songs '" +
                                    kSongsFile.string() + "' --lead-in 2 --floors" + files,
                                output);
    EXPECT_TRUE(met) << output;
}

INSTANTIATE_TEST_SUITE_P(Styles, BandReportTest, testing::ValuesIn(kStyleNames));

}  // namespace
