#include <gtest/gtest.h>

#include <filesystem>

#include "core/chord/chord_extensions.h"
#include "core/globals_gen.h"
#include "song/tracks/track_store.h"
#include "support/child_process.h"
#include "support/startup_fixture.h"

class StartUpRecordsTest : public StartUpTest {};

// A first start leaves the tracks, the second wave of records and a
// preferences file to edit, and tells the user nothing.
TEST_F(StartUpRecordsTest, AFirstStartLeavesEverythingReady) {
    for (int t = 0; t < kTrackCount; ++t)
        EXPECT_NE(Tr[t], nullptr) << t;
    EXPECT_NE(Shared2, nullptr);
    EXPECT_TRUE(std::filesystem::exists(Path("Preferences/intrface.jvw")));
    EXPECT_TRUE(HeadlessNotices().shown.empty());
}

// The fifth the bass plays on a typed chord comes from the fifth's slot of the
// tension map: natural on minor and suspended chords, the chord's own flat
// or sharp fifth where it alters it.
TEST_F(StartUpRecordsTest, EveryChordTypeGetsItsOwnFifthForTheBass) {
    const struct {
        const char* spelling;
        int status;
    } cases[] = {{"m", 0},    {"m7", 0},    {"m11", 0},  {"sus", 0},   {"7sus", 0},    {"Maj7", 0},
                 {"7", 0},    {"aug", 1},   {"+", 1},    {"7#5", 1},   {"7+", 1},      {"7alt", 1},
                 {"7b5", -1}, {"m7b5", -1}, {"dim", -1}, {"dim5", -1}, {"Maj7b5", -1}, {"5b", -1}};
    for (const auto& c : cases) {
        uint8_t type = 0;
        ASSERT_TRUE(Chordz::GetChordNumber(c.spelling, type)) << c.spelling;
        EXPECT_EQ(NV->FthStatus[type], c.status) << c.spelling;
    }
}

// The case that showed it: a file-size limit ended the program with SIGXFSZ.
// After the start-up the signal is ignored, so the preferences save at exit
// fails, the user is told why, and the old file stays whole.
TEST_F(StartUpRecordsTest, AFileSizeLimitFailsThePreferencesSaveWithAMessage) {
    const std::string prefs = Path("Preferences/intrface.jvw");
    const auto before = std::filesystem::file_size(prefs);
    const int code = RunInChild([] {
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);  // the start-up's handling of SIGXFSZ is inherited
        HeadlessNotices().shown.clear();
        SavePreferencesAtExit();
        const auto& shown = HeadlessNotices().shown;
        return shown.size() == 1 && shown[0].text.find("too large") != std::string::npos ? 0 : 1;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(std::filesystem::file_size(prefs), before);
}
