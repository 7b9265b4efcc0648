/*
 * Settles the start-up configuration before any window exists. BandApplicationInit allocates the
 * records, builds the parameter string and finds the per-user folder. It then picks the
 * configuration folder from the location file and reads the marker files, the language and the
 * preferences. Last, it chooses the language's database and help files. ChooseConfigFolder stores
 * the result of ReadConfigLocationSetting in ConfigFilesJVWWorkingWindowsNone and then switches on
 * it. SomeEarlyStuffStyleLocationINIEtc records the program folder without its final slash.
 */
#include "app/early_configuration.h"

#include "core/language_table.h"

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
#include "core/screen_layout.h"
#include "core/string_lookup.h"

namespace fs = std::filesystem;

namespace {

// Adds '/' unless the text is empty or already ends with one: "a/b" becomes "a/b/", and "" stays
// "" rather than becoming the root folder.
std::string WithSlash(std::string s) {
    if (!s.empty() && s.back() != '/')
        s += '/';
    return s;
}

// The system-wide configuration folder's counterpart on Linux.
std::string UserConfigFolder() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    // XDG_CONFIG_HOME is used when it is set and not empty. Otherwise the base is $HOME/.config,
    // or /tmp/.config without HOME. For example HOME=/home/u gives "/home/u/.config/jamvera/".
    const std::string base = xdg && *xdg ? xdg : std::string(home ? home : "/tmp") + "/.config";
    return WithSlash(base + "/jamvera");
}

// Chooses NewVar2.ConfigPath from the configuration-location file.
void ChooseConfigFolder(const std::string& rememberedFolder) {
    // The program folder stays the configuration folder for setting 0 or any value other than 1 to
    // 3. The current global is passed as the fallback, so a missing or unrecognised file keeps the
    // earlier setting.
    const std::string programFolder = JVWBootPathSlash();
    NewVar2->ConfigPath = programFolder;
    ConfigFilesJVWWorkingWindowsNone = static_cast<uint8_t>(
        ReadConfigLocationSetting(programFolder + "JVWCFG.INI", ConfigFilesJVWWorkingWindowsNone));
    switch (ConfigFilesJVWWorkingWindowsNone) {
        case 1:
            // WORKING (1) uses the folder BandApplicationInit passes in, which is the current
            // working directory.
            NewVar2->ConfigPath = WithSlash(rememberedFolder);
            break;
        case 2:
        case 3:
            // WINDOWS (2) and NONE (3) both use the per-user folder; NONE also keeps
            // SavePreferencesAtExit from writing.
            NewVar2->ConfigPath = NewVar2->WindowsPath.view();
            break;
        default:
            break;
    }
}

// The error_code overload makes an unreadable path count as missing instead of throwing.
bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

// The developer switches that marker files in the program folder set.
void ReadDeveloperMarkers(const std::string& programFolder) {
    // Each switch is true only when its marker file exists; ZQ is cleared on every call.
    StringDebug = Exists(programFolder + "ASTERIX.YES");
    gTranslatorDialogsImplemented = Exists(programFolder + "DIALOGS.YES");
    JVVersion8 = Exists(programFolder + "ZQ.YES");
    ZQ = false;
}

}  // namespace

bool JVVersion8 = false;

DefaultDatabases ChooseDefaultDatabases(const std::string& dataFolderSlash,
                                        const std::string& languageLetter) {
    // With letter "G", stem "DEFAULT" and extension ".MEL", this tries "DEFAULTG.MEL" in the data
    // folder and falls back to "DEFAULT.MEL". An empty letter skips the test.
    auto pick = [&](const std::string& stem, const std::string& ext) {
        const std::string translated = dataFolderSlash + stem + languageLetter + ext;
        if (!languageLetter.empty() && Exists(translated))
            return translated;
        return dataFolderSlash + stem + ext;
    };
    // The soloist file never gets the letter. The harmony stem is lower-case, unlike the others.
    return {pick("default", ".har"), dataFolderSlash + "DEFAULT.SOL", pick("DEFAULT", ".MEL"),
            pick("DEFAULT", ".GIT")};
}

std::string ChooseHelpFile(const std::string& programFolderSlash,
                           const std::string& languageLetter) {
    const std::string folder = programFolderSlash + "Documentation/";
    // The candidates are tried in order: JVV<letter>.CHM, then JVW<letter>.HLP, then JVV.CHM. The
    // first that exists wins; if none does, JVW.HLP is returned unchecked.
    for (const std::string& name : {"JVV" + languageLetter + ".CHM",
                                    JVWorJVY() + languageLetter + ".HLP", std::string("JVV.CHM")})
        if (Exists(folder + name))
            return folder + name;
    return folder + JVWorJVY() + ".HLP";
}

std::string JVWorJVY() {
    return "JVW";
}

void SomeEarlyStuffStyleLocationINIEtc() {
    AllocateGlobalRecords();
    std::string folder = JVWBootPathSlash();
    // Drops the slash that JVWBootPathSlash ends with.
    folder.pop_back();
    NewVar2->aJVWBootPath = folder;
}

// Only an argument equal to the one just before it is dropped: {"a","a","b","a"} gives "a b a".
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
    // Reads at most 256 bytes; a negative count means the read failed, and the setting is left as
    // it was.
    const long n = ReadFileUpTo(path, buffer, sizeof buffer);
    if (n < 0)
        return current;
    // Only the first 70 characters are searched, upper-cased, so the match ignores case. WORKING
    // wins over WINDOWS, and WINDOWS over NONE, when several appear.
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

// The order of steps matters: WindowsPath is set before ChooseConfigFolder reads it, and
// ConfigPath before the temporary SED name is built from it. The language letter is taken only
// after the language file and the preferences defaults are in place.
void BandApplicationInit(const std::vector<std::string>& arguments) {
    AllocateGlobalRecords();
    ApplySharedStartingValues();
    NV->ParameterString = MakeNVParameterString(arguments);
    NewVar2->WindowsPath = UserConfigFolder();
    std::error_code ec;
    const std::string remembered = fs::current_path(ec).string();
    ChooseConfigFolder(remembered);
    NV->gUserSEDNameNew = NewVar2->ConfigPath.str() + "TempFile.SED";
    const std::string programFolder = JVWBootPathSlash();
    // The WIN95.YES marker forces the version value to 395.
    gWindowsVersion = Exists(programFolder + "WIN95.YES") ? 395 : GetHundredTimesVersion();
    gUserHasaStylesDirectory = Exists(programFolder + "STYLES/VURIDE.STY");
    ReadDeveloperMarkers(programFolder);
    CodePage = 437;
    JVWI->LanguageOffset = 0;
    ReadLanguageIni();
    LoadProgramStrings();
    VeryEarlyInit();
    JVWIInit();
    const std::string letter = XLanguageFileChar();
    // Every database name is built from the data folder and the letter chosen above.
    const DefaultDatabases databases = ChooseDefaultDatabases(DataPathSlash(), letter);
    Shared->xCurrentHarmonyFileName = databases.harmony;
    Shared->CurrentSoloistFileName = databases.soloist;
    Shared->CurrentDivarezaFileName = databases.divareza;
    NV->CurrentGuitaristFileName = databases.guitarist;
    NewVar2->JVWHelpFileName.setText(ChooseHelpFile(programFolder, letter));
    ReadInIntrfaceJVWFile(false);
    // A saved offset only ever shifts look-ups in the program's own table.
    if (UsingStringRes())
        JVWI->LanguageOffset = 0;
    NV->NWSongTitle.setText("Untitled Song");
    JVWI->NumberDisplayWanted = true;
    THACtive_ReadSomeVariablesFromJVWI();
}
