/*
 * Checks the translator tools against a zeroed harmony table. The table is sized from the
 * HarSolMelGuit layout, with headless notices and keys and a test main window. SetUp sets a known
 * state: no shown notices, answer yes, StringDebug and the dialogs flag off. TearDown puts back
 * Shift, the answer and both flags before the scratch folder goes. Tests write titles and memos at
 * the layout's offsets, then check export lines, import ranges and whether the translator features
 * switch on.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/scratch_folder.h"
#include "core/string_lookup.h"
#include "core/translator_tools.h"
#include "platform/ui_state.h"
#include "platform/user_notices.h"
#include "support/test_main_window.h"

namespace {

class TranslatorTools : public ScratchFolder {
  protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        const HarSolMelGuitTable& t = HarSolMelGuit(kHarmonyKind);
        // The byte table holds entries × recordSize zeros, one record per harmony.
        records.assign(static_cast<size_t>(t.entries * t.recordSize), 0);
        SetNotices(nullptr);
        HeadlessNotices().shown.clear();
        HeadlessNotices().answer = true;
        StringDebug = false;
        gTranslatorDialogsImplemented = false;
        mainWindow_.open();
    }
    void TearDown() override {
        mainWindow_.close();
        HeadlessUi().keys[VK_SHIFT] = false;
        HeadlessNotices().answer = false;
        StringDebug = false;
        gTranslatorDialogsImplemented = false;
        ScratchFolder::TearDown();
    }
    TestMainWindow mainWindow_;
    // Title and memo of harmony entry i.
    void Name(std::vector<uint8_t>& table, int i, const char* title, const char* memo) {
        const HarSolMelGuitTable& t = HarSolMelGuit(kHarmonyKind);
        std::strcpy(reinterpret_cast<char*>(&table[i * t.recordSize + t.titleAt]), title);
        std::strcpy(reinterpret_cast<char*>(&table[i * t.recordSize + t.memoAt]), memo);
    }
    // Reads record i's title up to its first zero byte.
    std::string Title(int i) const {
        const HarSolMelGuitTable& t = HarSolMelGuit(kHarmonyKind);
        return reinterpret_cast<const char*>(&records[i * t.recordSize + t.titleAt]);
    }

    std::vector<uint8_t> records;
};

TEST_F(TranslatorTools, OffWithoutAMarkerFileOrShiftKey) {
    // With neither a marker file nor the dialogs flag, holding Shift does not enable saving,
    // importing or the missing-strings question. Setting the flag makes TranslatorVersion true,
    // but with Shift up the question still shows nothing.
    EXPECT_FALSE(TranslatorVersion());
    HeadlessUi().keys[VK_SHIFT] = true;
    EXPECT_FALSE(MaybeSaveHarSolMelGuitMemoTitles(kHarmonyKind));
    EXPECT_FALSE(TranslatorImportFunction(kHarmonyKind));
    AskTranslatorsIfTheyWantAPrintoutOfMissingStrings();
    HeadlessUi().keys[VK_SHIFT] = false;
    gTranslatorDialogsImplemented = true;
    EXPECT_TRUE(TranslatorVersion());
    AskTranslatorsIfTheyWantAPrintoutOfMissingStrings();  // Shift is up
    EXPECT_TRUE(HeadlessNotices().shown.empty());
}

TEST_F(TranslatorTools, EnglishAnswersTheMissingStringsQuestion) {
    StringDebug = true;
    HeadlessUi().keys[VK_SHIFT] = true;
    // With StringDebug and Shift while English is loaded, two notices appear: the question, then a
    // notice that the feature needs another language.
    AskTranslatorsIfTheyWantAPrintoutOfMissingStrings();
    ASSERT_EQ(HeadlessNotices().shown.size(), 2u);
    EXPECT_EQ(HeadlessNotices().shown[0].text, "Would you like a list of all missing strings ?");
    EXPECT_EQ(HeadlessNotices().shown[1].text,
              "This feature only works when a non English language is loaded");
}

TEST_F(TranslatorTools, ExportLinesOfTitlesThenMemos) {
    Name(records, 5, "Swing", "Two voices");
    const std::vector<std::string> lines = MemoTitleLines(kHarmonyKind, records.data());
    // The 256 titles come first, then the 256 memos. Titles take IDs from 53000 and memos from
    // 54000, each line followed by a comment naming the entry.
    ASSERT_EQ(lines.size(), 512u);
    EXPECT_EQ(lines[0], "53000,\"\"      ; HarmonyTitle # 0");
    EXPECT_EQ(lines[5], "53005,\"Swing\"      ; HarmonyTitle # 5");
    EXPECT_EQ(lines[256 + 5], "54005,\"Two voices\"      ; HarmonyMemo # 5");
}

TEST_F(TranslatorTools, ImportCopiesTitlesAndMemosOfTheChosenRange) {
    std::vector<uint8_t> other(records.size(), 0);
    for (int i = 9; i <= 12; ++i)
        Name(other, i, ("Imported " + std::to_string(i)).c_str(), "memo");
    // Record size 251: byte 40 of record 11 lies outside its title and memo, and it must not be
    // copied.
    other[11 * 251 + 40] = 7;  // a field beside title and memo
    const std::string file = Write("other.har", std::string(other.begin(), other.end()));
    Name(records, 9, "Kept 9", "");
    // The range 10 to 12 copies records 10 and 11 only, so record 9 keeps its own title and record
    // 12 stays empty; 12 to 12 copies nothing.
    ASSERT_TRUE(ImportMemoTitles(kHarmonyKind, file, 10, 12, records.data()));
    EXPECT_EQ(Title(9), "Kept 9");
    EXPECT_EQ(Title(10), "Imported 10");
    EXPECT_EQ(Title(11), "Imported 11");
    EXPECT_EQ(Title(12), "");
    EXPECT_EQ(records[11 * 251 + 40], 0) << "other fields stay";
    EXPECT_TRUE(ImportMemoTitles(kHarmonyKind, file, 12, 12, records.data()));
    EXPECT_EQ(Title(12), "");
    // A file shorter than the table reads as zeros beyond its end.
    const std::string shortFile =
        Write("short.har", std::string(other.begin(), other.begin() + 251 * 11));
    // The short file holds only records 0 to 10, so record 11 reads as zeros and its title becomes
    // empty. A missing file makes the import fail.
    EXPECT_TRUE(ImportMemoTitles(kHarmonyKind, shortFile, 10, 12, records.data()));
    EXPECT_EQ(Title(10), "Imported 10");
    EXPECT_EQ(Title(11), "");
    EXPECT_FALSE(ImportMemoTitles(kHarmonyKind, Path("none.har"), 0, 10, records.data()));
}

}  // namespace
