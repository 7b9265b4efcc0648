// Stand-ins for the services of MusicXML that are called before it is built, under their final
// names: queries answer "none" and actions that would show or play something do nothing. The commit
// that builds a real one deletes its stand-in.
#pragma once

#include <string>

bool LoadXML(const std::string& fileName, bool quiet);

// Chooses a MusicXML (.xml or .mxl) file and loads it as the song.
void ChooseAndLoadXMLorMXLfile();
// Saves the song as a MusicXML file.
void SaveAsXML();
