// Running main-menu commands by number from anywhere, as if the user had
// chosen them, and opening the program's help.
#pragma once

#include <cstdint>
#include <string>

#include "platform/window_messages.h"

// Runs the command now: the command message first, then the router message
// unless the command message answered non-zero.
int64_t MenuItem(int32_t idNum);
// Queues the command message and then the router message; false when the
// main window is missing or refused a post.
bool PostMenuItem(int32_t idNum);
// The same posts, each retried for up to 5 seconds.
bool PostMenuItemForSure(int32_t idNum);

// Standard help commands.
inline constexpr uint32_t HELP_CONTEXT = 1;
inline constexpr uint32_t HELP_QUIT = 2;
inline constexpr uint32_t HELP_INDEX = 3;
inline constexpr uint32_t HELP_FORCEFILE = 9;
inline constexpr uint32_t HELP_PARTIALKEY = 0x105;

// Opens the program's help. HTML help (the program's help file ending in
// .htm, .html or .chm) opens in the desktop's browser: the topic page
// "<name>_<context>.html" beside the main page when it exists, otherwise the
// main page. Any other help file goes through the old viewer's path.
bool VTWinHelp(HWND wnd, const std::string& helpFile, uint32_t command, uint32_t data);
// The page VTWinHelp opens for an HTML help file; empty for other files.
std::string HtmlHelpPage(const std::string& helpFileName, uint32_t command, uint32_t data);

HWND FindInstanceWindow(uint64_t instance);
void LaunchEnumWindowsToFindInstance();
bool EnumInSearchOfInstanceWindow(HWND window, int64_t lParam);

bool JapaneseDOCSNeeded();
void DisplayJapaneseDOC(int32_t num);

extern bool ShowedJVGHelpFailureMessage;
extern uint64_t InstanceToFind;
extern HWND FoundHWndOfInstance;
