// The global song override dialog, driven by mouse clicks as a user would:
// the preferences it binds, the load rules OK applies to the song in memory,
// and the simple-arrangement boxes of each track.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include "support/main_window_test_support.h"
#include "support/startup_fixture.h"
#include "ui/shell/global_song_dialog.h"
#include "ui_test_support.h"

// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

namespace {

void Click(QWidget* control) {
    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(8, control->height() / 2));
}

QPushButton* Button(QWidget* dialog, const char* name) {
    return dialog->findChild<QPushButton*>(name);
}

class GlobalSongDialogTest : public StartUpTest {
  protected:
    void SetUp() override {
        StartUpTest::SetUp();
        mainWindow_.close();
        main_ = std::make_unique<RecordingMainWindow>();
    }
    void TearDown() override {
        main_.reset();
        StartUpTest::TearDown();
    }
    std::unique_ptr<RecordingMainWindow> main_;
};

// Each simple-arrangement box sets the flag of the track its caption names,
// whatever its place on screen.
TEST_F(GlobalSongDialogTest, TrackBoxesSetTheTrackTheirCaptionNames) {
    const struct {
        const char* caption;
        int track;
    } cases[] = {{"Bass Track Simple", 0},     {"Drums Track Simple", 1},
                 {"Piano Track Simple", 2},    {"Guitar Tracks Simple", 3},
                 {"Strings Tracks Simple", 4}, {"Melody Tracks Simple", 5},
                 {"Soloist Tracks Simple", 6}};
    for (const auto& c : cases) {
        for (int t = 0; t < 7; ++t)
            JVWI->AllSongsNoSongEmbellishForTrack[t] = false;
        TGlobalSongDialog dialog;
        dialog.show();
        QCheckBox* box = nullptr;
        for (QCheckBox* b : dialog.trackBoxes)
            if (b->text() == c.caption)
                box = b;
        ASSERT_NE(box, nullptr) << c.caption;
        Click(box);
        Click(Button(&dialog, "ok"));
        for (int t = 0; t < 7; ++t)
            EXPECT_EQ(bool(JVWI->AllSongsNoSongEmbellishForTrack[t]), t == c.track) << c.caption;
    }
}

// OK applies the load rules at once: with songs' settings refused, the saved
// patches and the bank flags go; Cancel changes no preference.
TEST_F(GlobalSongDialogTest, OkAppliesTheLoadRulesAndCancelKeepsThePreferences) {
    JVWI->xAllowReverbEtcSavedWithSong = true;
    NV->SavedSongPatch.fill(9);
    NewVar->SongYesBPDGHSMT_VPRCBL[3][4] = 1;
    NewVar->SongYesBPDGHSMT_VPRCBL[3][0] = 1;
    {
        TGlobalSongDialog dialog;
        dialog.show();
        Click(dialog.allowSaved);
        Click(Button(&dialog, "cancel"));
        EXPECT_EQ(dialog.result(), mrCancel);
    }
    EXPECT_TRUE(JVWI->xAllowReverbEtcSavedWithSong);
    EXPECT_EQ(NV->SavedSongPatch[0], 9);
    {
        TGlobalSongDialog dialog;
        dialog.show();
        for (QCheckBox* box : dialog.loadBoxes)
            EXPECT_TRUE(box->isEnabled());
        Click(dialog.allowSaved);
        for (QCheckBox* box : dialog.loadBoxes)
            EXPECT_FALSE(box->isEnabled());
        dialog.loopCombo->setCurrentIndex(2);
        Click(Button(&dialog, "ok"));
        EXPECT_EQ(dialog.result(), mrOk);
    }
    EXPECT_FALSE(JVWI->xAllowReverbEtcSavedWithSong);
    EXPECT_EQ(JVWI->OVerRideSongLoopAutoNoneAlways, 2);
    EXPECT_TRUE(SongGenericLoopDesirable);
    EXPECT_EQ(NV->SavedSongPatch[0], 0);
    EXPECT_EQ(NewVar->SongYesBPDGHSMT_VPRCBL[3][4], 0);
    EXPECT_EQ(NewVar->SongYesBPDGHSMT_VPRCBL[3][0], 1);  // volume is still allowed
    // The main window hears of it (hook 53).
    ASSERT_FALSE(main_->received.empty());
    EXPECT_EQ(main_->received.back(), (ReceivedMessage{2066, 53, 0}));
}

// The new-song defaults take effect on click and survive Cancel.
TEST_F(GlobalSongDialogTest, NewSongDefaultsStoreOnClick) {
    JVWI->SongDefaultsSongVaryMiddleStyle = false;
    JVWI->SongDefaultsSongEmbellishOK = true;
    FileIsDirty = false;
    TGlobalSongDialog dialog;
    dialog.show();
    EXPECT_FALSE(dialog.forceSimple->isChecked());
    Click(dialog.varyMiddle);
    Click(dialog.forceSimple);
    Click(Button(&dialog, "cancel"));
    EXPECT_TRUE(JVWI->SongDefaultsSongVaryMiddleStyle);
    EXPECT_TRUE(SongVaryMiddleStyle);
    EXPECT_FALSE(JVWI->SongDefaultsSongEmbellishOK);
    EXPECT_FALSE(SongEmbellishOk);
    EXPECT_TRUE(FileIsDirty);

    TGlobalSongDialog again;
    again.show();
    Click(Button(&again, "jazz"));
    EXPECT_TRUE(again.varyMiddle->isChecked());
    EXPECT_FALSE(again.forceSimple->isChecked());
    EXPECT_TRUE(JVWI->SongDefaultsSongEmbellishOK);
    Click(Button(&again, "popCountry"));
    EXPECT_FALSE(JVWI->SongDefaultsSongVaryMiddleStyle);
    EXPECT_FALSE(SongEmbellishOk);
}

TEST_F(GlobalSongDialogTest, DefaultsAllowEverySavedSetting) {
    JVWI->OverRideSongAllowVolume = false;
    JVWI->OverRideSongAllowBank32 = false;
    JVWI->OVerRideSongLoopAutoNoneAlways = 1;
    TGlobalSongDialog dialog;
    dialog.show();
    Click(Button(&dialog, "defaults"));
    for (QCheckBox* box : dialog.loadBoxes)
        EXPECT_TRUE(box->isChecked()) << box->text().toStdString();
    EXPECT_EQ(dialog.loopCombo->currentIndex(), 0);
}

// Run from the program: when a simple-arrangement flag changed, the song in
// memory follows it.
TEST_F(GlobalSongDialogTest, RunGlobalSongAppliesChangedSimpleFlagsToTheSong) {
    JVWI->AllSongsNoSongEmbellish = false;
    SongEmbellishOk = true;
    ModalScript script({[](QWidget* w) {
        auto* dialog = static_cast<TGlobalSongDialog*>(w);
        Click(dialog->allTracksSimple);
        Click(Button(w, "ok"));
    }});
    EXPECT_EQ(RunGlobalSong(nullptr), mrOk);
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(JVWI->AllSongsNoSongEmbellish);
    EXPECT_FALSE(SongEmbellishOk);
    EXPECT_EQ(GlobalSongDialog, nullptr);
}

class ScreenshotGlobalSongDialog : public GlobalSongDialogTest {};

TEST_F(ScreenshotGlobalSongDialog, AsItOpens) {
    TGlobalSongDialog dialog;
    dialog.show();
    QApplication::processEvents();
    SaveScreenshot(&dialog, "global_song_override");
}

}  // namespace
