#include <QApplication>
#include <QMainWindow>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/program_startup.h"
#include "core/crash_report.h"
#include "core/globals_gen.h"
#include "core/main_window_requests.h"
#include "core/translator_tools.h"
#include "platform/message_dispatch.h"
#include "platform/qt_user_notices_dialog.h"
#include "platform/user_notices.h"
#include "song/timeline/scale_chords.h"
#include "ui/crash_report_dialog.h"
#include "ui/desktop_links_widget.h"
#include "ui/main_menu_link_widget.h"
#include "ui/runtime_controls_widget.h"
#include "ui/small_shared_dialog.h"
#include "ui/standard_dialog.h"
#include "ui/ui_glyphs.h"

namespace {

bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        if (const char* v = std::getenv(name); v && *v)
            return true;
    return false;
}

// Messages to the main window; it handles none yet.
class MainWindowMessages : public MessageReceiver {
  public:
    LRESULT handleMessage(UINT, WPARAM, LPARAM) override { return 0; }
};

}  // namespace

int main(int argc, char** argv) {
    if (!HasDisplay()) {
        std::fprintf(stderr,
                     "Jamvera needs a graphical display, and none was found "
                     "(DISPLAY and WAYLAND_DISPLAY are not set).\n");
        return 1;
    }
    InstallCrashHandler();
    CrashReportingApplication app(argc, argv);
    TExceptionDialog::InitializeHandler();
    // The main form owns the program's boxes; its handle is the main window
    // that questions need before they ask.
    QMainWindow window;
    MainWindowMessages mainWindowMessages;
    GWindow = CreateWindowHandle(mainWindowMessages);
    MainWinHandle = GWindow;
    QtUserNotices notices(&window);
    SetNotices(&notices);
    Txdlg::installPickerValueEntry();
    InstallDesktopLinks();
    // The shared pictures and cursors, before any window exists.
    if (std::string missing; !UIGlyphs::init(&missing))
        notices.showMessage(missing, "Jamvera");
    InstallChordSetChoiceDialog([](int32_t choices, int32_t current, int32_t helpItem) {
        return RunChordSetChoiceDialog(QApplication::activeWindow(), choices, current, helpItem);
    });

    if (!RunProgramStartUp(std::vector<std::string>(argv + 1, argv + argc)))
        return 1;

    window.setWindowTitle("Jamvera");
    window.resize(1024, 700);
    RegisterMainMenu(window.menuBar());
    SetupHints();
    // The sibling program's helper runs hidden.
    if (!THACtive)
        window.show();
    const int result = app.exec();
    RegisterMainMenu(nullptr);
    AskTranslatorsIfTheyWantAPrintoutOfMissingStrings();

    SavePreferencesAtExit();
    TExceptionDialog::UnInitializeHandler();
    SetNotices(nullptr);
    DestroyWindowHandle(GWindow);
    return result;
}
