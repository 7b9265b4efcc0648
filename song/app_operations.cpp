/*
 * Collects small application operations that read or reset the global preferences record JVWI and
 * song state, or wrap lookups of other modules. The default-setting functions write fixed values
 * straight into the record JVWI points at, so JVWI must be set before they run. The QuickTime
 * checks are stacked overloads: the boolean one calls the message one, which calls the
 * version-text one, which calls the base form that reads the version and tests it with
 * QTVersionAllowsAAC. Questions to the user go through PopBoolean, and going ahead needs both a
 * successful call and code 0.
 */
#include "song/app_operations.h"

#include <filesystem>
#include <tuple>

#include "core/chord/chord_symbol_chars.h"
#include "core/diagnostic_logs.h"
#include "core/files/folder_locations.h"
#include "core/files/path_names.h"
#include "core/flash_messages.h"
#include "core/globals_gen.h"
#include "core/program_launch.h"
#include "core/questions.h"
#include "core/string_lookup.h"
#include "song/pending_application_core.h"
#include "song/pending_audio_export.h"
#include "song/pending_diagnostics.h"
#include "song/pending_song_browser.h"
#include "song/pending_style_picker.h"
#include "song/pending_updates.h"
#include "song/settings/song_settings.h"

namespace {

constexpr int32_t kLeaveAudioOutOfRender = 8249;
// The operating system counts as current (above the versions that limit
// QuickTime).
constexpr int32_t kOsMajorVersion = 10;
constexpr const char* kQuickTimeDownloadPage = "https://support.apple.com/downloads/quicktime";

// A negative maxLength keeps the whole text; for example "7.6.9" with maxLength 3 gives "7.6".
std::string CutTo(std::string text, int32_t maxLength) {
    if (maxLength >= 0 && text.size() > static_cast<size_t>(maxLength)) {
        text.resize(static_cast<size_t>(maxLength));
    }
    return text;
}

}  // namespace

// Compares the upper-cased file part of each entry with the upper-cased name and returns the full
// list entry of the first match. With anywhere false the name must be found at position 0; an
// empty name is found at 0, so it matches the first song in either mode. When nothing matches, the
// song count and folder are flashed before the empty answer.
std::string DemoNameForSong(const std::string& folder, const std::string& name, bool anywhere) {
    const std::string wanted = StrUPCase(name);
    const std::vector<std::string> songs = SongTStringList(folder);
    for (const std::string& entry : songs) {
        const std::string file = StrUPCase(FileOnly(entry));
        const size_t at = file.find(wanted);
        if (anywhere ? at != std::string::npos : at == 0) {
            return entry;
        }
    }
    Flashgtime(std::to_string(songs.size()) + " songs prepared for: " + folder + " result= ");
    return {};
}

uint8_t FnStyleBeats() {
    return StyleBeats;
}

bool FnStylzDialogActive() {
    return StylePickerIsOpen();
}

// Dereferences JVWI without a check, unlike ChangeSongEmbellishBasedOnJVWIDefaults, so the record
// must exist.
void RenderDialogDefaults() {
    TJVWI& p = *JVWI;
    p.RenderAudioPlugin = 0;
    SetMergeinAudioTrackatthisdB(0);
    SetSongBoolean(kLeaveAudioOutOfRender, false);
    p.RemoveLeadInFromRenderedMIDI = false;
    p.AlwaysIncludeLeadInInRender = true;
    p.NoteDecayWhenRenderingToWAV = 2;
    p.DelayWAVStartWhenRenderingToWAV = 0;
    p.DXRenderToSeparateWAVFiles = false;
    p.RenderIncludeAcidInfo = false;
    p.DXRenderTo_Auto_Stereo_Mono = 0;
    p.NormalizeRenders = false;
    p.RenderFileDbBoost = 0;
}

void FindItDefaults() {
    TJVWI& p = *JVWI;
    p.FindFileJVSongs = true;
    p.FindFileAllMedia = false;
    p.FindFileFileNameContains.assign("");
    p.FindFileCOntainingText.assign("");
    p.FindFileSearchJVFolder = true;
    p.FindFileAlsoSearchTheseLocations = false;
    p.FindFileIncludeSubfolders = true;
    p.FindFilePlayWithDoubleClick = false;
    p.FindFilePlayIncludeLeadIn = true;
    p.FindFileAlsoSearchTheseLocationsText.assign("C:\\;D:\\");
}

// Only ever clears song and per-track embellishment, never grants it; the loop covers the seven
// tracks 0 to 6.
void ChangeSongEmbellishBasedOnJVWIDefaults() {
    if (!JVWI) {
        return;
    }
    if (JVWI->AllSongsNoSongEmbellish) {
        SongEmbellishOk = false;
    }
    for (uint8_t tk = 0; tk <= 6; ++tk) {
        if (JVWI->AllSongsNoSongEmbellishForTrack[tk]) {
            SetOKToEmbellishTrack(tk, false);
        }
    }
}

void OverRideSongDefaults() {
    TJVWI& p = *JVWI;
    p.OVerRideSongLoopAutoNoneAlways = 0;
    for (PBool* allowed :
         {&p.OverRideSongAllowPatchChanges, &p.OverRideSongAllowVolume, &p.OverRideSongAllowReverb,
          &p.OverRideSongAllowPanning, &p.OverRideSongAllowChorus, &p.OverRideSongAllowBank,
          &p.OverRideSongAllowBank32})
        *allowed = true;
}

// Uses the file's stem, upper-cased for the search, and the first of JVW2 to JVW5 found decides:
// "MyJVW3Build" gives "jvw3 window". A stem containing none keeps its own case: "band" gives "band
// window".
std::string JVW2WindowForProgram(const std::string& programFile) {
    const std::string stem = std::filesystem::path(programFile).stem().string();
    const std::string up = StrUPCase(stem);
    for (const char* tag : {"JVW2", "JVW3", "JVW4", "JVW5"}) {
        if (up.find(tag) != std::string::npos) {
            return "jvw" + std::string(1, tag[3]) + " window";
        }
    }
    return stem + " window";
}

std::string JVW2Window() {
    std::error_code error;
    // Reads the Linux link /proc/self/exe; when that fails the title is "jvw window".
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    return JVW2WindowForProgram(error ? std::string("jvw") : program.string());
}

std::string BestKeyName(int32_t key) {
    return FnKeyName(key);
}

// The address is checked only when the record exists and its internet-audition switch is on;
// otherwise the answer is false without asking IsUrlValid.
bool DoesThisURLExist(const std::string& address) {
    return JVWI && JVWI->UseInternetForAuditions && IsUrlValid(address);
}

// Goes ahead only when PopBoolean succeeds with code 0. An existing installer is started and true
// is returned without checking that it ran; a missing one is reported with its path and gives
// false.
bool InstallDustwaveWaveTable() {
    int32_t code = 0;
    if (!PopBoolean(SR80(32347), true, code) || code != 0) {
        return false;
    }
    const std::string installer = DustwaveWaveTableInstaller();
    std::error_code error;
    if (std::filesystem::exists(installer, error)) {
        RunThisApplication(0, installer);
        return true;
    }
    PauseMessage(SR80(32348) + installer);
    return false;
}

// The flag is returned whether or not the message is flashed; the message needs both show and the
// flag.
bool LanguageHasBeenChanged(bool show) {
    if (show && gLanguageHasBeenChanged) {
        FlashMessage(SR80(30959), 15000);
    }
    return gLanguageHasBeenChanged;
}

// The tuples compare part by part: 7.6.6 and 7.6.10 pass the minimum, 7.5.9 fails. The upper limit
// only applies below major version 6, so 7.7.9 passes on 10 but fails on 5; with kOsMajorVersion
// at 10 the limit never applies here.
bool QTVersionAllowsAAC(int32_t high, int32_t middle, int32_t low, int32_t osMajorVersion) {
    const auto version = std::tie(high, middle, low);
    const int32_t min[3] = {7, 6, 6};
    const int32_t limit[3] = {7, 7, 9};
    const bool atLeast = version >= std::tie(min[0], min[1], min[2]);
    const bool belowLimit = version < std::tie(limit[0], limit[1], limit[2]);
    return atLeast && (osMajorVersion >= 6 || belowLimit);
}

// installed needs a successful report with all three parts nonzero, so 7.0.3 counts as not
// installed. The version text is built in any case, from whatever QTVersion left in the zeroed
// parts.
bool QTCapableOfAACConversion(std::string& versionText, int32_t maxLength, bool& installed) {
    int32_t high = 0, middle = 0, low = 0;
    const bool reported = QTVersion(high, middle, low);
    installed = reported && high != 0 && middle != 0 && low != 0;
    versionText = CutTo(
        std::to_string(high) + "." + std::to_string(middle) + "." + std::to_string(low), maxLength);
    return reported && QTVersionAllowsAAC(high, middle, low, kOsMajorVersion);
}

bool QTCapableOfAACConversion(std::string& versionText, int32_t maxLength) {
    bool installed = false;
    return QTCapableOfAACConversion(versionText, maxLength, installed);
}

// The message stays empty when capable; otherwise it is one table text, or another followed by the
// version and a period when a version counts as installed.
bool QTCapableOfAACConversion(std::string& message, std::string& versionText, int32_t maxLength) {
    bool installed = false;
    const bool capable = QTCapableOfAACConversion(versionText, maxLength, installed);
    message.clear();
    if (!capable) {
        message = installed ? SR80(39701) + versionText + "." : SR80(39700);
    }
    return capable;
}

// The answer is the capability alone; the user's reply only decides whether the download page
// opens.
bool QTCapableOfAACConversion(bool askForLink) {
    std::string message, versionText;
    const bool capable = QTCapableOfAACConversion(message, versionText, 255);
    if (!capable && askForLink) {
        int32_t code = 0;
        if (PopBoolean(SR80(39699) + "\n" + message + " " + SR80(39702), true, code) && code == 0) {
            XLaunchWebPage(kQuickTimeDownloadPage);
        }
    }
    return capable;
}
