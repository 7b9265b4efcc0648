// The lyric edit dialog driven with the mouse, on the real start-up.
#include "ui/lyric_edit_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "song/tracks/lyrics_store.h"
#include "song/tracks/track_store.h"
#include "support/startup_fixture.h"
#include "ui_test_support.h"

// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

namespace {

// Puts three lyric events, 480 ticks apart from 960, on the lyric track, with texts wordA, wordB
// and wordC.
class LyricEditDialogTest : public StartUpTest {
  protected:
    void SetUp() override {
        StartUpTest::SetUp();
        StyleBeats = 4;
        WLNOW = 0;
        for (int i = 0; i < 3; ++i) {
            BigEvent ev{};
            ev.Stamp = 960 + 480 * i;
            ev.Data[0] = 0x70;
            // Dur holds what CreateLyric returns for the text.
            ev.Dur = CreateLyric(std::string("word") + char('A' + i));
            TTrack& t = *Tr[kLyricTrack];
            // Each event is inserted at the end, index PlayEvCount, so the count must be raised by
            // hand after each insert.
            ASSERT_TRUE(t.InsertEvent(ev, t.PlayEvCount));
            ++t.PlayEvCount;
        }
    }
};

}  // namespace

// Rows end in four spaces and the lyric. Deleting row 1, wordB, moves wordC up and lowers the
// track's count to 2.
TEST_F(LyricEditDialogTest, ListsEveryEventAndDeletesTheSelectedOne) {
    TLYRICEDITDIALOG dialog(nullptr, [](BigEvent&, int32_t) { return 0; });
    ASSERT_EQ(dialog.ListBoxID200->count(), 3);
    EXPECT_TRUE(dialog.ListBoxID200->item(1)->text().endsWith("    wordB"));
    EXPECT_EQ(dialog.ListBoxID200->currentRow(), 0);
    dialog.ListBoxID200->setCurrentRow(1);
    QTest::mouseClick(dialog.Delete, Qt::LeftButton);
    ASSERT_EQ(dialog.ListBoxID200->count(), 2);
    EXPECT_TRUE(dialog.ListBoxID200->item(1)->text().endsWith("    wordC"));
    EXPECT_EQ(Tr[kLyricTrack]->PlayEvCount, 2);
}

// Edit hands the selected event and its position to the editor callback; after it returns 1, the
// row shows the text the callback left in NV->JunkString.
TEST_F(LyricEditDialogTest, EditGoesThroughTheEventEditorAndRefreshesTheList) {
    int calls = 0;
    TLYRICEDITDIALOG dialog(nullptr, [&](BigEvent&, int32_t position) {
        ++calls;
        EXPECT_EQ(position, 2);
        NV->JunkString = "changed";
        return 1;
    });
    dialog.ListBoxID200->setCurrentRow(2);
    QTest::mouseClick(dialog.Edit, Qt::LeftButton);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(dialog.ListBoxID200->item(2)->text().endsWith("    changed"));
}

// Each closing button gives its own result: Close 1, Cancel 2 and Edit Notes 220.
TEST_F(LyricEditDialogTest, TheClosingButtonsGiveTheirResults) {
    const struct {
        const char* button;
        int result;
    } cases[] = {{"C&lose", 1}, {"&Cancel", 2}, {"Edit &Notes..", 220}};
    for (const auto& c : cases) {
        ModalScript script({[&](QWidget* w) { ClickButton(w, c.button); }});
        EXPECT_EQ(RunLyricEditDialog(nullptr), c.result) << c.button;
        EXPECT_TRUE(script.finished());
    }
}
