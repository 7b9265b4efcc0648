#include <gtest/gtest.h>

#include <filesystem>

#include "core/globals_gen.h"
#include "song/tracks/track_store.h"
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
