/*
 * Walks every regular file ending in .txt (any case) below the drums folder, in sorted order,
 * reads each one's WaveName key and works out where its .WMA audio should lie. The report collects
 * files whose key cannot be read or is empty, and files whose audio is not found.
 * CheckForMissingDrumWAVFiles runs this on the user's drums folder and shows the lines in the text
 * editor.
 */
#include "core/drum_wave_check.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/files/key_files.h"
#include "core/pending_recorded_drums.h"
#include "core/string_list8.h"

namespace {

namespace fs = std::filesystem;

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::path(path), ec);
}

std::string WithSlash(std::string folder) {
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

std::string AsWMA(const std::string& waveName) {
    return fs::path(waveName).replace_extension(".WMA").string();
}

std::vector<std::string> DrumStyleFiles(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code ec;
    // An error when opening or advancing the walk ends it quietly, so an unreadable folder gives
    // fewer files rather than a failure.
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string ext = it->path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (ext == ".txt" && it->is_regular_file(ec))
            files.push_back(it->path().string());
    }
    // Sorting gives the same report order on every run, whatever order the file system yields.
    std::sort(files.begin(), files.end());
    return files;
}

// The audio file a style expects: beside it (in the folder of its "^" group),
// else in the drums folder's subfolder named by the wave name's prefix.
std::string ExpectedAudio(const std::string& styleFile, const std::string& waveName,
                          const std::string& drumsFolder) {
    std::string folder = fs::path(styleFile).parent_path().string();
    // For a style in "Drums/Rock^Kit/Sub" the folder is cut after the first caret to
    // "Drums/Rock^", so all files of a caret group look in one place.
    const size_t caret = folder.find('^');
    if (caret != std::string::npos)
        folder.resize(caret + 1);
    const std::string beside = WithSlash(folder) + AsWMA(waveName);
    if (Exists(beside))
        return beside;
    const std::string grouped =
        WithSlash(drumsFolder) + waveName.substr(0, waveName.find('_')) + "/" + AsWMA(waveName);
    // When neither path exists the one beside the style is returned, so the report names that one.
    return Exists(grouped) ? grouped : beside;
}

}  // namespace

std::vector<std::string> MissingDrumWAVReport(const std::string& drumsFolder) {
    std::vector<std::string> report = {"CheckForMissingDrumWAVFiles", ""};
    for (const std::string& file : DrumStyleFiles(drumsFolder)) {
        std::string waveName;
        if (!VTFileString(file, "WaveName", waveName, 255)) {
            report.push_back(file + ": FileString=false");
        } else if (waveName.empty()) {
            report.push_back(file + ": WaveName=\"\"");
            report.push_back("");
        }
        const std::string audio = ExpectedAudio(file, waveName, drumsFolder);
        if (!Exists(audio)) {
            report.insert(report.end(),
                          {file, "WaveName not found=" + waveName, "filename=" + audio, ""});
        }
    }
    return report;
}

void CheckForMissingDrumWAVFiles() {
    TStringList8 list;
    for (const std::string& line : MissingDrumWAVReport(UserPathDrums(false)))
        list.Add(line);
    NotePadTStringList(list);
}
