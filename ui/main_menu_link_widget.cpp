/*
 * Connects the logic's menu requests to the registered Qt menu bar. RegisterMainMenu keeps the bar
 * and the help-hints item in guarded pointers, then installs a link whose functions find every
 * action under the bar with a given command id and check, enable or rename it. Unregistering
 * installs an empty link.
 */
#include "ui/main_menu_link_widget.h"

#include <QAction>
#include <QMenuBar>
#include <QPointer>

#include "core/main_menu_items.h"
#include "ui/menu_walk_widget.h"
#include "ui/popup_menu_widget.h"

namespace {

// QPointer turns null when the menu bar is destroyed, so later requests find nothing instead of
// reaching a dead widget.
QPointer<QMenuBar> gMenu;
QPointer<QAction> gShowHelpHints;

// Applies `change` to every item below the menu bar with that tag.
template <typename Change>
bool ForEachItemWithTag(int32_t commandId, Change change) {
    if (!gMenu) {
        return false;
    }
    // Returns whether any item matched, so a caller can tell an unknown command id.
    bool found = false;
    FindAllMenuItemsInMainMenu(gMenu, [&](QAction* item, bool&) {
        if (menuItemTag(item) == commandId) {
            change(item);
            found = true;
        }
    });
    return found;
}

}  // namespace

void RegisterMainMenu(QMenuBar* menu, QAction* showHelpHints) {
    gMenu = menu;
    gShowHelpHints = showHelpHints;
    if (!menu) {
        InstallMainMenuLink({});
        return;
    }
    MainMenuLink link;
    link.checkItems = [](int32_t id, bool checked) {
        return ForEachItemWithTag(id, [checked](QAction* item) {
            // Made checkable first, since a non-checkable action ignores setChecked.
            item->setCheckable(true);
            item->setChecked(checked);
        });
    };
    link.enableItems = [](int32_t id, bool enabled) {
        return ForEachItemWithTag(id, [enabled](QAction* item) { item->setEnabled(enabled); });
    };
    link.setItemCaptions = [](int32_t id, const std::string& caption) {
        const QString text = QString::fromStdString(caption);
        return ForEachItemWithTag(id, [&text](QAction* item) { item->setText(text); });
    };
    link.checkShowHelpHints = [](bool checked) {
        if (gShowHelpHints) {
            gShowHelpHints->setCheckable(true);
            gShowHelpHints->setChecked(checked);
        }
    };
    InstallMainMenuLink(link);
}
