#include "core/program_launch.h"

#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "core/files/native_path.h"
#include "platform/process_spawn.h"

namespace fs = std::filesystem;

namespace {

constexpr int kStarted = 33;
constexpr int kNotFound = 2;
constexpr int kAccessDenied = 5;
constexpr int kNoAssociation = 31;

bool IsAddress(std::string_view target) {
    return target.find("://") != std::string_view::npos || target.rfind("mailto:", 0) == 0;
}

bool IsProgramFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec) && ::access(path.c_str(), X_OK) == 0;
}

int StartCode(const SpawnResult& r) {
    if (r.started)
        return kStarted;
    return r.error == EACCES ? kAccessDenied : r.error == ENOENT ? kNoAssociation : kNotFound;
}

}  // namespace

bool XLaunchApplication(std::string_view exePath, int* errorOut, int) {
    int code = kNotFound;
    if (IsAddress(exePath)) {
        code = StartCode(OpenWithDesktop(std::string(exePath)));
    } else {
        const fs::path path = NativePath(exePath);
        std::error_code ec;
        if (IsProgramFile(path)) {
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
    return SpawnProgram(path.string(), {}, path.parent_path().string(), waitForProcess).started;
}

bool XLaunchWebPage(std::string_view url) {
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
    SpawnProgram("gnome-control-center", {"sound"});
}

bool LaunchProgramWithArguments(std::string_view program, const std::vector<std::string>& arguments,
                                std::string_view workingFolder, bool wait, int* exitCode) {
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
