/*
 * Finds and changes actions of the main window's menu bar by their command tag. The functions that
 * take a menu first check it against gProMenu, which is null until BandWindow exists. They then
 * walk the menu with FindAllMenuItemsInMainMenu: MenuItemOfTag stops at the first match, and
 * ChangeEveryItem visits every match. Captions pass through AnsiToUtf8 on the way in and through
 * Utf8ToAnsi on the way out.
 */
#include "ui/shell/menu_items_by_tag_widget.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>

#include "core/code_page.h"
#include "core/diagnostic_messages.h"
#include "core/questions.h"
#include "core/string_lookup.h"
#include "ui/menu_walk_widget.h"
#include "ui/popup_menu_widget.h"
#include "ui/shell/band_window.h"

namespace {

QString Widened(const std::string& ansi) {
    return QString::fromStdString(AnsiToUtf8(ansi));
}

// Only the main menu is accepted; the style maker's menu joins it when that
// window exists.
bool AcceptedMenu(QMenuBar* menu, const char* refusal) {
    // The null test comes first, so a null menu is refused even while gProMenu is null too. A
    // refusal writes its text through DM and gives false, the same answer as when no item matches.
    if (menu != nullptr && menu == gProMenu())
        return true;
    DM(refusal);
    return false;
}

// The walk's stop flag is never cleared, so every action bearing the command is changed,
// duplicates included; the result is true when at least one was.
template <typename Change>
bool ChangeEveryItem(QMenuBar* menu, int32_t command, Change change) {
    bool found = false;
    FindAllMenuItemsInMainMenu(menu, [&](QAction* item, bool&) {
        if (menuItemTag(item) == command) {
            change(item);
            found = true;
        }
    });
    return found;
}

}  // namespace

QMenuBar* gProMenu() {
    return BandWindow != nullptr ? BandWindow->PROMENU : nullptr;
}

QMenuBar* xGMenu() {
    return gProMenu();
}

// Clearing continueWalk on the first match ends the walk, so later items with the same tag are
// never seen. A null menu gives null without walking.
QAction* MenuItemOfTag(QMenuBar* menu, int32_t command) {
    QAction* found = nullptr;
    if (menu == nullptr)
        return nullptr;
    FindAllMenuItemsInMainMenu(menu, [&](QAction* item, bool& continueWalk) {
        if (menuItemTag(item) == command) {
            found = item;
            continueWalk = false;
        }
    });
    return found;
}

bool EnableMenuItemVCL(QMenuBar* menu, int32_t command, int32_t flags) {
    if (!AcceptedMenu(menu, "WDiaUtil.EnableMenuItemVCL <>ProMenu or SSMenu"))
        return false;
    // Bits are tested, not whole values: 1, 2, 3, 9 or 10 disable, while 0, 8 or 12 enable.
    const bool enabled = (flags & (MF_GRAYED | MF_DISABLED)) == 0;
    return ChangeEveryItem(menu, command, [enabled](QAction* item) { item->setEnabled(enabled); });
}

bool CheckMenuItemVCL(QMenuBar* menu, int32_t command, int32_t flags) {
    if (!AcceptedMenu(menu, "WDiaUtil.CheckMenuItemVCL <>ProMenu or SSMenu"))
        return false;
    const bool checked = (flags & MF_CHECKED) != 0;
    return ChangeEveryItem(menu, command, [checked](QAction* item) {
        // The action is made checkable first because QAction ignores setChecked on an action that
        // is not checkable. Any value with bit 8 checks (8, 9, 12), and 0 or 1 unchecks.
        item->setCheckable(true);
        item->setChecked(checked);
    });
}

void ChangeMenuText(int32_t stringNumber, int32_t tag) {
    QMenuBar* menu = gProMenu();
    if (menu == nullptr)
        return;
    // There is no AcceptedMenu check here. The string is cut to 255 single-byte characters before
    // it is widened.
    std::string caption = SR80(stringNumber);
    if (caption.size() > 255)
        caption.resize(255);
    const QString text = Widened(caption);
    ChangeEveryItem(menu, tag, [&text](QAction* item) { item->setText(text); });
}

void GetMenuStringVCL(QMenuBar* menu, int32_t command, char* buffer, int32_t maxChars,
                      int32_t flags) {
    if (flags != MF_BYCOMMAND) {
        DebugMessage("GetMenuStringVCL, aFlag<>MF_BYCOMMAND");
        return;
    }
    QAction* item = MenuItemOfTag(menu, command);
    if (item == nullptr || buffer == nullptr)
        return;
    // The cut counts characters of the widened caption, and a negative maxChars becomes 0, which
    // leaves only the terminating zero.
    const QString caption = item->text().left(std::max(0, maxChars));
    const std::string ansi = Utf8ToAnsi(caption.toStdString());
    ansi.copy(buffer, ansi.size());
    // std::string::copy writes no terminator, hence the explicit zero after the copied bytes.
    buffer[ansi.size()] = '\0';
}

bool ModifyMenuVCL(QMenuBar* menu, int32_t command, int32_t flags, int32_t,
                   const std::string& caption) {
    if (!AcceptedMenu(menu, "WDiaUtil.ModifyMenuVCL <>ProMenu or SSMenu"))
        return false;
    if (flags != MF_BYCOMMAND) {
        DM("WDiaUtil.ModifyMenuVCL MF_BYCOMMAND<>aMF_BYCOMMAND");
        return false;
    }
    QAction* item = MenuItemOfTag(menu, command);
    if (item == nullptr)
        return false;
    item->setText(Widened(caption));
    return true;
}

bool DeleteMenuVCL(QMenuBar* menu, int32_t command, int32_t flags) {
    if (!AcceptedMenu(menu, "WDiaUtil.DeleteMenu <>ProMenu or SSMenu"))
        return false;
    QAction* item = MenuItemOfTag(menu, command);
    if (item == nullptr)
        return false;
    // Unlike ModifyMenuVCL, other flags are only reported here; the item is still deleted.
    if (flags != MF_BYCOMMAND)
        DM("Delete Menu... aFlags<>MF_BYCOMMAND");
    // The submenu, if there is one, is deleted before its action; deleting a null submenu does
    // nothing.
    delete item->menu<QMenu*>();
    delete item;
    return true;
}

// The menu argument is not read and the main menu is always used. Unlike ChangeMenuText, the
// caption is not cut to 255 characters.
void xChangeTopMenu(QMenuBar*, uint16_t stringNumber, uint16_t position) {
    QMenuBar* menu = gProMenu();
    if (menu == nullptr)
        return;
    const QList<QAction*> titles = menu->actions();
    if (position >= titles.size())
        return;
    titles[position]->setText(Widened(SR80(stringNumber)));
}
