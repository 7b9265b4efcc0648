/*
 * Exercises the helpers that build title and status texts and the one that opens help in a
 * browser. The plain tests turn milliseconds into m:ss, byte counts into megabytes with one
 * decimal and transpositions into bracketed labels, and they shorten long file names from the
 * front. HtmlHelp puts a fake xdg-open first on PATH, so each help launch is seen through the file
 * the script writes. TearDown restores PATH.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/globals_gen.h"
#include "core/menu_commands.h"
#include "core/title_texts.h"
#include "support/main_window_test_support.h"
#include "support/records_fixture.h"

namespace {

namespace fs = std::filesystem;

// Times are cut down, not rounded: 999 ms gives 0:00 and 65000 ms gives 1:05.
TEST(TitleTexts, SongTimeMegabytesAndTransposition) {
    const std::pair<int32_t, const char*> times[] = {
        {65000, "1:05"}, {600000, "10:00"}, {999, "0:00"}, {750000, "12:30"}, {0, "0:00"}};
    for (const auto& [ms, text] : times) {
        EXPECT_EQ(TotalTimeMS(ms), text) << ms;
    }
    // Megabytes are cut to one decimal, so 999999 gives 0.9 and not 1.0, and 12345678 gives 12.3.
    const std::pair<int32_t, const char*> sizes[] = {
        {12345678, "12.3"}, {999999, "0.9"}, {1000000, "1.0"}, {0, "0.0"}};
    for (const auto& [size, text] : sizes) {
        EXPECT_EQ(mbString(size), text) << size;
    }
    // Offsets 9, 2 and 14 get an instrument name with the signed offset. The others, -3 and 12
    // here, only give a count of semitones.
    const std::pair<int32_t, const char*> transpositions[] = {{-3, " [Transpose=-3 semitones"},
                                                              {9, " [Transpose=Eb Alto,+9]"},
                                                              {2, " [Transpose=Bb Trumpet,+2]"},
                                                              {14, " [Transpose=Bb Tenor,+14]"},
                                                              {12, " [Transpose=12 semitones"}};
    for (const auto& [t, text] : transpositions) {
        EXPECT_EQ(TransposeString(t), text) << t;
    }
}

class DisplayNames : public RecordsTest {};

TEST_F(DisplayNames, LongNamesKeepTheirEndAndFoldersCanBeLeftOut) {
    // Width 25 keeps ".." plus the last 23 characters, and substr(17) of the 40-character name is
    // exactly 23. Width 65 leaves the name whole. A true fourth argument drops the folders.
    const std::string name = "/songs/folder/" + std::string(26, 'a');  // 40 characters
    ASSERT_EQ(name.size(), 40u);
    EXPECT_EQ(FileDisplayName(name, 25, false, false), ".." + name.substr(17));
    EXPECT_EQ(FileDisplayName(name, 65, false, false), name);
    EXPECT_EQ(FileDisplayName(name, 65, false, true), std::string(26, 'a'));
    // FileDisplayName keeps its last input in NewVar->LastFileString.
    EXPECT_EQ(NewVar->LastFileString.str(), name);  // the cache holds the last name

    NewVar->gUserSongNameBig = "/home/me/Songs/Blues in F.SGU";
    // gUserSongName12 gives only the last path part of gUserSongNameBig.
    EXPECT_EQ(gUserSongName12(), "Blues in F.SGU");
}

// A fake desktop opener records what the help would show in the browser.
class HtmlHelp : public RecordsTest {
  protected:
    void SetUp() override {
        RecordsTest::SetUp();
        // Opened polls the event loop, so a loop must exist before any test calls it.
        EnsureEventLoop();
        bin_ = Path("bin");
        fs::create_directories(bin_);
        std::ofstream script(bin_ + "/xdg-open");
        // The script writes opened.tmp and then renames it, so "opened" only appears once it is
        // complete. Opened waits for that file to exist.
        script << "#!/bin/sh\nprintf '%s' \"$1\" > \"" << Path("opened.tmp") << "\"\nmv \""
               << Path("opened.tmp") << "\" \"" << Path("opened") << "\"\n";
        script.close();
        fs::permissions(bin_ + "/xdg-open", fs::perms::owner_all);
        // The old PATH is kept so TearDown can restore it. bin_ goes first so the fake xdg-open is
        // found before any real one.
        oldPath_ = getenv("PATH");
        setenv("PATH", (bin_ + ":" + oldPath_).c_str(), 1);
        fs::create_directories(Path("help"));
        // One main page and one page for context 29, so the tests can tell a topic page from the
        // fallback.
        std::ofstream(Path("help/Jamvera.html")) << "<html></html>";
        std::ofstream(Path("help/Jamvera_29.html")) << "<html></html>";
        // Clears the once-per-run flag, so each test starts as if no failure had been reported.
        ShowedJVGHelpFailureMessage = false;
    }
    void TearDown() override {
        setenv("PATH", oldPath_.c_str(), 1);
        RecordsTest::TearDown();
    }
    std::string Opened() {
        const std::string file = Path("opened");
        // Waits with a limit of 5000 and returns a marker text if nothing was opened. The file is
        // removed, so the next call waits for a new launch.
        if (!RunEventLoopUntil([&] { return fs::exists(file); }, 5000)) {
            return "(nothing opened)";
        }
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        fs::remove(file);
        return text.str();
    }
    std::string bin_;
    std::string oldPath_;
};

TEST_F(HtmlHelp, TopicsOpenInTheBrowserWhateverHelpFileTheCallerNames) {
    // VTWinHelp goes by the configured name, not the file passed in, and the mixed-case .cHm still
    // maps to the .html beside it. Context 30 has no page and falls back to the main page, and
    // HELP_INDEX opens the main page too.
    NewVar2->JVWHelpFileName.setText(Path("help/Jamvera.cHm"));
    EXPECT_TRUE(VTWinHelp(0, "ignored.hlp", HELP_CONTEXT, 29));
    EXPECT_EQ(Opened(), Path("help/Jamvera_29.html"));
    EXPECT_TRUE(VTWinHelp(0, "ignored.hlp", HELP_CONTEXT, 30));  // no page of its own
    EXPECT_EQ(Opened(), Path("help/Jamvera.html"));
    EXPECT_TRUE(VTWinHelp(0, "", HELP_INDEX, 0));
    EXPECT_EQ(Opened(), Path("help/Jamvera.html"));
    EXPECT_TRUE(HeadlessNotices().shown.empty());
}

TEST_F(HtmlHelp, PagesForEachCommand) {
    const std::string main = Path("help/Jamvera.html");
    // A context with a non-zero id maps to main_<id>.html. Id 0 and other commands give the main
    // page, a .chm name maps to its .html, and a .hlp name gives an empty string.
    EXPECT_EQ(HtmlHelpPage(main, HELP_CONTEXT, 29), Path("help/Jamvera_29.html"));
    EXPECT_EQ(HtmlHelpPage(main, HELP_CONTEXT, 0), main);
    EXPECT_EQ(HtmlHelpPage(main, HELP_PARTIALKEY, 29), main);
    EXPECT_EQ(HtmlHelpPage(Path("help/Jamvera.chm"), HELP_FORCEFILE, 0), main);
    EXPECT_EQ(HtmlHelpPage(Path("help/Jamvera.hlp"), HELP_CONTEXT, 29), "");
}

TEST_F(HtmlHelp, AnOldHelpFileThatCannotOpenIsReportedOncePerRun) {
    NewVar2->JVWHelpFileName.setText(Path("help/Jamvera.hlp"));
    // A .hlp file has no page, yet both calls return true. Only one notice is shown, and
    // ShowedJVGHelpFailureMessage records that it was shown.
    EXPECT_TRUE(VTWinHelp(0, "", HELP_CONTEXT, 29));
    EXPECT_TRUE(VTWinHelp(0, "", HELP_INDEX, 0));
    ASSERT_EQ(HeadlessNotices().shown.size(), 1u);
    EXPECT_NE(HeadlessNotices().shown[0].text.find("Problem launching JV help file"),
              std::string::npos);
    EXPECT_TRUE(ShowedJVGHelpFailureMessage);
    EXPECT_FALSE(JapaneseDOCSNeeded());
}

}  // namespace
