// Pop-up menus built item by item and from lists, chosen with keys as a user
// would, and the walk over a main menu that stops at the first match.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <memory>

#include "core/string_list8.h"
#include "ui/bitmap_wrapper.h"
#include "ui/menu_flags.h"
#include "ui/menu_walk_widget.h"
#include "ui/popup_menu_widget.h"
#include "ui/ui_glyphs.h"
#include "ui_test_support.h"

namespace {

// Fills a TStringList8 with the given texts in order.
TStringList8 List(std::initializer_list<const char*> texts) {
    TStringList8 list;
    for (const char* t : texts) {
        list.Add(t);
    }
    return list;
}

// Runs `act` on the next pop-up menu that opens (while its exec runs).
void OnNextMenu(std::function<void(QMenu*)> act) {
    // Popup and exec block in the menu's own event loop, so a 10 ms timer polls from inside it; it
    // stops and deletes itself at the first open menu, acting only once.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            poll->stop();
            poll->deleteLater();
            act(menu);
        }
    });
    poll->start(10);
}

void ChooseWithKeys(QMenu* menu, int downs) {
    // The nth Down lands on the nth selectable item, skipping dividers and disabled items, and
    // Return chooses it.
    for (int i = 0; i < downs; ++i) {
        QTest::keyClick(menu, Qt::Key_Down);
    }
    QTest::keyClick(menu, Qt::Key_Return);
}

TEST(MenuFlags, CharacterBitsGiveEnabledAndChecked) {
    struct Case {
        const char* flags;
        int index;
        bool enabled, checked;
    };
    // Bit 0 of the character means enabled and bit 1 checked: '0' (48) is neither, '3' (51) both,
    // 'a' (97) enabled only, 'c' (99) both. Past the terminator, with no string, and for space,
    // '-', '.' and '/', the item is enabled and unchecked.
    const Case cases[] = {
        {"0123", 0, false, false}, {"0123", 1, true, false},
        {"0123", 2, false, true},  {"0123", 3, true, true},
        {"0123", 4, true, false},  // the terminator
        {"0123", 9, true, false},  {nullptr, 0, true, false},
        {" -.", 0, true, false},   {" -.", 1, true, false},
        {" -.", 2, true, false},   {"/", 0, true, false},
        {"2", 0, false, true},     {"2", 1, true, false},
        {"a", 0, true, false},  // 97: bit 1 off
        {"c", 0, true, true},
    };
    for (const Case& c : cases) {
        const MenuItemFlags f = MenuItemFlagsAt(c.flags, c.index);
        EXPECT_EQ(f.enabled, c.enabled) << (c.flags ? c.flags : "(none)") << " " << c.index;
        EXPECT_EQ(f.checked, c.checked) << (c.flags ? c.flags : "(none)") << " " << c.index;
    }
}

TEST(PopupMenu, ItemsDividersAndSubMenus) {
    Txpopup menu(nullptr);
    EXPECT_EQ(menu.getLastMenuItem(), nullptr);
    EXPECT_EQ(menu.selectedMenuIndex, -1);
    EXPECT_EQ(menu.selectedMenuTag, -1);

    // addItem takes text, handler, tag, enabled and checked, and parents the action to the menu.
    QAction* item = menu.addItem("Loop", nullptr, 42, false, true);
    EXPECT_EQ(menu.getLastMenuItem(), item);
    EXPECT_FALSE(item->isEnabled());
    EXPECT_TRUE(item->isChecked());
    EXPECT_EQ(menuItemTag(item), 42);
    EXPECT_EQ(item->parent(), &menu);

    menu.addDivider();
    QAction* divider = menu.getLastMenuItem();
    EXPECT_TRUE(divider->isSeparator());
    EXPECT_FALSE(divider->isEnabled());
    EXPECT_EQ(menuItemTag(divider), 0);

    QAction* sub = menu.addSubMenu("Tempo", true);
    EXPECT_TRUE(sub->isChecked());
    EXPECT_EQ(menuItemTag(sub), 0);
    QAction* faster = menu.addSubItem(sub, "Faster", nullptr, 7, true, false);
    menu.addSubDivider(sub);
    QAction* deeper = menu.addSubMenu(sub, "More", false);
    // Indices count within the sub-menu, dividers included: Faster 0, the divider 1, More 2.
    EXPECT_EQ(menuItemIndex(faster), 0);
    EXPECT_EQ(menuItemIndex(deeper), 2);
    EXPECT_EQ(sub->menu<QMenu*>()->actions().size(), 3);
    EXPECT_EQ(menu.actions().size(), 3);  // the sub-items stay below their parent

    auto* existing = new QAction(&menu);
    // Adding an existing action sets its text and makes it the last item.
    menu.addItem(existing, "Stop");
    EXPECT_EQ(existing->text(), "Stop");
    EXPECT_EQ(menu.getLastMenuItem(), existing);
}

TEST(PopupMenu, DefaultCallbackRecordsTheChosenItem) {
    Txpopup menu(nullptr);
    // defaultHandler stores the chosen item's index, counting dividers, and its tag: Stop after
    // Play and a divider is index 2, tag 200.
    menu.addItem("Play", menu.defaultHandler(), 100, true, false);
    menu.addDivider();
    menu.addItem("Stop", menu.defaultHandler(), 200, true, false);
    OnNextMenu([](QMenu* m) { ChooseWithKeys(m, 2); });
    menu.Popup(40, 40);
    EXPECT_EQ(menu.selectedMenuIndex, 2);
    EXPECT_EQ(menu.selectedMenuTag, 200);

    // A new pop-up starts without a selection; Escape leaves it so.
    OnNextMenu([](QMenu* m) { QTest::keyClick(m, Qt::Key_Escape); });
    menu.Popup(40, 40);
    EXPECT_EQ(menu.selectedMenuIndex, -1);
    EXPECT_EQ(menu.selectedMenuTag, -1);

    // Called with the menu itself rather than an action, it leaves the selection at -1.
    menu.defaultOnClickCallback(&menu);  // not a menu item
    EXPECT_EQ(menu.selectedMenuIndex, -1);
}

TEST(PopupMenu, ListBuiltMenuTakesFlagsHintsAndBitmaps) {
    const TStringList8 three = List({"Bass", "Drums", "Piano"});
    std::unique_ptr<Txpopup> flagged(
        Txpopup::popupMenuCreate(&three, nullptr, "2", nullptr, nullptr));
    const QList<QAction*> items = flagged->actions();
    ASSERT_EQ(items.size(), 3);
    EXPECT_FALSE(items[0]->isEnabled());
    EXPECT_TRUE(items[0]->isChecked());
    for (int i : {1, 2}) {
        EXPECT_TRUE(items[i]->isEnabled());
        EXPECT_FALSE(items[i]->isChecked());
    }
    // The menu's own action has tag -1.
    EXPECT_EQ(menuItemTag(flagged->menuAction()), -1);

    // The glyphs are loaded before bmp_mediaPlay_16x16 is used.
    ASSERT_TRUE(UIGlyphs::init());
    const TStringList8 five = List({"One", "Two", "Three", "Four", "Five"});
    const TStringList8 hints = List({"first", "second"});
    std::vector<Tbmp*> bitmaps = {bmp_mediaPlay_16x16};
    std::unique_ptr<Txpopup> menu(
        Txpopup::popupMenuCreate(&five, nullptr, nullptr, &bitmaps, &hints));
    int withHint = 0, withBitmap = 0;
    for (QAction* a : menu->actions()) {
        // QAction::toolTip falls back to the text when none is set, so only tooltips differing
        // from it are counted: two hints for five items give two, one bitmap gives one icon.
        withHint += !a->toolTip().isEmpty() && a->toolTip() != a->text();
        withBitmap += !a->icon().isNull();
    }
    EXPECT_EQ(withHint, 2);
    EXPECT_EQ(withBitmap, 1);
    EXPECT_EQ(menu->actions()[1]->toolTip(), "second");
    EXPECT_FALSE(menu->actions()[0]->icon().isNull());

    const TStringList8 withLine = List({"Cut", "-", "Paste"});
    std::unique_ptr<Txpopup> lined(
        Txpopup::popupMenuCreate(&withLine, nullptr, nullptr, nullptr, nullptr));
    // A "-" entry becomes a separator without text.
    EXPECT_TRUE(lined->actions()[1]->isSeparator());
    EXPECT_TRUE(lined->actions()[1]->text().isEmpty());
    EXPECT_FALSE(lined->actions()[2]->isSeparator());

    std::unique_ptr<Txpopup> empty(
        Txpopup::popupMenuCreate(nullptr, nullptr, "1", nullptr, nullptr));
    EXPECT_TRUE(empty->actions().isEmpty());
}

TEST(PopupMenu, CursorCoordinateStandsForTheMarker) {
    QCursor::setPos(123, 45);
    // The position is read back, since the window system may not place the cursor exactly where
    // asked.
    const QPoint cursor = QCursor::pos();
    // Only a coordinate equal to kPopupAtCursor is replaced by the cursor's.
    EXPECT_EQ(popupPoint(kPopupAtCursor, 300), QPoint(cursor.x(), 300));
    EXPECT_EQ(popupPoint(10, kPopupAtCursor), QPoint(10, cursor.y()));
    EXPECT_EQ(popupPoint(10, 20), QPoint(10, 20));

    // The menu opens at the cursor's x and at y 300, and its handler gets
    // the item; the position tells the choice.
    const TStringList8 captions = List({"Cut", "Copy", "Paste"});
    int chosen = -1;
    QPoint shownAt;
    // This variant returns at once with the shown menu; the handler gets the chosen action as
    // sender, and two Downs choose the second caption, index 1.
    Txpopup* menu = Txpopup::popupMenu(
        &captions, [&](QObject* sender) { chosen = menuItemIndex(qobject_cast<QAction*>(sender)); },
        nullptr, kPopupAtCursor, 300, nullptr, nullptr);
    // QPointer turns null when the menu is deleted, which shows that it released itself.
    QPointer<Txpopup> alive(menu);
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }));
    shownAt = menu->pos();
    EXPECT_EQ(shownAt, QPoint(cursor.x(), 300));
    ChooseWithKeys(menu, 2);
    EXPECT_EQ(chosen, 1);
    // The menu releases itself after closing.
    EXPECT_TRUE(QTest::qWaitFor([&] { return alive.isNull(); }));
}

TEST(PopupMenu, WaitingVariantAnswersPositionPlusOneOrZero) {
    const TStringList8 captions = List({"Small", "Medium", "Large"});
    OnNextMenu([](QMenu* m) { ChooseWithKeys(m, 3); });
    // The waiting variant returns the chosen position plus one, here 3 for Large, and
    // THE_ITEM_SELECTED holds the same; Escape gives 0.
    EXPECT_EQ(Txpopup::popupMenu(&captions, nullptr, 50, 50, nullptr, nullptr), 3);
    EXPECT_EQ(THE_ITEM_SELECTED, 3);
    // Disabled items are skipped by the keys: "0" disables the first.
    OnNextMenu([](QMenu* m) { ChooseWithKeys(m, 1); });
    // With "0" the first item is disabled, so one Down lands on Medium, giving 2.
    EXPECT_EQ(Txpopup::popupMenu(&captions, "0", 50, 50, nullptr, nullptr), 2);
    OnNextMenu([](QMenu* m) { QTest::keyClick(m, Qt::Key_Escape); });
    EXPECT_EQ(Txpopup::popupMenu(&captions, nullptr, 50, 50, nullptr, nullptr), 0);
    // A null sender sets THE_ITEM_SELECTED to 0.
    Txpopup::popupGenericCallback(nullptr);
    EXPECT_EQ(THE_ITEM_SELECTED, 0);
}

// File > (New 1, Recent 2 > (Song 3 > (Old 4, Older 5), Style 6)), Help > (About 7)
struct MainMenu {
    QMenuBar bar;
    MainMenu() {
        QMenu* file = bar.addMenu("File");
        setMenuItemTag(file->addAction("New"), 1);
        QMenu* recent = file->addMenu("Recent");
        setMenuItemTag(recent->menuAction(), 2);
        QMenu* song = recent->addMenu("Song");
        setMenuItemTag(song->menuAction(), 3);
        setMenuItemTag(song->addAction("Old"), 4);
        setMenuItemTag(song->addAction("Older"), 5);
        setMenuItemTag(recent->addAction("Style"), 6);
        QMenu* help = bar.addMenu("Help");
        setMenuItemTag(help->addAction("About"), 7);
        // The top-level menus are tagged 100 and 101, so a visit to either would show in the
        // recorded tags.
        setMenuItemTag(file->menuAction(), 100);
        setMenuItemTag(help->menuAction(), 101);
    }
};

TEST(MenuWalk, DepthFirstAndAStopAnywhereEndsTheWalk) {
    MainMenu menu;
    struct Case {
        int64_t stopAt;
        std::vector<int64_t> visited;
    };
    const Case cases[] = {
        {-1, {1, 2, 3, 4, 5, 6, 7}},  // top-level items are not visited
        {4, {1, 2, 3, 4}},            // three levels deep: nothing after it
        {1, {1}},
        {7, {1, 2, 3, 4, 5, 6, 7}},
    };
    for (const Case& c : cases) {
        std::vector<int64_t> visited;
        // The walk is depth first and the callback sets go for each item; clearing it ends the
        // whole walk, even from three levels down, as the case for tag 4 shows.
        FindAllMenuItemsInMainMenu(&menu.bar, [&](QAction* item, bool& go) {
            visited.push_back(menuItemTag(item));
            go = menuItemTag(item) != c.stopAt;
        });
        EXPECT_EQ(visited, c.visited) << c.stopAt;
    }
    // The result of a walk below one item tells whether it was stopped.
    QAction* file = menu.bar.actions()[0];
    // Returns false when the callback stopped the walk, here at Older (5), and true when the walk
    // ran through, also with no callback.
    EXPECT_FALSE(FindAllMenuItemsInMenuItem(
        file, [](QAction* item, bool& go) { go = menuItemTag(item) != 5; }));
    EXPECT_TRUE(FindAllMenuItemsInMenuItem(file, nullptr));

    // Finding an item by command number, and renaming it.
    QAction* found = nullptr;
    FindAllMenuItemsInMainMenu(&menu.bar, [&](QAction* item, bool& go) {
        if (menuItemTag(item) == 6) {
            // The comma operator records the item and stops the walk in one statement.
            found = item, go = false;
        }
    });
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->text(), "Style");
}

TEST(Screenshot, PopupMenu) {
    ASSERT_TRUE(UIGlyphs::init());
    Txpopup menu(nullptr);
    menu.addItem("Play", nullptr, 1, true, false);
    menu.addItem("Loop the song", nullptr, 2, true, true);
    menu.addItem("Record (no input)", nullptr, 3, false, false);
    menu.addDivider();
    QAction* sub = menu.addSubMenu("Chord font", false);
    for (int i = 0; i < 3; ++i) {
        QAction* font =
            menu.addSubItem(sub, "Font " + std::to_string(i + 1), nullptr, 10 + i, true, i == 1);
        Txpopup::assignMenuItemBitmap(font, chord_fonts_bmps(i, i == 1));
    }
    menu.addDivider();
    QAction* stop = menu.addItem("Stop", nullptr, 4, true, false);
    Txpopup::assignMenuItemBitmap(stop, bmp_mediaStop_16x16);
    OnNextMenu([](QMenu* m) {
        QTest::keyClick(m, Qt::Key_Up);
        QTest::keyClick(m, Qt::Key_Up);
        // Right opens the sub-menu of the highlighted item; the sub-menu then becomes the active
        // pop-up and is saved on its own.
        QTest::keyClick(m, Qt::Key_Right);
        QApplication::processEvents();
        SaveScreenshot(m, "popup_menu");
        if (auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            SaveScreenshot(open, "popup_menu_sub");
        }
        // Escape goes first to the active sub-menu, then to the main menu, so that Popup returns.
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        QTest::keyClick(m, Qt::Key_Escape);
    });
    menu.Popup(20, 20);
}

}  // namespace
