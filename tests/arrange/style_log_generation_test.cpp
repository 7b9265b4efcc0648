// One generation with the style log on: every chunk of a bar is logged for
// the drums, the bass and each comping part that plays, with the bar's chord.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/style_log.h"
#include "generation_fixture.h"

namespace {

using namespace generation_test;

// Installs an opener that records each log path instead of opening it, and clears the style log
// list and count before and after each test so no log state carries from one test to the next.
class StyleLogGeneration : public GenerationTest {
  protected:
    void SetUp() override {
        GenerationTest::SetUp();
        StyleTxtStringList.reset();
        StyleLogCount = 0;
        SetStyleLogOpener([this](const std::string& path) { opened.push_back(path); });
    }
    void TearDown() override {
        SetStyleLogOpener({});
        StyleTxtStringList.reset();
        StyleLogCount = 0;
        GenerationTest::TearDown();
    }
    std::vector<std::string> LogLines(int n) const {
        // Reads log file n from the Data folder and strips a trailing carriage return, so logs
        // with either line ending compare the same.
        std::ifstream in(Path("Data/JVStyleLog" + std::to_string(n) + ".txt"), std::ios::binary);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            lines.push_back(line);
        }
        return lines;
    }
    static bool Starts(const std::string& s, const std::string& head) {
        // rfind with a start position of 0 can only match at the beginning, so this is a prefix
        // test.
        return s.rfind(head, 0) == 0;
    }
    static bool Ends(const std::string& s, const std::string& tail) {
        return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
    }

    std::vector<std::string> opened;
};

TEST_F(StyleLogGeneration, EveryChunkOfTheFirstBarIsLogged) {
    JVWI->JVStyleLog = 1;
    LoadStyle("JVSWING");
    Blues(1);
    // Bar 1 changes chord half-way, so it is written in two chunks.
    ASSERT_EQ(ValidateAndAssignEnteredString("Bb7", 1, 0), kEntryChordsAssigned);
    PlayLoopChosen(1, true);
    ASSERT_TRUE(ImmediatePlayBack);
    // The recording opener was never called during generation.
    EXPECT_TRUE(opened.empty());
    const std::vector<std::string> lines = LogLines(1);
    ASSERT_GT(lines.size(), 7u);
    // The fourth line names the song and ends with the style that was loaded.
    EXPECT_TRUE(Starts(lines[3], "Song=")) << lines[3];
    EXPECT_TRUE(Ends(lines[3], ", style= " + NV->gUserSTYNameBig.str())) << lines[3];

    // The comping parts that play are those with notes on their tracks.
    const char* const names[3] = {"Piano  , ", "Guitar , ", "Strings, "};
    std::set<std::string> playing;
    for (int k = 0; k < 3; ++k) {
        // Tracks 2, 3 and 4 are piano, guitar and strings; a note-on (status 0x9n) with a velocity
        // above zero shows that the part played.
        for (const BigEvent& ev : Events(k + 2)) {
            if ((ev.Data[0] & 0xF0) == 0x90 && ev.Data[2] > 0)
                playing.insert(names[k]);
        }
    }
    ASSERT_FALSE(playing.empty());

    int drums = 0;
    std::vector<std::string> bassBeats;
    std::map<std::string, std::vector<std::string>> compBeats;
    for (const std::string& line : lines) {
        // Both "Bar 1 " and "Bar 1," are matched so that bar 10 and later bars are left out.
        const bool bar1 =
            line.find("Bar 1 ") != std::string::npos || line.find("Bar 1,") != std::string::npos;
        if (!bar1)
            continue;
        SCOPED_TRACE(line);
        EXPECT_NE(line.find(", Location="), std::string::npos);
        if (Starts(line, "Drums: Bar 1, Drums, Row= ")) {
            EXPECT_TRUE(Ends(line, ",  Chord= F7"));
            ++drums;
            continue;
        }
        // The beat is the single character after "Beat="; comparing it as text with "3" separates
        // beats 1 and 2 (F7) from beats 3 and 4 (Bb7).
        const std::string beat = line.substr(line.find("Beat=") + 5, 1);
        EXPECT_TRUE(Ends(line, beat < "3" ? ",  Chord= F7" : ",  Chord= Bb7"));
        if (Starts(line, "Bass: Bar 1 Beat=")) {
            bassBeats.push_back(beat);
            continue;
        }
        bool known = false;
        // A line must start with one of the comping part names; any other line in bar 1 fails the
        // known check.
        for (const char* name : names) {
            if (Starts(line, std::string(name) + "Bar 1 Beat=")) {
                compBeats[name].push_back(beat);
                known = true;
            }
        }
        EXPECT_TRUE(known);
    }
    // Drums log bar 1 in one line, while bass logs one line per chunk, so the chord change on beat
    // 3 gives beats 1 and 3.
    EXPECT_EQ(drums, 1);
    EXPECT_EQ(bassBeats, (std::vector<std::string>{"1", "3"}));
    EXPECT_EQ(compBeats.size(), playing.size());
    // Each comping part that played is logged at the same chunk boundaries as the bass.
    for (const std::string& name : playing)
        EXPECT_EQ(compBeats[name], bassBeats) << name;
}

TEST_F(StyleLogGeneration, OffWritesNoFile) {
    JVWI->JVStyleLog = 0;
    LoadStyle("JVSWING");
    Blues(1);
    PlayLoopChosen(1, true);
    ASSERT_TRUE(ImmediatePlayBack);
    EXPECT_FALSE(std::filesystem::exists(Path("Data/JVStyleLog1.txt")));
    // With the log off no string list is ever made.
    EXPECT_EQ(StyleTxtStringList, nullptr);
}

}  // namespace
