/*
 * Works out which add-on disks and sets are installed and builds the text shown for them. Style
 * and soloist disks are checked by probing one file name per disk, taken from the string table.
 * LiveKits and LiveLayers sets come from list files in the data folder, loaded into the cached
 * SetList objects; ResetAddOnSetLists makes the next call reload them. Each list is tested for a
 * matching file or folder in the user's folders.
 */
#include "ui/shell/add_ons_found.h"

#include <filesystem>
#include <functional>
#include <system_error>

#include "core/delimited_fields.h"
#include "core/files/folder_locations.h"
#include "core/files/folder_lookup.h"
#include "core/pending_recorded_drums.h"
#include "core/string_list8.h"
#include "core/string_lookup.h"
#include "core/style_lookup.h"
#include "song/pending_recorded_parts.h"

namespace fs = std::filesystem;

namespace {

constexpr int32_t kStyleDisks = 3300;
constexpr int32_t kSoloistDisks = 3301;
constexpr int32_t kAllStyleDisks = 3302;
constexpr int32_t kAllSoloistDisks = 3303;
constexpr int32_t kLiveKitsSetsIn = 30930;
constexpr int32_t kLiveLayersSetsIn = 30931;
// Separates the set-name field from the display-name field in a set-list line.
constexpr char kSetSeparator = char(155);

// Cached lines of one set-list file; loaded stays set even when the file was missing or failed to
// read.
struct SetList {
    TStringList8 lines;
    bool loaded = false;
};
SetList gLiveKits;
SetList gLiveLayers;

// Uses the error_code overloads, so a path that can't be checked counts as absent instead of
// throwing.
bool IsFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

bool IsFolder(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

std::string DiskName(bool isStyle, int n) {
    if (isStyle)
        return n <= 29 ? SR80(3124 + n) : std::to_string(n);
    if (n <= 15)
        return SR80(22109 + n);
    return SR80(n <= 18 ? 24937 + n : 27562 + n);
}

std::string ProbeFile(bool isStyle, int n) {
    if (isStyle)
        return DirectSR(n < 67 ? 3160 + n : 27459 + n, 255);
    return DirectSR(n <= 18 ? 3249 + n : 27532 + n, 255);
}

// Names from the string table and the set lists are bare names looked up in
// their folder.
bool FileIn(const std::string& folder, const std::string& name) {
    const auto found = ResolveBareName(folder, name);
    return found && IsFile(*found);
}

bool FolderIn(const std::string& folder, const std::string& name) {
    const auto found = ResolveBareName(folder, name);
    return found && IsFolder(*found);
}

// Runs at most once until ResetAddOnSetLists clears the flag; a missing or unreadable file leaves
// an empty list.
void LoadOnce(SetList& list, const std::string& name) {
    if (list.loaded)
        return;
    list.loaded = true;
    list.lines.Clear();
    if (!IsFile(DataPathSlash() + name))
        return;
    try {
        list.lines.LoadFromFile(DataPathSlash() + name);
    } catch (const std::system_error&) {
        list.lines.Clear();
    }
}

std::string SetsFound(SetList& list, const std::string& listName, int32_t heading,
                      const std::string& folder, bool isFound,
                      const std::function<bool(const std::string&)>& present) {
    LoadOnce(list, listName);
    // An empty list gives an empty string, without even the heading.
    if (list.lines.GetCount() == 0)
        return {};
    std::string text = SR80(heading) + folder + " :   ";
    for (int i = 0; i < list.lines.GetCount(); ++i) {
        // Only the first 255 characters of each line are read.
        const std::string line = list.lines[i].substr(0, 255);
        int error = 0;
        const std::string set = GetStringArray(line, 0, kSetSeparator, false, error, true);
        if (set.empty())
            continue;
        if (present(set) != isFound)
            continue;
        const std::string name = GetStringArray(line, 1, kSetSeparator, false, error, true);
        text += std::to_string(i + 1) + (name.empty() ? ", " : "- " + name + ", ");
    }
    // Drops the trailing ", " left by the last entry.
    if (text.size() > 2 && text[text.size() - 2] == ',')
        text.resize(text.size() - 2);
    return text;
}

}  // namespace

bool StyleOrSoloistDiskFound(bool isStyle, int number) {
    const std::string probe = ProbeFile(isStyle, number);
    // A probe that isn't a bare file name counts as not found.
    if (!IsBareFileName(probe))
        return false;
    if (isStyle)
        return FileExistsinJVOrStylesDirectory(probe);
    // Soloist disks may be in either the soloist folder or the boot folder.
    return FileIn(SoloistPathSlash(), probe) || FileIn(JVWBootPathSlash(), probe);
}

std::string AddOnsFound(bool isStyle, bool isFound) {
    std::string text = SR80(isStyle ? kStyleDisks : kSoloistDisks) + " : ";
    const int first = isStyle ? 0 : 1;
    const int last = isStyle ? kLastStyleDisk : kLastSoloistDisk;
    bool any = false;
    // Style disks start at 0, soloist disks at 1.
    for (int n = first; n <= last; ++n) {
        if (StyleOrSoloistDiskFound(isStyle, n) != isFound)
            continue;
        // Soloist disks 14 and 15 are never listed as missing.
        if (!isStyle && !isFound && (n == 14 || n == 15))
            continue;
        if (isStyle)
            text += (any ? "," : "") + DiskName(true, n) + " ";
        else
            text += (any ? ", " : "") + DiskName(false, n);
        any = true;
    }
    // When nothing is missing, a single string-table text replaces the empty list.
    if (!isFound && !any)
        return SR80(isStyle ? kAllStyleDisks : kAllSoloistDisks);
    return text;
}

std::string LiveKitsFound(bool isFound) {
    const std::string folder = UserPathDrums(false);
    return SetsFound(gLiveKits, "LiveKitsWhatAddOns.txt", kLiveKitsSetsIn, folder, isFound,
                     [&folder](const std::string& set) { return FolderIn(folder, set); });
}

std::string LiveLayersFound(bool isFound) {
    const std::string folder = UserPathLiveLayers();
    return SetsFound(gLiveLayers, "LiveLayersWhatAddOns.txt", kLiveLayersSetsIn, folder, isFound,
                     [&folder](const std::string& set) {
                         // A LiveLayers set counts as found either as a file in the soloist folder
                         // or as a folder in the user's LiveLayers folder.
                         return FileIn(SoloistPathSlash(), set) || FolderIn(folder, set);
                     });
}

void ResetAddOnSetLists() {
    gLiveKits.loaded = false;
    gLiveLayers.loaded = false;
}
