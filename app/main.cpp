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
#include "core/instance_control.h"
#include "core/main_window_requests.h"
#include "core/translator_tools.h"
#include "platform/message_dispatch.h"
#include "platform/qt_user_notices_dialog.h"
#include "platform/single_instance.h"
#include "platform/user_notices.h"
#include "song/files/song_loading.h"
#include "song/timeline/scale_chords.h"
#include "ui/crash_report_dialog.h"
#include "ui/desktop_links_widget.h"
#include "ui/main_menu_link_widget.h"
#include "ui/media_frame_widget.h"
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
// Files named relative to the later instance's folder mean nothing to the
// running one.
std::vector<std::string> AbsoluteFileArguments(const std::vector<std::string>& arguments) {
    std::vector<std::string> out;
    for (const std::string& a : arguments) {
        std::error_code ec;
        out.push_back(std::filesystem::is_regular_file(a, ec)
                          ? std::filesystem::absolute(a, ec).string()
                          : a);
    }
    return out;
}

// Only files that exist are opened; other arguments are switches of the
// later instance's own start.
void LoadHandedOverFiles(const std::vector<std::string>& files) {
    for (const std::string& f : files) {
        std::error_code ec;
        if (std::filesystem::path(f).is_absolute() && std::filesystem::is_regular_file(f, ec))
            MasterLoadThisSong(f, false);
    }
}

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
    TQTMediaFrame::installMediaAudition();
    InstallDesktopLinks();
    // The shared pictures and cursors, before any window exists.
    if (std::string missing; !UIGlyphs::init(&missing))
        notices.showMessage(missing, "Jamvera");
    InstallChordSetChoiceDialog([](int32_t choices, int32_t current, int32_t helpItem) {
        return RunChordSetChoiceDialog(QApplication::activeWindow(), choices, current, helpItem);
    });

    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (!RunProgramStartUp(arguments))
        return 1;

    // Unless several instances may run, a later one hands its files to the
    // running one and ends.
    const std::string instanceSocket =
        jvAllowMultipleInstances() ? std::string() : InstanceSocketPath();
    if (!instanceSocket.empty() &&
        HandOffToRunningInstance(instanceSocket, JMVR_UNIQUE_ID, AbsoluteFileArguments(arguments)))
        return 0;

    window.setWindowTitle("Jamvera");
    window.resize(1024, 700);
    RegisterMainMenu(window.menuBar());
    InstanceListener instances;
    if (!instanceSocket.empty()) {
        instances.listen(instanceSocket, JMVR_UNIQUE_ID,
                         [&window](const std::vector<std::string>& files) {
                             window.raise();
                             window.activateWindow();
                             LoadHandedOverFiles(files);
                         });
    }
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
