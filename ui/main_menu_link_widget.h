// Registers the main window's menu bar as the menu that the logic checks,
// enables and renames by command id.
#pragma once

class QAction;
class QMenuBar;

// nullptr unregisters (before the menu bar is destroyed). showHelpHints is
// the "Show help hints" item, which carries no command id.
void RegisterMainMenu(QMenuBar* menu, QAction* showHelpHints = nullptr);
