/*
 * Stamps the current song's version record, NewVar->V8, with the version and platform of the
 * program that saves it, and derives from that record the code page of the song's texts.
 * getCodePageFromV8 prefers the stored code page. When that is 0, it reads the text-encoding flags
 * according to the platform tag, then keeps only 10000 or 932 after mapping the Mac-specific
 * values onto them. scpCodePage uses that result for the current song and falls back on
 * fcpCodePage otherwise. The report functions read the same record for developer messages.
 */
#include "song/song_version_stamp.h"

#include "core/code_page.h"
#include "core/flash_messages.h"
#include "core/global_records.h"
#include "core/language_table.h"
#include "core/version_strings.h"
#include "song/pending_shell.h"
#include "song/settings/song_settings.h"

// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

namespace {

constexpr uint32_t kMacRoman = 10000;
constexpr uint32_t kJapanese = 932;
constexpr uint32_t kMacUtf8 = 0x08000100;  // Core Foundation's UTF-8
constexpr uint32_t kMacDosJapanese = 1056;
constexpr int32_t kReportMs = 20000;
constexpr int32_t kDeveloperFlag = 0x08;

// Maps Mac UTF-8 and Mac DOS Japanese onto the two code pages the program converts; every other
// value becomes 0, meaning no conversion.
uint32_t Normalised(uint32_t codePage) {
    switch (codePage) {
        case kMacUtf8:
            return kMacRoman;
        case kMacDosJapanese:
            return kJapanese;
        case kMacRoman:
        case kJapanese:
            return codePage;
        default:
            return 0;
    }
}

// Reads a Mac song's flags: 65001 and Core Foundation UTF-8 give Mac Roman, Mac DOS Japanese gives
// 932, and 0 gives Mac Roman only when a default is assumed; any other value is passed on for
// Normalised to judge.
uint32_t FromMacEncoding(uint32_t flags, bool assumeDefault) {
    if (flags == 65001 || flags == kMacUtf8)
        return kMacRoman;
    if (flags == kMacDosJapanese)
        return kJapanese;
    if (flags == 0 && assumeDefault)
        return kMacRoman;
    return flags;
}

}  // namespace

void saveAppVersionIntoSong(bool forceNewCodePage) {
    tV8& v8 = NewVar->V8;
    SetSongBuildNumberRetroWin();
    v8.VersionOS = osVersion();
    v8.VersionMajor = majorVersion();
    v8.VersionMinor = minorVersion();
    v8.VersionBuild = buildVersion();
    // Forcing overwrites both encoding fields, taking the code page from fcpCodePage.
    if (forceNewCodePage) {
        v8.TextEncodingFlags = SystemAnsiCodePage();
        v8.CodePage = fcpCodePage();
        return;
    }
    // Without forcing, only fields still at 0 are filled. scpCodePage reads this same record,
    // which already carries the new platform tag and flags, so a missing code page is derived from
    // them.
    if (v8.TextEncodingFlags == 0)
        v8.TextEncodingFlags = SystemAnsiCodePage();
    if (v8.CodePage == 0)
        v8.CodePage = scpCodePage();
}

bool getCodePageFromV8(const tV8& v8, uint32_t& codePage, bool assumeDefault) {
    codePage = v8.CodePage;
    if (codePage == 0) {
        // Example: a Windows song with code page 0 and flags 0 gives 1252 when assumeDefault is
        // set, which Normalised then turns into 0, so the call returns false.
        if (v8.VersionOS == kPlatformTagWindows)
            codePage = v8.TextEncodingFlags == 0 && assumeDefault ? 1252 : v8.TextEncodingFlags;
        else if (v8.VersionOS == kPlatformTagMac)
            codePage = FromMacEncoding(v8.TextEncodingFlags, assumeDefault);
    }
    // Also applied to a stored nonzero code page, so any value other than 10000 or 932 still ends
    // as 0.
    codePage = Normalised(codePage);
    return codePage != 0;
}

uint32_t scpCodePage() {
    uint32_t codePage = 0;
    // With assumeDefault false, a song whose encoding was never set falls back on fcpCodePage.
    return getCodePageFromV8(NewVar->V8, codePage, false) ? codePage : fcpCodePage();
}

std::string SongAppVersionReport() {
    const tV8& v8 = NewVar->V8;
    std::string text;
    const auto versionText = [&v8](const char* edition) {
        return std::string("This song file was last saved in ") + edition +
               std::to_string(v8.VersionMajor) + "." + std::to_string(v8.VersionMinor) + "(" +
               std::to_string(v8.VersionBuild) + ")";
    };
    if (v8.VersionOS == kPlatformTagWindows)
        text = versionText("JVWin ");
    else if (v8.VersionOS == kPlatformTagMac)
        text = versionText("JVMac ");
    else
        text = "Song file last saved JV? build: " + std::to_string(GetSongBuildNumber()) +
               ". Not sure if it was Win or Mac. If Mac, version number might be wrong, eg 296= "
               "any version between 2012 and 2017(182)";
    text += "TextEncodingFlags = " + std::to_string(v8.TextEncodingFlags);
    return text.substr(0, 255);
}

bool debugReportSongAppVersion() {
    DebugFlashMessage(SongAppVersionReport(), kReportMs, kDeveloperFlag);
    const uint32_t tag = NewVar->V8.VersionOS;
    return tag == kPlatformTagWindows || tag == kPlatformTagMac;
}
