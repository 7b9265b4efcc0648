#include "app/program_startup.h"

#include <cctype>
#include <filesystem>
#include <system_error>

#include "app/early_configuration.h"
#include "app/module_initialisation.h"
#include "app/new_pointers.h"
#include "arrange/style_file/style_format.h"
#include "core/diagnostic_logs.h"
#include "core/files/folder_locations.h"
#include "core/files/safe_save.h"
#include "core/flash_messages.h"
#include "core/globals_gen.h"
#include "core/preferences_file.h"
#include "core/string_lookup.h"
#include "platform/user_notices.h"
#include "song/tracks/track_init.h"

namespace {

void MakeUserFolders() {
    std::error_code ec;
    for (const char* sub : {"Preferences", "Data"})
        std::filesystem::create_directories(JVWBootPathSlash() + sub, ec);
}

bool AnyCompiledStyle() {
    std::error_code ec;
    for (const std::filesystem::path& folder : StyleFolders()) {
        for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
             it.increment(ec)) {
            std::string ext = it->path().extension().string();
            for (char& c : ext)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            if (ext == ".STY")
                return true;
        }
    }
    return false;
}

}  // namespace

void RunModuleInitialisation(const std::vector<std::string>& arguments) {
    // A file-size limit then fails the write, which is reported, instead of
    // ending the program.
    IgnoreFileSizeSignal();
    // "/X4" first makes the program the hidden helper of its sibling, whose
    // automation mode answers every question by its default.
    THACtive = !arguments.empty() && (arguments[0] == "/X4" || arguments[0] == "/x4");
    MakeUserFolders();
    LogThis3("Start-up");
    Init1();
    LogThis3("Init1");
}

void RunBandApplicationInit(const std::vector<std::string>& arguments) {
    BandApplicationInit(arguments);
    LogThis3("BandApplicationInit");
}

bool CreateTracksAndPointers() {
    if (!OnceOnlyInitAllTracks()) {
        Notices().showMessage(SR80(509), "");
        return false;
    }
    LogThis3("OnceOnlyInitAllTracks");
    NewPointers();
    LogThis3("NewPointers");
    // Without styles nothing can be arranged; say so at once rather than at the first play.
    if (!AnyCompiledStyle())
        FlashMessage("No styles were found in " + ShippedDataPathSlash() + "styles", 10000);
    // A first start writes the defaults at once, so the user has a file to edit.
    if (!std::filesystem::exists(IntrfaceJVW()))
        SavePreferencesAtExit();
    return true;
}

bool RunProgramStartUp(const std::vector<std::string>& arguments) {
    RunModuleInitialisation(arguments);
    RunBandApplicationInit(arguments);
    return CreateTracksAndPointers();
}

void SavePreferencesAtExit() {
    SaveFlashMessageLogTxt();
    // The configuration setting NONE (3) keeps the preferences from being
    // written. The writer tells the user of a failure, with its cause.
    if (ConfigFilesJVWWorkingWindowsNone != 3)
        TJVWI_saveToDisk(*JVWI);
}
