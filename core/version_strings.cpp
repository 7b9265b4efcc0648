/*
 * Reads the program's version numbers once into the VER globals and formats them for display; each
 * accessor and formatter calls initGetVersion first, so the numbers stay 0 until a read succeeds.
 * The administrator check is cached in the same way.
 */
#include "core/version_strings.h"

#include <unistd.h>

#include "core/files/file_lookup.h"
#include "core/files/file_tools.h"
#include "core/string_lookup.h"

// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

uint16_t VERMAJ = 0, VERMIN = 0, VERREL = 0, VERBLD = 0;
bool INITIALIZED_VERSION = false;
const std::string BETAString;

namespace {

constexpr int32_t kVersionWord = 36661;  // "Version"

bool ADMIN_CHECKED = false;
bool ADMIN_PRIVILIGES = false;

std::string MajorAndMinor(const char* separator) {
    initGetVersion();
    std::string text = std::to_string(VERMAJ);
    // A minor version of 0 is left out: 2020 rather than 2020.0.
    if (VERMIN != 0)
        text += separator + std::to_string(VERMIN);
    return text;
}

}  // namespace

void initGetVersion() {
    if (INITIALIZED_VERSION)
        return;
    int16_t major = 0, minor = 0, release = 0, build = 0;
    // On failure the flag stays false, so the next accessor tries again; the globals keep their
    // earlier values.
    if (!getApplicationVersion(&major, &minor, &release, &build))
        return;
    VERMAJ = static_cast<uint16_t>(major);
    VERMIN = static_cast<uint16_t>(minor);
    VERREL = static_cast<uint16_t>(release);
    VERBLD = static_cast<uint16_t>(build);
    INITIALIZED_VERSION = true;
}

uint32_t majorVersion() {
    initGetVersion();
    return VERMAJ;
}

uint32_t minorVersion() {
    initGetVersion();
    return VERMIN;
}

uint32_t releaseVersion() {
    initGetVersion();
    return VERREL;
}

uint32_t buildVersion() {
    initGetVersion();
    return VERBLD;
}

uint32_t osVersion() {
    // A constant: this build writes the Windows tag whatever system it runs on.
    return kPlatformTagWindows;
}

void getVersionTag(TJVversionTag& tag) {
    tag.VersionOS = osVersion();
    tag.VersionMajor = majorVersion();
    tag.VersionMinor = minorVersion();
    tag.VersionBuild = buildVersion();
}

std::string VersionString(bool includeRelease) {
    std::string text = MajorAndMinor(".") + " (" + std::to_string(VERBLD) + ")";
    if (includeRelease)
        text += ", Release " + std::to_string(VERREL);
    return text;
}

std::string JMVRVersionString() {
    return SR80(kVersionWord) + " " + VersionString(FileExistsinJV("ShowReleaseNumber.txt"));
}

std::string ShortVersionString(bool includeRelease) {
    std::string text = MajorAndMinor(".") + "." + std::to_string(VERBLD);
    if (OKToDisplayBetaString)
        text += ", Beta " + std::to_string(BETANumber);
    if (includeRelease)
        text += "." + std::to_string(VERREL);
    return text;
}

bool applicationRunningElevated() {
    if (!ADMIN_CHECKED) {
        // An effective user id of 0 (root) counts as elevated; the answer is computed once and
        // reused.
        ADMIN_PRIVILIGES = geteuid() == 0;
        ADMIN_CHECKED = true;
    }
    return ADMIN_PRIVILIGES;
}

void ResetVersionForTests() {
    VERMAJ = VERMIN = VERREL = VERBLD = 0;
    // Clearing the flag makes the next accessor read the version again.
    INITIALIZED_VERSION = false;
}
