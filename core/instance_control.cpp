/*
 * Reads and writes the multiple-instances marker file in the data folder and tags windows with
 * JMVR_UNIQUE_ID through their user data. It also derives the socket path of a running instance
 * from a hash of the program folder.
 */
#include "core/instance_control.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "core/files/folder_locations.h"
#include "core/globals_gen.h"
#include "platform/message_dispatch.h"
#include "platform/single_instance.h"

namespace {

std::filesystem::path MarkerFile() {
    return std::filesystem::path(DataPathSlash()) / "JVMany.txt";
}

}  // namespace

bool jvAllowMultipleInstances() {
    std::error_code error;
    // A filesystem error counts as no marker.
    return !THACtive && std::filesystem::exists(MarkerFile(), error);
}

void jvAllowMultipleInstances(bool allow) {
    const auto marker = MarkerFile();
    std::error_code error;
    if (!allow) {
        std::filesystem::remove(marker, error);
    } else if (!std::filesystem::exists(marker, error)) {
        // An existing marker is left untouched; only its presence is tested.
        std::ofstream(marker, std::ios::binary) << "AllowMultipleInstances";
    }
}

bool jvAllowMultipleInstancesWindowIDset(HWND window) {
    SetWindowUserData(window, JMVR_UNIQUE_ID);
    return jvAllowMultipleInstancesWindowIDmatches(window);
}

bool jvAllowMultipleInstancesWindowIDmatches(HWND window) {
    return GetWindowUserData(window) == JMVR_UNIQUE_ID;
}

// Instances that keep their files in different folders are different
// installations and do not hand over to each other.
std::string InstanceSocketPath() {
    const std::string folder = InstanceSocketFolder();
    if (folder.empty()) {
        return {};
    }
    uint32_t hash = 2166136261u;  // FNV-1a of the program folder
    for (const unsigned char c : JVWBootPathSlash()) {
        hash = (hash ^ c) * 16777619u;
    }
    char name[32];
    // %08x keeps the name at eight hex digits, so the part after the folder always has the same
    // length.
    std::snprintf(name, sizeof name, "/jamvera-%08x", hash);
    return folder + name;
}
