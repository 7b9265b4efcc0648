/*
 * Song-browser services: the dialogs answer empty or false and both string lists stay null, while
 * SongTStringList really reads a folder and keeps only the names ValidSongName accepts.
 */
#include "song/pending_song_browser.h"

#include <algorithm>
#include <filesystem>

#include "core/files/path_names.h"
#include "core/small_utilities.h"
#include "core/string_list8.h"

std::string LaunchFavFoldersDlg() {
    return {};
}

bool RunTitlzDialog() {
    return false;
}

TStringList8* DrumStylesFeels2 = nullptr;

std::vector<std::string> SongTStringList(const std::string& folder) {
    std::vector<std::string> songs;
    std::error_code error;
    // A folder that cannot be opened or read ends the scan quietly, returning whatever names came
    // before the error, or none.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (ValidSongName(name)) {
            songs.push_back(name);
        }
    }
    // Orders by the StrUPCase forms of the names, not by their raw bytes.
    std::sort(songs.begin(), songs.end(), [](const std::string& a, const std::string& b) {
        return StrUPCase(a) < StrUPCase(b);
    });
    return songs;
}

TStringList8* slSongFavorites = nullptr;
