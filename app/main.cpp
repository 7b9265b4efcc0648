#include <QApplication>
#include <QMainWindow>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/folder_locations.h"
#include "core/globals_gen.h"
#include "core/preferences_file.h"
#include "core/safe_save.h"
#include "platform/qt_user_notices_dialog.h"
#include "platform/user_notices.h"
#include "song/track_init.h"
#include "ui/early_configuration.h"
#include "ui/module_initialisation.h"
#include "ui/new_pointers.h"

namespace {

bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        if (const char* v = std::getenv(name); v && *v)
            return true;
    return false;
}

// The configuration setting NONE (3) keeps the preferences from being written.
void SavePreferences() {
    if (ConfigFilesJVWWorkingWindowsNone != 3 && TJVWI_saveToDisk(*JVWI) != 0)
        std::fprintf(stderr, "Jamvera could not save its preferences to %s\n",
                     IntrfaceJVW().c_str());
}

void MakeUserFolders() {
    std::error_code ec;
    for (const char* sub : {"Preferences", "Data"})
        std::filesystem::create_directories(JVWBootPathSlash() + sub, ec);
}

}  // namespace

int main(int argc, char** argv) {
    // A file-size limit then fails the write, which is reported, instead of
    // ending the program.
    IgnoreFileSizeSignal();
    if (!HasDisplay()) {
        std::fprintf(stderr,
                     "Jamvera needs a graphical display, and none was found "
                     "(DISPLAY and WAYLAND_DISPLAY are not set).\n");
        return 1;
    }
    QApplication app(argc, argv);
    QtUserNotices notices;
    SetNotices(&notices);

    MakeUserFolders();
    Init1();
    BandApplicationInit(std::vector<std::string>(argv + 1, argv + argc));
    if (!OnceOnlyInitAllTracks()) {
        Notices().showMessage(
            "Not enough memory for Sequencer tracks. Close down other apps and try again", "");
        return 1;
    }
    NewPointers();
    // A first start writes the defaults at once, so the user has a file to edit.
    if (!std::filesystem::exists(IntrfaceJVW()))
        SavePreferences();

    QMainWindow window;
    window.setWindowTitle("Jamvera");
    window.resize(1024, 700);
    window.show();
    const int result = app.exec();

    SavePreferences();
    SetNotices(nullptr);
    return result;
}
