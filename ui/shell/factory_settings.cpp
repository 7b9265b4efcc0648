/*
 * Returns the preferences record *JVWI to its defaults. For a user-chosen reset it first saves the
 * current record to a new time-stamped backup and gives up if that fails. It then snapshots the
 * record, zeroes it, re-initializes it and forces fixed values, and copies back what the choice
 * keeps. Finally it redraws, tells the user where the backup is and may open driver setup. With
 * sourceIsOpenPreferences there is no backup; the preferences file is read right after the
 * re-initialization, and the kept fields are copied back afterwards.
 */
#include "ui/shell/factory_settings.h"

#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>

#include "core/files/folder_locations.h"
#include "core/flash_messages.h"
#include "core/jvwi_defaults.h"
#include "core/main_window_requests.h"
#include "core/menu_commands.h"
#include "core/message_boxes.h"
#include "core/preferences_file.h"
#include "core/string_lookup.h"
#include "core/undo_snapshots.h"
#include "song/pending_midi_playback.h"
#include "song/pending_shell.h"

// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

// Empty after a failed backup attempt.
std::string gFactoryBackupName;

namespace fs = std::filesystem;

namespace {

// Menu item posted after the reset to open driver setup.
constexpr int32_t kDriverSetupCommand = 401;

// A name not used yet in the preferences folder, stamped with the time.
std::string NewBackupName() {
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    // Tried as base.jvw, then base-1.jvw up to base-999.jvw; an empty result means all 1,000 names
    // exist. An error while checking counts as "does not exist".
    const std::string base = PreferencesPathSlash() + "intrface-backup-" + stamp;
    std::error_code ec;
    for (int n = 0; n < 1000; ++n) {
        const std::string name = base + (n ? "-" + std::to_string(n) : "") + ".jvw";
        if (!fs::exists(name, ec))
            return name;
    }
    return {};
}

// The fields a choice-1 reset copies back from the snapshot.
void KeepDriversAndToolBar(TJVWI& now, const TJVWI& before) {
    now.gMidiInName = before.gMidiInName;
    now.gMidiOutName = before.gMidiOutName;
    now.gSynthName = before.gSynthName;
    now.customToolBarIdx = before.customToolBarIdx;
}

// Copied back unless the dialog asked to wipe the custom LiveLayers and LiveKits folders.
void KeepLibraryFolders(TJVWI& now, const TJVWI& before) {
    now.UserWantsCustomDirectoryForDrums = before.UserWantsCustomDirectoryForDrums;
    now.UserCustomDirectoryForDrums = before.UserCustomDirectoryForDrums;
    now.UserWantsCustomDirectoryForLiveLayers = before.UserWantsCustomDirectoryForLiveLayers;
    now.UserCustomDirectoryForLiveLayers = before.UserCustomDirectoryForLiveLayers;
}

void ErasePluginPreferenceFiles() {
    std::error_code ec;
    // Deletes six plugin preference files; a missing file or a failed removal is ignored through
    // ec.
    for (const std::string& path :
         {pluginPrefsPathDX(true), pluginPrefsPathDXi(true), pluginPrefsPathVST(true),
          pluginPrefsPathVSTi(true), pluginPrefsPathTGS(true), pluginPrefsPathTGSi(true)})
        fs::remove(path, ec);
}

}  // namespace

bool CopyIntrfaceJVWFile() {
    gFactoryBackupName = NewBackupName();
    if (gFactoryBackupName.empty())
        return false;
    // A non-zero result from the save counts as failure and empties the backup name.
    if (TJVWI_saveToDisk(*JVWI, gFactoryBackupName) != 0) {
        gFactoryBackupName.clear();
        return false;
    }
    return true;
}

void GoFactorySettingsChoice(int32_t choice, bool sourceIsOpenPreferences) {
    // Opening a preferences file always runs as choice 1, and no backup is made.
    if (sourceIsOpenPreferences)
        choice = 1;
    if (choice != 1 && choice != 2)
        return;
    // Without a backup the user could not get the old settings back.
    if (!sourceIsOpenPreferences && !CopyIntrfaceJVWFile())
        return;
    if (DebugVersion)
        FlashMessage("Factory settings: backup in " + gFactoryBackupName, 3000);
    // The undo step is recorded while the old values are still in place.
    SetUndo(SR80(sourceIsOpenPreferences ? 31288 : 3537), false, false, false, true);
    // A heap copy of the whole record, needed because the memset below wipes *JVWI before the kept
    // fields are copied back.
    const auto before = std::make_unique<TJVWI>(*JVWI);
    std::memset(JVWI, 0, sizeof(TJVWI));
    JVWIInit();
    if (sourceIsOpenPreferences)
        ReadInIntrfaceJVWFile(true);
    // Runs after the optional file read, so the forced values win over both the defaults and the
    // file.
    ForceJVWIToCertainValues();
    if (choice == 1)
        KeepDriversAndToolBar(*JVWI, *before);
    // The user's choice in the dialog, not the default the reset gave it.
    JVWI->FactoryAlsoWipeLLLKLocations = before->FactoryAlsoWipeLLLKLocations;
    if (!JVWI->FactoryAlsoWipeLLLKLocations)
        KeepLibraryFolders(*JVWI, *before);
    RepaintMainWindow();
    RedrawTheNotationWindow();
    if (choice == 2) {
        InitializeGSRecord();
        ErasePluginPreferenceFiles();
    }
    if (!sourceIsOpenPreferences)
        PauseMessage(SR80(3123) + SR80(31157) + gFactoryBackupName);
    // Driver setup follows both a file open and a choice-2 reset.
    if (sourceIsOpenPreferences || choice == 2)
        PostMenuItem(kDriverSetupCommand);
}

void WelcomeToJamvera() {
    // Shown only when THACtive is false.
    if (!THACtive)
        PauseMessage(SR80(32104));
}

void WelcomeToJamveraNoDriversFound() {
    // JVWHookData1 is taken as the owner window. The text includes the number of MIDI output
    // drivers found.
    PauseMessage(static_cast<HWND>(JVWHookData1),
                 SR80(3401) + std::to_string(TMIDIDRIVDIALOG::numMIDIOutputDrivers()) + ".\r" +
                     SR80(3692) + "\r" + SR80(3404));
}
