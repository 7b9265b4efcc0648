// The song settings dialogs and the track copy dialog driven by keys and
// mouse clicks: what they store, hide, refuse and tell.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "core/globals_gen.h"
#include "core/track_to_track.h"
#include "song/settings/song_settings.h"
#include "song/tracks/track_store.h"
#include "support/startup_fixture.h"
#include "ui/control_access_widget.h"
#include "ui/song_settings_dialog.h"
#include "ui/track_copy_dialog.h"
#include "ui_test_support.h"

namespace {

// The default type QWidget lets visibility and enabled checks skip a cast; a lookup failure is
// non-fatal and returns null.
template <typename T = QWidget>
T* control(QWidget* window, int id) {
    auto* w = qobject_cast<T*>(FindId(window, id));
    EXPECT_NE(w, nullptr) << "control " << id;
    return w;
}

void click(QWidget* window, int id) {
    QWidget* w = control(window, id);
    const bool box = qobject_cast<QCheckBox*>(w) != nullptr;
    // Check boxes are clicked near their left edge to hit the indicator; every other control is
    // clicked at its centre.
    QTest::mouseClick(w, Qt::LeftButton, {}, box ? QPoint(6, w->height() / 2) : w->rect().center());
}

void type(QWidget* window, int id, const QString& text) {
    auto* edit = control<QLineEdit>(window, id);
    edit->setFocus();
    // Ctrl+A and Delete clear the edit by keys, so the text-changed handling fires for each
    // keystroke, as it does when a user types.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

void choose(QWidget* window, int id, int index) {
    auto* list = control<QComboBox>(window, id);
    list->setFocus();
    // Home resets the combo to index 0 and each Down moves one entry, so the dialog's handler sees
    // every index on the way to the target.
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(list, Qt::Key_Down);
}

class SongDialogsTest : public StartUpTest {
  protected:
    // Collects the texts of the notices recorded headlessly, in the order they were shown.
    std::vector<std::string> messages() const {
        std::vector<std::string> texts;
        for (const auto& e : HeadlessNotices().shown)
            texts.push_back(e.text);
        return texts;
    }
    // Writes one event with MIDI note-on status 0x90 into track 5, which the copy dialog lists as
    // "Melody", so that track is no longer empty.
    static void WriteMelody() {
        TTrack& t = *Tr[5];
        t.PrepareTrackToCompose();
        t.AppendThisEv(0, 0x90, 60, 100, 120);
        t.FinishTrackCompose();
    }
    // Each value is narrowed to uint8_t, so only numbers from 0 to 255 survive unchanged.
    void Form(int begin, int end, int choruses) {
        SongChorusBegin = static_cast<uint8_t>(begin);
        SongChorusEnd = static_cast<uint8_t>(end);
        SongTotalChoruses = static_cast<uint8_t>(choruses);
    }
};

TEST_F(SongDialogsTest, TrackCopyStartsFromTheDefaultRequest) {
    const TTrackToTrack& t = TrackToTrack;
    EXPECT_EQ(t.SourceTrack, 5);
    EXPECT_EQ(t.DestinationTrack, 6);
    EXPECT_FALSE(t.DestinationMerge);
    // Action 0 is the first entry of the action combo; later tests reach the delete action at
    // index 2.
    EXPECT_EQ(t.Action_Copy_Move_Delete_DeleteExcept, 0);
    for (int c = 0; c < 16; ++c)
        EXPECT_TRUE(t.ChannelFilter[c]) << c;
}

TEST_F(SongDialogsTest, DeleteActionsHideTheDestination) {
    TTrackCopyDialog dialog(nullptr);
    dialog.show();
    EXPECT_EQ(control<QComboBox>(&dialog, 102)->itemText(5).toStdString(), "Melody");
    EXPECT_TRUE(control(&dialog, 143)->isVisible());
    // Choosing an action stores it in TrackToTrack at once and hides the destination combo 143 and
    // the merge box 741; choosing index 0 shows them again.
    choose(&dialog, 142, 2);  // Delete selected channels
    EXPECT_EQ(TrackToTrack.Action_Copy_Move_Delete_DeleteExcept, 2);
    EXPECT_FALSE(control(&dialog, 143)->isVisible());
    EXPECT_FALSE(control(&dialog, 741)->isVisible());
    choose(&dialog, 142, 0);
    EXPECT_TRUE(control(&dialog, 143)->isVisible());
    EXPECT_TRUE(control(&dialog, 741)->isVisible());
}

TEST_F(SongDialogsTest, TrackCopyRefusesWhatHasNothingToDo) {
    struct Case {
        const char* name;
        bool melodyHasEvents;
        int destination;
        const char* message;
    };
    const Case cases[] = {
        {"empty source", false, 6, "Melody track is empty. Nothing to do"},
        {"same track", true, 5, "Melody track is both source and destination. Nothing to do."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessNotices().reset();
        // Restores the default source track 5, so in the second case destination index 5 equals
        // the source.
        TrackToTrackDefaults();
        if (c.melodyHasEvents)
            WriteMelody();
        ModalScript script({[&c](QWidget* w) {
            choose(w, 143, c.destination);
            // OK (id 1) is refused, the dialog stays open and exactly one message is recorded;
            // Cancel (id 2) then closes it and the run returns false.
            click(w, 1);
            QApplication::processEvents();
            EXPECT_TRUE(w->isVisible());
            click(w, 2);
        }});
        EXPECT_FALSE(RunTrackCopyDialog(nullptr));
        EXPECT_EQ(messages(), std::vector<std::string>{c.message});
    }
}

TEST_F(SongDialogsTest, NoChannelsThenOkClosesWithAnEmptyFilter) {
    WriteMelody();
    ModalScript script({[](QWidget* w) {
        // "None" clears every channel box. OK still closes, and all 16 filter entries end up false
        // with merge on.
        click(w, 202);  // None
        EXPECT_FALSE(control<QCheckBox>(w, 211)->isChecked());
        click(w, 741);  // merge
        click(w, 1);
    }});
    EXPECT_TRUE(RunTrackCopyDialog(nullptr));
    for (int c = 0; c < 16; ++c)
        EXPECT_FALSE(TrackToTrack.ChannelFilter[c]) << c;
    EXPECT_TRUE(TrackToTrack.DestinationMerge);
}

TEST_F(SongDialogsTest, GenerateEndingSwitchesItsOptionsAtOnce) {
    Shared->GenerateSongEndingBars = true;
    TSONGSETTINGSDIALOG dialog(nullptr);
    dialog.show();
    EXPECT_TRUE(control(&dialog, 7579)->isEnabled());
    // Unticking 209 writes GenerateSongEndingBars at once and disables the ending controls 7579
    // and 213.
    click(&dialog, 209);
    EXPECT_FALSE(Shared->GenerateSongEndingBars);
    EXPECT_FALSE(control(&dialog, 7579)->isEnabled());
    EXPECT_FALSE(control(&dialog, 213)->isEnabled());
    click(&dialog, 788);  // Fade without the ending
    // Turning the fade on without an ending puts 4 in the fade edit 699.
    EXPECT_EQ(GetDlgItemTextD(&dialog, 699), "4");
}

TEST_F(SongDialogsTest, VolumeBoostIsStoredOnlyWithinRange) {
    // Every keystroke counts: "40" passes through "4", the boost it starts at.
    SetSongdBBoost(4);
    TSONGSETTINGSDIALOG dialog(nullptr);
    dialog.show();
    // "40" leaves 4 stored, since the last value accepted on the way was "4". "x" is not a number
    // and keeps 4, while "-12" is accepted.
    type(&dialog, 1456, "40");
    EXPECT_EQ(GetSongdBBoost(), 4);
    type(&dialog, 1456, "x");
    EXPECT_EQ(GetSongdBBoost(), 4);
    type(&dialog, 1456, "-12");
    EXPECT_EQ(GetSongdBBoost(), -12);
}

TEST_F(SongDialogsTest, TagInAOneChorusSongIsRefused) {
    // One chorus: clicking the tag box 202 is refused, the box is unticked again and exactly one
    // message explains why.
    Form(1, 8, 1);
    SongTagExists = false;
    TSONGSETTINGSDIALOG dialog(nullptr);
    dialog.show();
    click(&dialog, 202);
    EXPECT_FALSE(SongTagExists);
    EXPECT_FALSE(control<QCheckBox>(&dialog, 202)->isChecked());
    EXPECT_EQ(messages(), std::vector<std::string>{"Tag endings only apply on songs with more "
                                                   "than 1 chorus. This song has 1 chorus"});
}

TEST_F(SongDialogsTest, OkStoresTheSettingsAndMovesTheTagJumpIntoTheChorus) {
    Form(3, 10, 3);
    SongTagExists = true;
    SongTagBegin = 4;
    SongTagEnd = 6;
    SetSongBoolean(v7::kNoStyleAliases, false);
    SetSongBoolean(v7::kPedalBassNotInMiddle, false);
    ModalScript script({[](QWidget* w) {
        // The aliases box shows the opposite of kNoStyleAliases, so it starts ticked while the
        // flag is false, and clicking it stores true.
        EXPECT_TRUE(control<QCheckBox>(w, 3444)->isChecked());  // shown inverted
        click(w, 3444);
        click(w, 212);
        type(w, 203, "20");
        type(w, 699, "6");
        click(w, 1);
    }});
    EXPECT_EQ(RunSongSettingsDialog(), mrOk);
    // The tag jump ends up at 10, the chorus end set by Form(3, 10, 3).
    EXPECT_EQ(SongTagJump, 10);
    EXPECT_TRUE(GetSongBoolean(v7::kNoStyleAliases));
    EXPECT_TRUE(GetSongBoolean(v7::kPedalBassNotInMiddle));
    EXPECT_EQ(GetSongFadeOut(), 6);
}

TEST_F(SongDialogsTest, SmallDialogRefusesATempoOutOfRange) {
    SongNewTempo = 120;
    SongKeyNum = 1;
    ModalScript script({[](QWidget* w) {
        // A tempo of 20 is refused; the dialog stays open and puts focus back on the tempo edit.
        type(w, 203, "20");
        click(w, 1);
        QApplication::processEvents();
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->focusWidget(), FindId(w, 203));
        type(w, 203, "140");
        // Combo index 4 is stored as key number 5.
        choose(w, 202, 4);  // key 5
        type(w, 201, "Blue Bossa");
        click(w, 1);
    }});
    EXPECT_TRUE(RunSongSetDialog(nullptr));
    EXPECT_EQ(SongNewTempo, 140);
    EXPECT_EQ(SongKeyNum, 5);
    EXPECT_EQ(SongTitle.str(), "Blue Bossa");
}

}  // namespace
