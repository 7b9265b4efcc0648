// Walking every item below a main menu or a menu item, depth first, each item
// before its own sub-items. Other windows find, enable, check and rename menu
// items by their command number (the item's tag) this way.
#pragma once

#include <functional>

class QAction;
class QMenuBar;

// Called with an item and the walk's continue flag; clearing the flag stops
// the whole walk.
using MenuItemVisitor = std::function<void(QAction* item, bool& continueWalk)>;

// False when the walk was stopped. The item itself is not visited.
bool FindAllMenuItemsInMenuItem(QAction* item, const MenuItemVisitor& callback);
// Walks below each top-level item in order until a walk is stopped.
void FindAllMenuItemsInMainMenu(QMenuBar* mainMenu, const MenuItemVisitor& callback);
