// Between the user's request for a style and the style reader: the format
// check, choosing a .STY, the style's feel (even or swing), the folders
// styles are looked for in, and the small routines with which the style maker
// opens its flat style image and keeps the song's settings around its work.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/window_messages.h"

extern bool UserBassInstalled;
extern bool UserPianoInstalled;
extern bool UserGuitInstalled;
extern bool UserPadInstalled;
extern bool UserDrumsInstalled;
extern bool InGetStyPick;
extern bool inJustLoadStyle;

// The style maker window is open.
bool StyleMakerIsOpen();
// Where style files named without a folder are looked for: the program
// folder, its Styles folder and the shipped styles.
std::vector<std::filesystem::path> StyleFolders();

// 0 when the file's first two bytes are the current header size (also when
// it cannot be read), else 4,800.
int32_t AmountToInsertInSSFile(const std::string& theSTYName);
bool UpdateStyleToCurrentFormat(const std::string& theSTYName);
bool ChooseAUserSTYStyleBIG(HWND theWin);
std::string GetTheUserStyleNameBIG(HWND theWin, const std::string& mask);
std::string GetTheImportStyleNameBIG(HWND theWin);
void AssignF4StyleIsStraight(bool changeNotationRes);

// The style maker's flat image.
bool OpenTheSF();
bool OpenAndGetTheSS();
void CloseTheSF();
bool CancelDueToDiskSpace(HWND theWin, int64_t limit);
void EraseFileNamed(const std::string& theName, const std::string& theExt);
void AssignUserInstalls();
void ReInitializeTheStyleEd();
void SaveChannels();
void RestoreChannels();
void SaveImportantVariables();
void RestoreImportantVariables();
