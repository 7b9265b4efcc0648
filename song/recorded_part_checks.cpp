/*
 * Runs the installation checks of the recorded-part libraries and appends their findings as lines
 * to slCheckBt0; when that list is null the lines are dropped. GetBt0TypeFromST2 reads a
 * fixed-size ST2 header for the stretch type and can report a missing .xt2 file. CheckBt0St2 calls
 * it for each LiveLayers part in range while it pairs ST2 files with audio folders and counts
 * both. CheckBt0 compares WAV and WMA write times in a folder tree, and DaysNewer gives the
 * rounded day gap between two files.
 */
#include "song/recorded_part_checks.h"

#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "core/files/folder_locations.h"
#include "core/files/folder_lookup.h"
#include "core/files/path_names.h"
#include "core/number_text.h"
#include "core/small_utilities.h"
#include "core/string_list8.h"
#include "core/string_lookup.h"
#include "song/pending_application_core.h"
#include "song/pending_recorded_part_choosers.h"
#include "song/pending_recorded_parts.h"
#include "song/round_half_even.h"
#include "song/side/side_song.h"

namespace fs = std::filesystem;

TStringList8* slCheckBt0 = nullptr;

namespace {

// Offsets into the ST2 header, both below kST2HeaderSize: the kind byte, where 2 means a .xt2 file
// is needed, and the stretch-type byte.
constexpr int32_t kKindByte = 1172;
constexpr int32_t kStretchTypeByte = 1173;
constexpr uint8_t kKindNeedsXt2 = 2;
constexpr size_t kMaxListedFiles = 10000;
// The inclusive range of part numbers CheckBt0St2 scans.
constexpr int32_t kFirstLiveLayersPart = 361;
constexpr int32_t kLastLiveLayersPart = 3999;

void Append(const std::string& line) {
    if (slCheckBt0) {
        slCheckBt0->Add(line);
    }
}

void AppendSeparated(const std::string& line) {
    Append(" ");
    Append(line);
}

// A line that reports an error is framed by one-space lines.
void AppendCheckLine(const std::string& line) {
    // A case-insensitive search for the error text SR80(31260) anywhere in the line.
    const bool error = StrUPCase(line).find(StrUPCase(SR80(31260))) != std::string::npos;
    if (error) {
        Append(" ");
    }
    Append(line);
    if (error) {
        Append(" ");
    }
}

bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(path, error);
}

// Seconds of the last write; 0 when it cannot be read.
int64_t WriteSeconds(const fs::path& path) {
    std::error_code error;
    const auto time = fs::last_write_time(path, error);
    // An unreadable time gives 0, so a WAV with no readable time is reported against any readable
    // WMA, and a WMA with no readable time is never reported.
    if (error) {
        return 0;
    }
    return std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
}

std::optional<fs::file_time_type> WriteTime(const std::string& path) {
    std::error_code error;
    const auto time = fs::last_write_time(path, error);
    return error ? std::nullopt : std::optional(time);
}

bool HasExtension(const fs::path& path, std::string_view upperExtension) {
    // The extension is compared in upper case, so ".wav" and ".Wav" both match ".WAV".
    return StrUPCase(path.extension().string()) == upperExtension;
}

// The files of the kind below the folder, at most kMaxListedFiles - 1 used
// when more are found.
std::vector<fs::path> ListFiles(const fs::path& root, std::string_view upperExtension) {
    std::vector<fs::path> files;
    std::error_code error;
    // Folders with denied permission are skipped; any other error, including one from a file's
    // type check, ends the listing with what was found so far.
    fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, error);
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file(error) && HasExtension(it->path(), upperExtension)) {
            files.push_back(it->path());
            // The listing stops at kMaxListedFiles + 1 files, and the trim below keeps
            // kMaxListedFiles - 1, so finding exactly 10000 also leaves 9999.
            if (files.size() > kMaxListedFiles) {
                break;
            }
        }
    }
    if (files.size() >= kMaxListedFiles) {
        files.resize(kMaxListedFiles - 1);
    }
    return files;
}

// The same path with another extension, found ignoring letter case.
std::optional<fs::path> SiblingWithExtension(const fs::path& path, std::string_view extension) {
    // The stem gets the new extension and is looked up in the same folder: "a/Take1.wav" with
    // ".WMA" looks for Take1.WMA in "a".
    const std::string name = path.stem().string() + std::string(extension);
    return ResolveBareName(path.parent_path(), name);
}

}  // namespace

int32_t GetBt0TypeFromST2(const std::string& st2Name, bool errorIfXt2Missing) {
    const fs::path path = fs::path(SoloistPathSlash()) / st2Name;
    // An empty name gives -1 before any lookup.
    if (st2Name.empty() || !FileExistsNonZero(path.string())) {
        return -1;
    }
    std::array<char, kST2HeaderSize> header{};
    std::ifstream in(path, std::ios::binary);
    in.read(header.data(), kST2HeaderSize);
    // A file shorter than the header gives -1 even though it exists.
    if (in.gcount() != kST2HeaderSize) {
        return -1;
    }
    // A missing .xt2 only adds a report line; the stretch type is still returned.
    if (errorIfXt2Missing && static_cast<uint8_t>(header[kKindByte]) == kKindNeedsXt2) {
        const fs::path xt2 = fs::path(path).replace_extension(".xt2");
        if (!Exists(xt2)) {
            AppendSeparated(SR80(31356) + xt2.string());
        }
    }
    // The byte is read unsigned, so a found type is in 0..255.
    return static_cast<uint8_t>(header[kStretchTypeByte]);
}

int32_t CheckBt0(const std::string& startingPath, int32_t& problemCount, bool isWAV) {
    problemCount = 0;
    // With isWAV false, problemCount stays 0 and no folder is listed.
    if (!isWAV) {
        return 0;  // the WMA files are listed by the caller's other pass only
    }
    for (const fs::path& wav : ListFiles(startingPath, ".WAV")) {
        const auto wma = SiblingWithExtension(wav, ".WMA");
        if (!wma) {
            continue;
        }
        const int64_t wavTime = WriteSeconds(wav);
        const int64_t wmaTime = WriteSeconds(*wma);
        // Only a WAV written strictly before its WMA is reported, with the gap in seconds; equal
        // times pass.
        if (wavTime >= wmaTime) {
            continue;
        }
        AppendCheckLine(SR80(31261) + wma->string() + SR80(31262) +
                        LongIntToStrWithCommas(wmaTime - wavTime) + SR80(31263));
        ++problemCount;
    }
    return 0;
}

bool CheckBt0St2(int32_t& problemCount) {
    problemCount = 0;
    int32_t st2Found = 0;
    int32_t foldersFound = 0;
    for (int32_t v = kFirstLiveLayersPart; v <= kLastLiveLayersPart; ++v) {
        // Parts that are not LiveLayers super parts, and silent ones, are skipped.
        if (!SoloistNumberIsLiveSuper(v) || LLSilent(v)) {
            continue;
        }
        const std::string name = SoloistST2Name(v);
        const std::string st2Path = SoloistPS(name) + name;
        const std::string folder = UserPathLiveLayers() + LiveLayersFolderName(v, false);
        // Called only for its missing-.xt2 report; the returned type is not used.
        GetBt0TypeFromST2(name, true);
        // An empty ST2 name counts as no ST2 file.
        const bool hasSt2 = !name.empty() && Exists(st2Path);
        const bool hasFolder = Exists(folder);
        const std::string part = std::to_string(v) + GetSetNumberString(v);
        // An ST2 without its folder and a folder without its ST2 each count as one problem; a part
        // with both, or with neither, counts none.
        if (hasSt2 && !hasFolder) {
            ++problemCount;
            AppendSeparated(SR80(31340) + part + SR80(31341) + st2Path + SR80(31342) + folder +
                            SR80(31343));
        }
        st2Found += hasSt2 ? 1 : 0;
        foldersFound += hasFolder ? 1 : 0;
        if (!hasSt2 && hasFolder) {
            ++problemCount;
            AppendSeparated(SR80(31344) + part + SR80(31345) + st2Path + SR80(31346) + folder +
                            SR80(31354));
        }
    }
    // The totals come after the per-part lines: a count when any were found, otherwise a line
    // framed by a blank line.
    if (st2Found > 0) {
        Append(SR80(31351) + std::to_string(st2Found));
    } else {
        AppendSeparated(SR80(31350));
    }
    if (foldersFound > 0) {
        Append(SR80(31353) + std::to_string(foldersFound));
    } else {
        AppendSeparated(SR80(31352) + UserPathLiveLayers() + SR80(31355));
    }
    return true;
}

int32_t DaysNewer(const std::string& file1, const std::string& file2) {
    const auto t1 = WriteTime(file1);
    const auto t2 = WriteTime(file2);
    if (!t1 || !t2) {
        return 0;
    }
    // Positive when file1 is the newer; 1.5 days rounds to 2, and 2.5 days also to 2.
    const double days = std::chrono::duration<double>(*t1 - *t2).count() / 86400.0;
    return static_cast<int32_t>(RoundHalfEven(days));
}
