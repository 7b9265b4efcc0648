// The program's pop-up menu builder, menus built whole from lists of captions,
// and the waiting pop-up. Menu items are QActions: the tag (command or choice
// number) rides in the action's data, a hint in its tool tip, a bitmap in its
// icon; an item with sub-items owns a QMenu.
#pragma once

#include <QMenu>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QAction;
class TStringList8;
class Tbmp;

// A click handler; the sender is the chosen item.
using TMenuClick = std::function<void(QObject* sender)>;

// Value 2147483647 of a pop-up coordinate: the cursor's coordinate instead.
inline constexpr int kPopupAtCursor = 2147483647;

// The answer slot of the waiting pop-up: -1 while no answer has come.
extern int32_t THE_ITEM_SELECTED;

int64_t menuItemTag(const QAction* item);
void setMenuItemTag(QAction* item, int64_t tag);
// The item's position within its parent menu; -1 when it has none.
int menuItemIndex(const QAction* item);
// The parent menu that shows the item, when there is one.
QMenu* menuItemParent(const QAction* item);

class Txpopup : public QMenu {
  public:
    explicit Txpopup(QWidget* owner);

    // The item last chosen through `defaultOnClickCallback`; -1 for none.
    int32_t selectedMenuIndex = -1;
    int64_t selectedMenuTag = -1;

    void defaultOnClickCallback(QObject* sender);
    // The click handler that records the choice in this menu.
    TMenuClick defaultHandler();

    QAction* addSubMenu(const std::string& caption, bool checked);
    QAction* addSubMenu(QAction* parentItem, const std::string& caption, bool checked);
    void addItem(QAction* item, const std::string& caption);
    void addSubItem(QAction* parentItem, QAction* item, const std::string& caption);
    // `parse` has no effect; it stays for callers that pass it.
    QAction* addItem(const std::string& caption, TMenuClick onClick, int64_t tag, bool enabled,
                     bool checked, bool parse = false);
    QAction* addSubItem(QAction* parentItem, const std::string& caption, TMenuClick onClick,
                        int64_t tag, bool enabled, bool checked, bool parse = false);
    void addDivider();
    void addSubDivider(QAction* parentItem);
    // The last top-level item; none when the menu is empty.
    QAction* getLastMenuItem() const;

    // Resets the selection and shows the menu at the screen point; returns
    // once the menu has closed, after the chosen item's handler ran.
    void Popup(int x, int y);
    void popupAtMouse();

    // A new menu without owner from the captions (see `MenuItemFlagsAt` for
    // `flags`); hints and bitmaps go to the first items, as far as they reach.
    static Txpopup* popupMenuCreate(const TStringList8* captions, TMenuClick onClick,
                                    const char* flags, const std::vector<Tbmp*>* bitmaps,
                                    const TStringList8* hints);
    // Builds such a menu and pops it up at (x, y) without waiting; the menu
    // releases itself once it has closed and its handler ran.
    static Txpopup* popupMenu(const TStringList8* captions, TMenuClick onClick, const char* flags,
                              int x, int y, const std::vector<Tbmp*>* bitmaps,
                              const TStringList8* hints);
    // The waiting variant: the chosen item's position + 1, or 0 when the menu
    // closed without a choice.
    static int32_t popupMenu(const TStringList8* captions, const char* flags, int x, int y,
                             const std::vector<Tbmp*>* bitmaps, const TStringList8* hints);
    static void popupGenericCallback(QObject* sender);
    static void assignMenuItemBitmap(QAction* item, const Tbmp* bitmap);

  private:
    QAction* newItem(QMenu* parent, const std::string& caption, TMenuClick onClick, int64_t tag,
                     bool enabled, bool checked);
    QMenu* subMenuOf(QAction* parentItem);
};

// The point a list-built menu pops up at: a coordinate of kPopupAtCursor is
// taken from the cursor.
QPoint popupPoint(int x, int y);
