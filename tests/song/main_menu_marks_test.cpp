/*
 * Drives the main menu marks against a fake menu installed with InstallMainMenuLink, whose
 * callbacks set the check, enable and caption state of items kept in a global list by tag. Each
 * case sets track locks, hint settings or playback state, runs CheckAllPlayMenuItems and reads the
 * item state back by tag. Other cases cover the calls with no menu installed, VTSetFocus through
 * an installed focus link, and the shut-down calls aimed at a recording window.
 */
#include "song/main_menu_marks.h"

#include <gtest/gtest.h>

#include <map>

#include "core/globals_gen.h"
#include "core/main_menu_items.h"
#include "song/tracks/track_locks.h"
#include "support/main_window_test_support.h"
#include "support/records_fixture.h"

namespace {

// A small registered menu: items by tag, two of them sharing one.
struct Item {
    // Each item starts unchecked and enabled with no caption, the state any mark must change.
    int32_t tag;
    bool checked = false;
    bool enabled = true;
    std::string caption;
};
// The list is global so that the captureless callbacks can reach it; SetUp refills it for every
// case.
std::vector<Item> gItems;
bool gHintsItem = false;

// The change is applied to every item with the tag, not just the first. The return value says
// whether any matched, and it goes back to the menu code as the callback's answer.
template <typename F>
bool ForTag(int32_t tag, F change) {
    bool found = false;
    for (Item& item : gItems) {
        if (item.tag == tag) {
            change(item);
            found = true;
        }
    }
    return found;
}

class MainMenuMarks : public RecordsTest {
  protected:
    void SetUp() override {
        RecordsTest::SetUp();
        gItems.clear();
        // Tag 2709 appears twice so that a shared tag reaches both of its items.
        for (const int32_t tag : {584, 585, 588, 501, 825, 826, 827, 1023, 2709, 2709}) {
            gItems.push_back(Item{tag, false, true, {}});
        }
        MainMenuLink link;
        link.checkItems = [](int32_t id, bool on) {
            return ForTag(id, [on](Item& i) { i.checked = on; });
        };
        link.enableItems = [](int32_t id, bool on) {
            return ForTag(id, [on](Item& i) { i.enabled = on; });
        };
        link.setItemCaptions = [](int32_t id, const std::string& text) {
            return ForTag(id, [&text](Item& i) { i.caption = text; });
        };
        link.checkShowHelpHints = [](bool on) { gHintsItem = on; };
        InstallMainMenuLink(link);
    }
    void TearDown() override {
        // Installing an empty link leaves later cases with no menu, so nothing calls into gItems.
        InstallMainMenuLink({});
        RecordsTest::TearDown();
    }
    // This returns the first item with the tag, or else a fixed unchecked, enabled item with tag
    // -1.
    static const Item& ItemOf(int32_t tag) {
        for (const Item& item : gItems) {
            if (item.tag == tag) {
                return item;
            }
        }
        static const Item none{-1, false, true, {}};
        return none;
    }
};

TEST_F(MainMenuMarks, FreezeAllAndUnfreezeAllFollowTheTrackLocks) {
    CheckAllPlayMenuItems();
    EXPECT_FALSE(ItemOf(584).checked);
    // With no track locked only 585 is checked. Locking track 0 moves the check to 588 and clears
    // the other two.
    EXPECT_TRUE(ItemOf(585).checked);
    EXPECT_FALSE(ItemOf(588).checked);
    EXPECT_EQ(ItemOf(584).caption, "Freeze all tracks");
    EXPECT_EQ(ItemOf(585).caption, "Un-freeze all tracks");

    SetSingleTrackLocked(0, true);
    CheckAllPlayMenuItems();
    EXPECT_FALSE(ItemOf(584).checked);
    EXPECT_FALSE(ItemOf(585).checked);
    EXPECT_TRUE(ItemOf(588).checked);
}

TEST_F(MainMenuMarks, HintItemsByTheHintSettings) {
    struct Case {
        uint8_t hints, dialogs;
        bool none, mainOnly, all, helpHints;
    };
    // Each row gives the two hint bytes followed by the expected marks on 825, 826 and 827 and on
    // the help-hints item; a hints value of 2 checks none of the three.
    const Case cases[] = {{0, 0, true, false, false, false},
                          {1, 0, false, true, false, true},
                          {1, 1, false, false, true, true},
                          {2, 0, false, false, false, true}};
    for (const Case& c : cases) {
        JVWI->JVWIShowHints.raw = c.hints;
        JVWI->ShowHintDialogs.raw = c.dialogs;
        CheckAllPlayMenuItems();
        // The two bytes are streamed so that a failure names its row.
        EXPECT_EQ(ItemOf(825).checked, c.none) << int(c.hints) << int(c.dialogs);
        EXPECT_EQ(ItemOf(826).checked, c.mainOnly) << int(c.hints) << int(c.dialogs);
        EXPECT_EQ(ItemOf(827).checked, c.all) << int(c.hints) << int(c.dialogs);
        EXPECT_EQ(gHintsItem, c.helpHints) << int(c.hints) << int(c.dialogs);
    }
}

TEST_F(MainMenuMarks, StatesCaptionsAndEnabledItems) {
    // Playback is on only during the check and is reset at once, so the state does not carry past
    // this point.
    PlayBackHappening = true;
    JVWI->THRUHarmonizeOnlyIfNoteHeldDownNoteNum = 60;
    JVWI->AllowLiveLayersStyleSubs = true;
    JVWI->ShowTipAboutAvailableStyleSubs = true;
    CheckAllPlayMenuItems();
    PlayBackHappening = false;
    EXPECT_TRUE(ItemOf(501).checked);
    // An rfind at position 0 is a prefix test, so only the caption up to its opening bracket is
    // pinned.
    EXPECT_EQ(ItemOf(1023).caption.rfind("Only THRU Harmonize if note held down= 60 (", 0), 0u);
    for (const Item& item : gItems) {
        if (item.tag == 2709) {
            EXPECT_TRUE(item.checked);  // both items with the tag
            EXPECT_FALSE(item.enabled);
        }
    }
}

TEST_F(MainMenuMarks, WithoutARegisteredMenuNothingHappens) {
    InstallMainMenuLink({});
    // With the empty link these calls and the full check leave every item as SetUp made it.
    MainMenuCheck(501, true);
    MainMenuEnable(501, false);
    CheckAllPlayMenuItems();
    EXPECT_FALSE(ItemOf(501).checked);
    EXPECT_TRUE(ItemOf(501).enabled);
}

TEST_F(MainMenuMarks, FocusMovesOnlyWhenItHasSomewhereToGo) {
    // These are static so that the captureless focus callbacks can record into them.
    static std::vector<HWND> focused;
    static HWND current = 0;
    focused.clear();
    WindowFocusLink link;
    link.focusedWindow = [] { return current; };
    link.setFocus = [](HWND w) {
        focused.push_back(w);
        current = w;
    };
    InstallWindowFocusLink(link);
    RecordingMainWindow main;
    FirstTimePaint = true;
    // While FirstTimePaint is set, no focus is moved.
    VTSetFocus(main.handle);
    EXPECT_TRUE(focused.empty());
    FirstTimePaint = false;
    VTSetFocus(main.handle);
    // Focusing the window that already has focus, or any window while THACtive is set, makes no
    // setFocus call, which leaves only the main window and 1234 in the record.
    VTSetFocus(main.handle);  // already there
    VTSetFocus(1234);
    THACtive = true;
    VTSetFocus(main.handle);
    THACtive = false;
    EXPECT_EQ(focused, (std::vector<HWND>{main.handle, 1234}));
    InstallWindowFocusLink({});
}

TEST_F(MainMenuMarks, ClosingConnectedPrograms) {
    // With no handle and no window, each shut-down call reports success.
    EXPECT_TRUE(ShutDownConnectedPlugIns(false, false));
    EXPECT_TRUE(ShutdownThisApplication(0, "", true));
    EXPECT_TRUE(ShutDownAppWithWindow(0, true));

    RecordingMainWindow other;
    other.answers[WM_CLOSE] = 0x100;  // only the low byte counts
    EXPECT_TRUE(ShutDownAppWithWindow(other.handle, true));
    other.answers[WM_CLOSE] = 1;
    // A close answer of 1 reports failure when the third argument is true, but not when it is
    // false.
    EXPECT_FALSE(ShutDownAppWithWindow(other.handle, true));
    EXPECT_TRUE(ShutDownAppWithWindow(other.handle, false));
    ProcessMessages();
    // After ProcessMessages the window holds three messages, as many as the calls made to it.
    EXPECT_EQ(other.received.size(), 3u);
}

}  // namespace
