// The program's real start-up for each test, in a home folder of its own and
// with the data the build made (styles, string tables, colours), so that what
// a test sees is what a user's program runs on.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "app/program_startup.h"
#include "core/global_records.h"
#include "platform/user_notices.h"
#include "song/tracks/track_init.h"
#include "support/test_main_window.h"

class StartUpTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/jamvera-test-XXXXXX";
        home_ = mkdtemp(pattern);
        setenv("JAMVERA_HOME", home_.c_str(), 1);
        setenv("JAMVERA_DATA_DIR", JV_BUILD_DATA_DIR, 1);
        SetNotices(nullptr);
        HeadlessNotices().reset();
        mainWindow_.open();
        ResetGlobalRecordsForTests();
        ReleaseAllTracks();  // a fresh process has no tracks yet
        ASSERT_TRUE(RunProgramStartUp({}));
    }
    void TearDown() override {
        mainWindow_.close();
        std::error_code ec;
        std::filesystem::remove_all(home_, ec);
        unsetenv("JAMVERA_HOME");
        unsetenv("JAMVERA_DATA_DIR");
    }
    std::string Path(const std::string& relative) const { return home_ + "/" + relative; }

    std::string home_;
    TestMainWindow mainWindow_;
};
