// A fresh program state for each test: the global records as a fresh start
// leaves them, and an empty user folder of its own.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "core/global_records.h"
#include "core/machine_state.h"
#include "platform/user_notices.h"
#include "support/test_main_window.h"

class RecordsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/jamvera-test-XXXXXX";
        home_ = mkdtemp(pattern);
        setenv("JAMVERA_HOME", home_.c_str(), 1);
        std::filesystem::create_directories(home_ + "/Preferences");
        std::filesystem::create_directories(home_ + "/Data");
        Machine() = MachineFacts{};
        XLanguage = 0;
        HeadlessNotices().reset();
        mainWindow_.open();
        ResetGlobalRecordsForTests();
    }
    void TearDown() override {
        mainWindow_.close();
        std::error_code ec;
        std::filesystem::remove_all(home_, ec);
        unsetenv("JAMVERA_HOME");
    }
    std::string Path(const std::string& relative) const { return home_ + "/" + relative; }

    std::string home_;
    TestMainWindow mainWindow_;
};
