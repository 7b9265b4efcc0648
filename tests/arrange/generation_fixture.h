// A generation fixture over Jamvera's own style sources: a style loaded from
// its text, a 12-bar blues typed into the sheet, and the tracks' events.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "arrange/generation_driver.h"
#include "core/chord/chord_entry.h"
#include "song/tracks/track_store.h"
#include "style_fixture.h"

namespace generation_test {

namespace fs = std::filesystem;

// The style sources are found relative to the test data directory set at build time.
const fs::path kSources = fs::path(JV_TEST_DATA_DIR) / ".." / ".." / "data" / "styles";
const char* const kStyleNames[] = {"JVSWING",  "JVWALTZ", "JVBOSSA", "JVBALLAD",
                                   "JVPOPROK", "JVCNTRY", "JVBLUES", "JVFUNK"};

// Reads events up to PlayEvCount, the count of playable events, unlike the drum writer tests,
// which read up to the write head.
inline std::vector<BigEvent> Events(int tk) {
    std::vector<BigEvent> events;
    TTrack& t = *Tr[tk];
    for (uint16_t i = 0; i < t.PlayEvCount; ++i) {
        BigEvent ev{};
        t.ReadEvt(ev, i);
        events.push_back(ev);
    }
    return events;
}

// Compares stamp, duration and the three data bytes in order; any other field of BigEvent is
// ignored, and a reordering counts as a difference.
inline bool Same(const std::vector<BigEvent>& a, const std::vector<BigEvent>& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].Stamp != b[i].Stamp || a[i].Dur != b[i].Dur || a[i].Data[0] != b[i].Data[0] ||
            a[i].Data[1] != b[i].Data[1] || a[i].Data[2] != b[i].Data[2])
            return false;
    }
    return true;
}

// The guitar phrase library's source.
inline std::string GuitarPhraseSource() {
    // The phrase file lives in a guitar directory next to the styles directory.
    std::ifstream in(kSources / ".." / "guitar" / "phrases.txt");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every test starts in key 6 with a two-bar lead-in and the re-entry flag cleared; TearDown clears
// the flag again so a test that leaves it set cannot block the tests after it.
class GenerationTest : public StyleTest {
  protected:
    void SetUp() override {
        StyleTest::SetUp();
        SongKeyNum = 6;
        SongLeadIn = 2;
        InPlayLoopRoutineAlready = false;
    }
    void TearDown() override {
        InPlayLoopRoutineAlready = false;
        StyleTest::TearDown();
    }
    // Builds the named style from its text, fails the helper's assertion if loading fails, and
    // then refreshes StyleBeats from the loaded style, which the tests' tick arithmetic relies on.
    void LoadStyle(const std::string& name) {
        std::ifstream in(kSources / (name + ".txt"));
        std::stringstream text;
        text << in.rdbuf();
        ASSERT_TRUE(Load(Build(text.str()))) << StyleFileError;
        StyleBeats = uint8_t(GetStyleByte(34, 4));
    }
    // Types the same 12-bar blues as the drum tests, one chord per bar in cell 2b-2, but leaves
    // the chord layout to the generation run.
    void Blues(int choruses) {
        SongChorusBegin = 1;
        SongChorusEnd = 12;
        SongTotalChoruses = uint8_t(choruses);
        SongTagExists = false;
        const char* bars[] = {"F7", "Bb7", "F7", "F7",  "Bb7", "Bb7",
                              "F7", "F7",  "C7", "Bb7", "F7",  "C7"};
        for (int b = 1; b <= 12; ++b)
            ASSERT_EQ(ValidateAndAssignEnteredString(bars[b - 1], 2 * b - 2, 0),
                      kEntryChordsAssigned);
    }
};

}  // namespace generation_test
