// The main window's numbered hooks, accelerator codes, window-level messages
// and modeless message box, driven through its messages after the program's
// real start-up.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "core/main_window_requests.h"
#include "core/modeless_messages.h"
#include "platform/message_dispatch.h"
#include "song/pending_midi_playback.h"
#include "song/tracks/track_store.h"
#include "support/main_window_test_support.h"
#include "support/startup_fixture.h"
#include "ui/shell/accelerator_codes.h"
#include "ui/shell/band_window.h"
#include "ui/shell/modal_message_dialog.h"
#include "ui_test_support.h"

#include "core/globals_gen.h"

namespace {

// Builds a TBandWindow after the real start-up. Send delivers a message synchronously to its
// handle with SendMessage and returns the handler's answer.
class ShellWindow : public StartUpTest {
  protected:
    void SetUp() override {
        StartUpTest::SetUp();
        window = std::make_unique<TBandWindow>();
    }
    void TearDown() override {
        window.reset();
        StartUpTest::TearDown();
    }
    LRESULT Send(UINT message, WPARAM w = 0, LPARAM l = 0) {
        return SendMessage(window->handle(), message, w, l);
    }
    std::unique_ptr<TBandWindow> window;
};

TEST_F(ShellWindow, UnusedHookNumbersDoNothingAndAnswerNothing) {
    SongNewTempo = 120;
    // JVWHOOKResult starts at 9, so a 0 afterwards shows that each unused hook wrote its answer.
    // The data word and the tempo must stay untouched.
    for (WPARAM hook : {0, 5, 8, 12, 13, 30, 49, 53, 60, 66, 78, 100}) {
        JVWHOOKResult = 9;
        JVWHookData1 = 200;
        EXPECT_EQ(Send(kHookMessage, hook), 0) << hook;
        EXPECT_EQ(JVWHOOKResult, 0) << hook;
        EXPECT_EQ(JVWHookData1, 200) << hook;
    }
    EXPECT_EQ(SongNewTempo, 120);
}

TEST_F(ShellWindow, HookSeventeenSetsTheTempoFromTheLowWordOfItsData) {
    // Only the low 16 bits count, so 0x10000 + 150 gives a tempo of 150. A data value of 10 comes
    // out as 30.
    JVWHookData1 = 0x10000 + 150;
    Send(kHookMessage, 17);
    EXPECT_EQ(SongNewTempo, 150);
    JVWHookData1 = 10;
    Send(kHookMessage, 17);
    EXPECT_EQ(SongNewTempo, 30);
}

TEST_F(ShellWindow, HookElevenAnswersWhetherTheSongMayBeLeft) {
    // Hook 11 gives its answer twice: as the return value and in JVWHOOKResult.
    EXPECT_EQ(Send(kHookMessage, 11), 1);
    EXPECT_EQ(JVWHOOKResult, 1);
}

TEST_F(ShellWindow, ChildWindowsClosingClearTheirHandles) {
    // All four handles start at 5. Hooks 46, 59, 61 and 62 between them must zero every one.
    StaffWindowHandle = BigLyricsWindowHandle = BigPianoWinHandle = LeadSheetWindowHandle = 5;
    for (WPARAM hook : {46, 59, 61, 62})
        Send(kHookMessage, hook);
    EXPECT_EQ(StaffWindowHandle, 0u);
    EXPECT_EQ(BigLyricsWindowHandle, 0u);
    EXPECT_EQ(BigPianoWinHandle, 0u);
    EXPECT_EQ(LeadSheetWindowHandle, 0u);
}

TEST_F(ShellWindow, APostedHookRunsInMessageOrder) {
    JVWHookData1 = 180;
    // With these arguments the hook is queued rather than run. JVWHook returns 1 at once, the
    // tempo is still the old one, and only the event loop delivers the hook.
    ASSERT_EQ(JVWHook(17, false, 0), 1);
    EXPECT_NE(SongNewTempo, 180);
    ASSERT_TRUE(RunEventLoopUntil([] { return SongNewTempo == 180; }));
}

TEST_F(ShellWindow, ModelessMessageShowsTextAndHidesWithAnEmptyOne) {
    // The request is handled later, so the test waits for ModalMessageWIndow to become non-zero
    // before it looks at the box. An empty text hides the box and clears that handle again.
    ShowModalMessage("Rendering the song, please wait");
    ASSERT_TRUE(RunEventLoopUntil([&] { return ModalMessageWIndow != 0; }));
    TMODALMESSAGEDLG* box = window->ModalMessageDlg;
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->LabelID200->text(), "Rendering the song, please wait");
    EXPECT_EQ(box->height(), 194);
    window->ModalMessage("");
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(ModalMessageWIndow, 0u);
}

TEST_F(ShellWindow, WithoutTheOkFlagTheBoxIsCutAboveOkUntilItIsHidden) {
    // Without the OK flag, the box ends at or above the OK button's top. Hiding with an empty text
    // sets the flag back, so the next message shows the box tall enough to include OK.
    ModalMessageShowOKButton = false;
    window->ModalMessage("Listen to the interval");
    TMODALMESSAGEDLG* box = window->ModalMessageDlg;
    EXPECT_LE(box->height(), box->OK->geometry().top());
    window->ModalMessage("");
    EXPECT_TRUE(ModalMessageShowOKButton);
    window->ModalMessage("Next one");
    EXPECT_GT(box->height(), box->OK->geometry().bottom());
}

TEST_F(ShellWindow, EscapeLeavesTheBoxUpAndOkOrTheCloseBoxHideIt) {
    window->ModalMessage("A message");
    TMODALMESSAGEDLG* box = window->ModalMessageDlg;
    // Escape is ignored. close() hides the box just as OK does and clears ModalMessageWIndow.
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_TRUE(box->isVisible());
    box->close();
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(ModalMessageWIndow, 0u);
    window->ModalMessage("Again");
    QTest::mouseClick(box->OK, Qt::LeftButton);
    EXPECT_FALSE(box->isVisible());
}

TEST_F(ShellWindow, ALongMessageWrapsInsideItsLabel) {
    // The text is 604 characters long. The label keeps 255 of them and wraps them inside its fixed
    // 385 by 121 rectangle.
    window->ModalMessage(std::string(600, 'x') + " end");
    TMODALMESSAGEDLG* box = window->ModalMessageDlg;
    EXPECT_TRUE(box->LabelID200->wordWrap());
    EXPECT_EQ(box->LabelID200->geometry(), QRect(8, 8, 385, 121));
    EXPECT_EQ(box->LabelID200->text().size(), 255);
}

TEST_F(ShellWindow, TheClipboardChainKeepsTheNextViewerWhole) {
    RecordingMainWindow next;
    RecordingMainWindow other;
    GWindow = window->handle();
    // WM_CHANGECBCHAIN carries the leaving window in wParam and its successor in lParam. Only a
    // leaving NextClipWin changes the stored handle.
    window->NextClipWin = next.handle;
    // Another window leaving is only passed on.
    Send(WM_CHANGECBCHAIN, other.handle, 77);
    EXPECT_EQ(window->NextClipWin, next.handle);
    ASSERT_EQ(next.received.size(), 1u);
    EXPECT_EQ(next.received[0], (ReceivedMessage{WM_CHANGECBCHAIN, other.handle, 77}));
    // The next viewer leaving hands its successor over, handle and all.
    const HWND successor = HWND(0x1234567890ULL);
    Send(WM_CHANGECBCHAIN, next.handle, LPARAM(successor));
    EXPECT_EQ(window->NextClipWin, successor);
}

TEST_F(ShellWindow, ClipboardChangesReachTheNextViewerAndThePasteState) {
    RecordingMainWindow next;
    window->NextClipWin = next.handle;
    // Set to true first, so a false afterwards shows that WM_DRAWCLIPBOARD re-evaluated the paste
    // state as well as forwarding the message once to NextClipWin.
    gPasteIsEnabled = true;
    Send(WM_DRAWCLIPBOARD, 3, 4);
    EXPECT_EQ(next.received.size(), 1u);
    EXPECT_FALSE(gPasteIsEnabled);
}

TEST_F(ShellWindow, SpoolerNoticesCountTheJobsLeft) {
    // The jobs left come from the low word of lParam: 3 from 0x50003. The second notice, with
    // wParam 1, leaves the count at 3.
    Send(WM_SPOOLERSTATUS, 0, 0x50003);
    EXPECT_EQ(NewVar->SpoolerJobsLeft, 3);
    Send(WM_SPOOLERSTATUS, 1, 9);
    EXPECT_EQ(NewVar->SpoolerJobsLeft, 3);
}

TEST_F(ShellWindow, TheScreenSaverCommandIsSwallowedAndMinimiseWorks) {
    window->show();
    // The first command, the screen saver, is swallowed and leaves the window as it was. The
    // second minimises it.
    Send(WM_SYSCOMMAND, 0xF140);
    EXPECT_FALSE(window->isMinimized());
    Send(WM_SYSCOMMAND, 0xF020);
    EXPECT_TRUE(window->isMinimized());
}

TEST_F(ShellWindow, CommandFourNinetyFiveStepsTheChordDisplayType) {
    JVWI->xChordDisplayType = 3;
    // Menu command 495 steps the display type from 3 to 4 and then wraps it to 0.
    Send(kMenuCommandBase + 495);
    EXPECT_EQ(JVWI->xChordDisplayType, 4);
    Send(kMenuCommandBase + 495);
    EXPECT_EQ(JVWI->xChordDisplayType, 0);
}

TEST_F(ShellWindow, SmallMessagesChangeWhatTheyName) {
    window->ShowNumbers(false);
    EXPECT_FALSE(JVWI->NumberDisplayWanted);
    window->ShowNumbers(true);
    EXPECT_TRUE(JVWI->NumberDisplayWanted);
    // The visual metronome waits for playback.
    PlayBackHappening = false;
    // With PlayBackHappening false, the metronome message opens no window. Key 221 leaves a tempo
    // of 500 unchanged.
    Send(WM_USER + 22);
    EXPECT_EQ(VisualMetronomeWindow, 0u);
    SongNewTempo = 500;
    window->KeyPressedForTempoChange(221);
    EXPECT_EQ(SongNewTempo, 500);
}

TEST_F(ShellWindow, StoredBanksFollowTheSelectedPartsTrack) {
    CurrentFunctionKey = 10;  // THRU
    // lParam packs a store flag in bit 16, bank 0 in bits 8 to 15 and bank 32 in bits 0 to 7.
    // Function key 10 stores into the play-along bank numbers, and key 3 stores into track 0.
    Send(2042, 0, (1 << 16) | (0x12 << 8) | 0x34);
    EXPECT_EQ(SongPlayAlongBank0Number, 0x12);
    EXPECT_EQ(SongPlayAlongBank32Number, 0x34);
    ASSERT_NE(Tr[0], nullptr);
    CurrentFunctionKey = 3;  // bass, track 0
    Send(2042, 0, (1 << 16) | (0x05 << 8) | 0x06);
    EXPECT_EQ(Tr[0]->Bank0, 0x05);
    EXPECT_EQ(Tr[0]->Bank32, 0x06);
    // Without the store flag nothing is kept.
    Send(2042, 0, (0x07 << 8) | 0x08);
    EXPECT_EQ(Tr[0]->Bank0, 0x05);
}

// Each row gives a code, the style-maker flag, a key and the expected action; an empty action
// means nothing happens. Codes 4001 to 6999 post code - 4000, so 6999 posts 2999. The exceptions
// are 4052 to 4054, which post 1008, 1001 and 1011, and 4052 with the flag, which becomes a
// style-maker key. Codes 7001 to 9999 run the code itself. From 10040, each pair is one mixer step
// down and up, so 10048 and 10049 move control 4 by 8.
TEST(AcceleratorCodes, EachRangeDoesItsOwnWork) {
    using K = AccelKind;
    struct Case {
        int code;
        bool styleMaker;
        uint8_t key;
        AcceleratorAction action;
    } cases[] = {
        {0, false, 3, {}},
        {4000, false, 3, {}},
        {7000, false, 3, {}},
        {4001, false, 3, {K::PostCommand, 1}},
        {4052, false, 3, {K::PostCommand, 1008}},
        {4053, false, 3, {K::PostCommand, 1001}},
        {4054, false, 3, {K::PostCommand, 1011}},
        {4052, true, 3, {K::StyleMakerKey, 4052}},
        {6999, false, 3, {K::PostCommand, 2999}},
        {7001, false, 3, {K::RunCommand, 7001}},
        {9999, true, 3, {K::RunCommand, 9999}},
        {10000, false, 3, {K::MuteToggle, 0}},
        {10002, false, 3, {K::ComboMute}},
        {10010, false, 3, {K::MuteToggle, 10}},
        {10011, false, 3, {K::SelectFunctionKey, 1}},
        {10020, false, 3, {K::SelectFunctionKey, 10}},
        {10021, false, 3, {K::Favourite, 1}},
        {10021, false, 2, {K::Favourite, 2}},
        {10030, false, 3, {K::Favourite, 10}},
        {10031, false, 2, {K::Favourite, 12}},
        {10032, false, 2, {K::Favourite, 12}},
        {10033, false, 2, {}},
        {10031, false, 3, {K::PatchStep, 0, -1}},
        {10032, false, 3, {K::PatchStep, 0, 1}},
        {10039, false, 3, {K::PatchStep, 0, 0}},
        {10040, false, 3, {K::MixerStep, 0, -5}},
        {10041, false, 3, {K::MixerStep, 0, 5}},
        {10048, false, 3, {K::MixerStep, 4, -8}},
        {10049, false, 3, {K::MixerStep, 4, 8}},
        {10059, false, 3, {K::MixerStep, 9, 5}},
        {10060, false, 3, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeAccelerator(c.code, c.styleMaker, c.key), c.action) << c.code;
}

class ScreenshotShellBoxes : public StartUpTest {};

TEST_F(ScreenshotShellBoxes, ModelessMessageBox) {
    TBandWindow window;
    // The box is shot twice, with and without the OK button. The empty message at the end hides
    // the box and puts the OK flag back before the window is destroyed.
    window.ModalMessage(
        "Generating the arrangement for the whole song. You can go on working while this "
        "message is shown.");
    QApplication::processEvents();
    SaveScreenshot(window.ModalMessageDlg, "modeless_message");
    ModalMessageShowOKButton = false;
    window.ModalMessage("Which interval was played?");
    QApplication::processEvents();
    SaveScreenshot(window.ModalMessageDlg, "modeless_message_no_ok");
    window.ModalMessage("");
}

}  // namespace
