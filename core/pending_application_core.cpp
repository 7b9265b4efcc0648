/*
 * Builds folder paths under the boot and data folders, launches helpers, and holds several
 * routines that do nothing or return an empty or zero result.
 */
#include "core/pending_application_core.h"

#include <filesystem>

#include "core/files/folder_locations.h"
#include "core/globals_gen.h"
#include "core/program_launch.h"
#include "platform/process_spawn.h"

void AddToFlashMessageLogTxt(std::string_view) {}

std::string GetAWEControlName(int) {
    return {};
}

std::string SoloistPathSlash() {
    return JVWBootPathSlash() + "Soloists/";
}

std::string SoloistPS(const std::string& fileName) {
    std::error_code error;
    // The error_code forms make a failed check count as absent instead of throwing. The Soloists
    // folder wins, then the boot folder, and Soloists is the answer when neither holds the file.
    if (std::filesystem::exists(SoloistPathSlash() + fileName, error)) {
        return SoloistPathSlash();
    }
    if (std::filesystem::exists(JVWBootPathSlash() + fileName, error)) {
        return JVWBootPathSlash();
    }
    return SoloistPathSlash();
}

std::string StylesPathSlash() {
    return JVWBootPathSlash() + "Styles/";
}

std::string DustwaveWaveTableInstaller() {
    return DataPathSlash() + "DustwaveWaveTableInstaller.exe";
}

bool RunThisApplication(const std::string& path) {
    return XLaunchApplication(path, nullptr, 1);
}

std::string DefaultDragDropSlash() {
    return JVWBootPathSlash() + "DragDrop/";
}

std::string DragDropSlash() {
    std::error_code ec;
    if (JVWI && JVWI->CustomDragDropSlash) {
        const std::string custom = JVWI->CustomDragDropSlashName.str();
        // The custom folder is used only when it is enabled, named and an existing directory.
        // Otherwise the default folder is created, ignoring any creation error, and returned.
        if (!custom.empty() && std::filesystem::is_directory(custom, ec))
            return custom;
    }
    const std::string folder = DefaultDragDropSlash();
    std::filesystem::create_directories(folder, ec);
    return folder;
}

int64_t BrowseTo(uint64_t, const std::string& address) {
    // Returns 33 when the desktop started opening the address, else 2.
    return OpenWithDesktop(address).started ? 33 : 2;
}

int64_t RunThisApplication(uint64_t, const std::string&) {
    return 0;
}
