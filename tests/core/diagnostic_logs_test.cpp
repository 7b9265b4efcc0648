/*
 * Tests the boot-up log, the flash-message log, the stopwatch texts and several diagnostic
 * messages. The fixture injects a fake millisecond clock and a log opener that records paths
 * instead of opening files. It resets the log state before and after each test. Notices go to the
 * headless notice list, whose answer setting decides what a yes/no question returns. The boot-up
 * log is written only while its marker file exists. The flash-message log keeps its newest lines
 * first and carries them across runs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/diagnostic_logs.h"
#include "core/diagnostic_messages.h"
#include "core/files/folder_locations.h"
#include "core/flash_messages.h"
#include "core/string_list8.h"
#include "core/string_lookup.h"
#include "platform/user_notices.h"
#include "support/records_fixture.h"
// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

namespace fs = std::filesystem;

class DiagnosticLogs : public RecordsTest {
  protected:
    void SetUp() override {
        RecordsTest::SetUp();
        // The log state is reset after the base setup and again before the base teardown, so no
        // test sees another's lists.
        ResetDiagnosticLogs();
        SetMillisecondClock([this] { return clock; });
        SetDiagnosticLogOpener([this](const std::string& path) { opened.push_back(path); });
        HeadlessNotices().shown.clear();
    }
    void TearDown() override {
        SetMillisecondClock({});
        SetDiagnosticLogOpener({});
        ResetDiagnosticLogs();
        // The answer is put back to false so that a question asked in a later test is answered no.
        HeadlessNotices().answer = false;
        RecordsTest::TearDown();
    }
    std::vector<std::string> Lines(const std::string& path) {
        TStringList8 list;
        list.LoadFromFile(path);
        std::vector<std::string> out;
        for (int i = 0; i < list.GetCount(); ++i)
            out.push_back(list[i]);
        return out;
    }

    uint32_t clock = 1000;
    std::vector<std::string> opened;
};

TEST_F(DiagnosticLogs, BootupLogIsWrittenOnlyWithItsMarker) {
    LogThis3("first step");
    LogThis3("second step");
    EXPECT_FALSE(fs::exists(LogFileTxt()));
    // Without the marker file, nothing reaches disk and the list holds one line.
    EXPECT_EQ(slLogFile->GetCount(), 1);
    ShowLogThis(false);
    EXPECT_TRUE(opened.empty());
}

TEST_F(DiagnosticLogs, BootupLogTimesEachStep) {
    std::ofstream(WriteBootupLogTxt()) << "on";
    // A stale log of an earlier run goes first.
    std::ofstream(LogFileTxt()) << "old run\n";
    LogThis3("open records");
    // The 700 ms gap shows up in the second line, which also carries the slowww... prefix. Times
    // are counted from the first step, at 1000.
    clock += 700;  // the work after "open records" was slow
    LogThis3("read SLOWw file");
    clock += 1234;
    LogThis3("done");
    const std::vector<std::string> lines = Lines(LogFileTxt());
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[0].find(LogFileTxt()), std::string::npos);
    EXPECT_TRUE(lines[1].starts_with("LogThis: Start of this: \topen records [")) << lines[1];
    EXPECT_TRUE(lines[2].starts_with("LogThis: Start of this: \tslowww...read SLOWw file ["))
        << lines[2];
    EXPECT_TRUE(
        lines[2].ends_with("[ms since LogStart(boot)=\t700\t], since last LogThis function =\t700"))
        << lines[2];
    // The third step comes at 1000 + 700 + 1234 = 2934, which is 1,934 ms after the start and
    // 1,234 after the previous step, printed with thousands separators.
    EXPECT_TRUE(lines[3].ends_with("=\t1,934\t], since last LogThis function =\t1,234"))
        << lines[3];
    EXPECT_EQ(PreviousLogThisString, "done");

    clock += 5;
    HeadlessNotices().answer = false;
    ShowLogThis(true);
    EXPECT_TRUE(opened.empty());
    HeadlessNotices().answer = true;
    // The log is opened only when the question is answered yes. The notice reports 2939 - 1000 =
    // 1,939 ms.
    ShowLogThis(true);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], LogFileTxt());
    ASSERT_FALSE(HeadlessNotices().shown.empty());
    EXPECT_TRUE(HeadlessNotices().shown.back().text.starts_with("1,939"))
        << HeadlessNotices().shown.back().text;
}

TEST_F(DiagnosticLogs, FlashMessageLogIsNewestFirstAcrossRuns) {
    fs::create_directories(DataPathSlash() + "Logs");
    AddToFlashMessageLogTxt("");
    // An empty message does not even create the list.
    EXPECT_EQ(slFlashMessageLog, nullptr);  // an empty message neither loads nor changes it

    AddToFlashMessageLogTxt("first message");
    ASSERT_EQ(slFlashMessageLog->GetCount(), 2);
    // A message goes above the session line that follows it, giving newest first.
    EXPECT_TRUE((*slFlashMessageLog)[0].starts_with("first message [")) << (*slFlashMessageLog)[0];
    EXPECT_TRUE((*slFlashMessageLog)[1].starts_with(EnglishSR(36424)));
    SaveFlashMessageLogTxt();

    // The next run appends its session above the saved lines.
    ResetDiagnosticLogs();
    AddToFlashMessageLogTxt("second run");
    SaveFlashMessageLogTxt();
    const std::vector<std::string> lines = Lines(FlashMessageLogTxt());
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_TRUE(lines[0].starts_with("second run ["));
    EXPECT_TRUE(lines[1].starts_with(EnglishSR(36424)));
    EXPECT_TRUE(lines[2].starts_with("first message ["));
    EXPECT_TRUE(lines[3].starts_with(EnglishSR(36424)));

    DisplayFlashMessageLogTxt();
    EXPECT_EQ(opened, std::vector<std::string>{FlashMessageLogTxt()});
    // The sibling program's copy is written only while serving it.
    SaveFlashMessageLogTxt2();
    EXPECT_FALSE(fs::exists(FlashMessageLogTxt2()));
}

TEST_F(DiagnosticLogs, FlashMessageLogShrinksOneLinePerInsertion) {
    fs::create_directories(DataPathSlash() + "Logs");
    std::string text;
    for (int i = 0; i < 1005; ++i)
        text += "line " + std::to_string(i) + "\n";
    std::ofstream(FlashMessageLogTxt()) << text;
    AddToFlashMessageLogTxt("new");
    // 1,005 lines + session line - 1, + message - 1.
    EXPECT_EQ(slFlashMessageLog->GetCount(), 1005);
    EXPECT_EQ((*slFlashMessageLog)[slFlashMessageLog->GetCount() - 1], "line 1002");
}

TEST_F(DiagnosticLogs, StopwatchTexts) {
    // Up to 10,000 ms, durations are whole milliseconds with separators; above that they are
    // seconds with one decimal.
    const std::vector<std::pair<uint32_t, std::string>> table = {
        {0, "0 ms"},
        {999, "999 ms"},
        {10000, "10,000 ms"},
        {10001, "10.0 seconds"},
        {10050, "10.0 seconds"},
        {10150, "10.2 seconds"},
        {12960, "13.0 seconds"},
        {12949, "12.9 seconds"},
        {123456, "123.5 seconds"},
    };
    for (const auto& [ms, text] : table)
        EXPECT_EQ(DurationText(ms), text) << ms;
    clock = 4294967000u;  // the clock wraps during the measured time
    EXPECT_EQ(Savegtime(), 4294967000u);
    clock = 704;
    // The difference is taken as unsigned: 2^32 - 4294967000 = 296, and 296 + 704 = 1000.
    EXPECT_EQ(gtimedur(), 1000u);
    EXPECT_EQ(gtimestring(), "1,000 ms");
    // The elapsed time here is measured from the given start, 604, to the clock's 704.
    EXPECT_EQ(gtimestring2(604), "100 ms");
}

TEST_F(DiagnosticLogs, SlowerStartIsCountedOnlyBeforeTheFirstPaint) {
    FirstTimePaint = false;
    SlowerBootupMessage("scan");
    EXPECT_EQ(SlowerBootupCount, 0);
    FirstTimePaint = true;
    SlowerBootupMessage("scan");
    // The flag is put back so that later tests start after the first paint.
    FirstTimePaint = false;
    EXPECT_EQ(SlowerBootupCount, 1);
}

TEST_F(DiagnosticLogs, MessagesAroundDiagnosis) {
    PauseNumber("Count", 1234567);
    MaybeGiveMessageAboutTheErrorCode(203);
    MaybeGiveMessageAboutTheErrorCode(7);
    DebugMessage("not shown outside developer mode");
    DebugVersion = true;
    DebugMessage("Odd");
    DebugVersion = false;
    std::vector<std::string> texts;
    for (const auto& e : HeadlessNotices().shown)
        texts.push_back(e.text);
    // Of the four calls, error code 7 and the debug message shown outside developer mode produce
    // no notice. Numbers are shown with thousands separators, and a debug message has advice about
    // Debug.txt appended.
    EXPECT_EQ(texts, (std::vector<std::string>{"Count 1,234,567", "Ran out of memory !",
                                               "Odd (Erase " + JVWBootPathSlash() +
                                                   "Debug.txt to prevent these messages"}));
    EXPECT_EQ(ErrorCodeText(2), "File not found");
    EXPECT_EQ(ErrorCodeText(204), "Ran out of memory (Invalid pointer)");

    CurrentlyPausingTillMIDI = true;
    UserPausing = true;
    // Releasing the pause clears both the MIDI wait and the user pause.
    ReleasePauseTillMIDI();
    EXPECT_FALSE(CurrentlyPausingTillMIDI);
    EXPECT_FALSE(UserPausing);
}

TEST_F(DiagnosticLogs, FlashMessagesAreLogged) {
    FlashMessage("The style was changed", 3000);
    FlashMessage("", 0);  // clearing the window logs nothing
    ASSERT_NE(slFlashMessageLog, nullptr);
    // The two entries are the message and its session line; the clearing call added nothing.
    ASSERT_EQ(slFlashMessageLog->GetCount(), 2);
    EXPECT_TRUE((*slFlashMessageLog)[0].starts_with("The style was changed ["));
}
