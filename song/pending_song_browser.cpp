#include "song/pending_song_browser.h"

#include "core/string_list8.h"

std::string LaunchFavFoldersDlg() {
    return {};
}

bool RunTitlzDialog() {
    return false;
}

TStringList8* DrumStylesFeels2 = nullptr;
