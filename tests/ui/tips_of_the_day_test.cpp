/*
 * Tests the tips of the day: UpdateTips compiles the text file JVW.TIP in the data folder into the
 * binary JVW.TPB of 256-byte records, and GetaTip7 draws tips from that binary. SetUp points
 * JAMVERA_DATA_DIR at an empty folder so only tips a test writes exist, names the binary file and
 * resets the draw state. TearDown resets the draw state again. CompileTips writes and compiles a
 * text and then clears the notice it gives. Records reads a binary back for checking.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "core/files/folder_locations.h"
#include "platform/user_notices.h"
#include "support/startup_fixture.h"
#include "ui/shell/tips_of_the_day.h"
// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

namespace fs = std::filesystem;

namespace {

class TipsOfTheDay : public StartUpTest {
  protected:
    void SetUp() override {
        StartUpTest::SetUp();
        fs::create_directories(Path("Data"));
        // No shipped tips: only what a test writes.
        fs::create_directories(Path("shipped"));
        setenv("JAMVERA_DATA_DIR", Path("shipped").c_str(), 1);
        NV->TipFileName = "JVW.TPB";
        ResetTipsOfTheDay();
        JVWI->OnlyShowVersion7Tips = false;
    }
    void TearDown() override {
        ResetTipsOfTheDay();
        StartUpTest::TearDown();
    }
    static std::string D(const std::string& name) { return DataPathSlash() + name; }
    void WriteText(const std::string& text) {
        std::ofstream(D("JVW.TIP"), std::ios::binary) << text;
    }
    // The texts of a binary tips file, read by its layout: a length byte,
    // the text, zeros to the end of the 256-byte record.
    static std::vector<std::string> Records(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        // The file must hold whole records. Each record's padding after the text must be all
        // zeros, and a short tail would not be read.
        EXPECT_EQ(bytes.size() % 256, 0u);
        std::vector<std::string> out;
        for (size_t at = 0; at + 256 <= bytes.size(); at += 256) {
            // The length byte is read as unsigned, so a text can run to 255 bytes without turning
            // negative.
            const size_t length = static_cast<unsigned char>(bytes[at]);
            out.push_back(bytes.substr(at + 1, length));
            EXPECT_EQ(bytes.substr(at + 1 + length, 255 - length), std::string(255 - length, '\0'));
        }
        return out;
    }
    void CompileTips(const std::string& text) {
        WriteText(text);
        UpdateTips();
        // The success notice from compiling is cleared so a test sees only notices from its own
        // later calls.
        HeadlessNotices().shown.clear();
    }
};

// The leading blanks go, and so do empty and tab-only lines. The "~" stays in the stored record,
// but GetaTip7 hands the tip back without it.
TEST_F(TipsOfTheDay, CompilingSkipsBlankLinesAndLeadingBlanks) {
    WriteText("  first tip\r\n\n~second tip\n\t\n");
    UpdateTips();
    EXPECT_EQ(Records(D("JVW.TPB")), (std::vector<std::string>{"first tip", "~second tip"}));
    ASSERT_EQ(HeadlessNotices().shown.size(), 1u);
    EXPECT_EQ(HeadlessNotices().shown[0].text,
              "Text tips file was successfully converted to the binary tips file. Test it to make "
              "sure it works!");
    // The first tip drawn is never the last; the "~" tip is shown without
    // its mark.
    EXPECT_EQ(GetaTip7(), "first tip");
    EXPECT_EQ(GetaTip7(), "second tip");
}

TEST_F(TipsOfTheDay, OnlyANewerTextIsCompiledAndTheOldBinaryIsKept) {
    CompileTips("old tip\n");
    const auto compiled = fs::last_write_time(D("JVW.TPB"));
    // The text is set an hour older than the binary, so UpdateTips leaves the binary alone and
    // gives no notice.
    fs::last_write_time(D("JVW.TIP"), compiled - std::chrono::hours(1));
    WriteText("changed tip\n");
    fs::last_write_time(D("JVW.TIP"), compiled - std::chrono::hours(1));
    UpdateTips();
    EXPECT_EQ(Records(D("JVW.TPB")), std::vector<std::string>{"old tip"});
    EXPECT_TRUE(HeadlessNotices().shown.empty());

    // Once the text is an hour newer, it is compiled. The old binary is kept as TIPSBIN.BAK and
    // the temporary file is gone.
    fs::last_write_time(D("JVW.TIP"), compiled + std::chrono::hours(1));
    UpdateTips();
    EXPECT_EQ(Records(D("JVW.TPB")), std::vector<std::string>{"changed tip"});
    EXPECT_EQ(Records(D("TIPSBIN.BAK")), std::vector<std::string>{"old tip"});
    EXPECT_FALSE(fs::exists(D("TIP$TMP.BIN")));
}

TEST_F(TipsOfTheDay, TheFirstTipIsNeverTheLastAndNextWrapsAround) {
    CompileTips("one\ntwo\nthree\n");
    std::set<std::string> firsts;
    // Sixty fresh draws give only "one" or "two" as the first tip, never the last; after "three"
    // the next tip wraps to "one".
    for (int run = 0; run < 60; ++run) {
        ResetTipsOfTheDay();
        firsts.insert(GetaTip7());
    }
    EXPECT_EQ(firsts, (std::set<std::string>{"one", "two"}));
    ResetTipsOfTheDay();
    std::string tip = GetaTip7();
    while (tip != "three")
        tip = GetaTip7();
    EXPECT_EQ(GetaTip7(), "one");
    EXPECT_EQ(TotalTips, 3);
}

TEST_F(TipsOfTheDay, WithoutVersionTipsTheLastOneReadIsShown) {
    CompileTips("one\ntwo\nthree\n");
    // With only version tips asked for and none marked, a tip from the file is still returned.
    JVWI->OnlyShowVersion7Tips = true;
    const std::string tip = GetaTip7();
    EXPECT_TRUE(tip == "one" || tip == "two" || tip == "three") << tip;
}

TEST_F(TipsOfTheDay, MissingOrShortFilesGiveNoTip) {
    EXPECT_EQ(GetaTip7(), "");
    UpdateTips();  // no text file: nothing happens
    EXPECT_FALSE(fs::exists(D("JVW.TPB")));
    // A 200-byte binary is shorter than one record, so no tip is read and TotalTips stays 0.
    std::ofstream(D("JVW.TPB"), std::ios::binary) << std::string(200, 'x');
    EXPECT_EQ(GetaTip7(), "");
    EXPECT_EQ(TotalTips, 0);
}

}  // namespace
