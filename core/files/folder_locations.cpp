/*
 * Builds the program's folder and file paths as texts, folders with a trailing '/'. Nearly all of
 * them grow from one of two roots: the per-user root from JVWBootPathSlash, or the root of shipped
 * data from ShippedDataPathSlash. Some subfolders fall back to their root when missing, while
 * others are joined without any check. Language-dependent names take a suffix letter from
 * LanguageFileLetter. Two results, the drag-and-drop folder and the sound bank, are cached in
 * file-level strings until ResetFolderLocationCaches clears them.
 */
#include "core/files/folder_locations.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/files/folder_lookup.h"
#include "core/global_records.h"
#include "core/globals_gen.h"
#include "core/machine_state.h"
#include "core/preferences_file.h"
#include "core/system_queries.h"

namespace fs = std::filesystem;

namespace {

// An empty path becomes "/"; a path already ending in '/' is returned unchanged.
std::string WithSlash(std::string path) {
    if (path.empty() || path.back() != '/')
        path += '/';
    return path;
}

// An unset variable and a variable set to an empty text both give the fallback.
std::string EnvOr(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::string(value) : fallback;
}

std::string HomeFolder() {
    return EnvOr("HOME", "/tmp");
}

bool IsFolder(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool IsFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// A folder below the root, or the root when it is missing.
std::string SubfolderOrRoot(const std::string& root, const std::string& sub) {
    // For example, with root "/home/u/.local/share/jamvera/" and sub "Data/", a missing Data
    // folder makes the result the root itself, so files meant for it land in the root.
    const std::string folder = root + sub;
    return IsFolder(folder) ? folder : root;
}

// The folder of `sub` holding `fileName` (looked up ignoring case, and only
// as a bare name), else the root when it holds it, else `sub`.
std::string FolderHolding(const std::string& sub, const std::string& fileName) {
    // A name with folder parts skips both look-ups and always gets `sub`.
    if (IsBareFileName(fileName)) {
        if (ResolveBareName(sub, fileName))
            return sub;
        if (ResolveBareName(JVWBootPathSlash(), fileName))
            return JVWBootPathSlash();
    }
    return sub;
}

// JAMVERA_HOME overrides everything. Otherwise, with HOME=/home/u and no XDG_DATA_HOME, the result
// is "/home/u/.local/share/jamvera/", and with HOME unset it is "/tmp/.local/share/jamvera/".
std::string UserDataRoot() {
    if (const char* home = std::getenv("JAMVERA_HOME"); home && *home)
        return WithSlash(home);
    return WithSlash(EnvOr("XDG_DATA_HOME", HomeFolder() + "/.local/share") + "/jamvera");
}

std::string ProgramRolePrefix() {
    // While THACtive is set, log file names get the text from NamePartOnlyParamStr0exe in front;
    // otherwise they get no prefix.
    return THACtive ? NamePartOnlyParamStr0exe() : std::string();
}

uint8_t InterfaceLanguage() {
    return static_cast<uint8_t>(XLanguage);
}

// The last result of DragDropSlash, reused while the custom setting in ChosenFor is unchanged and
// the folder still exists.
std::string ChosenDragDrop;
// The custom folder setting the choice was made for.
std::string ChosenFor;
// Empty until gmDLSpath first runs; after that it is never empty, so the search runs once per
// reset.
std::string CachedGMBank;

}  // namespace

std::string JVWBootPathSlash() {
    // A non-empty boot path in NewVar2 wins; otherwise the per-user root is used, so every
    // per-user path below moves with it.
    if (NewVar2 && !NewVar2->aJVWBootPath.view().empty())
        return WithSlash(NewVar2->aJVWBootPath.str());
    return UserDataRoot();
}

std::string SongsPathSlash() {
    return JVWBootPathSlash() + "Songs/";
}

std::string StylesPathSlash() {
    return JVWBootPathSlash() + "Styles/";
}

std::string SoloistPathSlash() {
    return JVWBootPathSlash() + "Soloists/";
}

std::string DataPathSlash() {
    // The "Data/" fallback here does not apply to paths such as LogFileTxt, which join "Data/"
    // directly without a check.
    return SubfolderOrRoot(JVWBootPathSlash(), "Data/");
}

std::string PreferencesPathSlash() {
    return SubfolderOrRoot(JVWBootPathSlash(), "Preferences/");
}

std::string DemosPathSlash() {
    return SubfolderOrRoot(JVWBootPathSlash(), "Demos/");
}

std::string MIDIStyleDemosSlash() {
    return SubfolderOrRoot(JVWBootPathSlash(), "Demos/MIDI Style Demos/");
}

std::string DataLogsPathSlash() {
    return SubfolderOrRoot(JVWBootPathSlash(), "Data/Logs/");
}

std::string DataLibPathSlash(bool force32bit) {
    // With `force32bit` the result is Data/Lib/, otherwise Data/Libx64/; either falls back to the
    // root when missing.
    return SubfolderOrRoot(JVWBootPathSlash(), force32bit ? "Data/Lib/" : "Data/Libx64/");
}

std::string SynthKitsSlash() {
    return SubfolderOrRoot(JVWBootPathSlash(), "Data/Util/Synth Kits/");
}

std::string ABCPath() {
    return DataPathSlash() + "abc/";
}

std::string abcJVInputTxt() {
    return JVWBootPathSlash() + "jvinput.txt";
}

std::string TempJVInputTxt() {
    return ABCPath() + "jvinput.txt";
}

std::string TempABCFileName() {
    return ABCPath() + "Temp.abc";
}

std::string abcMGUName(bool) {
    return ABCPath() + "abcSong.mgu";
}

std::string WriteBootupLogTxt() {
    return DataPathSlash() + "WriteBootupLog.txt";
}

std::string LogFileTxt() {
    return JVWBootPathSlash() + "Data/BootupLog.txt";
}

std::string FlashMessageLogTxt() {
    return DataLogsPathSlash() + ProgramRolePrefix() + "FlashMessageLog.txt";
}

std::string FlashMessageLogTxt2() {
    return DataPathSlash() + ProgramRolePrefix() + "FlashMessageLog.txt";
}

std::string DownloadManager_inputdat() {
    return DataPathSlash() + "DownloadManager/DownloadManager_input";
}

std::string LiveLayersFolderNamesTxt() {
    const uint8_t language = InterfaceLanguage();
    // Language 0 gets no letter and the ".Txt" ending; language 2, for example, gives
    // "LiveLayersFolderNamesB.txt".
    if (language == 0)
        return DataPathSlash() + "LiveLayersFolderNames.Txt";
    return DataPathSlash() + "LiveLayersFolderNames" + LanguageFileLetter(language) + ".txt";
}

std::string DustwaveWaveTableInstaller() {
    return JVWBootPathSlash() + "Data/Installers/SetupDustwave10.exe";
}

std::string ProgramFilesx64Dir() {
    return programFilesX64Directory();
}

std::string GetPublicPathSlash() {
    // xdg-user-dirs keeps the line XDG_PUBLICSHARE_DIR="$HOME/Public".
    const std::string config = EnvOr("XDG_CONFIG_HOME", HomeFolder() + "/.config");
    std::ifstream dirs(config + "/user-dirs.dirs");
    // When the file is missing the loop reads nothing and falls through to the default below.
    for (std::string line; std::getline(dirs, line);) {
        const std::string key = "XDG_PUBLICSHARE_DIR=\"";
        // Only lines of the form XDG_PUBLICSHARE_DIR="..." are used, and only when they end in a
        // quote.
        if (!line.starts_with(key) || line.size() < key.size() + 1 || line.back() != '"')
            continue;
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        // substr(5) drops the five characters of "$HOME"; for example, "$HOME/Share" with
        // HOME=/home/u becomes "/home/u/Share". Values that are still not absolute are skipped.
        if (value.starts_with("$HOME"))
            value = HomeFolder() + value.substr(5);
        if (value.starts_with('/'))
            return WithSlash(value);
    }
    return WithSlash(HomeFolder() + "/Public");
}

std::string SoloistPS(const std::string& fileName) {
    return FolderHolding(SoloistPathSlash(), fileName);
}

std::string StylesPS(const std::string& sty) {
    return FolderHolding(StylesPathSlash(), sty);
}

std::string AddStylePath(const std::string& S) {
    std::error_code ec;
    const fs::path here = fs::current_path(ec);
    // A bare name that is a regular file in the current working folder wins over the styles
    // folder.
    if (!ec && IsBareFileName(S)) {
        if (auto found = ResolveBareName(here, S); found && IsFile(found->string()))
            return found->string();
    }
    // A name with folder parts always gets the styles folder in front.
    return StylesPS(S) + S;
}

// Unlike PreferencesPathSlash, this joins "Preferences/" without checking that it exists.
std::string preferencesPath() {
    return JVWBootPathSlash() + "Preferences/";
}

std::string intrfacePath() {
    return preferencesPath() + "intrface.jvw";
}

std::string languageIni() {
    return preferencesPath() + "Language.ini";
}

std::string pluginPrefsPath() {
    return JVWBootPathSlash() + "DX Settings/";
}

std::string pluginPrefsPathDX(bool bits64) {
    return preferencesPath() + (bits64 ? "DXPluginListX64.ini" : "DXPluginList.ini");
}

std::string pluginPrefsPathDXi(bool bits64) {
    return preferencesPath() + (bits64 ? "DXiPluginListX64.ini" : "DXiPluginList.ini");
}

std::string pluginPrefsPathVST(bool bits64) {
    return preferencesPath() + (bits64 ? "VSTPluginListX64.ini" : "VSTPluginList.ini");
}

std::string pluginPrefsPathVSTi(bool bits64) {
    return preferencesPath() + (bits64 ? "VSTiPluginListX64.ini" : "VSTiPluginList.ini");
}

std::string pluginPrefsPathTGS(bool bits64) {
    return pluginPrefsPath() + (bits64 ? "DefaultDXAudioX64.tgs" : "DefaultDXAudio.tgs");
}

std::string pluginPrefsPathTGSi(bool bits64) {
    return pluginPrefsPath() + (bits64 ? "DefaultDXiSynthX64.tgs" : "DefaultDXiSynth.tgs");
}

std::string favFoldersPath(bool oldPath) {
    // `oldPath` puts the file in the root rather than in Preferences.
    return (oldPath ? JVWBootPathSlash() : preferencesPath()) + "F32I.BIN";
}

std::string DefaultDragDropSlash() {
    return JVWBootPathSlash() + "DragDrop/";
}

std::string DragDropSlash() {
    // The custom folder counts only while its switch is on; a changed
    // setting is taken at once rather than at the next run.
    const std::string own =
        JVWI && JVWI->CustomDragDropSlash ? JVWI->CustomDragDropSlashName.str() : std::string();
    // The cached choice is kept only while the custom setting matches the one it was made for and
    // the folder still exists.
    if (!ChosenDragDrop.empty() && own == ChosenFor && IsFolder(ChosenDragDrop))
        return ChosenDragDrop;
    ChosenFor = own;
    if (!own.empty() && IsFolder(own)) {
        ChosenDragDrop = own;
    } else {
        ChosenDragDrop = DefaultDragDropSlash();
        std::error_code ec;
        // Creates missing parent folders too; a failure only shows up in the check below.
        fs::create_directories(ChosenDragDrop, ec);
        if (!IsFolder(ChosenDragDrop))
            ChosenDragDrop = JVWBootPathSlash() + "Data/DragDrop/";
    }
    return ChosenDragDrop;
}

std::string ShippedDataPathSlash() {
    if (const char* dir = std::getenv("JAMVERA_DATA_DIR"); dir && *dir)
        return WithSlash(dir);
    // A build tree keeps the made data beside the programs' folders.
    std::error_code ec;
    // If reading the link fails, `ec` is set and the `!ec` test skips the folder check. For
    // example, a program at /opt/x/bin/prog gives /opt/x/data/.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    const fs::path beside = exe.parent_path().parent_path() / "data";
    if (!ec && fs::is_directory(beside, ec))
        return WithSlash(beside.string());
    return "/usr/share/jamvera/";
}

std::string programResourcePath() {
    return ShippedDataPathSlash();
}

std::string jvDataPath() {
    return ShippedDataPathSlash();
}

std::string libraryPath() {
    return jvDataPath() + "libx64/";
}

// Gives the same folder as libraryPath.
std::string programResourceLibraryPath() {
    return jvDataPath() + "libx64/";
}

std::string imageResourcePath(bool forceEnglish) {
    // `forceEnglish` selects language 0, which gives "Images/"; language 3 gives "ImagesC/".
    const uint8_t language = forceEnglish ? 0 : InterfaceLanguage();
    return jvDataPath() + "Images" + LanguageFileLetter(language) + "/";
}

std::string mainScreenButtonsPath(bool forceEnglish) {
    return imageResourcePath(forceEnglish) + "MainScreenButtons/";
}

std::string documentationPath() {
    return SubfolderOrRoot(programResourcePath(), "Documentation/");
}

std::string languageDLLpath(uint8_t langnum) {
    return programResourceLibraryPath() + "jvbw" + LanguageFileLetter(langnum) + ".dll";
}

std::string languageResOSpath(uint8_t langnum) {
    return jvDataPath() + "jvstringsw" + LanguageFileLetter(langnum) + ".res";
}

std::string languageResXpath(uint8_t langnum) {
    return jvDataPath() + "jvstringsx" + LanguageFileLetter(langnum) + ".res";
}

std::string SoundCloudAppPath(bool mustExist) {
    const std::string folder = jvDataPath() + "JVHelper/";
    const std::string first =
        folder + "SoundCloud" + LanguageFileLetter(InterfaceLanguage()) + ".exe";
    // Without `mustExist`, the language-lettered name is returned unchecked.
    if (!mustExist)
        return first;
    // The first of the three candidates that exists as a regular file wins; when none exists the
    // result is empty.
    for (const std::string& candidate :
         {first, folder + "SoundCloud.exe", folder + "SoundCloudX.exe"}) {
        if (IsFile(candidate))
            return candidate;
    }
    return {};
}

std::string gmDLSpath() {
    if (CachedGMBank.empty()) {
        const std::string folder = "/usr/share/sounds/sf2/";
        // When none of the banks below exists, this default-GM path is cached and returned anyway.
        CachedGMBank = folder + "default-GM.sf2";
        for (const char* name : {"default-GM.sf2", "FluidR3_GM.sf2", "TimGM6mb.sf2"}) {
            if (IsFile(folder + name)) {
                CachedGMBank = folder + name;
                break;
            }
        }
    }
    return CachedGMBank;
}

std::string LanguageFileLetter(uint8_t langnum) {
    if (langnum == 0)
        return {};
    // Counts from 'A' upward: 1 gives "A", 2 gives "B".
    return std::string(1, static_cast<char>(64 + langnum));
}

void ResetFolderLocationCaches() {
    // The next call to DragDropSlash or gmDLSpath then searches again.
    ChosenDragDrop.clear();
    ChosenFor.clear();
    CachedGMBank.clear();
}
