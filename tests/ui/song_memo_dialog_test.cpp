// The song memo window: the memo travels between the window and the song,
// the summary beside it, the memo files beside the song file, and the
// window's place and font in the preferences.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <memory>

#include "core/globals_gen.h"
#include "core/main_window_requests.h"
#include "platform/message_dispatch.h"
#include "song/settings/song_summary.h"
#include "support/startup_fixture.h"
#include "ui/shell/band_window.h"
#include "ui/shell/song_memo_dialog.h"
#include "ui_test_support.h"

namespace {

// Each test gets a new band window. MemoSummary starts false, so the summary box is off unless a
// test turns it on. TearDown destroys the window before the base teardown runs.
class SongMemoWindowTest : public StartUpTest {
  protected:
    void SetUp() override {
        StartUpTest::SetUp();
        window = std::make_unique<TBandWindow>();
        JVWI->MemoSummary = false;
    }
    void TearDown() override {
        window.reset();
        StartUpTest::TearDown();
    }
    // The dialog belongs to the band window; the pointer stays valid only while the window lives.
    TSONGMEMODIALOG* Open() {
        window->StartSongMemoDialog();
        return window->SongMemoDialog;
    }
    // An empty string creates a zero-length file, which the memo lookup treats as absent.
    void WriteFile(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    std::unique_ptr<TBandWindow> window;
};

TEST_F(SongMemoWindowTest, TheSongsMemoFillsTheBoxWithoutMarkingTheSongChanged) {
    SetSongMemo("Play the bridge twice.");
    FileIsDirty = false;
    // Filling the box from the song must not mark the file dirty; only the typed "!" does that.
    // SongMemoWindow is non-zero while the window is open.
    TSONGMEMODIALOG* memo = Open();
    EXPECT_EQ(memo->Memo->toPlainText(), "Play the bridge twice.");
    EXPECT_FALSE(FileIsDirty);
    EXPECT_NE(SongMemoWindow, 0u);
    memo->Memo->setFocus();
    QTest::keyClicks(memo->Memo, "!");
    EXPECT_TRUE(FileIsDirty);
}

TEST_F(SongMemoWindowTest, CloseStoresTheMemoAndHidesTheWindow) {
    TSONGMEMODIALOG* memo = Open();
    memo->Memo->setPlainText("Key change at bar 17");
    // The Close button stores the memo, hides the window and clears SongMemoWindow.
    QTest::mouseClick(memo->CloseButton, Qt::LeftButton);
    EXPECT_EQ(GetSongMemo(), "Key change at bar 17");
    EXPECT_FALSE(memo->isVisible());
    EXPECT_EQ(SongMemoWindow, 0u);
}

TEST_F(SongMemoWindowTest, TheCloseBoxKeepsWhatWasTypedToo) {
    TSONGMEMODIALOG* memo = Open();
    memo->Memo->setPlainText("Typed, then closed with the close box");
    memo->close();
    EXPECT_EQ(GetSongMemo(), "Typed, then closed with the close box");
    EXPECT_EQ(SongMemoWindow, 0u);
}

TEST_F(SongMemoWindowTest, AMemoOfTwoThousandCharactersIsCutAndTheUserTold) {
    TSONGMEMODIALOG* memo = Open();
    // 2,000 characters is one over the limit: the stored memo is the first 1,999 characters ending
    // in 'b', one notice is shown, and all 2,000 typed characters are left selected.
    const std::string text = std::string(1998, 'a') + "bc";
    memo->Memo->setPlainText(QString::fromStdString(text));
    HeadlessNotices().shown.clear();
    memo->UpdatePressed();
    EXPECT_EQ(GetSongMemo(), text.substr(0, 1999));
    ASSERT_EQ(HeadlessNotices().shown.size(), 1u);
    EXPECT_NE(HeadlessNotices().shown[0].text.find("Memo is too big"), std::string::npos);
    EXPECT_EQ(memo->Memo->textCursor().selectedText().size(), 2000);
    // 1,999 characters go in whole and quietly.
    memo->Memo->setPlainText(QString(1999, 'z'));
    HeadlessNotices().shown.clear();
    memo->UpdatePressed();
    EXPECT_EQ(GetSongMemo(), std::string(1999, 'z'));
    EXPECT_TRUE(HeadlessNotices().shown.empty());
}

TEST_F(SongMemoWindowTest, MessagesFromTheMainWindowRefillAndStore) {
    TSONGMEMODIALOG* memo = Open();
    SetSongMemo("Next song's memo");
    // WM_USER+31 refills the box from the song, WM_USER+32 stores the box into the song, and
    // WM_USER+30 hides the window and records its width.
    SendMessage(window->handle(), WM_USER + 31, 0, 0);
    EXPECT_EQ(memo->Memo->toPlainText(), "Next song's memo");
    memo->Memo->setPlainText("Edited");
    SendMessage(window->handle(), WM_USER + 32, 0, 0);
    EXPECT_EQ(GetSongMemo(), "Edited");
    SendMessage(window->handle(), WM_USER + 30, 0, 0);
    EXPECT_FALSE(memo->isVisible());
    EXPECT_GT(JVWI->SongMemoWidth, 0);
}

TEST_F(SongMemoWindowTest, WithTheSummaryOffItsBoxKeepsItsText) {
    TSONGMEMODIALOG* memo = Open();
    memo->Summary->setPlainText("earlier summary");
    // With the summary off, PutSummary leaves the box's old text alone. Clicking SummaryBox turns
    // it on, fills the box and lays it out to the right of the memo.
    memo->PutSummary(true);
    PutSummary(true);  // as the song writer asks for it
    EXPECT_EQ(memo->Summary->toPlainText(), "earlier summary");
    QTest::mouseClick(memo->SummaryBox, Qt::LeftButton);
    EXPECT_TRUE(JVWI->MemoSummary);
    EXPECT_TRUE(memo->Summary->toPlainText().startsWith("******   Song Summary"));
    EXPECT_GT(memo->Summary->geometry().left(), memo->Memo->geometry().right());
}

TEST_F(SongMemoWindowTest, TheSongWriterStoresTheMemoTypedInTheOpenWindow) {
    JVWI->MemoSummary = true;
    TSONGMEMODIALOG* memo = Open();
    memo->Memo->setPlainText("Typed before saving");
    PutSummary(true);
    EXPECT_EQ(GetSongMemo(), "Typed before saving");
    // A hidden window's box is stale and must not overwrite the song's memo.
    SendMessage(window->handle(), WM_USER + 30, 0, 0);
    SetSongMemo("The next song's own memo");
    PutSummary(true);
    EXPECT_EQ(GetSongMemo(), "The next song's own memo");
}

TEST_F(SongMemoWindowTest, FontSizesOutsideFourToSeventyTwoAreIgnored) {
    TSONGMEMODIALOG* memo = Open();
    struct Case {
        const char* text;
        int stored;
    } cases[] = {{"12", 12}, {"3", 12}, {"73", 12}, {"abc", 12}, {"", 12}, {"72", 72}, {"4", 4}};
    for (const Case& c : cases) {
        memo->FontSizeEdit->setText(c.text);
        memo->Edit1Change();
        EXPECT_EQ(JVWI->SongMemoFontSize, c.stored) << c.text;
    }
    // Typing goes through the same check at every key.
    memo->FontSizeEdit->clear();
    memo->FontSizeEdit->setFocus();
    // Typing "30" first passes "3", which is ignored, then stores 30.
    QTest::keyClicks(memo->FontSizeEdit, "30");
    EXPECT_EQ(JVWI->SongMemoFontSize, 30);
    memo->FontSizeEdit->setText("4");
    memo->Edit1Change();
    // An accepted size is applied to the fonts of both the memo and the summary boxes.
    EXPECT_EQ(memo->Memo->font().pointSize(), 4);
    EXPECT_EQ(memo->Summary->font().pointSize(), 4);
}

TEST_F(SongMemoWindowTest, CheckBoxesStoreTheirPreferences) {
    TSONGMEMODIALOG* memo = Open();
    const bool autoOpen = JVWI->AutoOpenMemoWindowForSongsWithMemos;
    const bool closeWithPlay = JVWI->CloseMemoWhenPlayed;
    QTest::mouseClick(memo->AutoOpen, Qt::LeftButton);
    QTest::mouseClick(memo->CloseWithPlay, Qt::LeftButton);
    // Each click flips its own preference.
    EXPECT_NE(bool(JVWI->AutoOpenMemoWindowForSongsWithMemos), autoOpen);
    EXPECT_NE(bool(JVWI->CloseMemoWhenPlayed), closeWithPlay);
}

TEST_F(SongMemoWindowTest, MemoFilesBesideTheSongShowTheirButtons) {
    const std::string folder = Path("Songs");
    std::filesystem::create_directories(folder);
    NewVar->gUserSongNameBig = folder + "/Blues.SGU";
    TSONGMEMODIALOG* memo = Open();
    EXPECT_FALSE(memo->AudioMemoButton->isVisibleTo(memo));
    EXPECT_TRUE(memo->HelpButton->isVisibleTo(memo));

    // The empty WMA is passed over and the MP3 is used. The video file is found despite its
    // different case and reported by file name only, while the audio memo has its full path.
    WriteFile(folder + "/Blues_AudioMemo.WMA", "");  // empty: the MP3 is looked for
    WriteFile(folder + "/Blues_AudioMemo.MP3", "ID3");
    WriteFile(folder + "/BLUES_videomemo take2.wmv", "video");
    memo->PutMemoIn();
    EXPECT_EQ(AudioMemoName(), folder + "/Blues_AudioMemo.MP3");
    EXPECT_EQ(VideoMemoName(), "BLUES_videomemo take2.wmv");
    EXPECT_TRUE(memo->AudioMemoButton->isVisibleTo(memo));
    EXPECT_TRUE(memo->VideoMemoButton->isVisibleTo(memo));
    EXPECT_FALSE(memo->HelpButton->isVisibleTo(memo));
    EXPECT_FALSE(memo->BarSummaryButton->isVisibleTo(memo));
    // The audio button sits 8 pixels right of the video button, and the window is widened to leave
    // at least 16 pixels beyond it.
    EXPECT_EQ(memo->AudioMemoButton->x(), memo->VideoMemoButton->geometry().right() + 1 + 8);
    EXPECT_GE(memo->width(), memo->AudioMemoButton->geometry().right() + 1 + 16);
}

TEST(SongMemoLayout, BoxesShareTheWidthWhenTheSummaryShows) {
    const MemoBoxes with = SongMemoBoxes(780, 340, true);
    const MemoBoxes without = SongMemoBoxes(780, 340, false);
    // For a width of 780, both boxes start at x 8: 8+378=386, a gap of 3 to 389, and 389+375=764.
    // Without the summary the memo alone spans 8+756=764, and the summary is parked at x -10000.
    const int memoWith[4] = {8, 35, 378, 262};
    const int summaryWith[4] = {389, 35, 375, 262};
    const int memoWithout[4] = {8, 35, 756, 262};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(with.memo[i], memoWith[i]) << i;
        EXPECT_EQ(with.summary[i], summaryWith[i]) << i;
        EXPECT_EQ(without.memo[i], memoWithout[i]) << i;
    }
    EXPECT_EQ(without.summary[0], -10000);
}

// This fixture exists only to get StartUpTest's setup for the screenshot.
class ScreenshotSongMemo : public StartUpTest {};

TEST_F(ScreenshotSongMemo, SongMemoWithSummary) {
    TBandWindow window;
    JVWI->MemoSummary = true;
    SetSongMemo("Intro: piano alone for 4 bars.\r\nSolo chorus: let the guitar take it.");
    window.StartSongMemoDialog();
    QApplication::processEvents();
    SaveScreenshot(window.SongMemoDialog, "song_memo_summary");
    JVWI->MemoSummary = false;
    // wmSize lays the window out again after MemoSummary changes, so the second capture shows the
    // memo alone.
    window.SongMemoDialog->wmSize();
    QApplication::processEvents();
    SaveScreenshot(window.SongMemoDialog, "song_memo");
}

}  // namespace
