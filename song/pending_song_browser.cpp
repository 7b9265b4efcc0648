#include "song/pending_song_browser.h"

std::string LaunchFavFoldersDlg() {
    return {};
}

bool RunTitlzDialog() {
    return false;
}
