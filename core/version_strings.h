// Which version the program is, for the about box, logs, exported files, the
// crash report, the preferences record and saved songs.
#pragma once

#include <cstdint>
#include <string>

struct TJVversionTag;

// Platform tags; their bytes in file order read "SJVW" and "SJVM".
inline constexpr uint32_t kPlatformTagWindows = 0x57564A53;
inline constexpr uint32_t kPlatformTagMac = 0x4D564A53;

// The numbers of the program's version, read once; all 0 while the read
// fails (a failed read is tried again on the next request).
extern uint16_t VERMAJ, VERMIN, VERREL, VERBLD;
extern bool INITIALIZED_VERSION;
void initGetVersion();

// Nothing marks this build as a beta.
inline constexpr int BETANumber = 0;
inline constexpr bool OKToDisplayBetaString = false;
extern const std::string BETAString;

uint32_t majorVersion();
uint32_t minorVersion();
uint32_t releaseVersion();
uint32_t buildVersion();
// The platform tag this program writes into files (the one the file formats
// define for the program's own editions).
uint32_t osVersion();
void getVersionTag(TJVversionTag& tag);

// "2020 (734)"; "2020.5 (734)" with a minor version; with includeRelease
// ", Release " and the release number after it.
std::string VersionString(bool includeRelease);
// "Version " and VersionString, with the release when the marker file
// "ShowReleaseNumber.txt" exists.
std::string JMVRVersionString();
// "2020.734"; "2020.5.734" with a minor version; ".r" with the release.
std::string ShortVersionString(bool includeRelease);

// The program runs with the administrator's rights (on this system: as
// root); cached after the first answer.
bool applicationRunningElevated();

// Tests: read the version again.
void ResetVersionForTests();
