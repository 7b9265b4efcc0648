/*
 * Answers system questions on Linux from fixed values and kernel interfaces. Memory comes from the
 * MemAvailable line of /proc/meminfo, with sysinfo's free RAM as a fallback. The work area is the
 * whole screen taken from the machine state. File versions are zeros, and the folder chooser goes
 * through the dialog service.
 */
#include "core/system_queries.h"

#include <sys/sysinfo.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "core/files/path_names.h"
#include "core/machine_state.h"
#include "core/string_lookup.h"
#include "platform/file_dialogs.h"

uint64_t getAvailableMemory() {
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    uint64_t kilobytes = 0;
    std::string unit;
    // Each entry reads as name, number and unit, and the number is in kibibytes, hence the factor
    // 1024.
    while (meminfo >> key >> kilobytes >> unit) {
        if (key == "MemAvailable:")
            return kilobytes * 1024;
    }
    // Reached when the file is unreadable or has no MemAvailable entry; freeram counts units of
    // mem_unit bytes.
    struct sysinfo info {};
    if (sysinfo(&info) != 0)
        return 0;
    return static_cast<uint64_t>(info.freeram) * info.mem_unit;
}

std::string programFilesX64Directory() {
    return "/usr/lib/";
}

std::string programFilesX86Directory() {
    return "/usr/lib/";
}

std::string programFilesDirectory() {
    return "/usr/lib/";
}

Rect16 getWorkAreaRect(bool) {
    // Until the UI reports the desktop's panels, the work area is the screen.
    const auto clip = [](int v) { return static_cast<int16_t>(std::clamp(v, -32768, 32767)); };
    // Each side is clamped to the int16_t range so a very large screen size saturates instead of
    // wrapping.
    return Rect16{0, 0, clip(Machine().screenHeight), clip(Machine().screenWidth)};
}

int taskBarHeight() {
    return Machine().screenHeight - getWorkAreaRect(false).bottom;
}

void FileVersionDigits(std::string_view, TVersionNumber& versionNr) {
    versionNr = {};
}

std::string NewLFNGetFolderName() {
    return Dialogs().chooseFolder(SR80(7358), LFNJVWCurDIrN());
}

bool IsPentiumOrNewer() {
#if defined(__i386__)
    return true;
#else
    return false;
#endif
}
