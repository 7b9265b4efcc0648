/*
 * Creates or removes marker files whose mere presence switches a feature on.
 */
#include "ui/shell/marker_files.h"

#include <filesystem>
#include <fstream>

bool CreateATextFile(const std::string& path) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    // The file's content is its own path.
    file << path;
    return static_cast<bool>(file.flush());
}

void SetMarkerFile(const std::string& path, bool on) {
    std::error_code ec;
    // An error while checking counts as the file not existing.
    const bool exists = std::filesystem::exists(path, ec);
    if (on && !exists)
        CreateATextFile(path);
    else if (!on && exists)
        std::filesystem::remove(path, ec);
}
