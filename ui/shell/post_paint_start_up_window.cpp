/*
 * Runs the post-paint start-up sequence and the main window's sizing helpers. The sequence calls
 * the window-free steps in a fixed order, between pieces of window work: reopening windows,
 * closing the splash, creating the loop folder, handing over the command line and making the main
 * window visible. It then sets PostPaintIsDone. The sizing helpers and THACtiveHide act on
 * BandWindow and do nothing without it, and the sizing helpers also do nothing while THACtive is
 * set.
 */
#include <QWidget>
#include <filesystem>

#include "arrange/guitar_phrases.h"
#include "core/diagnostic_logs.h"
#include "core/files/file_lookup.h"
#include "core/files/folder_locations.h"
#include "core/flash_messages.h"
#include "core/main_menu_items.h"
#include "core/main_window_requests.h"
#include "core/menu_commands.h"
#include "core/message_boxes.h"
#include "core/preferences_file.h"
#include "core/shared_operations.h"
#include "core/string_lookup.h"
#include "core/title_texts.h"
#include "song/pending_recorded_drums.h"
#include "song/pending_recorded_part_choosers.h"
#include "song/pending_shell.h"
#include "song/pending_user_loops.h"
#include "song/settings/style_name_display.h"
#include "ui/shell/band_window.h"
#include "ui/shell/post_paint_start_up.h"
#include "ui/shell/splash_window.h"

// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

namespace fs = std::filesystem;

namespace {

// The message that hands the command line to the main window.
constexpr UINT kCommandLineMessage = 1049;  // WM_USER + 25
constexpr WPARAM kCommandLineParameter = 23;

void ReopenWindowsOfLastExit() {
    const struct {
        bool wanted;
        int32_t command;
    } windows[] = {
        {JVWI->GuitarWindowNeedsToBeOpenedAtBootup, 1150},
        {JVWI->BigPianoWindowNeedsToBeOpenedAtBootup, 1153},
        {JVWI->BigLyricWindowNeedsToBeOpenedAtBootup, 1152},
    };
    // Each wanted window is opened by running its menu command at once, in the order guitar, big
    // piano, big lyrics.
    for (const auto& w : windows)
        if (w.wanted)
            MenuItem(w.command);
}

void ShowTransposeNotice() {
    const int32_t t = JVWI->StaffTranspose;
    if (t != 0)
        FlashMessage(TransposeString(t) + " " + SR80(31322) + std::to_string(t) + SR80(31323),
                     10000);
}

void EmptyDragDropFolder() {
    std::error_code ec;
    // Iteration stops at the first error. Only regular files are removed; folders stay.
    for (fs::directory_iterator it(DragDropSlash(), ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec))
            fs::remove(it->path(), ec);
}

void ReportBootupTime() {
    const uint32_t ms = TimeGetTime() - GetBootupFirstTime();
    SilentFlashMessage(SR80(36433) + std::to_string(ms));
    SilentFlashMessage(BootupFastString());
    // The silent messages are always sent; the visible flash appears only in a debug version.
    if (!DebugVersion)
        return;
    if (SlowerBootupCount == 0)
        FlashMessage("Optimal bootup:ms= " + std::to_string(ms), 10000);
    else
        FlashMessage(
            "Slow non-Optimal bootup:ms= " + std::to_string(ms) + ",  " + BootupFastString(),
            10000);
}

void HandCommandLineToMainWindow() {
    // The main window gets the address of NV->ParameterString, not a copy. Under THACtive,
    // SendMessage waits until the message is handled; otherwise the posted message reads the
    // string later from the same address.
    const LPARAM parameters = reinterpret_cast<LPARAM>(&NV->ParameterString);
    if (THACtive)
        SendMessage(GWindow, kCommandLineMessage, kCommandLineParameter, parameters);
    else
        PostMessage(GWindow, kCommandLineMessage, kCommandLineParameter, parameters);
}

void MakeMainWindowVisible() {
    LogThis3("Checking if main window is visible...");
    if (!BandWindow)
        return;
    // The window is shown only when hidden. Focus is set directly only when the window is visible,
    // while the posted focus request is always made.
    if (!BandWindow->isVisible()) {
        LogThis3("Main window is not visible.");
        BandWindow->show();
        if (!BandWindow->isVisible())
            LogThis3("Main window is still not visible after attempt to show it.");
    }
    if (BandWindow->isVisible())
        VTSetFocus(GWindow);
    PostVTSetFocus();
}

}  // namespace

void PostPaintMIDIDialog_MIDIConnect_MySetup_SysEx_Cache() {
    LogThis3("BEGIN PostPaintMIDIDialog_MIDIConnect_MySetup_SysEx_Cache");
    MakeAudioPlaybackLatencySane();
    LS3StartingIndex = NewVar->StyleInfoIndex;
    SendStartupSysExIfPresent();
    ReopenWindowsOfLastExit();
    if (gErrorDuringInit != 0)
        PauseMessage(SR80(7209) + std::to_string(gErrorDuringInit));
    AssignGuitarPhrases();
    if (gErrorDuringInit != 0)
        PauseMessage("Error initting guitar phrases " + std::to_string(gErrorDuringInit));
    ChangeToBootupFolder();
    if (BizarrePatches())
        PauseMessage(SR80(23193));
    CorrectMessedUpTHRUChannel();
    AllowLiveLayersDeveloperMode = FileBoolean("gs.dm");
    NumberedDeveloperFiles = FileBoolean("NumberedDeveloperFiles.txt");
    // The developer-mode preference is forced off unless FileBoolean reports gs.dm.
    if (!AllowLiveLayersDeveloperMode)
        JVWI->LiveLayersDeveloperMode = false;
    LogThis3("AskAboutArchiving");
    AskAboutArchiving();
    THACtiveHide();
    ShowTransposeNotice();
    FixUpDimChord();
    FixUpBustedPianoChannel();
    if (JVWI->DragDrop_RecycleFilesInDragDrop)
        EmptyDragDropFolder();
    TSplashJV::closeDialog(0);
    std::error_code ec;
    fs::create_directories(AnyLoopSlash(), ec);
    ShowMessageForLLFolderNotFound();
    ShowMessageForLiveKitsFolderNotFound();
    ShowFlashTipAboutRemovingUnNeededFiles();
    ShowFlashTipAboutProgramFilesFolder();
    LogThis3("PostPaintMIDIDialog_MIDIConnect VariousShowFlashTip");
    VariousShowFlashTip();
    // Fretlight support is read from its marker only when the IntrfaceJVW path does not exist.
    if (!fs::exists(IntrfaceJVW(), ec))
        JVWI->SupportFretlight = FileBoolean("FretlightSupport.txt");
    JVWHook(2, false, 0);
    WriteSongStyleName();
    ReportBootupTime();
    HandCommandLineToMainWindow();
    MakeMainWindowVisible();
    // The flag is set after the window is made visible and before the last style-name write.
    PostPaintIsDone = true;
    LogThis3("PostPaintMIDIDialog_MIDIConnect 20 DONE that is it!");
    LogThis3("WriteSongStyleName...");
    WriteSongStyleName();
    LogThis3("...WriteSongStyleName");
}

void ResizeMainWindow(int32_t x, int32_t y, int32_t w, int32_t h, bool maximized) {
    if (THACtive || !BandWindow)
        return;
    // The window state changes only when it differs from the request. The geometry is applied in
    // both cases, also to a maximized window.
    if (BandWindow->isMaximized() != maximized) {
        if (maximized)
            BandWindow->showMaximized();
        else
            BandWindow->showNormal();
    }
    BandWindow->setGeometry(x, y, w, h);
}

void SizeWindowToThis(int32_t x, int32_t y, int32_t w, int32_t h, bool maximize) {
    if (THACtive || !BandWindow)
        return;
    // Maximizing ignores x, y, w and h.
    if (maximize) {
        BandWindow->showMaximized();
        return;
    }
    BandWindow->showNormal();
    BandWindow->setGeometry(x, y, w, h);
}

void THACtiveHide() {
    if (!THACtive || THACtiveHideDone || !BandWindow)
        return;
    // The flag is set before the move, so the hide runs only once. The window goes to left -440
    // with width 0 and keeps its top and height.
    THACtiveHideDone = true;
    BandWindow->setGeometry(-440, BandWindow->y(), 0, BandWindow->height());
}
