// Where the program reads and writes its files. Callers never join folder
// names themselves; they call one of these. Every folder comes back with a
// trailing '/', every file as its full name.
//
// Two roots stand in for the program folder:
//  - the user's data folder (JVWBootPathSlash), under which everything the
//    program writes lives: $JAMVERA_HOME, else $XDG_DATA_HOME/jamvera, else
//    ~/.local/share/jamvera;
//  - the install's data folder (programResourcePath), from which shipped,
//    read-only files come: $JAMVERA_DATA_DIR, else the build tree's data
//    folder, else /usr/share/jamvera. It is also the program's "Data" folder
//    for shipped files (jvDataPath), as the install keeps no deeper level.
#pragma once

#include <cstdint>
#include <string>

// --- rooted at the user's data folder ---------------------------------------

// The user's data folder: start-up's `aJVWBootPath` when set, else the
// XDG choice above.
std::string JVWBootPathSlash();
std::string SongsPathSlash();
std::string StylesPathSlash();
std::string SoloistPathSlash();
// These fall back to the root itself when their folder is missing, so that
// files of an incomplete set-up land in the root instead of failing.
std::string DataPathSlash();
std::string PreferencesPathSlash();
std::string DemosPathSlash();
std::string MIDIStyleDemosSlash();
std::string DataLogsPathSlash();
// "Data/Libx64/", or "Data/Lib/" with `force32bit`.
std::string DataLibPathSlash(bool force32bit);
std::string SynthKitsSlash();
// The ABC import's exchange folder (created by the import).
std::string ABCPath();
// The request file handed to the automation request reader.
std::string abcJVInputTxt();
std::string TempJVInputTxt();
std::string TempABCFileName();
// The same name for both values of the flag.
std::string abcMGUName(bool isMGU);
// The marker file that switches the bootup log on.
std::string WriteBootupLogTxt();
std::string LogFileTxt();
// In the Logs folder; with the program-role prefix when the program serves
// the sibling program.
std::string FlashMessageLogTxt();
// The same name in the data folder.
std::string FlashMessageLogTxt2();
// A name without extension.
std::string DownloadManager_inputdat();
std::string LiveLayersFolderNamesTxt();
std::string DustwaveWaveTableInstaller();
// The system's programs folder ("/usr/lib/").
std::string ProgramFilesx64Dir();
// The user's public (shared) folder from the XDG user folders; ~/Public/
// when none is named.
std::string GetPublicPathSlash();
// The folder in which a soloist or style file is to be found: its own
// folder when the file is there, else the root when it is there, else its
// own folder. The caller appends the name.
std::string SoloistPS(const std::string& fileName);
std::string StylesPS(const std::string& sty);
// The full name of a style file: the current folder's copy when there is
// one, else StylesPS(S) + S.
std::string AddStylePath(const std::string& S);

// Preferences and other files the program writes.
std::string preferencesPath();
std::string intrfacePath();
std::string languageIni();
std::string pluginPrefsPath();
std::string pluginPrefsPathDX(bool bits64);
std::string pluginPrefsPathDXi(bool bits64);
std::string pluginPrefsPathVST(bool bits64);
std::string pluginPrefsPathVSTi(bool bits64);
std::string pluginPrefsPathTGS(bool bits64);
std::string pluginPrefsPathTGSi(bool bits64);
// "F32I.BIN" in the preferences folder; with `oldPath` its earlier place in
// the root.
std::string favFoldersPath(bool oldPath);
std::string DefaultDragDropSlash();
// The chosen drag-and-drop folder: the one chosen earlier in this run while
// it exists and the setting is unchanged, else the custom folder of the
// preferences when its switch is on and it exists, else the default
// (created when missing; when it cannot be made, Data/DragDrop/ below the
// root, not created).
std::string DragDropSlash();

// --- rooted at the install's data folder -------------------------------------

std::string programResourcePath();
std::string jvDataPath();
std::string libraryPath();
std::string programResourceLibraryPath();
// "Images/", or "Images" + language letter + "/" outside English.
std::string imageResourcePath(bool forceEnglish);
std::string mainScreenButtonsPath(bool forceEnglish);
// "Documentation/"; the root when missing.
std::string documentationPath();
// The language module and the string-table files of a language (0 English,
// which has no letter; n >= 1 the letter 'A' + n - 1).
std::string languageDLLpath(uint8_t langnum);
std::string languageResOSpath(uint8_t langnum);
std::string languageResXpath(uint8_t langnum);
// The SoundCloud uploader under "JVHelper/": with `mustExist` the first of
// the language's, the plain and the "X" program that exists, or empty;
// without it the language's name unchecked.
std::string SoundCloudAppPath(bool mustExist);
// The system's General MIDI sound bank: Debian's General MIDI SoundFont.
std::string gmDLSpath();

// The install's data folder itself.
std::string ShippedDataPathSlash();

// The letter of a language number in file names; empty for English.
std::string LanguageFileLetter(uint8_t langnum);
// Forgets the cached folders (the drag-and-drop choice and the sound bank),
// as at the end of a run.
void ResetFolderLocationCaches();
