// Feeds arbitrary bytes to the preferences reader as the preferences file.
#include <stdlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/global_records.h"
#include "core/globals_gen.h"
#include "core/preferences_file.h"
#include "fuzz/silent_notices.h"
#include "platform/user_notices.h"

namespace {

std::string PrepareHome() {
    char pattern[] = "/tmp/jamvera-fuzz-XXXXXX";
    const std::string home = mkdtemp(pattern);
    setenv("JAMVERA_HOME", home.c_str(), 1);
    std::filesystem::create_directories(home + "/Preferences");
    std::filesystem::create_directories(home + "/Data");
    return home;
}

}  // namespace

// Most random files fail the first sentinel; so the input also edits a valid
// record image: 4 bytes of file length, 4 bytes of offset, then the bytes to
// put there. Short inputs are written as they are.
std::string FileFromInput(const uint8_t* data, size_t size) {
    if (size < 8)
        return std::string(reinterpret_cast<const char*>(data), size);
    static const std::string valid = [] {
        ResetGlobalRecordsForTests();
        return std::string(reinterpret_cast<const char*>(JVWI), sizeof(TJVWI));
    }();
    uint32_t length, offset;
    std::memcpy(&length, data, 4);
    std::memcpy(&offset, data + 4, 4);
    std::string file = valid;
    file.resize(length % (valid.size() + 4096), '\xE7');
    offset %= static_cast<uint32_t>(file.size() + 1);
    const size_t n = std::min(size - 8, file.size() - offset);
    std::memcpy(file.data() + offset, data + 8, n);
    return file;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string home = PrepareHome();
    static SilentNotices silent(false);
    SetNotices(&silent);
    const std::string file = FileFromInput(data, size);
    ResetGlobalRecordsForTests();
    std::ofstream(home + "/Preferences/intrface.jvw", std::ios::binary)
        .write(file.data(), static_cast<std::streamsize>(file.size()));
    ReadInIntrfaceJVWFile(false);
    if (!JVWISentinelsValid())
        __builtin_trap();  // the reader must always end valid
    return 0;
}
