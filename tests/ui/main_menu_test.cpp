/*
 * Tests the band window's built menu on the real start-up: titles and captions from the string
 * tables, tab-separated shortcut text, lookup and changes by command tag, and the route from items
 * to command handlers and posted messages. Items are found by tag through
 * FindAllMenuItemsInMainMenu or by object name. SetUp clears the last "not available yet" message
 * so each test reads only its own.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <cstring>
#include <map>
#include <set>

#include "core/feature_availability.h"
#include "core/machine_state.h"
#include "core/menu_commands.h"
#include "song/settings/song_settings.h"
#include "support/startup_fixture.h"
#include "ui/menu_walk_widget.h"
#include "ui/popup_menu_widget.h"
#include "ui/shell/band_window.h"
#include "ui/shell/main_menu_table.h"
#include "ui/shell/main_menu_widget.h"
#include "ui/shell/menu_captions.h"
#include "ui/shell/menu_items_by_tag_widget.h"
#include "ui_test_support.h"

namespace {

// The real start-up, then the main window with its menu built and bound.
class MainMenuTest : public StartUpTest {
  protected:
    void SetUp() override {
        StartUpTest::SetUp();
        // The window is built first, then its menu is made and bound to it.
        window_ = std::make_unique<TBandWindow>();
        CreateMainMenu(*window_);
        ClearLastNotAvailableYet();
    }
    void TearDown() override {
        window_.reset();
        StartUpTest::TearDown();
    }
    QMenuBar* bar() const { return window_->PROMENU; }
    // Every item below the titles bearing the command, in walk order.
    std::vector<QAction*> ItemsOf(int32_t command) const {
        std::vector<QAction*> found;
        // The walker's bool is left alone so the whole bar is walked.
        FindAllMenuItemsInMainMenu(bar(), [&](QAction* item, bool&) {
            if (menuItemTag(item) == command)
                found.push_back(item);
        });
        return found;
    }
    // Finds an item by object name anywhere under the bar.
    QAction* Named(const char* name) const { return bar()->findChild<QAction*>(name); }
    static std::string Text(const QAction* item) { return item->text().toStdString(); }

    std::unique_ptr<TBandWindow> window_;
};

// Titles are compared in order; Riff is last, at index 10.
TEST_F(MainMenuTest, ElevenMenusWithTheirCaptions) {
    const QList<QAction*> titles = bar()->actions();
    ASSERT_EQ(titles.size(), 11);
    const char* expected[] = {"&File",  "&Edit",    "&Options", "&Play", "Me&lody", "Solois&t",
                              "&Audio", "Har&mony", "Win&dow",  "&Help", "Riff"};
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(Text(titles[i]), expected[i]);
}

// Only rows whose captions come from the string tables are checked, and over 500 such rows must
// each give text.
TEST_F(MainMenuTest, EveryCaptionFromTheStringTablesHasItsText) {
    int rows = 0;
    for (const MainMenuRow& row : MainMenuRows()) {
        if (row.source != MainMenuRow::kStrings && row.source != MainMenuRow::kSecondTable)
            continue;
        ++rows;
        EXPECT_FALSE(MainMenuRowCaption(row).empty()) << row.name << " string " << row.text;
    }
    EXPECT_GT(rows, 500);
}

// The first backslash-t pair becomes a tab and a space is appended; later pairs stay, and a
// caption that opens with the pair is left as is. "A\\tB\\tC" gives A, tab, "B\\tC ".
TEST_F(MainMenuTest, ShortcutTextsAreSetOffByATab) {
    EXPECT_EQ(Text(ItemsOf(102).at(0)), "&Open...\tF3 ");
    EXPECT_EQ(Text(Named("MenuShowKarWindow")), "Karaoke Window\t[Ctrl+Shift+L] ");
    const struct {
        const char* caption;
        const char* expected;
    } cases[] = {
        {"&Open...\\tF3", "&Open...\tF3 "},
        {"\\tF3", "\\tF3"},  // a caption opening with the pair keeps it
        {"A\\tB\\tC", "A\tB\\tC "},
        {"Plain", "Plain"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NewCaptionWithTab(c.caption), c.expected) << c.caption;
}

// Items per command: 2733, 615, 616, 1515 and 1516 are each on two items.
TEST_F(MainMenuTest, ItemsSharingACommandGetTheirRowsTexts) {
    const struct {
        int32_t command;
        size_t items;
    } shared[] = {{2733, 2}, {1168, 1}, {1650, 1}, {615, 2}, {616, 2}, {1515, 2}, {1516, 2}};
    for (const auto& s : shared)
        EXPECT_EQ(ItemsOf(s.command).size(), s.items) << s.command;
    // Both quantize submenus carry command 2733 and one text.
    EXPECT_EQ(Text(Named("NEWITEM_3")), Text(Named("QuantizeTime")));
    EXPECT_NE(Named("NEWITEM_3")->menu<QMenu*>(), nullptr);
    // Command 615 is found first in the File menu.
    EXPECT_EQ(MenuItemOfTag(bar(), 615), Named("MenuItemID615"));
}

// The File title bears 131 as well, but titles are skipped, so the item "&1" is found.
TEST_F(MainMenuTest, TitlesNeverMatchATagSearch) {
    QAction* found = MenuItemOfTag(bar(), 131);  // the File menu bears 131 too
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(Text(found), "&1");
    EXPECT_EQ(MenuItemOfTag(bar(), 123456), nullptr);
}

// Flags 0 enable; 1, 2 and 3 disable; 8 checks and keeps the item enabled. Each call returns true
// only when this bar has the command.
TEST_F(MainMenuTest, EnableAndCheckFollowTheFlags) {
    const struct {
        int32_t flags;
        bool enabled, checked;
    } cases[] = {
        {0, true, false}, {1, false, false}, {2, false, false}, {3, false, false}, {8, true, true}};
    for (const auto& c : cases) {
        EXPECT_TRUE(EnableMenuItemVCL(bar(), 2627, c.flags));
        EXPECT_TRUE(CheckMenuItemVCL(bar(), 2627, c.flags));
        for (QAction* item : ItemsOf(2627)) {
            EXPECT_EQ(item->isEnabled(), c.enabled) << c.flags;
            EXPECT_EQ(item->isChecked(), c.checked) << c.flags;
        }
    }
    EXPECT_FALSE(EnableMenuItemVCL(bar(), 123456, 0));
    QMenuBar other;  // any other menu is refused
    EXPECT_FALSE(EnableMenuItemVCL(&other, 2627, 1));
    EXPECT_FALSE(CheckMenuItemVCL(&other, 2627, 8));
    EXPECT_FALSE(ModifyMenuVCL(&other, 2627, 0, 2627, "x"));
    EXPECT_FALSE(DeleteMenuVCL(&other, 2627, 0));
    // The last case, 8, left 2627 enabled after the refused calls.
    EXPECT_TRUE(ItemsOf(2627).at(0)->isEnabled());
}

// Flags 0 change only the caption; flags 1 are refused. GetMenuStringVCL copies at most max
// characters, so 3 gives "&Op" and 0 an empty string, while flags 1 or an unknown command leave
// the buffer untouched.
TEST_F(MainMenuTest, CaptionsAreReadAndChangedByCommand) {
    ASSERT_TRUE(ModifyMenuVCL(bar(), 102, 0, 103, "&Open"));  // the item keeps its command
    EXPECT_EQ(Text(ItemsOf(102).at(0)), "&Open");
    EXPECT_FALSE(ModifyMenuVCL(bar(), 102, 1, 102, "refused"));
    char buffer[257];
    const struct {
        int32_t max, flags;
        const char* expected;
    } cases[] = {{5, 0, "&Open"}, {3, 0, "&Op"}, {80, 0, "&Open"}, {0, 0, ""}, {5, 1, "untouched"}};
    for (const auto& c : cases) {
        std::strcpy(buffer, "untouched");
        GetMenuStringVCL(bar(), 102, buffer, c.max, c.flags);
        EXPECT_STREQ(buffer, c.expected) << c.max << " " << c.flags;
    }
    std::strcpy(buffer, "untouched");
    GetMenuStringVCL(bar(), 123456, buffer, 80, 0);
    EXPECT_STREQ(buffer, "untouched");

    // Changing by command reaches both items bearing 2733.
    ChangeMenuText(38349, 2733);  // both quantize submenus
    EXPECT_EQ(Text(Named("NEWITEM_3")), Text(Named("QuantizeTime")));

    xChangeTopMenu(nullptr, 608, 10);  // the last title
    EXPECT_EQ(Text(bar()->actions()[10]), "&File");
    xChangeTopMenu(nullptr, 609, 11);  // past the last: nothing
    EXPECT_EQ(Text(bar()->actions()[10]), "&File");
}

// The first item bearing 615, in File, goes first and the search then finds Melody's; a third
// delete finds nothing and returns false.
TEST_F(MainMenuTest, DeletingACommandTakesTheFirstItemThenTheNext) {
    QAction* file = Named("MenuItemID615");
    QAction* melody = Named("MenuItemID615_2");
    EXPECT_TRUE(DeleteMenuVCL(bar(), 615, 1));  // other flags only warn
    EXPECT_EQ(MenuItemOfTag(bar(), 615), melody);
    EXPECT_NE(Named("MenuItemID615_2"), nullptr);
    EXPECT_EQ(Named("MenuItemID615"), nullptr);
    EXPECT_TRUE(DeleteMenuVCL(bar(), 615, 0));
    EXPECT_FALSE(DeleteMenuVCL(bar(), 615, 0));
    (void)file;
}

TEST_F(MainMenuTest, LanguageItemNamesTheLanguage) {
    LanguageMenuItem();
    EXPECT_EQ(Text(ItemsOf(250).at(0)), "Lan&guage Selection...");
    // The global is restored right away so the check after does not depend on it.
    const int saved = XLanguage;
    XLanguage = 3;
    LanguageMenuItem();
    XLanguage = saved;
    EXPECT_EQ(Text(ItemsOf(250).at(0)), "Lan&guage Selection  Chinese   (Language)...");
}

// Each caption that changed must turn back into its English text through NewCaptionWithTab, so
// translation only rewrote the tab pair.
TEST_F(MainMenuTest, TranslationKeepsTheEnglishCaptions) {
    std::map<std::string, std::string> before;
    FindAllMenuItemsInMainMenu(bar(), [&](QAction* item, bool&) {
        before[item->objectName().toStdString()] = Text(item);
    });
    ChangeMenuTextForNonEnglish(nullptr);
    // The string texts hold the design separator; everything else is unchanged.
    int changed = 0;
    FindAllMenuItemsInMainMenu(bar(), [&](QAction* item, bool&) {
        const std::string now = Text(item);
        if (now != before[item->objectName().toStdString()]) {
            ++changed;
            EXPECT_EQ(NewCaptionWithTab(now), before[item->objectName().toStdString()]);
        }
    });
    EXPECT_GT(changed, 0);
}

// An item without a handler names its command number, items with their own handler name their
// function, and a submenu reports nothing.
TEST_F(MainMenuTest, ItemsWithoutAHandlerRunTheirCommandAndUnbuiltOnesSaySo) {
    Named("FileNew1")->trigger();
    EXPECT_EQ(LastNotAvailableYet(), "Command 101 is not available yet.");
    ClearLastNotAvailableYet();
    Named("OpenMusicXMLFile1")->trigger();  // an item with a handler of its own
    EXPECT_EQ(LastNotAvailableYet(), "Opening MusicXML files is not available yet.");
    ClearLastNotAvailableYet();
    window_->CommandHandler(Named("MenuShowKarWindow"));
    EXPECT_EQ(LastNotAvailableYet(), "Karaoke Window is not available yet.");
    ClearLastNotAvailableYet();
    window_->CommandHandler(Named("OptStyles1"));  // a submenu runs nothing
    EXPECT_EQ(LastNotAvailableYet(), "");
}

// Each command is posted and handled by the event loop, locking its track; the item Freeze<n>b,
// with n the command minus 585, unlocks it. 589 gives Freeze4b and track 2.
TEST_F(MainMenuTest, FreezeCommandsToggleTheirTrackThroughTheMessageLoop) {
    const struct {
        int32_t command;
        uint8_t track;
    } freezes[] = {{588, 0}, {589, 2}, {590, 1}, {591, 3}, {592, 4}, {593, 5}, {594, 6}};
    for (const auto& f : freezes) {
        ASSERT_FALSE(GetSingleTrackLocked(f.track));
        PostMenuItem(f.command);
        QApplication::processEvents();
        EXPECT_TRUE(GetSingleTrackLocked(f.track)) << f.command;
        Named((std::string("Freeze") + std::to_string(f.command - 585) + "b").c_str())->trigger();
        EXPECT_FALSE(GetSingleTrackLocked(f.track)) << f.command;
    }
    // A command with a method of its own is not passed on as unbuilt.
    EXPECT_EQ(LastNotAvailableYet(), "");
}

class ScreenshotMainMenu : public MainMenuTest {};

// Each menu dropped down, for a person to check captions and key names.
TEST_F(ScreenshotMainMenu, EveryMenuDroppedDown) {
    // Each title's menu pops up at the window's corner, is saved and hidden before the next.
    window_->resize(1280, 800);
    window_->show();
    for (QAction* title : bar()->actions()) {
        auto* menu = title->menu<QMenu*>();
        ASSERT_NE(menu, nullptr);
        menu->popup(window_->mapToGlobal(QPoint(0, 0)));
        QApplication::processEvents();
        EXPECT_GT(menu->sizeHint().height(), 0);
        SaveScreenshot(menu, "main_menu_" + title->objectName().toStdString());
        menu->hide();
    }
}

}  // namespace
