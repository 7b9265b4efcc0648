// The style-generation log: nothing at all while it is off, numbered files in
// the data folder while it is on, and the viewer asked only with popups.
#include "core/style_log.h"

#include <gtest/gtest.h>

#include <regex>
#include <vector>

#include "core/global_records.h"
#include "core/globals_gen.h"
#include "core/records_gen.h"
#include "scratch_folder.h"

namespace fs = std::filesystem;

namespace {

// Checks the style-generation log at each setting of JVStyleLog. Files are written in the Data
// folder of the test home, and the opener is replaced so every file the log would open is recorded
// instead.
class StyleLog : public ScratchFolder {
  protected:
    // The global records are reset so JVWI and the song names start from known values. The list
    // and count are cleared because they are globals that carry over from earlier tests. The
    // opener lambda captures this and appends to opened.
    void SetUp() override {
        ScratchFolder::SetUp();
        ResetGlobalRecordsForTests();
        SetEnv("JAMVERA_HOME", (dir / "home").string());
        fs::create_directories(Data());
        StyleTxtStringList.reset();
        StyleLogCount = 0;
        SetStyleLogOpener([this](const std::string& path) { opened.push_back(path); });
    }
    // Clears the opener, list and count so neither the recorder nor log state outlives the
    // fixture.
    void TearDown() override {
        SetStyleLogOpener({});
        StyleTxtStringList.reset();
        StyleLogCount = 0;
        ScratchFolder::TearDown();
    }
    fs::path Data() const { return dir / "home" / "Data"; }
    std::string Log(int n) const {
        return (Data() / ("JVStyleLog" + std::to_string(n) + ".txt")).string();
    }
    // One play: Init starts a new log, message adds a line, and Done writes the file and opens it
    // if popups are on.
    void Play(const std::string& line) {
        StyleTxtInit();
        StyleTxtmessage(line);
        StyleTxtDone();
    }

    std::vector<std::string> opened;
};

// At 0 no list is created, the count stays 0, no file appears and nothing is opened.
TEST_F(StyleLog, OffAddsNothingAndWritesNothing) {
    JVWI->JVStyleLog = 0;
    EXPECT_FALSE(StyleTxtEnabled());
    EXPECT_FALSE(StyleTxtPopups());
    Play("Bass: Bar 1");
    EXPECT_EQ(StyleTxtStringList, nullptr);
    EXPECT_EQ(StyleLogCount, 0);
    EXPECT_TRUE(fs::is_empty(Data()));
    EXPECT_TRUE(opened.empty());
}

// At 1 each play writes the next number, starting at 1, with CR LF line ends, and nothing is
// opened.
TEST_F(StyleLog, EachPlayWritesTheNextNumberedFile) {
    JVWI->JVStyleLog = 1;
    for (int play = 1; play <= 3; ++play)
        Play("line of play " + std::to_string(play));
    for (int n = 1; n <= 3; ++n) {
        ASSERT_TRUE(fs::exists(Log(n))) << n;
        EXPECT_NE(Read(Log(n)).find("line of play " + std::to_string(n) + "\r\n"),
                  std::string::npos);
        // Each play starts afresh: no line of an earlier play is carried over.
        EXPECT_EQ(Read(Log(n)).find("line of play " + std::to_string(n - 1) + "\r\n"),
                  std::string::npos);
    }
    EXPECT_EQ(StyleLogCount, 3);
    EXPECT_TRUE(opened.empty());
}

// At 2 the opener receives each written path in order.
TEST_F(StyleLog, PopupsOpenEachFileWritten) {
    JVWI->JVStyleLog = 2;
    EXPECT_TRUE(StyleTxtPopups());
    Play("a");
    Play("b");
    EXPECT_EQ(opened, (std::vector<std::string>{Log(1), Log(2)}));
    EXPECT_TRUE(fs::exists(Log(2)));
}

// Starting from 99, the next play writes number 100. The count then stays at 100, so the following
// play writes file 100 again and no file 101 appears.
TEST_F(StyleLog, AfterAHundredTheLastFileIsRewritten) {
    JVWI->JVStyleLog = 1;
    StyleLogCount = 99;
    Play("ninety-nine");
    Play("latest");
    EXPECT_EQ(StyleLogCount, 100);
    EXPECT_FALSE(fs::exists(Log(101)));
    EXPECT_NE(Read(Log(100)).find("latest"), std::string::npos);
}

// Init alone builds seven header lines: two notes, a blank, the song line, a blank, the date as
// yyyy-mm-dd hh:mm:ss, and a blank. The song line is "Song=", the title, a space, the song file
// name, ", style= " and the style name.
TEST_F(StyleLog, TheHeaderNamesSongStyleAndDate) {
    JVWI->JVStyleLog = 1;
    SongTitle.assign(std::string(60, 'T'));
    NewVar->gUserSongNameBig.assign("blues.sgu");
    NV->gUserSTYNameBig.assign("JVSWING.STY");
    StyleTxtInit();
    ASSERT_NE(StyleTxtStringList, nullptr);
    const TStringList8& lines = *StyleTxtStringList;
    ASSERT_EQ(lines.GetCount(), 7);
    EXPECT_EQ(lines[0],
              ";StyleMaker menu item Styles-Write JVStyleLog.txt file-Display JVStyleLog.txt in "
              "Notepad with each play will cause this to be displayed with every press of PLAY");
    EXPECT_EQ(lines[1],
              ";StyleMaker menu item Styles-Write JVStyleLog.txt-Write JVStyleLog.txt to disk only "
              "will cause this file to be written to disk as JVStyleLog##.txt where ## is from "
              "0-99");
    EXPECT_EQ(lines[2], "");
    // A title of the longest kind fits the 65 characters of "Song=" and title.
    EXPECT_EQ(lines[3], "Song=" + std::string(60, 'T') + " blues.sgu, style= JVSWING.STY");
    EXPECT_EQ(lines[4], "");
    EXPECT_TRUE(std::regex_match(lines[5], std::regex(R"(Date=\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)")))
        << lines[5];
    EXPECT_EQ(lines[6], "");
}

// With a 255-character song name, the song line is cut to 255 characters in all.
TEST_F(StyleLog, TheSongLineStopsAt255Characters) {
    JVWI->JVStyleLog = 1;
    SongTitle.assign("Title");
    NewVar->gUserSongNameBig.assign(std::string(255, 's'));
    NV->gUserSTYNameBig.assign("X.STY");
    StyleTxtInit();
    const std::string& line = (*StyleTxtStringList)[3];
    EXPECT_EQ(line.size(), 255u);
    EXPECT_EQ(line.rfind("Song=Title sss", 0), 0u);
}

// When the write fails, the folder is left as it is and nothing is opened, yet the count still
// advances, so the next play writes number 2.
TEST_F(StyleLog, AFileThatCannotBeWrittenIsNotOpened) {
    JVWI->JVStyleLog = 2;
    fs::create_directories(Log(1));  // a folder in the file's place
    Play("x");
    EXPECT_TRUE(fs::is_directory(Log(1)));
    EXPECT_TRUE(opened.empty());
    Play("y");  // the next number is free again
    EXPECT_EQ(opened, std::vector<std::string>{Log(2)});
}

}  // namespace
