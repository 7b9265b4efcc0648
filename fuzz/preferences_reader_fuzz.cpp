// Feeds arbitrary bytes to the preferences reader as the preferences file.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/global_records.h"
#include "core/preferences_file.h"
#include "platform/user_notices.h"

namespace {

class SilentNotices : public UserNotices {
    void showMessage(std::string_view, std::string_view) override {}
    bool askYesNo(std::string_view, std::string_view) override { return false; }
};

std::string PrepareHome() {
    char pattern[] = "/tmp/jamvera-fuzz-XXXXXX";
    const std::string home = mkdtemp(pattern);
    setenv("JAMVERA_HOME", home.c_str(), 1);
    std::filesystem::create_directories(home + "/Preferences");
    std::filesystem::create_directories(home + "/Data");
    return home;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string home = PrepareHome();
    static SilentNotices silent;
    SetNotices(&silent);
    ResetGlobalRecordsForTests();
    std::ofstream(home + "/Preferences/intrface.jvw", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    ReadInIntrfaceJVWFile(false);
    if (!JVWISentinelsValid()) __builtin_trap();  // the reader must always end valid
    return 0;
}
