#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/program_startup.h"
#include "core/diagnostic_logs.h"
#include "core/files/folder_locations.h"
#include "core/global_records.h"
#include "core/string_list8.h"
#include "platform/user_notices.h"
#include "song/tracks/track_init.h"

namespace fs = std::filesystem;

// The real start-up in a home folder whose marker file asks for the bootup log.
TEST(BootupLog, StartUpTimesItsStepsWhenAsked) {
    char pattern[] = "/tmp/jamvera-test-XXXXXX";
    const std::string home = mkdtemp(pattern);
    setenv("JAMVERA_HOME", home.c_str(), 1);
    setenv("JAMVERA_DATA_DIR", JV_BUILD_DATA_DIR, 1);
    fs::create_directories(home + "/Data");
    std::ofstream(home + "/Data/WriteBootupLog.txt") << "yes";
    // Notices, logs, global records and tracks are reset so that state left by earlier tests
    // cannot change the start-up.
    SetNotices(nullptr);
    ResetDiagnosticLogs();
    ResetGlobalRecordsForTests();
    ReleaseAllTracks();
    ASSERT_TRUE(RunProgramStartUp({}));

    TStringList8 log;
    log.LoadFromFile(home + "/Data/BootupLog.txt");
    ASSERT_EQ(log.GetCount(), 6);
    const char* steps[] = {"Start-up", "Init1", "BandApplicationInit", "OnceOnlyInitAllTracks",
                           "NewPointers"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(
            log[i + 1].starts_with(std::string("LogThis: Start of this: \t") + steps[i] + " ["))
            << log[i + 1];
    }

    // Logs, the temporary home and both environment variables are cleared afterwards.
    ResetDiagnosticLogs();
    std::error_code ec;
    fs::remove_all(home, ec);
    unsetenv("JAMVERA_HOME");
    unsetenv("JAMVERA_DATA_DIR");
}
