/*
 * Holds the start-up flags and the window-free steps of the post-paint sequence: audio latency,
 * the start-up SysEx file, track channel repairs, the archiving question, flash tips, the
 * update-check decision, the boot folder and the saved window geometry. The steps read and write
 * the preference record JVWI and the track array Tr. Null track entries are skipped wherever Tr is
 * read.
 */
#include "ui/shell/post_paint_start_up.h"

#include <algorithm>
#include <filesystem>

#include "core/chord/chord_extensions.h"
#include "core/diagnostic_logs.h"
#include "core/files/file_lookup.h"
#include "core/files/folder_locations.h"
#include "core/files/path_names.h"
#include "core/flash_messages.h"
#include "core/main_window_requests.h"
#include "core/pending_midi_playback.h"
#include "core/pending_recorded_drums.h"
#include "core/questions.h"
#include "core/string_lookup.h"
#include "core/text_cuts.h"
#include "core/title_texts.h"
#include "core/winapi_wrappers.h"
#include "song/pending_audio_engine.h"
#include "song/pending_recorded_drums.h"
#include "song/pending_recorded_parts.h"
#include "song/pending_shell.h"
#include "song/second_string_table.h"
#include "song/side/side_song.h"
#include "song/tracks/track_store.h"

// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

bool PostPaintIsDone = false;
bool AllowLiveLayersDeveloperMode = false;
bool NumberedDeveloperFiles = false;
bool THACtiveHideDone = false;
int32_t gFirstResponseToCreateTheDXPlugHostResult = 0;

namespace fs = std::filesystem;

namespace {

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

// With an error code, file_size reports failure as a huge value instead of throwing, so the !ec
// test keeps a failed size from counting as non-empty.
bool NonEmptyFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec) && fs::file_size(path, ec) > 0 && !ec;
}

bool AnyOfTracksOnChannel(std::initializer_list<int> tracks, uint8_t channel) {
    return std::any_of(tracks.begin(), tracks.end(),
                       [channel](int t) { return Tr[t] && Tr[t]->Chan == channel; });
}

}  // namespace

void MakeAudioPlaybackLatencySane() {
    const int32_t latency = getAudioPlaybackLatencyMS();
    // Example: with driver type 0, a latency of 50 or 2500 ms becomes 500, while 100 and 2000
    // stay. Other driver types keep any value.
    if ((latency < 100 || latency > 2000) && getAudioDriverType() == 0)
        setAudioPlaybackLatencyMS(500);
}

void SendStartupSysExIfPresent() {
    // MYSETUP.SYX in the boot folder wins over STARTUP.SYX. A send result other than 1 is shown
    // after string 2669.
    std::string path = JVWBootPathSlash() + "MYSETUP.SYX";
    if (!Exists(path))
        path = JVWBootPathSlash() + "STARTUP.SYX";
    if (!Exists(path))
        return;
    const int32_t result = SendSysExFile(path);
    if (result != 1)
        PauseMessage(SR80(2669) + std::to_string(result));
}

bool BizarrePatches() {
    int count = 0;
    for (int t = 0; t <= 6; ++t)
        if (Tr[t] && Tr[t]->Patc > 118)
            ++count;
    // Example: three of tracks 0..6 on patch 119 or above give true; two give false.
    return count > 2;
}

void CorrectMessedUpTHRUChannel() {
    const std::initializer_list<int> tracks = {0, 1, 2, 3, 4, 5, 6};
    // Example: a play-along channel of 3 that some track 0..6 uses becomes 5 when no track uses
    // channel 5. A channel that no track uses is left alone.
    if (SongPlayAlongChannel != 5 && AnyOfTracksOnChannel(tracks, SongPlayAlongChannel) &&
        !AnyOfTracksOnChannel(tracks, 5))
        SongPlayAlongChannel = 5;
}

void FixUpBustedPianoChannel() {
    TTrack* piano = Tr[2];
    // Track 2 moves from channel 8 or 9 to channel 3 only when tracks 0, 3 and 4 do not already
    // use channel 3.
    if (piano && (piano->Chan == 8 || piano->Chan == 9) && !AnyOfTracksOnChannel({0, 3, 4}, 3))
        piano->Chan = 3;
}

void FixUpDimChord() {
    // The chord-extension table spells 33 and 35 from TreatDimasDim5.
    Chordz::updateSpecialExtensions();
}

void AskAboutArchiving() {
    if (THACtive)
        return;
    const std::string root = UserPathLiveLayers();
    const std::string probe1 = root + LiveLayersFolderName(362, false) + "/RPS001.WAV";
    const std::string probe2 = root + LiveLayersFolderName(364, false) + "/ACG191.WAV";
    const std::string program = AsciiUpper(JVWBootPathSlash());
    // The question is asked only when the program path starts with C, there were fewer than two
    // earlier asks, this is not the audiophile version, and the first sample is present while the
    // second is absent.
    if (program.empty() || program[0] != 'C' || JVWI->AskedAboutArchiving >= 2 ||
        FnAudioPhileVersion() || !Exists(probe1) || Exists(probe2))
        return;
    int32_t code = 0;
    if (PopBoolean(SR80(31023), false, code) && code == 0) {
        FlashMessage(SR80(31024), 20000);
        ProcessArchiver(GWindow, UserPathDrums(false), 0);
        ProcessArchiver(GWindow, root, 0);
        // After archiving, the count becomes 2 and then 3 below. Without archiving, the count
        // rises by one per boot, so the question stops after it has been asked twice.
        JVWI->AskedAboutArchiving = 2;
        PauseMessage(SR80(31025));
    }
    JVWI->AskedAboutArchiving += 1;
}

void ShowFlashTipAboutRemovingUnNeededFiles() {
    if (Exists(UserPathLiveLayers() + "Sax, Tenor, Jazz Sw 140/RSx001-1.wma"))
        FlashMessage(SR80(32560), 10000);
}

void ShowFlashTipAboutProgramFilesFolder() {
    // There is no Windows folder here, so no program-files folder to warn of.
    char windows[260];
    if (!JVWI->ShowFlashTips || GetWindowsDirectoryWX(windows, sizeof windows) == 0)
        return;
    const std::string program = AsciiUpper(JVWBootPathSlash());
    // The tip needs the program path on the same drive letter as the Windows folder, with PROGRAM
    // FILES in it, both compared in upper case.
    if (!program.empty() && program[0] == AsciiUpper(windows[0]) &&
        program.find("PROGRAM FILES") != std::string::npos)
        FlashMessage(SR80(32771) + JVWBootPathSlash(), 10000);
}

void VariousShowFlashTip() {
    if (!JVWI->UsingDXAudioPlugs)
        FlashMessageImportantAction(SR80(32772), 10000, 8);
    if (JVWI->PumpingOutChords)
        FlashMessage(SR80(38451), 10000);
}

bool FnCheckForProgramUpdates() {
    return !THACtive && JVWI->CheckForProgramUpdates && !FileBoolean("SkipProgramUpdates.txt");
}

std::string BootupFastString() {
    // Three answers: fast boot off gives 13893; fast boot on with slower boots counted gives
    // 13894; otherwise 13892.
    if (!JVWI->FastBootUpNoLiveLayersExistsChecks)
        return srx(13893);
    return SlowerBootupCount > 0 ? srx(13894) : srx(13892);
}

void ChangeToBootupFolder() {
    ChangeToBootPath();
    if (!JVWI->BootupWithLastUsedDirectory)
        return;
    const std::string recent = JVWI->RecentFiles[0][0].str();
    // A first recent file that is empty, holds A: anywhere, or is not a non-empty regular file
    // leaves the boot folder as the current folder.
    if (recent.empty() || AsciiUpper(recent).find("A:") != std::string::npos ||
        !NonEmptyFile(recent))
        return;
    VTSetCurrentDirectory(fs::path(recent).parent_path().string());
}

bool getBootDimensions(int32_t& x, int32_t& y, int32_t& w, int32_t& h, bool& maximized) {
    TJVWI& p = *JVWI;
    const bool pluginMode = p.PluginModeWasActiveWhenProgramQuit;
    int32_t& sx = pluginMode ? p.DragDrop_BandWindowXPosition : p.BandWindowXPosition;
    int32_t& sy = pluginMode ? p.DragDrop_BandWindowYPosition : p.BandWindowYPosition;
    int32_t& sw = pluginMode ? p.DragDrop_SavedWindowWidth : p.SavedWindowWidth;
    int32_t& sh = pluginMode ? p.DragDrop_SavedWindowHeight : p.SavedWindowHeight;
    // Validity is judged before clamping, and the clamped values go back into the preferences
    // through the references. For example, a stored width of 0 returns false but becomes 300, a
    // width of 5000 becomes 3000, and a left of -400 becomes -150.
    const bool valid = sw >= 1 && sh >= 1;
    sw = std::clamp(sw, 300, 3000);
    sh = std::clamp(sh, 300, 3000);
    sx = std::max(sx, -150);
    sy = std::max(sy, -150);
    x = sx;
    y = sy;
    w = sw;
    h = sh;
    // Plugin mode never starts maximized.
    maximized = !pluginMode && p.SaveWindowMaximized;
    return valid;
}
