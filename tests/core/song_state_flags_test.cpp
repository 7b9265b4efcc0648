/*
 * Checks the song-state flags and the helpers around them: which track numbers mark the song as
 * changed, how setting the flag ends a wait and redraws the title, the low-memory question,
 * waiting for a window, and the delay. Window lookups, title drawing and the user's answer come
 * through hooks and headless notices that each test installs and then removes.
 */
#include "core/song_state_flags.h"

#include <gtest/gtest.h>

#include <chrono>

#include "core/dialog_helpers.h"
#include "core/globals_gen.h"
#include "support/records_fixture.h"

namespace {

class SongStateFlags : public RecordsTest {};

// Each track starts from a clean flag. Tracks 0, 1, 4 and 7 leave it clear, while 5, 6, 15 and 99
// set it.
TEST_F(SongStateFlags, OnlyTracksSavedWithTheSongMakeItDirty) {
    const std::pair<uint8_t, bool> tracks[] = {{0, false}, {1, false}, {4, false}, {5, true},
                                               {6, true},  {7, false}, {15, true}, {99, true}};
    for (const auto& [track, dirty] : tracks) {
        FileIsDirty = false;
        SetFileIsDirtyToTrue(track);
        EXPECT_EQ(FileIsDirty, dirty) << int(track);
    }
}

// The hook is a lambda without captures, so the collected titles live in a static vector it can
// reach. Waiting draws the first title. Ending the wait and clearing the flag each redraw an empty
// title, which makes three titles in all.
TEST_F(SongStateFlags, SettingTheFlagEndsAWaitAndRedrawsTheTitle) {
    static std::vector<std::string> titles;
    titles.clear();
    DrawWindowTitleHook = [](std::string_view t) { titles.emplace_back(t); };
    Waiting("Loading");
    SetFileIsDirty(true);
    EXPECT_TRUE(FileIsDirty);
    EXPECT_FALSE(Wtpjvw::CurrentlyWaiting);
    SetFileIsDirtyToFalse();
    EXPECT_FALSE(FileIsDirty);
    DrawWindowTitleHook = nullptr;
    ASSERT_EQ(titles.size(), 3u);
    EXPECT_EQ(titles[1], "");
    EXPECT_EQ(titles[2], "");
    EXPECT_FALSE(StandardMode());
}

// In the second case the message reports 1024K available, and 700 - 1024 gives the -324K shown.
// Only the "DEFINITELY" case with a need of 1500 puts a question to the user.
TEST_F(SongStateFlags, TheMemoryCheckAsksOnlyWhenTheNeedReachesWhatIsFree) {
    EXPECT_FALSE(QuitIfMemoryLessThan(0, 700, 2000000000));
    EXPECT_EQ(NV->gChar80.text(), "");

    EXPECT_FALSE(QuitIfMemoryLessThan(0, 700, 900000));
    EXPECT_EQ(NV->gChar80.text(),
              "Memory is POSSIBLY too low (or inefficient) to run Jamvera properly.1024K is "
              "available at this point. -324K additional memory required to operate properly.  "
              "OK to Quit Program?");
    EXPECT_TRUE(HeadlessNotices().shown.empty());

    // The user says No: the program goes on, and the answer says memory was low.
    HeadlessNotices().answer = false;
    EXPECT_TRUE(QuitIfMemoryLessThan(0, 1500, 100));
    EXPECT_EQ(std::string(NV->gChar80.text()).rfind("Memory is DEFINITELY too low", 0), 0u);
    EXPECT_EQ(HeadlessNotices().shown.size(), 1u);
}

// With the last argument false, a window that cannot be found ends the wait after one lookup, well
// inside the 5000 limit. With it true, a window found first time returns its handle after one
// lookup, and a window never found returns 0 once the 100 limit passes.
TEST_F(SongStateFlags, WaitingForAClosedWindowEndsAtTheFirstLookUp) {
    FindWindowHook = [](const std::string&, const std::string&) -> HWND { return 0; };
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(WaitUntilWindowFound("", "Volume Control", 5000, false), 0u);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(WaitUntilWindowFoundLookups(), 1);

    FindWindowHook = [](const std::string&, const std::string& title) -> HWND {
        return title == "Volume Control" ? 77 : 0;
    };
    EXPECT_EQ(WaitUntilWindowFound("", "Volume Control", 5000, true), 77u);
    EXPECT_EQ(WaitUntilWindowFoundLookups(), 1);
    EXPECT_EQ(WaitUntilWindowFound("", "Other", 100, true), 0u);  // times out
    FindWindowHook = nullptr;
}

// The delay is only measured once TimerIsWorking reports a running clock, and 30 must take at
// least 30 ms.
TEST_F(SongStateFlags, TheDelayWaitsOnAWorkingClock) {
    ASSERT_TRUE(TimerIsWorking());
    const auto start = std::chrono::steady_clock::now();
    JVWDelay(30);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30));
}

}  // namespace
