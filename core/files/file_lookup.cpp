/*
 * Answers where the program's small files live and reads single settings from them. FileExistsinJV
 * tries a fixed list of four folders in turn and builds the soloists folder through Subfolder.
 * FileInteger scans a name=value text file line by line. The folder helpers switch the process's
 * current folder. SaveDiskAndPath and RestoreSavedDiskAndPath share the one NV->SavedPath slot, so
 * a save must come before the restore it is meant for.
 */
#include "core/files/file_lookup.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/files/folder_locations.h"
#include "core/files/folder_lookup.h"
#include "core/files/path_names.h"
#include "core/globals_gen.h"
#include "core/number_text.h"
#include "core/text_cuts.h"

namespace fs = std::filesystem;

namespace {

// The sub-folder of the program folder that FindNameInFolder matches; when it finds none, the name
// is joined as written, so the path may not exist.
fs::path Subfolder(std::string_view name) {
    const fs::path boot(JVWBootPathSlash());
    const auto found = FindNameInFolder(boot, name);
    return found ? *found : boot / name;
}

// Only a regular file counts: a folder with the same name does not.
bool IsFileIn(const fs::path& folder, std::string_view name) {
    const auto found = ResolveBareName(folder, name);
    std::error_code ec;
    return found && fs::is_regular_file(*found, ec);
}

// Removes blanks, tabs and the carriage return that getline leaves from Windows line ends: "
// 42\r" becomes "42", and an all-blank text becomes empty.
std::string Trimmed(std::string_view s) {
    const size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const size_t last = s.find_last_not_of(" \t\r");
    return std::string(s.substr(first, last - first + 1));
}

}  // namespace

bool FileExistsinJV(std::string_view fileName) {
    // Folders are tried in this order and the first hit ends the search.
    for (const fs::path& folder : {fs::path(JVWBootPathSlash()), Subfolder("Soloists"),
                                   fs::path(PreferencesPathSlash()), fs::path(DataPathSlash())}) {
        if (IsFileIn(folder, fileName))
            return true;
    }
    return false;
}

bool FileBoolean(const std::string& fileName) {
    return FileExistsinJV(fileName);
}

bool FileInteger(std::string_view fileName, std::string_view paramName, int32_t& paramValue) {
    // A relative name is taken in the program folder, not the current one.
    const std::string path = fs::path(std::string(fileName)).is_absolute()
                                 ? std::string(fileName)
                                 : JVWBootPathSlash() + std::string(fileName);
    std::ifstream in(path);
    std::string line;
    while (in && std::getline(in, line)) {
        // Only the first '=' splits, so "Name=a=b" gives the value text "a=b"; lines without '='
        // are skipped and the first matching line wins.
        const size_t eq = line.find('=');
        if (eq == std::string::npos || !StringsEqual(line.substr(0, eq), paramName))
            continue;
        paramValue = StrToIntSafe(Trimmed(std::string_view(line).substr(eq + 1)));
        return true;
    }
    return false;
}

void SaveDiskAndPath() {
    // Paths longer than 255 characters are cut before being stored.
    NV->SavedPath.assign(VTGetCurrentDirectory().substr(0, 255));
}

void RestoreSavedDiskAndPath() {
    // Without a prior save the current folder stays as it is.
    if (!NV->SavedPath.empty())
        VTSetCurrentDirectory(NV->SavedPath.view());
}

void ChangeToBootPath() {
    VTSetCurrentDirectory(JVWBootPathSlash());
}

void ChangeToDataPath() {
    VTSetCurrentDirectory(DataPathSlash());
}

void ChangeToStylesPath() {
    VTSetCurrentDirectory(Subfolder("STYLES").string());
}
