// Stand-ins for the services of the application shell and main window that are called before it is
// built, under their final names: queries answer "none" and actions that would show or play
// something do nothing. The commit that builds a real one deletes its stand-in.
#pragma once

#include <cstdint>
#include <string>

// Message 1048 to the main window while playing, and 1055 in every case.
void PostStyleLoadedMessages(bool playing);

void DebugFlashMessage(const std::string& text, int32_t ms, int32_t flags);

std::string programLanguageChar(bool emptyForEnglish);

uint32_t stringResCodePageID();

int32_t trackIsSoloistGeneratedLiveLayer(uint8_t track);

int32_t trackIsSoloistGeneratedMML(uint8_t track);

void GoSynthWindowFixInstrumentLabel();

void MoveNotationAndCellToNOW();

void ChangeToFolderAndRememberIt(const std::string& folder);

int32_t SystemScrollBarWidth();

int32_t SystemTaskBarHeight();

void RepaintMainWindow();

void StatusText(const std::string& text);

std::string TranslateMasterMemo(const std::string& memo);

void FlashMessageImportantWithAction(const std::string& text, int ms, int32_t action);

void ClearFlashMessage();

void SetApplicationTitle();

void RefreshSongDisplaysAfterLoad();

// Opens a dialog's tutorial video in the web browser; no videos are published yet.
void LaunchHelpVideoPage(const std::string& videoId);

// The program runs in an Asian language (its texts need the Asian layout).
bool programLanguageAsian();
