/*
 * Runs the whole program. RunJamvera checks for a display, installs crash handling, then drives a
 * TProgramBody: start() runs up to the message loop, and finish() runs after it. start() installs
 * the notices and runs module initialisation, then hands the start to a running instance or the
 * helper role when asked. Otherwise it installs the UI links, shows the splash and runs the early
 * configuration, then creates the main window with CreateProgramRecords as the record hook.
 * finish() stops the listener, destroys the window's contents, saves the preferences and releases
 * outside resources.
 */
#include "app/program_body_window.h"

#include <QApplication>
#include <QFontDatabase>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "app/program_roles.h"
#include "app/program_startup.h"
#include "core/crash_report.h"
#include "core/diagnostic_logs.h"
#include "core/instance_control.h"
#include "core/main_window_requests.h"
#include "core/shared_operations.h"
#include "platform/message_dispatch.h"
#include "platform/qt_user_notices_dialog.h"
#include "platform/user_notices.h"
#include "song/main_window_title.h"
#include "song/timeline/scale_chords.h"
#include "ui/crash_report_dialog.h"
#include "ui/desktop_links_widget.h"
#include "ui/media_frame_widget.h"
#include "ui/shell/band_window.h"
#include "ui/shell/flash_window.h"
#include "ui/shell/global_song_dialog.h"

#include "ui/shell/hand_off_listener_window.h"
#include "ui/shell/instance_hand_off.h"
#include "ui/shell/splash_window.h"
#include "ui/small_shared_dialog.h"
#include "ui/standard_dialog.h"
#include "ui/ui_glyphs.h"

// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

namespace {

// Any of the three variables set to a non-empty value counts, so QT_QPA_PLATFORM alone is enough.
bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        if (const char* v = std::getenv(name); v && *v)
            return true;
    return false;
}

// The links from the logic to the program's own dialogs and pictures.
void InstallUserInterfaceLinks() {
    Txdlg::installPickerValueEntry();
    TQTMediaFrame::installMediaAudition();
    InstallDesktopLinks();
    InstallFlashWindow();
    InstallGlobalSongDialog();
    // A glyph set that fails to load is reported, but the start goes on.
    if (std::string missing; !UIGlyphs::init(&missing))
        Notices().showMessage(missing, "Jamvera");
    InstallChordSetChoiceDialog([](int32_t choices, int32_t current, int32_t helpItem) {
        return RunChordSetChoiceDialog(QApplication::activeWindow(), choices, current, helpItem);
    });
}

void LogSafeMode() {
    // SAFER MODE is logged in preference to SAFE MODE when both are set.
    if (JVSAFERMODE)
        LogThis3("booting in SAFER MODE");
    else if (JVSAFEMODE)
        LogThis3("booting in SAFE MODE");
}

}  // namespace

TProgramBody::TProgramBody(std::vector<std::string> arguments, bool interactiveNotices)
    : arguments_(std::move(arguments)), interactiveNotices_(interactiveNotices) {}

TProgramBody::~TProgramBody() {
    // After finish() the window pointer is null, so this delete does nothing. The notices are
    // cleared only when this body installed them.
    delete window_;
    if (notices_)
        SetNotices(nullptr);
}

bool TProgramBody::start() {
    if (interactiveNotices_) {
        // Installed before module initialisation, so messages shown during it appear as windows.
        notices_ = std::make_unique<QtUserNotices>();
        SetNotices(notices_.get());
    }
    RunModuleInitialisation(arguments_);
    // Unless several instances may run, a later start hands its arguments to
    // the running one and ends.
    if (!jvAllowMultipleInstances() && LookForPrevWnd(arguments_))
        return false;
    LogThis3("InitCompleted. jvw started");
    // The helper role ends the start before any window exists, with the helper's exit code, which
    // is 0.
    if (AudioHarmonyHelperRequested(arguments_)) {
        exitCode_ = RunAudioHarmonyHelper();
        return false;
    }
    InstallUserInterfaceLinks();
    LogThis3("possibly showing splash screen...");
    TSplashJV::runDialog();
    LogSafeMode();
    GetBootupFirstTime();
    gTahomaFound = QFontDatabase::families().contains("Tahoma");
    // THACtive is computed again from the same first-argument test RunModuleInitialisation uses.
    THACtive = SiblingHelperRequested(arguments_);
    RunBandApplicationInit(arguments_);
    QSDialog::SetHelpFileName(std::string(NewVar2->JVWHelpFileName.text()));
    TBandApplicationInitApplication();
    TBandApplicationInitInstance();
    TBandApplicationInitMainWindow();
    MainWinHandle = 0;
    QGuiApplication::setApplicationDisplayName(QString());

    window_ = new TBandWindow();
    // The hook is in place before FormCreate runs; a FormCreate failure ends the start with exit
    // code 1.
    CreateProgramRecords = &CreateTracksAndPointers;
    if (!window_->FormCreate(nullptr)) {
        exitCode_ = 1;
        return false;
    }
    if (interactiveNotices_) {
        // The boxes belong to the main window from now on.
        notices_ = std::make_unique<QtUserNotices>(window_);
        SetNotices(notices_.get());
    }
    if (THACtive) {
        // The sibling's helper is moved far off the screen (x = -5500) in the normal window state,
        // and below it is never shown.
        window_->move(-5500, 500);
        window_->setWindowState(Qt::WindowNoState);
    }
    window_->setWindowTitle(QString::fromStdString(NV->JVWindowTitleString.str()));
    gMain = &BandWindow;
    GWindow = window_->handle();
    QGuiApplication::setApplicationDisplayName("Jamvera");
    // The window id is always registered, but later starts are listened for only when a single
    // instance is allowed.
    jvAllowMultipleInstancesWindowIDset(GWindow);
    if (!jvAllowMultipleInstances())
        StartHandOffListener(GWindow);
    // The hook answers false while no BandWindow exists.
    PossiblySetApplicationTitleHook = [] {
        return BandWindow != nullptr && BandWindow->possiblySetApplicationTitle();
    };
    LogThis3("sending postpaint message...");
    TSplashJV::closeDialog(500);
    LogThis3("Application.Run");
    // The sibling program's helper runs hidden.
    if (!THACtive)
        window_->show();
    return true;
}

void TProgramBody::finish() {
    // The listener and the title hook are removed before the window is torn down. The pointer is
    // then nulled so that the destructor's delete does nothing.
    StopHandOffListener();
    PossiblySetApplicationTitleHook = nullptr;
    if (window_)
        window_->FormDestroy(window_);
    SavePreferencesAtExit();
    TBandApplicationDone();
    delete window_;
    window_ = nullptr;
}

int RunJamvera(int argc, char** argv) {
    // Without a display the program prints to stderr and ends with 1 before any Qt application is
    // created.
    if (!HasDisplay()) {
        std::fprintf(stderr,
                     "Jamvera needs a graphical display, and none was found "
                     "(DISPLAY and WAYLAND_DISPLAY are not set).\n");
        return 1;
    }
    InstallCrashHandler();
    CrashReportingApplication app(argc, argv);
    TExceptionDialog::InitializeHandler();
    // argv[0], the program path, is not among the arguments.
    TProgramBody body(std::vector<std::string>(argv + 1, argv + argc), true);
    if (!body.start()) {
        // A start handed to a running instance leaves exit code 0, so CustomExit reports nothing.
        CustomExit(body.exitCode());
        TExceptionDialog::UnInitializeHandler();
        return body.exitCode();
    }
    // Start-up timing: the moment of the first paint on the monotonic clock,
    // then a normal close.
    if (std::getenv("JAMVERA_EXIT_AFTER_FIRST_PAINT")) {
        // Prints nanoseconds since an arbitrary start: tv_sec 12 with tv_nsec 5 prints
        // 12000000005. The close is queued with a zero-delay timer, so it runs after the paint
        // handling returns.
        body.window()->firstPaintHook = [&body] {
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            std::printf("first-paint-ns %lld\n",
                        static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
            std::fflush(stdout);
            QTimer::singleShot(0, body.window(), [&body] { body.window()->close(); });
        };
    }
    const int result = app.exec();
    // finish() runs after the loop ends and before the exit code is reported.
    body.finish();
    CustomExit(result);
    TExceptionDialog::UnInitializeHandler();
    return result;
}
