// Finding and changing main-menu items by command number (the item's tag),
// in the calling shape of the menu functions the program was written
// against: a menu, a command and menu flags. Only by-command addressing
// exists. Captions go in and out as single-byte (Windows-1252) text.
#pragma once

#include <cstdint>
#include <string>

class QAction;
class QMenuBar;

inline constexpr int32_t MF_BYCOMMAND = 0;
inline constexpr int32_t MF_GRAYED = 1;
inline constexpr int32_t MF_DISABLED = 2;
inline constexpr int32_t MF_CHECKED = 8;

// The main window's menu bar; none before the main window exists.
QMenuBar* gProMenu();
QMenuBar* xGMenu();

// The first item below the menu-bar titles, depth first, that bears the
// command; the titles themselves never match.
QAction* MenuItemOfTag(QMenuBar* menu, int32_t command);
// Every item bearing the command; true when there was one. Flags 1, 2 or 3
// disable, any other value enables; 8 checks, any other value unchecks.
bool EnableMenuItemVCL(QMenuBar* menu, int32_t command, int32_t flags);
bool CheckMenuItemVCL(QMenuBar* menu, int32_t command, int32_t flags);
// Every item of the main menu bearing the tag gets string `stringNumber`.
void ChangeMenuText(int32_t stringNumber, int32_t tag);
// Copies at most maxChars characters of the first item's caption and a
// terminating zero into buffer (which must hold maxChars + 1 bytes); leaves it
// untouched when there is no such item or the flags are not by-command.
void GetMenuStringVCL(QMenuBar* menu, int32_t command, char* buffer, int32_t maxChars,
                      int32_t flags);
// The first item's caption; true when one was set. The item keeps its command.
bool ModifyMenuVCL(QMenuBar* menu, int32_t command, int32_t flags, int32_t newCommand,
                   const std::string& caption);
// Removes the first item bearing the command, and its submenu.
bool DeleteMenuVCL(QMenuBar* menu, int32_t command, int32_t flags);
// The menu-bar title at `position` (hidden ones count) gets string
// `stringNumber`; positions past the last title change nothing.
void xChangeTopMenu(QMenuBar* menu, uint16_t stringNumber, uint16_t position);
