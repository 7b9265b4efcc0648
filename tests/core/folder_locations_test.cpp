/*
 * Tests the functions that build the program's folder and file paths. The fixture points the
 * program's home variable at a scratch folder whose name contains a space, and its data variable
 * at a "shipped" folder. It also points HOME and XDG_CONFIG_HOME into the scratch area, clears the
 * cached folder choices and resets the language. The tests cover paths under the user root and
 * under the shipped folder, fallbacks when a subfolder is missing, language letters in names,
 * lookups that ignore case, and the drag-and-drop and public folders.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/files/folder_locations.h"
#include "core/global_records.h"
#include "core/machine_state.h"
#include "scratch_folder.h"
// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

namespace fs = std::filesystem;

class FolderLocations : public ScratchFolder {
  protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        // The trailing slash matches the form every ...Slash function returns, and the space in
        // the name checks that paths with spaces pass through unchanged.
        home = (dir / "home dir").string() + "/";
        shipped = (dir / "shipped").string() + "/";
        fs::create_directories(home);
        fs::create_directories(shipped);
        SetEnv("JAMVERA_HOME", home);
        SetEnv("JAMVERA_DATA_DIR", shipped);
        SetEnv("HOME", (dir / "user").string());
        SetEnv("XDG_CONFIG_HOME", (dir / "config").string());
        ResetGlobalRecordsForTests();
        // Clears remembered folder choices, so each test computes them from its own environment.
        ResetFolderLocationCaches();
        // Language 0 adds no letter to file names.
        XLanguage = 0;
    }
    void TearDown() override {
        XLanguage = 0;
        ResetFolderLocationCaches();
        ScratchFolder::TearDown();
    }
    void MakeFolder(const std::string& sub) { fs::create_directories(home + sub); }

    std::string home;
    std::string shipped;
};

TEST_F(FolderLocations, TheUserRootComesFromTheXdgChain) {
    // The search order is the home variable first, then XDG_DATA_HOME with the program's
    // subfolder, then HOME/.local/share; a slash is always added.
    EXPECT_EQ(JVWBootPathSlash(), home);
    // An empty value counts as unset, so the search moves to the next source.
    SetEnv("JAMVERA_HOME", "");
    SetEnv("XDG_DATA_HOME", (dir / "xdg data").string());
    EXPECT_EQ(JVWBootPathSlash(), (dir / "xdg data/jamvera/").string());
    SetEnv("XDG_DATA_HOME", "");
    EXPECT_EQ(JVWBootPathSlash(), (dir / "user/.local/share/jamvera/").string());
    // Start-up's choice of the folder wins over the environment.
    NewVar2->aJVWBootPath = (dir / "chosen").string();
    EXPECT_EQ(JVWBootPathSlash(), (dir / "chosen/").string());
}

TEST_F(FolderLocations, EveryNamedLocationUnderTheRoots) {
    // Every folder below the root exists, so no fallback is taken.
    for (const char* sub : {"Data/Logs", "Data/Libx64", "Data/Lib", "Data/Util/Synth Kits",
                            "Preferences", "Demos/MIDI Style Demos"})
        MakeFolder(sub);
    // The documentation folder is checked under the shipped root, not the user root.
    fs::create_directories(shipped + "Documentation");
    const std::string& H = home;
    const std::string& S = shipped;
    // Each pair is a computed path and its expected value. Songs, Styles and Soloists were not
    // created, yet they still give their subfolder, because those functions do not check whether
    // it exists. DataLibPathSlash(false) gives Libx64 and true gives Lib.
    const std::vector<std::pair<std::string, std::string>> table = {
        {SongsPathSlash(), H + "Songs/"},
        {StylesPathSlash(), H + "Styles/"},
        {SoloistPathSlash(), H + "Soloists/"},
        {DataPathSlash(), H + "Data/"},
        {PreferencesPathSlash(), H + "Preferences/"},
        {DemosPathSlash(), H + "Demos/"},
        {MIDIStyleDemosSlash(), H + "Demos/MIDI Style Demos/"},
        {DataLogsPathSlash(), H + "Data/Logs/"},
        {DataLibPathSlash(false), H + "Data/Libx64/"},
        {DataLibPathSlash(true), H + "Data/Lib/"},
        {SynthKitsSlash(), H + "Data/Util/Synth Kits/"},
        {ABCPath(), H + "Data/abc/"},
        {abcJVInputTxt(), H + "jvinput.txt"},
        {TempJVInputTxt(), H + "Data/abc/jvinput.txt"},
        {TempABCFileName(), H + "Data/abc/Temp.abc"},
        {abcMGUName(true), H + "Data/abc/abcSong.mgu"},
        {abcMGUName(false), H + "Data/abc/abcSong.mgu"},
        {WriteBootupLogTxt(), H + "Data/WriteBootupLog.txt"},
        {LogFileTxt(), H + "Data/BootupLog.txt"},
        {FlashMessageLogTxt(), H + "Data/Logs/FlashMessageLog.txt"},
        {FlashMessageLogTxt2(), H + "Data/FlashMessageLog.txt"},
        {DownloadManager_inputdat(), H + "Data/DownloadManager/DownloadManager_input"},
        {LiveLayersFolderNamesTxt(), H + "Data/LiveLayersFolderNames.Txt"},
        {DustwaveWaveTableInstaller(), H + "Data/Installers/SetupDustwave10.exe"},
        {preferencesPath(), H + "Preferences/"},
        {intrfacePath(), H + "Preferences/intrface.jvw"},
        {languageIni(), H + "Preferences/Language.ini"},
        {pluginPrefsPath(), H + "DX Settings/"},
        {pluginPrefsPathDX(true), H + "Preferences/DXPluginListX64.ini"},
        {pluginPrefsPathDX(false), H + "Preferences/DXPluginList.ini"},
        {pluginPrefsPathDXi(true), H + "Preferences/DXiPluginListX64.ini"},
        {pluginPrefsPathDXi(false), H + "Preferences/DXiPluginList.ini"},
        {pluginPrefsPathVST(true), H + "Preferences/VSTPluginListX64.ini"},
        {pluginPrefsPathVST(false), H + "Preferences/VSTPluginList.ini"},
        {pluginPrefsPathVSTi(true), H + "Preferences/VSTiPluginListX64.ini"},
        {pluginPrefsPathVSTi(false), H + "Preferences/VSTiPluginList.ini"},
        {pluginPrefsPathTGS(true), H + "DX Settings/DefaultDXAudioX64.tgs"},
        {pluginPrefsPathTGS(false), H + "DX Settings/DefaultDXAudio.tgs"},
        {pluginPrefsPathTGSi(true), H + "DX Settings/DefaultDXiSynthX64.tgs"},
        {pluginPrefsPathTGSi(false), H + "DX Settings/DefaultDXiSynth.tgs"},
        {favFoldersPath(false), H + "Preferences/F32I.BIN"},
        {favFoldersPath(true), H + "F32I.BIN"},
        {DefaultDragDropSlash(), H + "DragDrop/"},
        {programResourcePath(), S},
        {jvDataPath(), S},
        {libraryPath(), S + "libx64/"},
        {programResourceLibraryPath(), S + "libx64/"},
        {imageResourcePath(false), S + "Images/"},
        {mainScreenButtonsPath(false), S + "Images/MainScreenButtons/"},
        {documentationPath(), S + "Documentation/"},
        {languageDLLpath(0), S + "libx64/jvbw.dll"},
        {languageDLLpath(2), S + "libx64/jvbwB.dll"},
        {languageResOSpath(0), S + "jvstringsw.res"},
        {languageResOSpath(1), S + "jvstringswA.res"},
        {languageResXpath(3), S + "jvstringsxC.res"},
        {SoundCloudAppPath(false), S + "JVHelper/SoundCloud.exe"},
        {ProgramFilesx64Dir(), "/usr/lib/"},
    };
    // The row index in the message identifies which function went wrong.
    for (size_t i = 0; i < table.size(); ++i)
        EXPECT_EQ(table[i].first, table[i].second) << "row " << i;
}

// Each of these functions checks its folder and returns the root itself when the folder is
// missing.
TEST_F(FolderLocations, MissingFoldersFallBackToTheRoot) {
    // Nothing below the root exists.
    const std::vector<std::function<std::string()>> fallers = {
        DataPathSlash,       PreferencesPathSlash, DemosPathSlash,
        MIDIStyleDemosSlash, DataLogsPathSlash,    [] { return DataLibPathSlash(false); },
        SynthKitsSlash,
    };
    for (size_t i = 0; i < fallers.size(); ++i)
        EXPECT_EQ(fallers[i](), home) << "row " << i;
    // ABCPath builds on the Data fallback, so it becomes root plus abc/ rather than root plus
    // Data/abc/.
    EXPECT_EQ(ABCPath(), home + "abc/");
    EXPECT_EQ(FlashMessageLogTxt(), home + "FlashMessageLog.txt");
    // A missing documentation folder falls back to the shipped root.
    EXPECT_EQ(documentationPath(), shipped);
    // Folders without a check never fall back.
    EXPECT_EQ(SongsPathSlash(), home + "Songs/");
    EXPECT_EQ(preferencesPath(), home + "Preferences/");
}

TEST_F(FolderLocations, LanguageLettersInNames) {
    MakeFolder("Data");
    // Language n adds the nth capital letter, so 2 gives B and 26 gives Z.
    XLanguage = 2;
    // With a letter, the extension is written .txt, while the unlettered name uses .Txt.
    EXPECT_EQ(LiveLayersFolderNamesTxt(), home + "Data/LiveLayersFolderNamesB.txt");
    EXPECT_EQ(imageResourcePath(false), shipped + "ImagesB/");
    // Passing true ignores the language.
    EXPECT_EQ(imageResourcePath(true), shipped + "Images/");
    EXPECT_EQ(mainScreenButtonsPath(false), shipped + "ImagesB/MainScreenButtons/");
    EXPECT_EQ(SoundCloudAppPath(false), shipped + "JVHelper/SoundCloudB.exe");
    EXPECT_EQ(LanguageFileLetter(0), "");
    EXPECT_EQ(LanguageFileLetter(26), "Z");
}

TEST_F(FolderLocations, SiblingProgramLogsCarryTheRolePrefix) {
    MakeFolder("Data/Logs");
    // While this flag is set, a prefix is added to the log file's name; the test checks only that
    // the name changes and still ends with FlashMessageLog.txt.
    THACtive = true;
    const std::string logs = FlashMessageLogTxt();
    const std::string data = FlashMessageLogTxt2();
    // Resetting right after reading the paths keeps the flag from reaching later tests.
    THACtive = false;
    EXPECT_TRUE(logs.starts_with(home + "Data/Logs/")) << logs;
    EXPECT_TRUE(logs.ends_with("FlashMessageLog.txt")) << logs;
    EXPECT_NE(logs, home + "Data/Logs/FlashMessageLog.txt");
    EXPECT_EQ(fs::path(data).filename(), fs::path(logs).filename());
    // The second log has the same file name, but it sits in Data instead of Data/Logs.
    EXPECT_EQ(fs::path(data).parent_path(), fs::path(home + "Data"));
}

TEST_F(FolderLocations, SoloistAndStyleFilesAreLookedForInTheirFolderThenTheRoot) {
    MakeFolder("Soloists");
    MakeFolder("Styles");
    Write("home dir/Soloists/SOLO.ST2", "s");
    Write("home dir/ROOT.ST2", "r");
    Write("home dir/root.sty", "r");
    // The Soloists folder is searched first, ignoring case, then the root. A name found nowhere
    // still gives the Soloists folder.
    EXPECT_EQ(SoloistPS("solo.st2"), home + "Soloists/");  // found ignoring case
    EXPECT_EQ(SoloistPS("ROOT.ST2"), home);
    EXPECT_EQ(SoloistPS("NONE.ST2"), home + "Soloists/");
    EXPECT_EQ(StylesPS("ROOT.STY"), home);
    // A name that tries to leave the folder is never looked up.
    EXPECT_EQ(StylesPS("../home dir/root.sty"), home + "Styles/");

    // The working folder's copy wins in AddStylePath, not in StylesPS.
    Write("home dir/Styles/BOTH.STY", "styles");
    Write("work/BOTH.STY", "work");
    // The working folder changes here, so relative lookups now see only the copy in work.
    fs::current_path(dir / "work");
    // AddStylePath checks the working folder first and returns a full file path; StylesPS ignores
    // the working folder.
    EXPECT_EQ(AddStylePath("BOTH.STY"), (dir / "work/BOTH.STY").string());
    EXPECT_EQ(StylesPS("BOTH.STY"), home + "Styles/");
    // A name found nowhere is joined to the Styles folder.
    EXPECT_EQ(AddStylePath("OTHER.STY"), home + "Styles/OTHER.STY");
}

TEST_F(FolderLocations, SoundCloudUploaderMustExistWhenAsked) {
    XLanguage = 1;
    // With true, the file must exist, so the result is empty when no file is present.
    EXPECT_EQ(SoundCloudAppPath(true), "");
    Write("shipped/JVHelper/SoundCloudX.exe", "x");
    EXPECT_EQ(SoundCloudAppPath(true), shipped + "JVHelper/SoundCloudX.exe");
    Write("shipped/JVHelper/SoundCloud.exe", "x");
    EXPECT_EQ(SoundCloudAppPath(true), shipped + "JVHelper/SoundCloud.exe");
    Write("shipped/JVHelper/SoundCloudA.exe", "x");
    // With language 1, the lettered A file wins over the plain one, and the plain one wins over
    // the X file.
    EXPECT_EQ(SoundCloudAppPath(true), shipped + "JVHelper/SoundCloudA.exe");
}

TEST_F(FolderLocations, DragDropFolderChoice) {
    // The default is made when missing.
    EXPECT_EQ(DragDropSlash(), home + "DragDrop/");
    EXPECT_TRUE(fs::is_directory(home + "DragDrop"));

    // The preference's folder counts only while its switch is on.
    const std::string own = (dir / "own drop").string() + "/";
    fs::create_directories(own);
    JVWI->CustomDragDropSlashName = own;
    // A custom name counts only while CustomDragDropSlash is true.
    EXPECT_EQ(DragDropSlash(), home + "DragDrop/");
    JVWI->CustomDragDropSlash = true;
    EXPECT_EQ(DragDropSlash(), own);
    JVWI->CustomDragDropSlash = false;
    EXPECT_EQ(DragDropSlash(), home + "DragDrop/");
    JVWI->CustomDragDropSlash = true;
    EXPECT_EQ(DragDropSlash(), own);
    // Deleted during the run: back to the default.
    fs::remove_all(own);
    // A custom folder that no longer exists is checked on each call, so the result goes back to
    // the default.
    EXPECT_EQ(DragDropSlash(), home + "DragDrop/");

    // A default that cannot be made gives Data/DragDrop/, not made here.
    ResetFolderLocationCaches();
    JVWI->CustomDragDropSlash = false;
    fs::remove_all(home + "DragDrop");
    Write("home dir/DragDrop", "a file in the way");
    // A file blocking the default gives Data/DragDrop/ instead, and that folder is returned
    // without being created.
    EXPECT_EQ(DragDropSlash(), home + "Data/DragDrop/");
    EXPECT_FALSE(fs::exists(home + "Data/DragDrop"));
}

TEST_F(FolderLocations, PublicFolderFromTheXdgUserFolders) {
    // With no user-dirs file, the public folder is HOME plus Public/.
    EXPECT_EQ(GetPublicPathSlash(), (dir / "user/Public/").string());
    Write("config/user-dirs.dirs",
          "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
          "XDG_PUBLICSHARE_DIR=\"$HOME/Shared Files\"\n");
    // XDG_PUBLICSHARE_DIR is read from user-dirs.dirs, with $HOME expanded and the space in the
    // name kept.
    EXPECT_EQ(GetPublicPathSlash(), (dir / "user/Shared Files/").string());
}
