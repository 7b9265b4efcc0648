/*
 * Tests that the main-menu link finds items by their command tag at any depth of a registered menu
 * bar, setting checks, enables and captions, and that CheckAllPlayMenuItems sets the marks from
 * program state. The fixture builds a small bar with a nested Freeze menu and one command on two
 * items, registers it with the hints item before each test and unregisters it after.
 */
#include "ui/main_menu_link_widget.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "core/globals_gen.h"
#include "core/main_menu_items.h"
#include "song/main_menu_marks.h"
#include "support/records_fixture.h"
#include "ui/popup_menu_widget.h"

namespace {

class MainMenuLinkTest : public RecordsTest {
  protected:
    void SetUp() override {
        RecordsTest::SetUp();
        QMenu* play = bar_.addMenu("Play");
        playItem_ = Tagged(play->addAction("Play"), 501);
        QMenu* freeze = play->addMenu("Freeze");  // a nested menu
        freezeAll_ = Tagged(freeze->addAction("Freeze all"), 584);
        unfreezeAll_ = Tagged(freeze->addAction("Un-freeze all"), 585);
        QMenu* options = bar_.addMenu("Options");
        hints_ = options->addAction("Show help &hints");
        tip1_ = Tagged(options->addAction("Suggest"), 2709);
        tip2_ = Tagged(freeze->addAction("Suggest too"), 2709);  // the same command twice
        // The hints item is passed on its own; it has no tag set.
        RegisterMainMenu(&bar_, hints_);
    }
    void TearDown() override {
        // Unregistered before the bar is destroyed with the fixture.
        RegisterMainMenu(nullptr);
        RecordsTest::TearDown();
    }
    // Tags an item and hands it back, so each field is set in one line.
    static QAction* Tagged(QAction* item, int64_t tag) {
        setMenuItemTag(item, tag);
        return item;
    }
    QMenuBar bar_;
    QAction *playItem_, *freezeAll_, *unfreezeAll_, *hints_, *tip1_, *tip2_;
};

// Check and enable reach every item with the id, including tip2_ inside the nested menu.
TEST_F(MainMenuLinkTest, ItemsAreFoundByCommandIdAtAnyDepth) {
    MainMenuCheck(584, true);
    EXPECT_TRUE(freezeAll_->isChecked());
    EXPECT_FALSE(unfreezeAll_->isChecked());
    MainMenuEnable(2709, false);
    EXPECT_FALSE(tip1_->isEnabled());
    EXPECT_FALSE(tip2_->isEnabled());
    EXPECT_TRUE(playItem_->isEnabled());
    MainMenuCaption(501, "Play \xe9");  // single-byte text reaches the menu as Unicode
    EXPECT_EQ(playItem_->text(), QString::fromUtf8("Play \xc3\xa9"));
    MainMenuCheck(9999, true);  // an id that no item carries changes nothing
    EXPECT_FALSE(playItem_->isChecked());
}

// With playback on, Play is checked; the freeze marks, the "Freeze all tracks" caption, the hints
// mark and both tip items all follow from the state set here.
TEST_F(MainMenuLinkTest, AllCheckMarksFromTheState) {
    PlayBackHappening = true;
    JVWI->JVWIShowHints.raw = 1;
    JVWI->AllowLiveLayersStyleSubs = false;
    JVWI->ShowTipAboutAvailableStyleSubs = true;
    CheckAllPlayMenuItems();
    // Cleared right after the call so the flag does not carry into other tests.
    PlayBackHappening = false;
    EXPECT_TRUE(playItem_->isChecked());
    EXPECT_FALSE(freezeAll_->isChecked());
    EXPECT_TRUE(unfreezeAll_->isChecked());
    EXPECT_EQ(freezeAll_->text(), "Freeze all tracks");
    EXPECT_TRUE(hints_->isChecked());
    EXPECT_TRUE(tip1_->isChecked() && tip2_->isChecked());
    EXPECT_TRUE(tip1_->isEnabled() && tip2_->isEnabled());
}

}  // namespace
