// Loading the chord shortcut table from the built-in pairs and the two files.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "core/chord/chord_arrays.h"
#include "core/chord/typed_chords.h"
#include "support/chords_fixture.h"
#include "ui/chord_shortcuts.h"

namespace {

class ChordShortcutsTest : public ChordsTest {
  protected:
    // The shipped data lives in a folder of the test's own, empty at first,
    // and the table is as allocated, before any load.
    void SetUp() override {
        ChordsTest::SetUp();
        std::filesystem::create_directories(Path("shipped"));
        setenv("JAMVERA_DATA_DIR", Path("shipped").c_str(), 1);
        SynonymsNewTable() = ShortcutTable{};
        SynonymsOldTable() = ShortcutTable{};
    }
    void TearDown() override {
        unsetenv("JAMVERA_DATA_DIR");
        ChordsTest::TearDown();
    }
    void Write(const std::string& relative, const std::string& text) {
        std::ofstream(Path(relative), std::ios::binary) << text;
    }
    std::string Pair(int i) {
        return SynonymsNewTable()[i].str() + "@" + SynonymsOldTable()[i].str();
    }
};

TEST_F(ChordShortcutsTest, BuiltInPairsWithoutFiles) {
    InitSynonyms();
    EXPECT_EQ(Pair(0), "sus2@2");
    EXPECT_EQ(Pair(14), "J@MAJ7");
    EXPECT_EQ(Pair(24), "o@dim");
    EXPECT_EQ(Pair(25), "@");
    TChord chord{};
    ASSERT_TRUE(FindChord("Cj", chord));
    EXPECT_EQ(chord.ChordNum, 6);
    ASSERT_TRUE(FindChord("Bh", chord));
    EXPECT_EQ(chord.ChordNum, 32);
    ASSERT_TRUE(FindChord("Csus4", chord));
    EXPECT_EQ(chord.ChordNum, 184);
    ASSERT_TRUE(FindChord("G7aug", chord));
    EXPECT_EQ(chord.ChordNum, 56);
}

TEST_F(ChordShortcutsTest, UserFileThenDataFile) {
    Write("shortcut.txt",
          "; my shortcuts\r\nQ@m7\r\nmy@7b9 ; comment\r\nTWO@A@B\r\n"
          "ABCDEFGHIJKLMNO@x\r\nnew@old\r\n@empty\r\n");
    Write("Data/VTSHORTC.TXT", "W@9\n");
    InitSynonyms();
    EXPECT_EQ(Pair(25), "Q@m7");
    EXPECT_EQ(Pair(26), "TWO@A@B");
    EXPECT_EQ(Pair(27), "ABCDEFGHIJKL@x");
    EXPECT_EQ(Pair(28), "W@9");
    EXPECT_EQ(Pair(29), "@");
    TChord chord{};
    ASSERT_TRUE(FindChord("CQ", chord));
    EXPECT_EQ(chord.ChordNum, 19);
    // A pair with an empty new part would rewrite every major triad.
    ASSERT_TRUE(FindChord("C", chord));
    EXPECT_EQ(chord.ChordNum, 1);
}

// The shipped file is read after the user's; a copy in the user's Data
// folder takes its place.
TEST_F(ChordShortcutsTest, TheShippedFileUnlessTheDataFolderHoldsOne) {
    Write("SHORTCUT.TXT", "Q@m7\n");
    Write("shipped/VTSHORTC.TXT", "; shipped\nW@9\n");
    InitSynonyms();
    EXPECT_EQ(Pair(25), "Q@m7");
    EXPECT_EQ(Pair(26), "W@9");
    Write("Data/vtshortc.txt", "Z@7\n");
    InitSynonyms();
    EXPECT_EQ(Pair(26), "Z@7");
    EXPECT_EQ(Pair(27), "@");
}

TEST_F(ChordShortcutsTest, RefreshKeepsOldEntriesThatNothingOverwrites) {
    Write("SHORTCUT.TXT", "Q@m7\n");
    InitSynonyms();
    EXPECT_EQ(Pair(25), "Q@m7");
    Write("SHORTCUT.TXT", "");
    RefreshShortcutsFile();
    EXPECT_EQ(Pair(25), "Q@m7");
    ASSERT_FALSE(HeadlessNotices().shown.empty());
    EXPECT_EQ(HeadlessNotices().shown.back().text, "Shortcuts have been refreshed");
}

TEST_F(ChordShortcutsTest, MoreThanTwoHundredPairsOverwriteTheLast) {
    std::string text;
    for (int i = 0; i < 190; ++i)
        text += "N" + std::to_string(i) + "@m\n";
    Write("SHORTCUT.TXT", text);
    InitSynonyms();
    EXPECT_EQ(Pair(198), "N173@m");
    EXPECT_EQ(Pair(199), "N189@m");
    EXPECT_EQ(SHORTCUTTXTFileName(), Path("SHORTCUT.TXT"));
}

}  // namespace
