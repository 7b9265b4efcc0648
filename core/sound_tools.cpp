/*
 * Implements the launchers for outside tools on Linux. FirstInstalled is the common path for the
 * settings and mixer commands: it tries a fixed list of programs in order and shows a message when
 * none starts. The sound-card control and the other application are command texts kept in NewVar
 * and JVWI. RunAWEControl fills its cache from SBWIN.INI on first use, and xRunOtherApplet falls
 * back to that cache, then to asking the user. The menu-caption builders all go through
 * SettingCaption, which replaces whatever setting text a caption already carries.
 */
#include "core/sound_tools.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "core/files/file_dialog_names.h"
#include "core/files/folder_lookup.h"
#include "core/files/native_path.h"
#include "core/flash_messages.h"
#include "core/program_launch.h"
#include "core/questions.h"
#include "core/string_lookup.h"
#include "platform/process_spawn.h"
// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"
#include "core/text_cuts.h"

namespace fs = std::filesystem;

namespace {

// Returned when no command is named or chosen, distinct from the 0 that FirstInstalled gives when
// nothing starts.
constexpr int64_t kNone = 0xFFFF;
constexpr std::string_view kNoMixer =
    "No sound control program was found. Install pavucontrol (or alsamixer) to set the sound "
    "card's levels.";
constexpr std::string_view kNoSettings = "No settings program of the desktop was found.";
constexpr std::string_view kRecordingHint =
    "In the sound panel that appears, choose on the Input Devices page the input to record from, "
    "and make sure it is not muted.";

bool IsFile(const std::string& path, bool nonEmpty) {
    std::error_code ec;
    const fs::path p = NativePath(path);
    // With nonEmpty, the size must also be above 0; errors go through ec, so they make the test
    // false instead of throwing.
    return fs::is_regular_file(p, ec) && (!nonEmpty || fs::file_size(p, ec) > 0);
}

// Starts the first tool of the list that is installed; the launch result, or
// 0 (after `missing` was shown) when none is.
int64_t FirstInstalled(
    std::initializer_list<std::pair<const char*, std::vector<std::string>>> tools,
    std::string_view missing) {
    for (const auto& [program, arguments] : tools) {
        // A program missing from PATH is skipped, and one that fails to start lets the next be
        // tried; the first that starts ends the search with 42.
        if (FindProgramInPath(program).empty())
            continue;
        if (SpawnProgram(program, arguments).started)
            return 42;
    }
    PauseMessage(missing);
    return 0;
}

int64_t RunMixer(const char* pavucontrolPage) {
    return FirstInstalled({{"pavucontrol", {pavucontrolPage}},
                           {"x-terminal-emulator", {"-e", "alsamixer"}},
                           {"gnome-control-center", {"sound"}}},
                          kNoMixer);
}

// The value of `key` in section [General] of the INI file; empty when absent.
std::string IniValue(const fs::path& file, std::string_view key) {
    std::ifstream in(file);
    bool general = false;
    for (std::string line; std::getline(in, line);) {
        // Drops the carriage return of CRLF lines so that keys and values compare correctly.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.starts_with('[')) {
            // Any section header switches the flag, so keys count only between [General] (in any
            // letter case) and the next header.
            general = AsciiUpper(line) == "[GENERAL]";
            continue;
        }
        const size_t eq = line.find('=');
        // The key is the whole text before the first '=', compared without regard to case, and the
        // value is at most 260 characters; an unreadable file yields no lines and so an empty
        // answer.
        if (general && eq != std::string::npos && AsciiUpper(line.substr(0, eq)) == AsciiUpper(key))
            return line.substr(eq + 1, 260);
    }
    return {};
}

bool NamesExistingProgram(const std::string& commandText) {
    return !commandText.empty() && IsFile(WithoutQuotes(EXEOnly(commandText)), false);
}

void ShowAppIsSet(const std::string& text) {
    PauseMessage(EnglishSR(4226) + " " + text);
}

}  // namespace

int64_t xRunWindowsControlPanel(uint64_t) {
    return FirstInstalled(
        {{"gnome-control-center", {}}, {"xfce4-settings-manager", {}}, {"systemsettings", {}}},
        kNoSettings);
}

int16_t RunSndVol32(uint64_t, bool isRecording) {
    if (isRecording) {
        RunVistaRecordingPanel();
        return 0;
    }
    return static_cast<int16_t>(RunMixer("--tab=3"));
}

void RunVistaRecordingPanel() {
    FlashMessage(std::string(kRecordingHint), 10000);
    RunMixer("--tab=4");
}

std::string GetAWEControlName(int index) {
    const std::optional<fs::path> ini =
        NewVar2 ? ResolveBareName(NativePath(NewVar2->WindowsPath.view()), "SBWIN.INI")
                : std::nullopt;
    if (!ini)
        return {};
    // Index 0 tries AWE Control, then Mixer; any other index tries Mixer first, and an index other
    // than 0 or 1 tries Mixer twice.
    const char* first = index == 0 ? "AWE Control" : "Mixer";
    const char* other = index == 1 ? "AWE Control" : "Mixer";
    for (const char* key : {first, other}) {
        const std::string value = IniValue(*ini, key);
        if (NamesExistingProgram(value))
            return value;
    }
    return {};
}

int64_t RunAWEControl(uint64_t window, int index) {
    // Index 0 uses slot 0 and every other index uses slot 1; the slot is filled from the INI file
    // only while empty, so a stored command is kept.
    auto& cached = NewVar->AWEControlNameAndParams[index == 0 ? 0 : 1];
    if (cached.view().empty())
        cached = GetAWEControlName(index);
    const std::string command = cached.str();
    if (command.empty()) {
        PauseMessage(EnglishSR(3671) + EnglishSR(3672));
        return kNone;
    }
    const std::string program = WithoutQuotes(EXEOnly(command));
    // A missing or empty program file is reported, yet the command is still run.
    if (!IsFile(program, true)) {
        PauseMessage(EnglishSR(3673) + program + " " + CommandLineOnly(command) + " " +
                     EnglishSR(3674));
    }
    return RunThisApplication(window, command);
}

int64_t xRunOtherApplet(uint64_t window) {
    // With no other application set, the sound-card control's cached command stands in for it
    // before the user is asked.
    if (JVWI->OtherApplet.view().empty())
        JVWI->OtherApplet = NewVar->AWEControlNameAndParams[0].view();
    if (JVWI->OtherApplet.view().empty())
        ChooseOtherApplet(window);
    if (JVWI->OtherApplet.view().empty())
        return kNone;
    return RunThisApplication(window, JVWI->OtherApplet.view());
}

int64_t ChooseOtherApplet(uint64_t) {
    int32_t code = 0;
    // A No answer or a non-zero code counts as cancelling.
    if (!PopBoolean(EnglishSR(4225), true, code) || code != 0)
        return -1;
    const std::string chosen = GetAEXEFileName();
    if (chosen.empty())
        return -1;
    JVWI->OtherApplet = chosen;
    const std::string command = JVWI->OtherApplet.str();
    ShowAppIsSet(WithoutQuotes(EXEOnly(command)) + " " + AddQuotes(CommandLineOnly(command)));
    return -1;
}

std::string GetAEXEFileName() {
    std::string name;
    if (!xFileOpenOrSaveDialogNEW(nullptr, "", "Programs|*", name, false))
        return {};
    return name;
}

bool MaybeReAssignTheJVWIVSC88EXESTring(uint64_t) {
    int32_t code = 0;
    if (!PopBoolean(EnglishSR(9426), true, code) || code != 0)
        return false;
    std::error_code ec;
    const fs::path saved = fs::current_path(ec);
    while (true) {
        const std::string path = GetAEXEFileName();
        if (path.empty())
            return false;
        // The name test ignores case. Any other file is accepted only after the user confirms it:
        // No reopens the dialog, and a non-zero code gives up.
        if (AsciiUpper(path).find("VSC88.EXE") == std::string::npos) {
            const bool sure = PopBoolean(EnglishSR(9137) + path + EnglishSR(9138), false, code);
            if (code != 0)
                return false;
            if (!sure)
                continue;
        }
        JVWI->VSC88EXESTring = path;
        ShowAppIsSet(path);
        // Restores the folder that was current before the dialogs.
        fs::current_path(saved, ec);
        return true;
    }
}

bool JVVSCDirectoryExists() {
    std::error_code ec;
    return fs::is_directory(NativePath(JVWBootPath() + "VSC/"), ec);
}

std::string VSCDirectoryName() {
    return JVVSCDirectoryExists() ? JVWBootPath() + "VSC/" : JVWBootPath();
}

void ChangeToVSCDirectory() {
    std::error_code ec;
    fs::current_path(NativePath(VSCDirectoryName()), ec);
}

std::string SNDVol32Name() {
    return "pavucontrol";
}

std::string ShortenFileName(std::string_view name, int maxLength) {
    const int keep = maxLength - 2;
    // With maxLength 6, "abcdefghij" keeps its last 4 characters and becomes "..ghij"; a maxLength
    // below 2 leaves the name unchanged.
    if (keep < 0 || static_cast<int>(name.size()) <= keep)
        return std::string(name);
    return ".." + std::string(name.substr(name.size() - static_cast<size_t>(keep)));
}

std::string SettingCaption(std::string_view caption, char marker, std::string_view suffix) {
    // For "Choruses = 3" and marker '=', the base is "Choruses", and the suffix " = 4" then gives
    // "Choruses = 4"; without the marker, the whole caption is kept untrimmed.
    std::string base(caption.substr(0, caption.find(marker)));
    if (caption.find(marker) != std::string_view::npos) {
        while (!base.empty() && base.back() == ' ')
            base.pop_back();
    }
    return base + std::string(suffix);
}

std::string Menu909Caption(std::string_view caption) {
    const std::string suffix = JVWI->ForceToNumberOfChoruses
                                   ? " = " + std::to_string(JVWI->ForceToNumberOfChorusesNumber)
                                   : std::string();
    return SettingCaption(caption, '=', suffix);
}

std::string Menu426Caption(std::string_view caption) {
    const std::string program = EXEOnly(JVWI->OtherApplet.view());
    return SettingCaption(caption, '[', "  [" + ShortenFileName(program, 25) + "]");
}

std::string Menu1240Caption(std::string_view caption) {
    return SettingCaption(
        caption, '[', JVWI->SoloistDevMode != 0 ? "  [MELODY Maker AABA 32]" : "  [Soloist Maker]");
}

std::string Menu434Caption(std::string_view caption, std::string_view pluginName) {
    return SettingCaption(caption, '[', "  [" + ShortenFileName(pluginName, 25) + "]");
}
