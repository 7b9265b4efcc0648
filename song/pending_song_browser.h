// Stand-ins for the services of the song browsers that are called before it is built, under their
// final names: queries answer "none" and actions that would show or play something do nothing. The
// commit that builds a real one deletes its stand-in.
#pragma once

#include <vector>

#include <string>

class TStringList8;

std::string LaunchFavFoldersDlg();

bool RunTitlzDialog();

// The lines of "DrumStylesInfo2.txt"; null until loaded.
extern TStringList8* DrumStylesFeels2;

// The song files of a folder, sorted by name ignoring letter case.
std::vector<std::string> SongTStringList(const std::string& folder);

// The favourite songs (full paths); null until loaded.
extern TStringList8* slSongFavorites;
