// Stand-ins for the services of the application core that are called before it is built, under
// their final names: queries answer "none" and actions that would show or play something do
// nothing. The commit that builds a real one deletes its stand-in.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/window_messages.h"

// Appends a shown message to the flash-message log; no log is kept yet.
void AddToFlashMessageLogTxt(std::string_view m);

std::string GetAWEControlName(int index);

// The soloists folder: the program folder + "Soloists/".
std::string SoloistPathSlash();
// The folder in which a soloist file is to be found: the soloists folder when
// it holds the file, else the program folder when that does, else the
// soloists folder.
std::string SoloistPS(const std::string& fileName);
// The styles folder of the program, with its trailing '/'.
std::string StylesPathSlash();

// The installer of the default wavetable synth.
std::string DustwaveWaveTableInstaller();
// Starts an outside program; false when it cannot be started.
bool RunThisApplication(const std::string& path);

// The program's drag-and-drop folder, "DragDrop/" below the writable root.
std::string DefaultDragDropSlash();
// The drag-and-drop folder in use: the custom folder of the preferences when
// it exists, else the default one, created when missing.
std::string DragDropSlash();

// Opens a web address or HTML page with the desktop's browser; the launch
// result (above 32 on success).
int64_t BrowseTo(uint64_t parentWindow, const std::string& address);

// Launches a program or opens a file with its associated program; nothing is
// launched yet (result 0).
int64_t RunThisApplication(uint64_t parentWindow, const std::string& commandText);
