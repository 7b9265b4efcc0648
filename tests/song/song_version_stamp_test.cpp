/*
 * Tests the version stamp a song carries in tV8: the code page derived from its platform tag,
 * encoding flags and code page, the language fallback when none converts, stamping on save, and
 * the report of who last saved the song. The MasterMemo tests cover translation from a master memo
 * file. TranslateMasterMemo keeps the last file it loaded in memory, so the MasterMemo fixture's
 * TearDown forgets it between tests. WriteMemos writes each test's memo file into the fixture
 * folder.
 */
#include "song/song_version_stamp.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/code_page.h"
#include "core/machine_state.h"
#include "core/version_strings.h"
#include "song/files/song_lifecycle.h"
#include "song/master_memo.h"
#include "song/record_fixture.h"
#include "song/settings/song_settings.h"

namespace {

using SongVersionStamp = SongTest;

constexpr uint32_t kWin = kPlatformTagWindows;
constexpr uint32_t kMac = kPlatformTagMac;

TEST_F(SongVersionStamp, CodePageFollowsThePlatformAndEncoding) {
    // Each row gives the platform tag, TextEncodingFlags, CodePage, the assume-default switch,
    // whether a code page is found and the one returned. A non-zero CodePage is used ahead of the
    // flags, and 0 is returned whenever none is found.
    const struct {
        uint32_t os, flags, codePage;
        bool assumeDefault;
        bool found;
        uint32_t result;
    } cases[] = {
        {kMac, 0x08000100, 0, false, true, 10000},  // Mac UTF-8 texts are read as Mac Roman
        {kMac, 65001, 0, false, true, 10000},
        {kMac, 1056, 0, false, true, 932},
        {kMac, 0, 0, true, true, 10000},
        {kMac, 0, 0, false, false, 0},
        {kWin, 1252, 0, false, false, 0},  // reported as none
        {kWin, 932, 0, false, true, 932},
        {kWin, 0, 0, true, false, 0},          // 1252 assumed, then not converted
        {0x12345678, 932, 0, true, false, 0},  // unknown platform
        {kWin, 1252, 0x08000100, false, true, 10000},
        {kMac, 0, 1056, false, true, 932},
        {kWin, 932, 1251, false, false, 0},  // a set code page wins
    };
    for (const auto& c : cases) {
        tV8 v8{};
        v8.VersionOS = c.os;
        v8.TextEncodingFlags = c.flags;
        v8.CodePage = c.codePage;
        // Starting at 99 shows that the out value is written in every case, even when nothing is
        // found.
        uint32_t codePage = 99;
        EXPECT_EQ(getCodePageFromV8(v8, codePage, c.assumeDefault), c.found)
            << c.os << " " << c.flags << " " << c.codePage;
        EXPECT_EQ(codePage, c.result) << c.os << " " << c.flags << " " << c.codePage;
    }
}

TEST_F(SongVersionStamp, SongsWithoutAConvertedCodePageUseTheLanguages) {
    const int saved = XLanguage;
    XLanguage = 18;  // Russian
    NewVar->V8.VersionOS = kWin;
    NewVar->V8.TextEncodingFlags = 1252;
    // Windows flags of 1252 yield no code page, so the language's 1251 is used. A Mac UTF-8 stamp
    // still yields 10000.
    EXPECT_EQ(scpCodePage(), 1251u);
    NewVar->V8.VersionOS = kMac;
    NewVar->V8.TextEncodingFlags = 0x08000100;
    EXPECT_EQ(scpCodePage(), 10000u);
    XLanguage = saved;
}

TEST_F(SongVersionStamp, SavingStampsVersionAndKeepsTheFirstEncoding) {
    tV8& v8 = NewVar->V8;
    v8.TextEncodingFlags = 932;
    v8.CodePage = 932;
    // The save keeps the existing encoding values and writes the Windows tag and this build's
    // version numbers.
    MajorHookPRESaveOfFile(Path("x.MGU"));
    EXPECT_EQ(v8.TextEncodingFlags, 932u);
    EXPECT_EQ(v8.CodePage, 932u);
    EXPECT_EQ(v8.VersionOS, kWin);
    EXPECT_EQ(v8.VersionMajor, majorVersion());
    EXPECT_EQ(v8.VersionMinor, minorVersion());
    EXPECT_EQ(v8.VersionBuild, buildVersion());
    EXPECT_EQ(GetSongBuildNumberRetroWin(), 499);

    // A fresh song takes this system's encoding and the language's code page.
    const int saved = XLanguage;
    XLanguage = 20;  // Polish
    v8.TextEncodingFlags = 0;
    v8.CodePage = 0;
    // Without force, only fields that are zero are filled: the flags from SystemAnsiCodePage and
    // the code page from language 20, which gives 1250.
    saveAppVersionIntoSong(false);
    EXPECT_EQ(v8.TextEncodingFlags, SystemAnsiCodePage());
    EXPECT_EQ(v8.CodePage, 1250u);
    // Forced: both are replaced.
    v8.TextEncodingFlags = 932;
    v8.CodePage = 932;
    saveAppVersionIntoSong(true);
    EXPECT_EQ(v8.TextEncodingFlags, SystemAnsiCodePage());
    EXPECT_EQ(v8.CodePage, 1250u);
    XLanguage = saved;
}

TEST_F(SongVersionStamp, ReportNamesWhoSavedTheSong) {
    tV8& v8 = NewVar->V8;
    v8.VersionOS = kWin;
    v8.VersionMajor = 2020;
    v8.VersionMinor = 5;
    v8.VersionBuild = 734;
    v8.TextEncodingFlags = 1252;
    // The report joins the platform name, major.minor(build) and the encoding flags, with no
    // separator before TextEncodingFlags.
    EXPECT_EQ(SongAppVersionReport(),
              "This song file was last saved in JVWin 2020.5(734)TextEncodingFlags = 1252");
    EXPECT_TRUE(debugReportSongAppVersion());
    v8.VersionOS = kMac;
    EXPECT_EQ(SongAppVersionReport().substr(0, 40), "This song file was last saved in JVMac 2");
    // With no platform and build 0, the report uses the build number kept in the song bytes, and
    // debugReportSongAppVersion returns false.
    v8.VersionOS = 0;
    v8.VersionBuild = 0;
    SetSongSmallInt(v7::kBuildNumber, 296);
    EXPECT_EQ(SongAppVersionReport().substr(0, 36), "Song file last saved JV? build: 296.");
    EXPECT_FALSE(debugReportSongAppVersion());
}

class MasterMemo : public SongTest {
  protected:
    void TearDown() override {
        ForgetMasterMemo();
        SongTest::TearDown();
    }
    std::string WriteMemos(const std::string& name, const std::string& text) {
        const std::string path = Path(name);
        // Binary mode writes the \r\n line ends unchanged.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
};

TEST_F(MasterMemo, TranslatesTheMatchingBlock) {
    // Each block is "@@@@ text/@@@@" followed by "~~~~ translation/~~~~". The last block never
    // closes its @@@@ part, so it cannot match.
    const std::string file =
        WriteMemos("MEMOSG.TXT",
                   "heading text\r\n"
                   "@@@@ A slow blues./@@@@ ~~~~ Ein langsamer Blues./~~~~\r\n"
                   "@@@@ Play it\r\nwith swing./@@@@\r\n~~~~ Mit Swing\r\nspielen./~~~~\r\n"
                   "@@@@ Unclosed block ~~~~ never/~~~~");
    // Matching ignores case and drops line breaks inside a memo. "PLAY IT\r\nWITH SWING." and
    // "Play itwith swing." both match, but a blank in place of the break does not. On a miss the
    // translation is emptied.
    const struct {
        std::string memo;
        bool found;
        std::string translation;
    } cases[] = {
        {"A slow blues.", true, "Ein langsamer Blues."},
        {"a SLOW blues.", true, "Ein langsamer Blues."},
        {"Play it with swing.", false, ""},  // the line break is not a blank
        {"PLAY IT\r\nWITH SWING.", true, "Mit Swing\r\nspielen."},
        {"Play itwith swing.", true, "Mit Swing\r\nspielen."},
        {"Unclosed block", false, ""},
        {"unknown", false, ""},
    };
    for (const auto& c : cases) {
        std::string translation = "old";
        EXPECT_EQ(TranslateMasterMemo(file, c.memo, translation), c.found) << c.memo;
        EXPECT_EQ(translation, c.translation) << c.memo;
    }
}

TEST_F(MasterMemo, MissingFileKeepsTheOneInMemory) {
    const std::string file = WriteMemos("MEMOSF.TXT", "@@@@ Hi/@@@@~~~~ Salut/~~~~");
    std::string translation;
    // A missing file fails the lookup, yet the next call with the real file still succeeds.
    EXPECT_FALSE(TranslateMasterMemo(Path("MEMOSX.TXT"), "Hi", translation));
    EXPECT_TRUE(TranslateMasterMemo(file, "Hi", translation));
    // Loading a missing file fails and keeps the memo already in memory, so "hi" still finds
    // "Salut".
    EXPECT_FALSE(LoadMasterMemoInMemory(Path("none.TXT")));
    EXPECT_TRUE(TranslateMasterMemo(file, "hi", translation));
    EXPECT_EQ(translation, "Salut");
}

TEST_F(MasterMemo, OnlyTheFirstTenThousandBlocksAreSearched) {
    std::string text;
    // Writes kMasterMemoEntries + 1 blocks, so the last one lies past the limit and is not found,
    // while m9999 is.
    for (int i = 0; i <= kMasterMemoEntries; ++i)
        text += "@@@@ m" + std::to_string(i) + "/@@@@~~~~ t" + std::to_string(i) + "/~~~~\n";
    const std::string file = WriteMemos("MEMOSB.TXT", text);
    std::string translation;
    EXPECT_TRUE(TranslateMasterMemo(file, "m9999", translation));
    EXPECT_EQ(translation, "t9999");
    EXPECT_FALSE(TranslateMasterMemo(file, "m10000", translation));
}

}  // namespace
