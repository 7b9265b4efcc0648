#include "app/early_configuration.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "core/files/binary_file.h"
#include "core/files/folder_locations.h"
#include "core/global_records.h"
#include "core/globals_gen.h"
#include "core/jvwi_defaults.h"
#include "core/preferences_file.h"
#include "core/program_language.h"
#include "core/string_lookup.h"

namespace fs = std::filesystem;

namespace {

std::string WithSlash(std::string s) {
    if (!s.empty() && s.back() != '/')
        s += '/';
    return s;
}

// The system-wide configuration folder's counterpart on Linux.
std::string UserConfigFolder() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    const std::string base = xdg && *xdg ? xdg : std::string(home ? home : "/tmp") + "/.config";
    return WithSlash(base + "/jamvera");
}

// Chooses NewVar2.ConfigPath from the configuration-location file.
void ChooseConfigFolder(const std::string& rememberedFolder) {
    const std::string programFolder = JVWBootPathSlash();
    NewVar2->ConfigPath = programFolder;
    ConfigFilesJVWWorkingWindowsNone = static_cast<uint8_t>(
        ReadConfigLocationSetting(programFolder + "JVWCFG.INI", ConfigFilesJVWWorkingWindowsNone));
    switch (ConfigFilesJVWWorkingWindowsNone) {
        case 1:
            NewVar2->ConfigPath = WithSlash(rememberedFolder);
            break;
        case 2:
        case 3:
            NewVar2->ConfigPath = NewVar2->WindowsPath.view();
            break;
        default:
            break;
    }
}

}  // namespace

void SomeEarlyStuffStyleLocationINIEtc() {
    AllocateGlobalRecords();
    std::string folder = JVWBootPathSlash();
    folder.pop_back();
    NewVar2->aJVWBootPath = folder;
}

std::string MakeNVParameterString(const std::vector<std::string>& arguments) {
    std::string text;
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (i == 0)
            text = arguments[0];
        else if (arguments[i] != arguments[i - 1])
            text += " " + arguments[i];
    }
    return text.substr(0, 255);
}

int ReadConfigLocationSetting(const std::string& path, int current) {
    char buffer[256];
    const long n = ReadFileUpTo(path, buffer, sizeof buffer);
    if (n < 0)
        return current;
    std::string text(buffer, static_cast<size_t>(std::min<long>(n, 70)));
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (text.find("WORKING") != std::string::npos)
        return 1;
    if (text.find("WINDOWS") != std::string::npos)
        return 2;
    if (text.find("NONE") != std::string::npos)
        return 3;
    return current;
}

void BandApplicationInit(const std::vector<std::string>& arguments) {
    AllocateGlobalRecords();
    ApplySharedStartingValues();
    NV->ParameterString = MakeNVParameterString(arguments);
    NewVar2->WindowsPath = UserConfigFolder();
    std::error_code ec;
    const std::string remembered = fs::current_path(ec).string();
    ChooseConfigFolder(remembered);
    NV->gUserSEDNameNew = NewVar2->ConfigPath.str() + "TempFile.SED";
    CodePage = 437;
    JVWI->LanguageOffset = 0;
    LoadProgramStrings();
    VeryEarlyInit();
    JVWIInit();
    ReadInIntrfaceJVWFile(false);
    // A saved offset only ever shifts look-ups in the program's own table.
    if (UsingStringRes())
        JVWI->LanguageOffset = 0;
    NV->NWSongTitle.setText("Untitled Song");
    JVWI->NumberDisplayWanted = true;
}
