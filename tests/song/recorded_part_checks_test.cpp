// The installation checks of the recorded-part libraries: the WAV/WMA date
// check, the ST2 header and its .xt2 file, the report of installed parts,
// and file ages in days.
#include "song/recorded_part_checks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/string_list8.h"
#include "song/pending_recorded_parts.h"
#include "tests/song/record_fixture.h"

namespace fs = std::filesystem;

namespace {

// slCheckBt0 points at this fixture's report during each test, so Lines() reads back what the
// checks wrote; TearDown clears it before the report is destroyed.
class RecordedPartChecks : public SongTest {
  protected:
    void SetUp() override {
        SongTest::SetUp();
        slCheckBt0 = &report;
    }
    void TearDown() override {
        slCheckBt0 = nullptr;
        SongTest::TearDown();
    }
    // Creates missing folders and returns the full path written.
    std::string Write(const std::string& relative, const std::string& bytes) {
        const fs::path path = Path(relative);
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    // Times counted back from one fixed moment, so that differences are exact.
    void Age(const std::string& path, std::chrono::seconds older) {
        // Every time is base_ minus an age, so two files differ by exactly the difference of their
        // ages, e.g. ages of 1 hour and 0 give the 3,600 seconds in the report.
        fs::last_write_time(path, base_ - older);
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (int i = 0; i < report.GetCount(); ++i) {
            lines.push_back(report[i]);
        }
        return lines;
    }

    TStringList8 report;
    // Thirty days back, so even the -36 hours case in DaysNewer, 36 hours after base_, stays in
    // the past.
    const fs::file_time_type base_ = fs::file_time_type::clock::now() - std::chrono::hours(24 * 30);
};

TEST_F(RecordedPartChecks, WavOlderThanItsWmaIsReported) {
    // Pairs match across extension case: same.wav and same.WMA with equal times pass, old.WAV one
    // hour older than old.wma is the one problem, and alone.wav, with no WMA, is not reported.
    const std::string sameWav = Write("LL/Bass/same.wav", "w");
    const std::string sameWma = Write("LL/Bass/same.WMA", "m");
    const std::string oldWav = Write("LL/Guitar/deep/old.WAV", "w");
    const std::string newWma = Write("LL/Guitar/deep/old.wma", "m");
    Write("LL/Guitar/alone.wav", "w");
    Age(sameWav, std::chrono::seconds(0));
    Age(sameWma, std::chrono::seconds(0));
    Age(oldWav, std::chrono::hours(1));
    Age(newWma, std::chrono::seconds(0));
    int32_t problems = -1;
    EXPECT_EQ(CheckBt0(Path("LL"), problems, true), 0);
    EXPECT_EQ(problems, 1);
    const std::vector<std::string> expected = {
        " ", "Error, WMA date is newer than WAV " + newWma + ", time difference = 3,600 seconds.",
        " "};
    EXPECT_EQ(Lines(), expected);

    report.Clear();
    EXPECT_EQ(CheckBt0(Path("LL"), problems, false), 0);  // WMA files are only listed
    EXPECT_EQ(problems, 0);
    EXPECT_TRUE(Lines().empty());
    // A missing folder gives no error and 0 problems.
    EXPECT_EQ(CheckBt0(Path("missing"), problems, true), 0);
    EXPECT_EQ(problems, 0);
}

TEST_F(RecordedPartChecks, St2HeaderStretchTypeAndXt2File) {
    std::string header(kST2HeaderSize, '\0');
    header[1172] = 2;  // needs an .xt2 file
    header[1173] = 5;
    const std::string st2 = Write("Soloists/r1000.st2", header + "phrases");
    // The bare name is found under Soloists; with the last argument false no .xt2 check is made
    // and nothing is reported.
    EXPECT_EQ(GetBt0TypeFromST2("r1000.st2", false), 5);
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(GetBt0TypeFromST2("r1000.st2", true), 5);
    const std::vector<std::string> missing = {
        " ", "Xt2 Error: Xt2 not found =" + fs::path(st2).replace_extension(".xt2").string()};
    EXPECT_EQ(Lines(), missing);
    report.Clear();
    Write("Soloists/r1000.xt2", "x");
    EXPECT_EQ(GetBt0TypeFromST2("r1000.st2", true), 5);
    EXPECT_TRUE(Lines().empty());

    Write("Soloists/short.st2", header.substr(0, kST2HeaderSize - 1));
    Write("Soloists/empty.st2", "");
    // A header one byte short, an empty file, a missing file and the empty name all give -1 and
    // write no report lines.
    for (const char* name : {"short.st2", "empty.st2", "none.st2", ""}) {
        EXPECT_EQ(GetBt0TypeFromST2(name, true), -1) << name;
    }
    EXPECT_TRUE(Lines().empty());
}

TEST_F(RecordedPartChecks, ReportWithNoPartsInstalled) {
    int32_t problems = -1;
    // With nothing installed it still returns true and counts 0 problems, only writing two error
    // paragraphs.
    EXPECT_TRUE(CheckBt0St2(problems));
    EXPECT_EQ(problems, 0);
    const std::vector<std::string> expected = {
        " ",
        "Error : No r*.ST2 files found in JV folder. This means no LiveLayers are found. "
        "Re-install if you have LiveLayers.",
        " ",
        "Error : No LiveLayers folders found in the LiveLayer folder " + UserPathLiveLayers() +
            "   . This means no LiveLayers folders are found. Prefs-LiveLayers Settings to set "
            "the correct folder"};
    EXPECT_EQ(Lines(), expected);
}

TEST_F(RecordedPartChecks, DaysNewer) {
    const std::string base = Write("base.txt", "b");
    const std::string other = Write("other.txt", "o");
    const struct {
        int hoursNewer;
        int days;
    } cases[] = {{36, 2}, {12, 0}, {60, 2}, {84, 4}, {-36, -2}, {0, 0}, {25, 1}};
    for (const auto& c : cases) {
        Age(base, std::chrono::hours(0));
        Age(other, std::chrono::hours(c.hoursNewer));
        EXPECT_EQ(DaysNewer(base, other), c.days) << c.hoursNewer << " hours";
    }
    // Either file missing gives 0.
    EXPECT_EQ(DaysNewer(base, Path("missing")), 0);
    EXPECT_EQ(DaysNewer(Path("missing"), base), 0);
}

}  // namespace
