#include "core/pending_application_core.h"

#include <filesystem>

#include "core/files/folder_locations.h"
#include "core/globals_gen.h"
#include "core/program_launch.h"
#include "platform/process_spawn.h"

namespace {

int32_t gSoftBeeps = 0;

}  // namespace

void softbeep() {
    if (JVWI && JVWI->xBeepOK)
        ++gSoftBeeps;
}

int32_t SoftBeepCount() {
    return gSoftBeeps;
}

std::string GetAWEControlName(int) {
    return {};
}

std::string LongIntToStrWithCommas(int64_t value) {
    const std::string digits = std::to_string(value < 0 ? -value : value);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            out += ',';
        }
        out += digits[i];
    }
    return value < 0 ? "-" + out : out;
}

std::string SoloistPathSlash() {
    return JVWBootPathSlash() + "Soloists/";
}

std::string SoloistPS(const std::string& fileName) {
    std::error_code error;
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
        if (!custom.empty() && std::filesystem::is_directory(custom, ec))
            return custom;
    }
    const std::string folder = DefaultDragDropSlash();
    std::filesystem::create_directories(folder, ec);
    return folder;
}

int64_t BrowseTo(uint64_t, const std::string& address) {
    return OpenWithDesktop(address).started ? 33 : 2;
}

int64_t RunThisApplication(uint64_t, const std::string&) {
    return 0;
}

bool JVWPopInteger(uint64_t, const std::string&, int32_t&, int32_t, int32_t) {
    return false;
}
