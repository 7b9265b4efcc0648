/*
 * Walks the actions under a menu bar and its submenus recursively, depth first. One continue flag
 * is passed through every level, so a visitor can end the whole walk at any depth.
 */
#include "ui/menu_walk_widget.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

bool FindAllMenuItemsInMenuItem(QAction* item, const MenuItemVisitor& callback) {
    bool continueWalk = true;
    // An action without a submenu is a leaf, and true lets the caller go on to the next sibling.
    const QMenu* sub = item ? item->menu<QMenu*>() : nullptr;
    if (!sub) {
        return continueWalk;
    }
    for (QAction* child : sub->actions()) {
        // With no callback the walk still recurses but visits nothing.
        if (callback) {
            callback(child, continueWalk);
            if (!continueWalk) {
                return false;
            }
        }
        if (!FindAllMenuItemsInMenuItem(child, callback)) {
            return false;
        }
    }
    return continueWalk;
}

void FindAllMenuItemsInMainMenu(QMenuBar* mainMenu, const MenuItemVisitor& callback) {
    if (!mainMenu) {
        return;
    }
    for (QAction* top : mainMenu->actions()) {
        if (!FindAllMenuItemsInMenuItem(top, callback)) {
            return;
        }
    }
}
