/*
 * Fills the chord-shortcut tables through InitSynonyms_AddThisSynonymString, which splits a
 * "new@old" line at the first "@" and stores the two parts at slot gNextPair. InitSynonyms resets
 * the slot and reads the built-in pairs, then the files; the file reader strips line endings and
 * caps line length before handing each line on. The two commands reload the tables, or show
 * notices and open the user file.
 */
#include "ui/chord_shortcuts.h"

#include <filesystem>
#include <fstream>

#include "core/chord/chord_arrays.h"
#include "core/files/folder_locations.h"
#include "core/files/folder_lookup.h"
#include "platform/process_spawn.h"
#include "platform/user_notices.h"

namespace {

constexpr std::string_view kUserFile = "SHORTCUT.TXT";
constexpr std::string_view kDataFile = "VTSHORTC.TXT";
// Longer lines are cut to this many characters.
constexpr size_t kLineLimit = 255;
// Each stored part keeps at most this many characters.
constexpr size_t kTextLimit = 12;

// The program's own pairs, read first.
constexpr std::string_view kBuiltInPairs[] = {
    "sus2@2",     "add2@2",       "m+@m#5",   "dim7@dim",   "7aug@7+", "sus4@sus",  "11@9sus",
    "9sus4@9sus", "13sus4@13sus", "add9@2",   "7sus4@7sus", "s@7sus",  "h@m7b5",    "d@dim",
    "J@MAJ7",     "f@7b9",        "m7+@m7#5", "NC@C.",      "l@7Alt",  "u@(Blues)", "7u@7(Blues)",
    "Lyd@lydian", "Lyd@lyd",      "Lyd@4#",   "o@dim"};

// Stops at 199, so once the table is full each further pair overwrites slot 199.
int gNextPair = 0;

// False when the folder holds no such file.
bool ReadShortcutFile(const std::filesystem::path& folder, std::string_view name) {
    const auto path = FindNameInFolder(folder, name);
    if (!path)
        return false;
    std::ifstream in(*path, std::ios::binary);
    std::string line;
    while (in && std::getline(in, line)) {
        // Drops the carriage return of files with CRLF line endings.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.size() > kLineLimit)
            line.resize(kLineLimit);
        InitSynonyms_AddThisSynonymString(line);
    }
    return true;
}

}  // namespace

void InitSynonyms_AddThisSynonymString(std::string_view line) {
    const size_t at = line.find('@');
    if (at == std::string_view::npos || line.find(';') != std::string_view::npos ||
        line == "new@old" || at == 0) {
        return;
    }
    // "J@MAJ7" splits at 1 into "J" and "MAJ7"; with "@" at 12 or later the new part is cut to 12
    // characters. The old part may be empty, as in "x@".
    SynonymsNewTable()[gNextPair] = line.substr(0, std::min(at, kTextLimit));
    SynonymsOldTable()[gNextPair] = line.substr(at + 1, kTextLimit);
    if (gNextPair < 199)
        ++gNextPair;
}

void InitSynonyms() {
    // Restarts at slot 0 so a refresh writes over the earlier load; built-in pairs come first and
    // file pairs follow them.
    gNextPair = 0;
    for (std::string_view pair : kBuiltInPairs)
        InitSynonyms_AddThisSynonymString(pair);
    ReadShortcutFile(JVWBootPathSlash(), kUserFile);
    // A copy in the user's Data folder stands in for the one the program ships.
    if (!ReadShortcutFile(DataPathSlash(), kDataFile))
        ReadShortcutFile(ShippedDataPathSlash(), kDataFile);
}

std::string SHORTCUTTXTFileName() {
    return JVWBootPathSlash() + std::string(kUserFile);
}

void RefreshShortcutsFile() {
    InitSynonyms();
    Notices().showMessage("Shortcuts have been refreshed", "");
}

void EditShortcutsFile() {
    const std::string path = SHORTCUTTXTFileName();
    Notices().showMessage("This will edit the file " + path +
                              " using Notepad. This is the chord shortcuts file. Make sure to save "
                              "the file after editing.",
                          "");
    Notices().showMessage(
        "Changes won't take effect 'til you choose Edit-Refresh Shortcuts. Note: a shortcut.txt "
        "file isn't shipped with JV, so you'll get a message 'file not found; the first time you "
        "make one. See file vtshortc.txt for more information.",
        "");
    // The path is handed over whether or not the file exists yet, as the second notice warns.
    OpenWithDesktop(path);
}
