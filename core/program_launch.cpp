/*
 * Starts programs, documents and web addresses on a Linux desktop, and moves folders to the trash.
 * XLaunchApplication and RunThisApplication sort a target in the same way: an address or an
 * existing file that is not a program goes to the desktop opener, and an executable file goes to
 * SpawnProgram with an argument list. StartCode turns either result into a shell-style code.
 * SplitProfileStringIntoEXEAndCommandLine cuts a command text into a quoted program and a
 * parameter text, and CommandLineArguments splits that parameter text into words.
 * RunThisApplication also scans /proc, so a bare program that is already running is not started a
 * second time.
 */
#include "core/program_launch.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "core/files/folder_locations.h"
#include "core/files/native_path.h"
#include "core/text_cuts.h"
#include "platform/process_spawn.h"

namespace fs = std::filesystem;

namespace {

// kStarted and kAlreadyRunning lie in the success range above 32; the other three are error codes
// of 32 or below.
constexpr int kStarted = 42;
constexpr int kAlreadyRunning = 33;
constexpr int kNotFound = 2;
constexpr int kAccessDenied = 5;
constexpr int kNoAssociation = 31;

bool IsAddress(std::string_view target) {
    // Any text holding "://" counts as an address, as does a text whose prefix is "mailto:" (rfind
    // at position 0 tests only the start).
    return target.find("://") != std::string_view::npos || target.rfind("mailto:", 0) == 0;
}

bool IsProgramFile(const fs::path& path) {
    std::error_code ec;
    // The file must be regular and executable by this process, so a folder or a plain document
    // fails here and goes to the desktop opener instead.
    return fs::is_regular_file(path, ec) && ::access(path.c_str(), X_OK) == 0;
}

int StartCode(const SpawnResult& r) {
    if (r.started)
        return kStarted;
    // A failed start maps EACCES to 5 and ENOENT to 31; every other error number becomes 2.
    return r.error == EACCES ? kAccessDenied : r.error == ENOENT ? kNoAssociation : kNotFound;
}

// True when a process of this program file runs (its /proc exe link names it).
bool ProgramIsRunning(const fs::path& program) {
    std::error_code ec;
    // Resolving symlinks makes the path comparable with the resolved /proc exe links; a program
    // that cannot be resolved counts as not running.
    const fs::path wanted = fs::canonical(program, ec);
    if (ec)
        return false;
    for (fs::directory_iterator it("/proc", ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Only all-digit entries of /proc are processes; entries such as "self" are skipped.
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::error_code linkError;
        // A link that cannot be read, for example one of another user's processes, is skipped
        // instead of ending the scan.
        const fs::path exe = fs::read_symlink(it->path() / "exe", linkError);
        if (!linkError && exe == wanted)
            return true;
    }
    return false;
}

// A free name for `name` in the trash folders (name, name.2, name.3 ...).
std::string FreeTrashName(const fs::path& files, const fs::path& info, const std::string& name) {
    std::string candidate = name;
    std::error_code ec;
    // Both the files entry and its .trashinfo must be free. If "song" is taken, the loop tries
    // "song.2", then "song.3", and so on.
    for (int n = 2;
         fs::exists(files / candidate, ec) || fs::exists(info / (candidate + ".trashinfo"), ec);
         ++n)
        candidate = name + "." + std::to_string(n);
    return candidate;
}

std::string TrashDeletionDate() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    // The deletion date is local time to the second, with no zone suffix.
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

}  // namespace

bool XLaunchApplication(std::string_view exePath, int* errorOut, int) {
    int code = kNotFound;
    // An address skips the file checks and goes straight to the desktop opener.
    if (IsAddress(exePath)) {
        code = StartCode(OpenWithDesktop(std::string(exePath)));
    } else {
        const fs::path path = NativePath(exePath);
        std::error_code ec;
        if (IsProgramFile(path)) {
            // The program starts with its own folder as the working folder.
            code = StartCode(SpawnProgram(path.string(), {}, path.parent_path().string()));
        } else if (fs::exists(path, ec)) {
            code = StartCode(OpenWithDesktop(fs::absolute(path, ec).string()));
        }
    }
    if (errorOut)
        *errorOut = code;
    return code > 32;
}

bool XLaunchApplicationExt(std::string_view exePath, bool waitForProcess, int) {
    const fs::path path = NativePath(exePath);
    if (!IsProgramFile(path))
        return false;
    // No desktop opener is tried here: a target that is not an executable file gives false.
    return SpawnProgram(path.string(), {}, path.parent_path().string(), waitForProcess).started;
}

bool XLaunchWebPage(std::string_view url) {
    // The opener's result is ignored.
    OpenWithDesktop(std::string(url));
    return true;
}

bool XLaunchInstaller(std::string_view path) {
    return XLaunchApplication(path, nullptr, 1);
}

void openOSSoundControlPanel(int io) {
    // pavucontrol's pages: 3 output devices, 4 input devices.
    if (SpawnProgram("pavucontrol", {io != 0 ? "--tab=3" : "--tab=4"}).started)
        return;
    // This is tried only when pavucontrol could not be started, and its result is not checked.
    SpawnProgram("gnome-control-center", {"sound"});
}

bool LaunchProgramWithArguments(std::string_view program, const std::vector<std::string>& arguments,
                                std::string_view workingFolder, bool wait, int* exitCode) {
    // A name with no slash or backslash is passed on unchanged so that the spawner can look it up
    // by name; a name with a separator goes through NativePath.
    const std::string file = program.find_first_of("/\\") == std::string_view::npos
                                 ? std::string(program)
                                 : NativePath(program).string();
    const std::string folder =
        workingFolder.empty() ? std::string() : NativePath(workingFolder).string();
    const SpawnResult r = SpawnProgram(file, arguments, folder, wait);
    if (exitCode)
        *exitCode = r.exitCode;
    return r.started;
}

std::string JVWBootPath() {
    return JVWBootPathSlash();
}

void ChangeToJVDirectory() {
    std::error_code ec;
    fs::current_path(JVWBootPath(), ec);
}

void SplitProfileStringIntoEXEAndCommandLine(std::string_view text, std::string& exe, int exeMax,
                                             std::string& commandLine, int commandLineMax) {
    const auto cut = [](std::string_view s, int max) {
        // A negative limit is clamped to 0 and gives an empty string.
        return std::string(s.substr(0, static_cast<size_t>(std::max(max, 0))));
    };
    // Unless a split point is found below, the whole text is the program and the parameters stay
    // empty.
    exe = cut(text, exeMax);
    commandLine.clear();
    if (text.size() < 4)
        return;
    int quotes = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '"') {
            ++quotes;
        } else if (text[i] == ' ' && quotes >= 2 && quotes % 2 == 0 && i > 0 &&
                   i + 1 < text.size()) {
            exe = cut(text.substr(0, i), exeMax);
            commandLine = cut(text.substr(i + 1), commandLineMax);
            return;
        }
    }
}

std::string EXEOnly(std::string_view text) {
    std::string exe;
    std::string commandLine;
    SplitProfileStringIntoEXEAndCommandLine(text, exe, 255, commandLine, 255);
    return exe;
}

std::string CommandLineOnly(std::string_view text) {
    std::string exe;
    std::string commandLine;
    SplitProfileStringIntoEXEAndCommandLine(text, exe, 255, commandLine, 255);
    return commandLine;
}

std::string WithoutQuotes(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c != '"')
            out += c;
    }
    return out;
}

std::string AddQuotes(std::string_view name) {
    if (name.empty() || name.front() == '"')
        return std::string(name);
    return "\"" + std::string(name) + "\"";
}

std::vector<std::string> CommandLineArguments(std::string_view commandLine) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (char c : commandLine) {
        if (c == '"') {
            // A quote marks a word as started, so an empty pair still yields an argument. For
            // example, a "b c" "" gives three words: a, then b c, then an empty word.
            quoted = !quoted;
            inWord = true;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (inWord)
                words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words.push_back(word);
    return words;
}

int64_t RunThisApplication(uint64_t, std::string_view commandText) {
    std::string exe;
    std::string commandLine;
    // The limits here are larger than the 255 used by EXEOnly and CommandLineOnly.
    SplitProfileStringIntoEXEAndCommandLine(commandText, exe, 1024, commandLine, 4096);
    // Quotes are stripped before the address and path tests, which would otherwise see them as
    // part of the name.
    const std::string program = WithoutQuotes(exe);
    if (program.empty())
        return kNotFound;
    if (IsAddress(program))
        return StartCode(OpenWithDesktop(program));
    const bool bareName = program.find_first_of("/\\") == std::string::npos;
    fs::path path = NativePath(program);
    std::error_code ec;
    // A bare name is searched in PATH only when no file of that name exists relative to the
    // current folder.
    if (bareName && !fs::exists(path, ec)) {
        // A program named without folder, as the desktop's tools are.
        const std::string found = FindProgramInPath(program);
        if (found.empty())
            return kNotFound;
        path = found;
    }
    if (IsProgramFile(path)) {
        // A text with parameters is never the bare program file a running
        // copy was started from, so it always starts its own.
        if (commandLine.empty() && ProgramIsRunning(path))
            return kAlreadyRunning;
        return StartCode(SpawnProgram(path.string(), CommandLineArguments(commandLine)));
    }
    // An existing file that is not a program is handed to the desktop opener as an absolute path.
    if (fs::exists(path, ec))
        return StartCode(OpenWithDesktop(fs::absolute(path, ec).string()));
    return kNotFound;
}

int64_t BrowseTo(uint64_t, std::string_view address) {
    std::string target(address);
    const std::string upper = AsciiUpper(target);
    if (upper.find("HTTP://") == std::string::npos && upper.starts_with("WWW"))
        target = "http://" + target;
    int r = StartCode(OpenWithDesktop(target));
    // Each fallback browser is tried only when the previous start gave a code below 32.
    if (r < 32)
        r = StartCode(SpawnProgram("x-www-browser", {target}));
    if (r < 32)
        StartCode(SpawnProgram("sensible-browser", {target}));
    return r;
}

void YouTube(std::string_view text) {
    std::string address(text);
    if (address.find("http") == std::string::npos && address.find("www.") == std::string::npos)
        address = std::string(kVideoWatchAddress) + address;
    BrowseTo(0, address);
}

bool DelTree(std::string_view folder) {
    std::string name(folder);
    // Trailing separators are trimmed, but a lone "/" is kept, so the root name never becomes
    // empty.
    while (name.size() > 1 && (name.back() == '\\' || name.back() == '/'))
        name.pop_back();
    if (name.empty())
        return false;
    std::error_code ec;
    const fs::path source = fs::absolute(NativePath(name), ec);
    // symlink_status does not follow links, so a symlink to a folder fails this check and nothing
    // is moved or removed.
    if (ec || !fs::is_directory(fs::symlink_status(source, ec)))
        return false;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // The trash lives under XDG_DATA_HOME when it is set and not empty, otherwise under
    // $HOME/.local/share, or /tmp/.local/share when HOME is unset.
    const fs::path trash =
        fs::path(dataHome && *dataHome ? dataHome
                                       : std::string(home ? home : "/tmp") + "/.local/share") /
        "Trash";
    const fs::path files = trash / "files";
    const fs::path info = trash / "info";
    fs::create_directories(files, ec);
    fs::create_directories(info, ec);
    if (!ec) {
        const std::string entry = FreeTrashName(files, info, source.filename().string());
        // The info file is written before the move and removed again if the rename fails, so no
        // stray record is left for an entry that was never moved.
        std::ofstream(info / (entry + ".trashinfo"))
            << "[Trash Info]\nPath=" << source.string() << "\nDeletionDate=" << TrashDeletionDate()
            << "\n";
        fs::rename(source, files / entry, ec);
        if (!ec)
            return true;
        fs::remove(info / (entry + ".trashinfo"), ec);
    }
    // A folder on another file system cannot move to the trash: it is removed.
    ec.clear();
    fs::remove_all(source, ec);
    // Success means the folder no longer exists at its old place.
    return !ec && !fs::exists(source, ec);
}
