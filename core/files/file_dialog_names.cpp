/*
 * Runs the file open or save dialog and repairs the chosen name. When opening, a name that is not
 * on disk is matched ignoring case, then tried with song extension variants. A rejected style name
 * or an unfound file shows the dialog again. The dialog's starting filter index comes from
 * gSetFilterIndex, and the index the user picked is left in ggetFilterIndex. The remaining helpers
 * check style names and build a file name from the song title.
 */
#include "core/files/file_dialog_names.h"

#include <cstring>
#include <filesystem>
#include <optional>

#include "core/files/folder_lookup.h"
#include "core/files/native_path.h"
#include "core/files/path_names.h"
#include "core/string_lookup.h"
#include "core/system_queries.h"
#include "core/text_cuts.h"
#include "platform/file_dialogs.h"
#include "platform/user_notices.h"

// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

namespace fs = std::filesystem;

uint8_t gSetFilterIndex = 0;
uint8_t ggetFilterIndex = 0;

namespace {

// The name as it is on disk, when a file of that name exists (the name
// part matched ignoring case, as the program's home file system does).
std::optional<std::string> OnDisk(std::string_view name) {
    if (name.empty())
        return std::nullopt;
    std::error_code ec;
    if (fs::exists(NativePath(name), ec))
        return std::string(name);
    const std::string folder = JVWPathOnly(name);
    // A bare name is looked up in the current folder.
    const fs::path where = folder.empty() ? fs::path(".") : NativePath(folder);
    const auto found = FindNameInFolder(where, FileOnly(name));
    if (!found || fs::is_directory(*found, ec))
        return std::nullopt;
    // The folder part keeps the caller's spelling; only the file name takes the case it has on
    // disk.
    return folder + found->filename().string();
}

// Only an extension of at most three characters counts: the last dot among
// the last four characters.
std::string ChangeExtension(std::string_view name, std::string_view extension) {
    // "SONG.SGU" loses ".SGU" to give "SONG". In "MY.SONG" the dot lies before the last four
    // characters, so the whole name is kept and "MY.SONG.SGU" results.
    const size_t from = name.size() > 4 ? name.size() - 4 : 0;
    const size_t dot = name.rfind('.');
    const std::string_view stem =
        dot != std::string_view::npos && dot >= from ? name.substr(0, dot) : name;
    return std::string(stem) + std::string(extension);
}

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

}  // namespace

bool xFileOpenOrSaveDialogNEW(const void*, std::string_view defaultExtension,
                              std::string_view filter, std::string& fileName, bool save) {
    const std::string extension = AsciiUpper(defaultExtension);
    const bool styleCheck = Contains(extension, "STY");
    std::string prepared(filter);
    // The filter gets a closing bar when it lacks one.
    if (prepared.empty() || prepared.back() != '|')
        prepared += '|';
    while (true) {
        FileDialogRequest request;
        request.save = save;
        request.title = SR80(save ? 22391 : 22390);
        request.defaultExtension = extension;
        request.filter = prepared;
        std::string folder;
        request.initialFolder = JVWCurDirN(folder, 255);
        request.initialName = fileName;
        // The index is cleared before each showing, so a cancelled dialog leaves 0 rather than the
        // index from an earlier use.
        ggetFilterIndex = 0;
        request.filterIndex = gSetFilterIndex;
        const FileDialogAnswer answer = Dialogs().runFileDialog(request);
        if (!answer.accepted)
            return false;
        ggetFilterIndex = static_cast<uint8_t>(answer.filterIndex);
        fileName = UpExt(answer.fileName.substr(0, 255));
        // A rejected style name, whose message StyleNameIsBiggerThan8 has already shown, empties
        // the name and shows the dialog again.
        if (styleCheck && StyleNameIsBiggerThan8(fileName, true, save)) {
            fileName.clear();
            continue;
        }
        // Saving takes the name as given; only opening requires the file to exist.
        if (save || fileName.empty())
            return !fileName.empty();
        if (const auto found = OnDisk(fileName)) {
            fileName = *found;
            return true;
        }
        // When the direct lookup fails, the name is tried through FixedFileName's extension
        // variants. If that also finds nothing, the dialog reappears with an empty name.
        if (const auto found = OnDisk(FixedFileName(fileName))) {
            fileName = *found;
            return true;
        }
        fileName.clear();
    }
}

bool xFileOpenOrSaveDialog(const void* owner, const char* defaultExtension, const char* filter,
                           char* fileName, bool save) {
    // The buffer receives at most 255 characters and a zero byte, so it must hold 256 bytes.
    if (!fileName)
        return false;
    std::string name(fileName);
    if (!xFileOpenOrSaveDialogNEW(owner, defaultExtension ? defaultExtension : "",
                                  filter ? filter : "", name, save)) {
        return false;
    }
    const size_t n = std::min<size_t>(name.size(), 255);
    std::memcpy(fileName, name.data(), n);
    fileName[n] = '\0';
    return true;
}

std::string LFNGetFolderName(const void*) {
    return NewLFNGetFolderName().substr(0, 255);
}

std::string FixedFileName(std::string_view name) {
    if (const auto found = OnDisk(name))
        return *found;
    const std::string upper = AsciiUpper(name);
    if (!Contains(upper, ".SG") && !Contains(upper, ".MG"))
        return std::string(name);
    // Variants are tried in this fixed order and the first one on disk wins; for a missing
    // SONG.SG1, SONG.SGU is checked before SONG.MGU.
    for (const char* extension : {".SGU", ".MGU", ".SG1", ".MG1", ".SG4", ".MG4"}) {
        if (const auto found = OnDisk(ChangeExtension(name, extension)))
            return *found;
    }
    return std::string(name);
}

bool StyleNameIsBiggerThan8(std::string_view fileName, bool styleFlag, bool saveFlag) {
    // The result is true only when the name is rejected; names not ending in .STY, and calls
    // without styleFlag, pass.
    if (fileName.empty() || !styleFlag)
        return false;
    const std::string upper = AsciiUpper(fileName);
    if (upper.size() < 4 || upper.compare(upper.size() - 4, 4, ".STY") != 0)
        return false;
    const std::string name = NamePartOnly(fileName);
    std::string message;
    // Length is checked before spaces, so a long name that also holds spaces gets only the length
    // message.
    if (name.size() > 8) {
        message = "\"" + name + "\"" + SR80(saveFlag ? 9475 : 9474);
    } else if (Contains(name, " ")) {
        message = SR80(22573) + "\"" + name + "\"";
    } else {
        return false;
    }
    Notices().showMessage(message, "");
    if (NewVar5) {
        NewVar5->InvalidStyleName = fileName;
        NewVar5->gValidStyleName = false;
    }
    return true;
}

bool ValidStyleName(std::string_view name) {
    if (NewVar3)
        NewVar3->JunkCaseFileName = name;
    if (NewVar5)
        NewVar5->gValidStyleName = true;
    return true;
}

std::string FixUpNoNameSong(std::string_view longName, std::string_view extension) {
    // Only MIDI extensions, and names still equal to string 408 with an extension containing SG or
    // MG, take the song title; any other name is returned unchanged.
    const bool titleRule =
        Contains(extension, "MID") ||
        (longName == SR80(408) && (Contains(extension, "SG") || Contains(extension, "MG")));
    if (!titleRule)
        return std::string(longName);
    std::string title = SongTitle.str();
    for (char& c : title) {
        // strchr also matches the terminating zero, so the zero test keeps embedded zero bytes
        // from being replaced.
        if (std::strchr("\"*/:<>?\\|", c) && c != '\0')
            c = '-';
    }
    if (Shared2)
        Shared2->NewLongName = title;
    return title;
}
