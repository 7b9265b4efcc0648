/*
 * Builds pop-up menus whose items are QActions: newItem sets an item's caption, its int64 tag
 * (kept in the action's data), and its enabled and checked state, and it connects triggered to a
 * click handler that gets the item as sender. subMenuOf makes sub-menus when first needed, and the
 * top menu owns them. A menu is shown in one of three ways. Popup blocks in exec and, with
 * defaultHandler, records the choice in the menu's own fields. The handler form of popupMenu
 * returns at once and frees itself. The waiting popupMenu blocks and answers through
 * THE_ITEM_SELECTED, which popupGenericCallback writes.
 */
#include "ui/popup_menu_widget.h"

#include <QAction>
#include <QPixmap>

#include "core/ansi_text.h"
#include "core/string_list8.h"
#include "ui/bitmap_wrapper.h"
#include "ui/input_helpers_widget.h"
#include "ui/menu_flags.h"

int32_t THE_ITEM_SELECTED = -1;

namespace {

// Converts through strGUI to UTF-16 and wraps the result in a QString.
QString guiText(const std::string& text) {
    const std::u16string wide = strGUI(text);
    return QString::fromStdU16String(wide);
}

// A caption of "-" makes the item a separator line (without the text, which
// some styles would draw beside the line).
void setCaption(QAction* item, const std::string& caption) {
    const bool line = caption == "-";
    item->setSeparator(line);
    item->setText(line ? QString() : guiText(caption));
}

}  // namespace

int64_t menuItemTag(const QAction* item) {
    // A null item, or one whose data holds no number, gives 0.
    return item ? item->data().toLongLong() : 0;
}

void setMenuItemTag(QAction* item, int64_t tag) {
    item->setData(QVariant::fromValue<qlonglong>(tag));
}

QMenu* menuItemParent(const QAction* item) {
    if (!item) {
        return nullptr;
    }
    // Takes the first QMenu among the objects the action was added to; when the action sits in
    // several menus, only that first one counts.
    for (QObject* shown : item->associatedObjects()) {
        if (auto* menu = qobject_cast<QMenu*>(shown)) {
            return menu;
        }
    }
    return nullptr;
}

int menuItemIndex(const QAction* item) {
    const QMenu* parent = menuItemParent(item);
    // Counts every action of the parent, separators included: for the captions A, -, B, item B has
    // index 2.
    return parent ? static_cast<int>(parent->actions().indexOf(const_cast<QAction*>(item))) : -1;
}

QPoint popupPoint(int x, int y) {
    const QPoint cursor = xGetCursorPos();
    // Each axis is replaced on its own: (kPopupAtCursor, 100) gives the cursor's x with y 100.
    return {x == kPopupAtCursor ? cursor.x() : x, y == kPopupAtCursor ? cursor.y() : y};
}

Txpopup::Txpopup(QWidget* owner) : QMenu(owner) {
    // Lets hints that are set as tool tips show while the pointer hovers over an item.
    setToolTipsVisible(true);
}

void Txpopup::defaultOnClickCallback(QObject* sender) {
    if (auto* item = qobject_cast<QAction*>(sender)) {
        selectedMenuIndex = menuItemIndex(item);
        selectedMenuTag = menuItemTag(item);
    } else {
        // A sender that is not a QAction records no choice.
        selectedMenuIndex = -1;
        selectedMenuTag = -1;
    }
}

TMenuClick Txpopup::defaultHandler() {
    // The handler captures this menu, so it must not be called once the menu is gone.
    return [this](QObject* sender) { defaultOnClickCallback(sender); };
}

QMenu* Txpopup::subMenuOf(QAction* parentItem) {
    // Reuses the item's sub-menu when it has one, so repeated calls add to the same sub-menu.
    if (!parentItem->menu<QMenu*>()) {
        // The sub-menu belongs to this menu, so that it dies with it.
        auto* sub = new QMenu(this);
        sub->setToolTipsVisible(true);
        parentItem->setMenu(sub);
    }
    return parentItem->menu<QMenu*>();
}

QAction* Txpopup::newItem(QMenu* parent, const std::string& caption, TMenuClick onClick,
                          int64_t tag, bool enabled, bool checked) {
    // The action is a child of the menu that shows it and is freed with that menu.
    auto* item = new QAction(parent);
    setCaption(item, caption);
    setMenuItemTag(item, tag);
    item->setEnabled(enabled);
    // The checked flag also decides whether the item can be checked: an item created unchecked
    // cannot be ticked by clicking.
    item->setCheckable(checked);
    item->setChecked(checked);
    if (onClick) {
        // The item is the connection's context, so the connection ends when the item is freed; the
        // lambda holds its own copy of the handler and passes the item as sender.
        connect(item, &QAction::triggered, item, [item, onClick] { onClick(item); });
    }
    parent->addAction(item);
    return item;
}

QAction* Txpopup::addSubMenu(const std::string& caption, bool checked) {
    // A sub-menu item has no handler and tag 0; its empty sub-menu is made at once, so later
    // addSubItem calls find it.
    QAction* item = newItem(this, caption, nullptr, 0, true, checked);
    subMenuOf(item);
    return item;
}

QAction* Txpopup::addSubMenu(QAction* parentItem, const std::string& caption, bool checked) {
    // The new item goes inside parentItem's sub-menu, which is created first if it is missing, and
    // it gets a sub-menu of its own so menus can nest further.
    QAction* item = newItem(subMenuOf(parentItem), caption, nullptr, 0, true, checked);
    subMenuOf(item);
    return item;
}

void Txpopup::addItem(QAction* item, const std::string& caption) {
    // The caller's action keeps its tag and connections; only its caption and separator state
    // change.
    setCaption(item, caption);
    addAction(item);
}

void Txpopup::addSubItem(QAction* parentItem, QAction* item, const std::string& caption) {
    setCaption(item, caption);
    subMenuOf(parentItem)->addAction(item);
}

QAction* Txpopup::addItem(const std::string& caption, TMenuClick onClick, int64_t tag, bool enabled,
                          bool checked, bool) {
    return newItem(this, caption, std::move(onClick), tag, enabled, checked);
}

QAction* Txpopup::addSubItem(QAction* parentItem, const std::string& caption, TMenuClick onClick,
                             int64_t tag, bool enabled, bool checked, bool) {
    return newItem(subMenuOf(parentItem), caption, std::move(onClick), tag, enabled, checked);
}

void Txpopup::addDivider() {
    // A divider is a disabled separator item with no handler.
    newItem(this, "-", nullptr, 0, false, false);
}

void Txpopup::addSubDivider(QAction* parentItem) {
    newItem(subMenuOf(parentItem), "-", nullptr, 0, false, false);
}

QAction* Txpopup::getLastMenuItem() const {
    // Separators count as items here.
    const QList<QAction*> items = actions();
    return items.isEmpty() ? nullptr : items.last();
}

void Txpopup::Popup(int x, int y) {
    // Cleared first, so a menu closed without a choice leaves -1 in both; x and y are used as
    // given, without the kPopupAtCursor rule.
    selectedMenuIndex = -1;
    selectedMenuTag = -1;
    exec(QPoint(x, y));
}

void Txpopup::popupAtMouse() {
    const QPoint at = xGetCursorPos();
    Popup(at.x(), at.y());
}

Txpopup* Txpopup::popupMenuCreate(const TStringList8* captions, TMenuClick onClick,
                                  const char* flags, const std::vector<Tbmp*>* bitmaps,
                                  const TStringList8* hints) {
    auto* menu = new Txpopup(nullptr);
    // Without captions the menu stays empty and its own action gets no tag.
    if (!captions) {
        return menu;
    }
    // The menu's own action is tagged -1, while every item gets tag 0.
    setMenuItemTag(menu->menuAction(), -1);
    for (int i = 0; i < captions->GetCount(); ++i) {
        const MenuItemFlags state = MenuItemFlagsAt(flags, i);
        // Items are made unchecked, then take checkability and check state from the flags entry
        // for their position.
        QAction* item = menu->newItem(menu, (*captions)[i], onClick, 0, state.enabled, false);
        item->setCheckable(state.checked);
        item->setChecked(state.checked);
        if (hints && i < hints->GetCount()) {
            item->setToolTip(guiText((*hints)[i]));
            // The status tip repeats the hint.
            item->setStatusTip(item->toolTip());
        }
        if (bitmaps && i < static_cast<int>(bitmaps->size())) {
            assignMenuItemBitmap(item, (*bitmaps)[i]);
        }
    }
    return menu;
}

Txpopup* Txpopup::popupMenu(const TStringList8* captions, TMenuClick onClick, const char* flags,
                            int x, int y, const std::vector<Tbmp*>* bitmaps,
                            const TStringList8* hints) {
    Txpopup* menu = popupMenuCreate(captions, std::move(onClick), flags, bitmaps, hints);
    // The chosen item's handler runs before the deferred release.
    connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    // popup returns at once, so the caller gets the menu back while it is still showing.
    menu->popup(popupPoint(x, y));
    return menu;
}

int32_t Txpopup::popupMenu(const TStringList8* captions, const char* flags, int x, int y,
                           const std::vector<Tbmp*>* bitmaps, const TStringList8* hints) {
    // Reset before showing, because a menu closed without a choice never runs its handler and so
    // leaves -1.
    THE_ITEM_SELECTED = -1;
    Txpopup* menu = popupMenuCreate(captions, popupGenericCallback, flags, bitmaps, hints);
    menu->exec(popupPoint(x, y));
    // exec has returned and the handler has already run, so the menu can be freed at once.
    delete menu;
    // Closed without a choice: no item, the same answer as a sender that is
    // not an item.
    if (THE_ITEM_SELECTED < 0) {
        THE_ITEM_SELECTED = 0;
    }
    return THE_ITEM_SELECTED;
}

void Txpopup::popupGenericCallback(QObject* sender) {
    auto* item = qobject_cast<QAction*>(sender);
    // Positions are 1-based here: choosing the third item (index 2) gives 3, which leaves 0 free
    // to mean no choice.
    THE_ITEM_SELECTED = item ? menuItemIndex(item) + 1 : 0;
}

void Txpopup::assignMenuItemBitmap(QAction* item, const Tbmp* bitmap) {
    if (item && bitmap) {
        // The bitmap's drawable image becomes a pixmap icon; a null item or a null bitmap changes
        // nothing.
        item->setIcon(QIcon(QPixmap::fromImage(bitmap->toDrawable())));
    }
}
