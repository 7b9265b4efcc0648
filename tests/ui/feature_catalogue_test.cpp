/*
 * These tests load feature rows from tab-separated files ending in "_FB.txt", filter the listed
 * names, and read the fields of the chosen row. The fixture creates the data and graphics folders
 * with one existing picture and resets the browser globals that persist between tests. Each test
 * writes files with Write, runs FBrowserInit, and then filters through Filtered, which sets the
 * filter string and reads back the listed names. Row builds a valid 23-cell record, and the tests
 * override only the cells they care about.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/startup_fixture.h"
#include "ui/shell/feature_catalogue.h"

namespace fs = std::filesystem;

namespace {

// One spreadsheet row: cells 0 to 22, "#" first and "$" last.
std::string Row(const std::vector<std::pair<int, std::string>>& cells) {
    std::vector<std::string> row(23);
    row[0] = "#";
    // Cell 2 defaults to "1". The "Hidden" row sets it to "0" and is neither listed nor logged.
    row[2] = "1";
    row[22] = "$";
    for (const auto& [n, text] : cells)
        row[n] = text;
    std::string line;
    for (size_t i = 0; i < row.size(); ++i)
        line += (i ? "\t" : "") + row[i];
    return line;
}

class FeatureCatalogueTest : public StartUpTest {
  protected:
    void SetUp() override {
        StartUpTest::SetUp();
        fs::create_directories(Path("Data"));
        folder_ = FeatureBrowserPathSlash();
        fs::create_directories(folder_ + "Graphics");
        std::ofstream(folder_ + "Graphics/found.bmp") << "x";
        FBrowserInitted = false;
        FBrowserChoice = -1;
        FBrowserFilterSTring.clear();
    }
    void TearDown() override {
        FBrowserInitted = false;
        gFeatures.clear();
        StartUpTest::TearDown();
    }
    void Write(const std::string& name, const std::vector<std::string>& lines) {
        // The file is written in binary with explicit "\r\n", so the loader sees exactly these
        // line ends on every platform.
        std::ofstream out(folder_ + name, std::ios::binary);
        for (const std::string& l : lines)
            out << l << "\r\n";
    }
    std::string Diagnostics() {
        std::ifstream in(folder_ + "DebugResults_FeatureBrowserFiles.txt", std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }
    std::vector<std::string> Filtered(const std::string& filter) {
        FBrowserFilterSTring = filter;
        return FBrowserFilteredLines();
    }
    std::string folder_;
};

// Cells past the end read as "". ColumnInt trims " 42 " to 42 and gives 0 for "x7" or a missing
// cell. ProcessS trims, drops "{...}", cuts at ';' and uppercases.
TEST_F(FeatureCatalogueTest, CellsAndTheirProcessing) {
    const std::string text = "a\t 42 \tx7\t\tlast";
    EXPECT_EQ(NthStringTab(text, 0), "a");
    EXPECT_EQ(NthStringTab(text, 3), "");
    EXPECT_EQ(NthStringTab(text, 4), "last");
    EXPECT_EQ(NthStringTab(text, 9), "");
    EXPECT_EQ(ColumnInt(text, 1), 42);
    EXPECT_EQ(ColumnInt(text, 2), 0);
    EXPECT_EQ(ColumnInt(text, 9), 0);
    EXPECT_EQ(ProcessS("  #  "), "#");
    EXPECT_EQ(ProcessS(" pic{note}ture.bmp; old"), "PICTURE.BMP");
}

// The three description lines are joined with "\r\n", and 8 tabs before the description plus 14
// after it keep "$" in cell 22. Log lines count records rather than file lines: "No end" is record
// 3 and "Pictures" is record 4.
TEST_F(FeatureCatalogueTest, LoadingJoinsContinuedCellsAndReportsFaultyRecords) {
    Write("Vantorel_FB.txt",
          {"header line before any record",
           // A description of three lines: the cells after it keep their numbers.
           "#\t10\t1\tTranspose\t\t\t\t\t\"Moves the song", "up or down",
           "by semitones\"" + std::string(14, '\t') + "$",
           Row({{1, "11"}, {2, "0"}, {3, "Hidden"}}), Row({{1, "12"}, {3, "No end"}, {22, "x"}}),
           Row({{1, "13"}, {3, "Pictures"}, {9, "found"}, {10, "missing"}})});
    Write("Mine_FB.txt", {Row({{1, "20"}, {3, "My macro"}})});
    FBrowserInit();
    ASSERT_TRUE(FBrowserInitted);
    ASSERT_EQ(gFeatures.count(), 3);
    EXPECT_EQ(NthStringTab(gFeatures.slFB[0], 8),
              "\"Moves the song\r\nup or down\r\nby semitones\"");
    EXPECT_EQ(NthStringTab(gFeatures.slFB[0], 22), "$");
    // Rows from the user file follow the main file's rows and carry the " [Mine]" suffix.
    EXPECT_EQ(Filtered(""), (std::vector<std::string>{"Transpose", "Pictures", "My macro [Mine]"}));

    const std::string log = Diagnostics();
    EXPECT_NE(log.find("Error, Column 22 (\"W\") is not  $, in line 3"), std::string::npos) << log;
    EXPECT_EQ(log.find("Hidden"), std::string::npos);
    EXPECT_NE(log.find("Error: Graphics MISSING.bmp not found, Column 10,Line #4"),
              std::string::npos);
    EXPECT_EQ(log.find("FOUND.bmp"), std::string::npos);
    EXPECT_NE(log.find("----- start of file :" + folder_ + "Mine_FB.txt"), std::string::npos);
}

// Words split on ',' or ';' must all occur. They can match the name, the hot key in cell 5, cell
// 21 or the address in cell 12.
TEST_F(FeatureCatalogueTest, FilterWordsMustAllOccur) {
    Write("Vantorel_FB.txt", {Row({{3, "Mixer"}, {5, "F5"}, {21, "volume key"}}),
                              Row({{3, "Hot keys list"}, {5, "Ctrl+K"}}),
                              Row({{3, "Print"}, {12, "www.example.org/manual.pdf"}})});
    FBrowserInit();
    struct Case {
        const char* filter;
        std::vector<std::string> listed;
    };
    const Case cases[] = {
        {"", {"Mixer", "Hot keys list", "Print"}},
        {"hot,key", {"Hot keys list"}},
        {"hotkeys", {"Hot keys list"}},  // only a hot key of more than 2 characters
        {"manual", {"Print"}},
        {"volume;mixer", {"Mixer"}},
        {"nothing like it", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Filtered(c.filter), c.listed) << c.filter;
    // The last filter matched nothing, so no feature is chosen and the count text is empty.
    // Filtering with "" afterwards chooses row 0.
    EXPECT_EQ(FBrowserChoice, -1);
    EXPECT_EQ(FBrowserCountText(), "");
    Filtered("");
    EXPECT_EQ(FBrowserChoice, 0);
    EXPECT_EQ(FBrowserCountText(), "3 items in list");
}

TEST_F(FeatureCatalogueTest, TheChosenFeatureTellsHowToRunIt) {
    Write("Vantorel_FB.txt", {Row({{1, "7"},
                                   {3, "Lyrics"},
                                   {14, "1"},
                                   {15, " 1234 "},
                                   {16, "0"},
                                   {17, "Before"},
                                   {18, "Flash after"},
                                   {19, "After"}}),
                              Row({{1, "8"}, {3, "Custom"}, {15, "0"}, {16, "1"}})});
    FBrowserInit();
    Filtered("");
    FBrowserChoice = 0;
    // Cell 15 is trimmed to 1234 and cell 1 gives the id. Cells 16 to 19 give the custom flag and
    // the three messages.
    EXPECT_EQ(DoItMenuID(), 1234);
    EXPECT_EQ(DoItID(), 7);
    EXPECT_FALSE(DoitCustomFunctionNeeded());
    EXPECT_EQ(DoItPreMsg(), "Before");
    EXPECT_EQ(DoItPostFlashMsg(), "Flash after");
    EXPECT_EQ(DoItPostMsg(), "After");
    FBrowserChoice = 1;
    EXPECT_TRUE(DoitCustomFunctionNeeded());
    EXPECT_EQ(DoItID(), 8);
    // With no choice, the menu id reads 0 and the messages read empty.
    FBrowserChoice = -1;
    EXPECT_EQ(DoItMenuID(), 0);
    EXPECT_EQ(DoItPreMsg(), "");
}

// A user file alone loads nothing. Without the main list, FBrowserInitted stays false.
TEST_F(FeatureCatalogueTest, NoMainListLoadsNothing) {
    Write("Mine_FB.txt", {Row({{3, "My macro"}})});
    FBrowserInit();
    EXPECT_FALSE(FBrowserInitted);
    EXPECT_EQ(gFeatures.count(), 0);
}

}  // namespace
