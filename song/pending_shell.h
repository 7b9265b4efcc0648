// Stand-ins for the services of the application shell and main window that are called before it is
// built, under their final names: queries answer "none" and actions that would show or play
// something do nothing. The commit that builds a real one deletes its stand-in.
#pragma once

#include <cstdint>
#include <string>

// Message 1048 to the main window while playing, and 1055 in every case.
void PostStyleLoadedMessages(bool playing);

void GoSynthWindowFixInstrumentLabel();

void ChangeToFolderAndRememberIt(const std::string& folder);

int32_t SystemScrollBarWidth();

int32_t SystemTaskBarHeight();

void RepaintMainWindow();

void StatusText(const std::string& text);

void RefreshSongDisplaysAfterLoad();
