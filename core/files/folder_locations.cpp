#include "core/files/folder_locations.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

std::string WithSlash(std::string path) {
    if (path.empty() || path.back() != '/')
        path += '/';
    return path;
}

std::string EnvOr(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::string(value) : fallback;
}

// A folder below the root, or the root when it is missing, as the program's
// own lookups fall back.
std::string SubfolderOrRoot(const char* name) {
    const std::string root = JVWBootPathSlash();
    std::error_code ec;
    const std::string sub = root + name + "/";
    return fs::is_directory(sub, ec) ? sub : root;
}

}  // namespace

std::string JVWBootPathSlash() {
    if (const char* home = std::getenv("JAMVERA_HOME"); home && *home)
        return WithSlash(home);
    const std::string data = EnvOr("XDG_DATA_HOME", EnvOr("HOME", "/tmp") + "/.local/share");
    return WithSlash(data + "/jamvera");
}

std::string DataPathSlash() {
    return SubfolderOrRoot("Data");
}

std::string PreferencesPathSlash() {
    return SubfolderOrRoot("Preferences");
}

std::string ShippedDataPathSlash() {
    if (const char* dir = std::getenv("JAMVERA_DATA_DIR"); dir && *dir)
        return WithSlash(dir);
    // A build tree keeps the made data beside the programs' folders.
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    const fs::path beside = exe.parent_path().parent_path() / "data";
    if (!ec && fs::is_directory(beside, ec))
        return WithSlash(beside.string());
    return "/usr/share/jamvera/";
}
