// Closing the main window: the close query, the shutdown of everything that
// runs in the background, and the window's destruction.
#include <QCloseEvent>

#include "core/global_records.h"
#include "core/main_menu_items.h"
#include "core/screen_layout.h"
#include "core/translator_tools.h"
#include "song/facade_windows.h"
#include "song/files/recent_files.h"
#include "song/main_menu_marks.h"
#include "song/pending_audio_editor.h"
#include "song/pending_command_routing.h"
#include "song/song_shared_operations.h"
#include "ui/main_menu_link_widget.h"
#include "ui/shell/band_window.h"
#include "ui/shell/main_window_shutdown.h"

// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

void TBandWindow::FormCloseQuery(QObject*, bool& CanClose) {
    // The sibling program's helper never asks to save.
    if (THACtive) {
        CanClose = true;
        ShuttingDown = true;
        return;
    }
    CanClose = JVCanClose();
}

bool TBandWindow::JVCanClose() {
    if (SoloPreventsMessage())
        return false;
    if (FileIsDirty && !JVW2OKToProceedWithNewFile())
        return false;
    ShutDownAtEnd();
    return true;
}

void TBandWindow::ShutDownAtEnd() {
    if (PlayBackHappeningOrDoingJukeBoxPlay())
        JVWStopChosen(0);
    AskTranslatorsIfTheyWantAPrintoutOfMissingStrings();
    InCanClose = true;
    gThisIsSongsStyles = false;
    xRecentFilesAdd(NewVar->gUserSongNameBig.str());
    ShutDownConnectedPlugIns(true, false);
    if (JVWI->TurnLocalOnAtEndOfSession)
        SendLocalControlOn();
    JVWDeleteAllObjects();
    ShutDownTheD32();
    BigLyricsWindowHandle = 0;
    TranzLyricsWindowHandle = 0;
    StaffWindowHandle = 0;
    LeadSheetWindowHandle = 0;
    BigPianoWinHandle = 0;
    ShuttingDown = true;
    ClearSoftSynthCallback();
    EraseACWTempFiles();
}

void TBandWindow::FormDestroy(QObject*) {
    WMDestroy(0, 0);
}

LRESULT TBandWindow::WMDestroy(WPARAM, LPARAM) {
    // No clipboard-viewer chain to leave on this desktop; the menu bar goes
    // with the window.
    RegisterMainMenu(nullptr);
    InstallFacadeWindowLink({});
    // The strips go with the window.
    SynthWindow = nullptr;
    OffscreenWindow = nullptr;
    PianoWindow = nullptr;
    ToolWindow = nullptr;
    TitleWindow = nullptr;
    SSWindow = nullptr;
    GSynthWIndow = GPianoWindow = GToolWindow = GTitleWindow = 0;
    return 0;
}

void TBandWindow::closeEvent(QCloseEvent* event) {
    bool canClose = true;
    FormCloseQuery(this, canClose);
    if (canClose)
        event->accept();
    else
        event->ignore();
}
