/*
 * Reads, repairs and saves the preferences record JVWI, which the file holds as a byte-for-byte
 * image of TJVWI. ReadInIntrfaceJVWFile loads the file over the record and resets the record when
 * any of the five sentinels is wrong. It then reads the alias, colour and sixteenth-style side
 * files and forces many fields to fixed or bounded values. ForceJVWIAfterScreenResIsKNown comes
 * later, once the screen size is known. In helper mode (THACtive) the file is not read; a few
 * LiveLayers fields come from a helper copy instead. Saves stamp a version tag before writing.
 */
#include "core/preferences_file.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "core/colour_palette.h"
#include "core/colour_records.h"
#include "core/files/binary_file.h"
#include "core/files/folder_locations.h"
#include "core/files/safe_save.h"
#include "core/flash_messages.h"
#include "core/globals_gen.h"
#include "core/jvwi_defaults.h"
#include "core/machine_state.h"
#include "core/pending_audio_engine.h"
#include "core/pending_command_routing.h"
#include "platform/user_notices.h"

namespace fs = std::filesystem;

// When set, this file is read and saved in place of intrface.jvw in the preferences folder.
std::string OpenPreferencesName;
// The colour file is read only when this matches the record's PreviousNumVGAColors and is
// non-zero.
int32_t xgNumVGAColors = 16;
// Set when a custom folder setting is cleared, asking for a rebuild of that library at startup.
bool StartupForceLLRebuild = false;
bool StartupForceLKRebuild = false;
HintSettings gHintSettings;

namespace {

constexpr size_t kRecordSize = sizeof(TJVWI);
// The sibling helper's copy must reach at least this far to be of use.
constexpr long kHelperCopyMinimum = 195422;

// Owns the bytes of DEFAULT.16. SixteenthStyleName points into this buffer and is reset whenever
// the buffer is refilled.
std::vector<char> gSixteenthStyleNames;

bool FileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

uintmax_t FileSize(const std::string& path) {
    std::error_code ec;
    const uintmax_t size = fs::file_size(path, ec);
    // A size error gives 0, which callers treat as an empty or missing file.
    return ec ? 0 : size;
}

// An empty string stays empty rather than becoming "/".
std::string WithSlash(std::string s) {
    if (!s.empty() && s.back() != '/')
        s += '/';
    return s;
}

bool SentinelsOf(const TJVWI& r) {
    return r.MustEqual231 == kSentinelValue && r.xMustEqual231A == kSentinelValue &&
           r.MustEqual231b == kSentinelValue && r.MustEqual231c == kSentinelValue &&
           r.MustEqual231d == kSentinelValue;
}

void ReadAliases() {
    // The record is zeroed first, so any alias bytes the read does not reach stay zero.
    std::memset(Aliases, 0, sizeof *Aliases);
    ReadFileUpTo(PreferencesPathSlash() + "DEFAULT.ALI", Aliases, sizeof *Aliases);
}

void ReadColours() {
    // The palette starts from the first built-in one, so the defaults stand when the file is
    // skipped.
    std::memcpy(&Col->JVColors, &Col->OtherJVColors[0], sizeof Col->JVColors);
    FixUpColors();
    const std::string path = DataPathSlash() + "DefaultColors.JVC";
    if (FileExists(path) && JVWI->PreviousNumVGAColors == xgNumVGAColors && xgNumVGAColors != 0)
        ReadFileUpTo(path, &Col->JVColors, 24 * sizeof(uint32_t));
    // Keeps the low 24 bits of each colour.
    for (uint32_t& colour : Col->JVColors)
        colour &= 0x00FFFFFF;
}

void ReadSixteenthStyleList() {
    const std::string path = DataPathSlash() + "DEFAULT.16";
    const uintmax_t size = FileExists(path) ? FileSize(path) : 0;
    // The size is kept modulo 65536. A 65,537-byte file gives 1, and a file of exactly 65,536
    // bytes gives 0 and is ignored.
    SixteenthStyleNameSize = static_cast<uint16_t>(size % 65536);
    gSixteenthStyleNames.clear();
    SixteenthStyleName = nullptr;
    if (SixteenthStyleNameSize == 0)
        return;
    // The buffer holds 32 zero bytes past the file's data.
    gSixteenthStyleNames.assign(size + 32, 0);
    ReadFileUpTo(path, gSixteenthStyleNames.data(), size);
    SixteenthStyleName = gSixteenthStyleNames.data();
}

// One custom library folder check; the LiveLayers and LiveKits folders
// differ only in their fields, default folder, texts and rebuild flag.
struct CustomFolder {
    // These members refer into the JVWI record and a startup flag, so FixIllogicalFolder changes
    // them in place.
    PBool& wanted;
    PString<255>& folder;
    const char* defaultFolder;
    const char* removedText;  // shown after "[" + the folder
    const char* clearedText;
    bool& rebuild;
};

// Clears a setting in two cases. The first is a folder that is wanted but is empty, equals the
// default folder below the program folder, or is not a directory. The second is a folder that is
// not wanted but still named. Returns whether it cleared anything.
bool FixIllogicalFolder(const CustomFolder& f, bool showmessage) {
    const std::string remembered = f.folder.str();
    bool cleared = false;
    if (f.wanted) {
        // A slash is appended first so that "/x/Drums" and "/x/Drums/" both match the default.
        const std::string folder = WithSlash(remembered);
        std::error_code ec;
        if (remembered.empty() || folder == JVWBootPathSlash() + f.defaultFolder ||
            !fs::is_directory(folder, ec)) {
            f.wanted = false;
            f.folder.clear();
            cleared = true;
        }
    } else if (!f.folder.empty()) {
        f.folder.clear();
        cleared = true;
    }
    if (!cleared)
        return false;
    // A named folder gets a ten-second important message; an empty name gets a silent note that
    // the setting was cleared.
    if (showmessage) {
        if (!remembered.empty())
            FlashMessageImportant("[" + remembered + f.removedText, 10000);
        else
            SilentFlashMessage(f.clearedText);
    }
    // Any clearing asks for a rebuild, whether or not a message is shown.
    f.rebuild = true;
    return true;
}

void CorrectPrintAndNotation(TJVWI& r) {
    r.PrintIncludeTrebleClef = true;
    r.PrintIncludeBassClef = false;
    r.LSIncludeTrebleClef = true;
    r.LSIncludeBassClef = false;
    if (r.xSoloistNumber <= 0)
        r.xSoloistNumber = 1;
    // For example, a position of -5 or 500 becomes 10, while 440 is kept.
    if (r.NotationWindowY < 0 || r.NotationWindowY > 440)
        r.NotationWindowY = 10;
    r.JukeHideTitles = false;
}

void CorrectSavedSongSettings(TJVWI& r) {
    // xPlayWhen is cleared before copying, so neither the default nor the current song settings
    // carry it.
    r.JVWISavedSongSG.xPlayWhen = 0;
    std::memcpy(&DEFAULTSongSG, &r.JVWISavedSongSG, sizeof DEFAULTSongSG);
    std::memcpy(&SongSG, &r.JVWISavedSongSG, sizeof SongSG);
}

void CorrectSongAndStyleSwitches(TJVWI& r) {
    r.SongMuteMelodyDuringMiddleChoruses = false;
    r.ChordSet = 0;
    r.CIsC7 = false;
    r.BanjoHangsOK = false;
    // For example, a size of 100 or 900 gives 200.
    if (r.VisualMetronomeSize < 150 || r.VisualMetronomeSize > 800)
        r.VisualMetronomeSize = 200;
    r.NumberDisplayWanted = true;
    if (r.ImportForHowManyBars == 0)
        r.ImportForHowManyBars = 32;
    r.NumStyleMakerPatterns = 1;
    if (r.xUNUSEDUserChordPosition == 1)
        r.xUNUSEDUserChordPosition = 5;
    r.UNUSEDJVWindowsAreNormal = true;
    r.OverwriteSoloInRange = true;
    // This also catches 0 from a zero-filled record.
    if (r.FontDisplayPercent < 10)
        r.FontDisplayPercent = 100;
    r.MMakerPartWholeSong = true;
    r.SongDivarezaSHOWALL = true;
    if (r.ZoomOutLevel < 0)
        r.ZoomOutLevel = 2;
    r.MMakerAllowStyleChanges = true;
    r.xThruHarmonyNumber = 0;
    r.MelodyHarmonyNumber = 0;
    r.OKToRechannelizeGuitarMelodies = true;
    r.SetRangePartWholeSong[0] = 1;
    r.SetRangePartWholeSong[1] = 1;
    r.CAM.CAMMIDIFileName.clear();
    SetCAMToDefaults();
    r.Emb_TrackToUseIsSoloist = false;
    // This is decided again on every read, by whether EMBYES.TXT exists in the program folder.
    r.Emb_AutoEmbellishDuringPlayback = FileExists(JVWBootPathSlash() + "EMBYES.TXT");
    r.ShowHarmonyVoiceNumber = false;
    r.SZAutoInterpretMIDIFile = true;
    if (r.HigherBankFileName.empty() && !r.OLDHigherBankFileName.empty())
        r.HigherBankFileName = r.OLDHigherBankFileName.view();
}

void CorrectDisplayAndTiming(TJVWI& r) {
    // Linux paths have no 8.3 short forms, so the recent files need no
    // long-name repair.
    InstallHintSettings();
    // Only 3 survives; every other value becomes 0.
    if (r.LFNShortLongVerticalCustom != 3)
        r.LFNShortLongVerticalCustom = 0;
    if (!FontInstalledAboveFirst(r.ChordSheetTitleFontName.view()))
        FindChordSheetTitleFontName();
    // Sets the global resolution and leaves the record alone; for example, 0 or 25 gives 10.
    xGResolution = (r.TimerResolutioninMS >= 1 && r.TimerResolutioninMS <= 10)
                       ? static_cast<uint16_t>(r.TimerResolutioninMS)
                       : 10;
    if (r.NoteChannel == 10)
        r.NoteChannel = 1;
    // The import settings are reset on every read, whatever the file held.
    SetMIDIFileImportVariablesToDefaults();
    r.StaffShowNotePalette = false;
    r.DoFastLowQualityAudioTrackBT0Analysis = true;
    if (FileExists(JVWBootPathSlash() + "AlsoReadStylesWithSongListBuildUp_False.txt"))
        r.AlsoReadStylesWithSongListBuildUp = false;
    r.ConserveHardDriveSpaceForLiveKitsWMA = true;
    r.DragDrop_PlugInModeIsActive = false;
    // The values are summed in 64 bits. A window without 100 pixels to spare on either axis gets
    // the default size.
    if (Machine().screenWidth < int64_t{r.DragDrop_SavedWindowWidth} + 100 ||
        Machine().screenHeight < int64_t{r.DragDrop_BandWindowYPosition} + 100)
        DefaultDragWindowSize();
    DealWithChordFontOne();
}

void CorrectRolesAndLibraries(TJVWI& r) {
    // In helper mode, update checks, always-on MME and play-on-choose are switched off.
    if (THACtive) {
        r.CheckForProgramUpdates = false;
        r.AlwaysOnMME = false;
        r.SongListPlaySongWhenChosen = false;
    }
    if (r.StyleButtonDefaultMethod == 1)
        r.StyleButtonDefaultMethod = 8;
    FixIllogicalLiveLayersCustomFolder(true);
    FixIllogicalLiveKitsCustomFolder(true);
    r.IACWRec.ACWLowestBassNote = 28;
    r.IACWRec.ACWBassSplitNote = 49;
    r.IACWRec.ACWDeClam = true;
    r.IACWRec.ACWAttenuateBassHarmonics = true;
    r.IACWRec.ACWHarmScalingGlobal = true;
    r.IACWRec.ACWCueDetect3dbSensitivity = true;
    TGUIcolors_loadFromMemory(r.guiColors, r.guiColors);
    TAEcolors_loadFromMemory(r.audioEditColors, r.audioEditColors);
    if (r.SongButtonDefaultMethod == 5)
        r.SongButtonDefaultMethod = 0;
    possiblyReadOldPortValues();
    r.StylzFilterIncludeSimilarStyles = false;
    if (r.LKPickerFilter.LiveChart_NoneNotesGuitar > 1)
        r.LKPickerFilter.LiveChart_NoneNotesGuitar = 1;
}

// Two folders are equal when they differ only in a trailing slash.
bool SameFolder(const PString<255>& a, const PString<255>& b) {
    return WithSlash(a.str()) == WithSlash(b.str());
}

// Outside helper mode the path ends in "jvwexe_Intrface.jvw" in the data folder.
std::string HelperCopyPath() {
    return DataPathSlash() + NamePartOnlyParamStr0exe() + "Intrface.jvw";
}

}  // namespace

std::string IntrfaceJVW() {
    return OpenPreferencesName.empty() ? PreferencesPathSlash() + "intrface.jvw"
                                       : OpenPreferencesName;
}

bool JVWISentinelsValid() {
    return SentinelsOf(*JVWI);
}

void ReadInIntrfaceJVWFile(bool SourceIsOpenPreferences) {
    const std::string path = IntrfaceJVW();
    const bool existed = FileExists(path);
    // Outside safe and helper mode, a non-empty file is read over the record. Otherwise the record
    // keeps its contents, and the sentinel check below decides whether it is reset.
    if (!JVSAFEMODE && !THACtive && existed && FileSize(path) > 0)
        ReadFileUpTo(path, JVWI, kRecordSize);
    if (!JVWISentinelsValid()) {
        Notices().showMessage(path +
                                  " file is likely damaged, and will be repaired when you press "
                                  "OK. Prior to doing this, make a backup copy of the "
                                  "intrface.jvw file in the JV folder.",
                              "");
        // The record is zeroed and then rebuilt by JVWIInit only after the user has dismissed the
        // notice.
        std::memset(JVWI, 0, kRecordSize);
        JVWIInit();
    }
    // An open-preferences read stops here: the side files, forced values and folder locations are
    // left untouched.
    if (SourceIsOpenPreferences)
        return;
    ReadAliases();
    ReadColours();
    ForceJVWIToCertainValues();
    ReadSixteenthStyleList();
    // This happens only on a first start, when no preferences file existed.
    if (!THACtive && !existed)
        LoadJVFolderLocations();
}

// The order matters because the last group runs the custom folder checks, which may set the
// rebuild flags.
void ForceJVWIToCertainValues() {
    TJVWI& r = *JVWI;
    CorrectPrintAndNotation(r);
    CorrectSavedSongSettings(r);
    CorrectSongAndStyleSwitches(r);
    CorrectDisplayAndTiming(r);
    CorrectRolesAndLibraries(r);
}

void ForceJVWIAfterScreenResIsKNown() {
    TJVWI& r = *JVWI;
    // A position with less than 100 pixels before the edge is moved to 0. For example, X 1850 on a
    // 1920-wide screen: 1920 < 1950, so it becomes 0.
    if (ScreenResX < r.GuitarWindowXPosition + 100)
        r.GuitarWindowXPosition = 0;
    if (VertScreen < r.GuitarWindowYPosition + 100)
        r.GuitarWindowYPosition = 0;
    if (ScreenResX < r.BigPianoWindowXPosition + 100)
        r.BigPianoWindowXPosition = 0;
    if (VertScreen < r.BigPianoWindowYPosition + 100)
        r.BigPianoWindowYPosition = 0;
    // Summed wide: a damaged file may hold any values.
    if (ScreenResY < int64_t{r.KarWinY} + r.KarWinH ||
        ScreenResX < int64_t{r.KarWinX} + r.KarWinW) {
        r.KarWinY = 40;
        r.KarWinW = 576;
        r.KarWinH = 384;
        // The window sits 40 pixels from the right edge; on a 1920-wide screen X becomes 1304.
        r.KarWinX = ScreenResX - 576 - 40;
    }
}

void InstallHintSettings() {
    gHintSettings.pauseMs = JVWI->JVWIhintTimerLen;
    gHintSettings.hidePauseMs = JVWI->JVWIhintShowLen;
    gHintSettings.show = JVWI->JVWIShowHints;
}

bool FixIllogicalLiveLayersCustomFolder(bool showmessage) {
    TJVWI& r = *JVWI;
    return FixIllogicalFolder(
        {r.UserWantsCustomDirectoryForLiveLayers, r.UserCustomDirectoryForLiveLayers, "LiveLayers/",
         "] is not a usable LiveLayers folder, so the default folder is used.",
         "The custom LiveLayers folder setting was cleared.", StartupForceLLRebuild},
        showmessage);
}

bool FixIllogicalLiveKitsCustomFolder(bool showmessage) {
    TJVWI& r = *JVWI;
    return FixIllogicalFolder(
        {r.UserWantsCustomDirectoryForDrums, r.UserCustomDirectoryForDrums, "Drums/",
         "] is not a usable LiveKits folder, so the default folder is used.",
         "The custom LiveKits folder setting was cleared.", StartupForceLKRebuild},
        showmessage);
}

bool SixteenthStyleListContains(std::string_view styleFileName) {
    // Matches the first 12 characters of the name, uppercased, anywhere in the uppercased list.
    // For example, "jazzswing.sty" searches for "JAZZSWING.ST", and a match inside a longer name
    // also counts.
    if (gSixteenthStyleNames.empty() || styleFileName.empty())
        return false;
    std::string needle(styleFileName.substr(0, 12));
    for (char& c : needle)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::string hay(gSixteenthStyleNames.begin(), gSixteenthStyleNames.end());
    for (char& c : hay)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return hay.find(needle) != std::string::npos;
}

std::string NamePartOnlyParamStr0exe() {
    // Outside helper mode the prefix is always "jvwexe_".
    if (!THACtive)
        return "jvwexe_";
    const std::string root = JVWBootPathSlash();
    static const struct {
        const char* marker;
        const char* prefix;
    } kForced[] = {{"Forcejvw2_32.txt", "jvw2_32exe_"},
                   {"Forcejvw4_64.txt", "jvw4_64exe_"},
                   {"Forcejvw2.txt", "jvw2exe_"},
                   {"Forcejvw4.txt", "jvw4exe_"}};
    // The markers are checked in this order, so the _32 and _64 markers win over the plain ones.
    for (const auto& f : kForced)
        if (FileExists(root + f.marker))
            return f.prefix;
    std::error_code ec;
    // Otherwise the executable's name without its extension is used: /opt/jv/jvw4 gives
    // "jvw4exe_". An unreadable link gives just "exe_".
    return fs::read_symlink("/proc/self/exe", ec).stem().string() + "exe_";
}

bool InnerTHACtive_ReadSomeVariablesFromJVWI(const std::string& path) {
    if (!THACtive || !FileExists(path))
        return false;
    // The copy is read into a zeroed scratch record, so the live record changes only when the copy
    // passes every check.
    auto scratch = std::make_unique<TJVWI>();
    std::memset(scratch.get(), 0, kRecordSize);
    const long read = ReadFileUpTo(path, scratch.get(), kRecordSize);
    if (read < kHelperCopyMinimum)
        return false;
    TJVWI& r = *JVWI;
    // The copy is used only when both custom folder settings match the live record, with trailing
    // slashes ignored.
    if (!SameFolder(scratch->UserCustomDirectoryForDrums, r.UserCustomDirectoryForDrums) ||
        !SameFolder(scratch->UserCustomDirectoryForLiveLayers,
                    r.UserCustomDirectoryForLiveLayers) ||
        scratch->UserWantsCustomDirectoryForDrums != r.UserWantsCustomDirectoryForDrums ||
        scratch->UserWantsCustomDirectoryForLiveLayers != r.UserWantsCustomDirectoryForLiveLayers)
        return false;
    r.LLSt2Exists = scratch->LLSt2Exists;
    r.LLFolderExists = scratch->LLFolderExists;
    r.UpdateLLExistsDone = scratch->UpdateLLExistsDone;
    r.ParentLL = scratch->ParentLL;
    r.ParentLLHasBeenCalculated = scratch->ParentLLHasBeenCalculated;
    r.LLFolderExistsDirectInput = scratch->LLFolderExistsDirectInput;
    // For example, 0 from a zeroed copy gives 3999, while 400 is kept.
    r.HighestSoloistNumberIsLive =
        scratch->HighestSoloistNumberIsLive < 360 ? 3999 : scratch->HighestSoloistNumberIsLive;
    r.FastBootUpNoLiveLayersExistsChecks = scratch->FastBootUpNoLiveLayersExistsChecks;
    return true;
}

void THACtive_ReadSomeVariablesFromJVWI() {
    // The main preferences file is tried only when the helper copy is missing, too short or does
    // not match.
    if (!InnerTHACtive_ReadSomeVariablesFromJVWI(HelperCopyPath()))
        InnerTHACtive_ReadSomeVariablesFromJVWI(IntrfaceJVW());
}

void MaybeSaveJVWIForTHACtiveForNextTime() {
    if (!THACtive)
        return;
    SaveFileSafely(HelperCopyPath(), JVWI, kRecordSize);
}

int32_t TJVWI_significantSize() {
    return static_cast<int32_t>(kRecordSize);
}

int32_t TJVWI_saveToDisk(TJVWI& record, const std::string& filepath) {
    constexpr int32_t kFailed = -45;
    const ProgramVersion v = JamveraVersion();
    // The caller's record itself is stamped with "SJVW" and the running version before saving.
    std::memcpy(&record.versiontag1.VersionOS, "SJVW", 4);
    record.versiontag1.VersionMajor = static_cast<uint32_t>(v.major);
    record.versiontag1.VersionMinor = static_cast<uint32_t>(v.minor);
    record.versiontag1.VersionBuild = static_cast<uint32_t>(v.build);
    // The user hears of a failed save; losing settings silently is worse.
    const SaveOutcome saved = SaveFileSafely(filepath, &record, kRecordSize);
    if (!saved.ok())
        Notices().showMessage(SaveFailureMessage(filepath, saved), "");
    // Returns 0 on success and -45 on failure, after the user has been told.
    return saved.ok() ? 0 : kFailed;
}

int32_t TJVWI_saveToDisk(TJVWI& record) {
    // Saves to the same file that ReadInIntrfaceJVWFile reads.
    return TJVWI_saveToDisk(record, IntrfaceJVW());
}
