// The print set list of the current folder, the demonstration-song lookup,
// the preference defaults and the small application answers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/globals_gen.h"
#include "platform/user_notices.h"
#include "song/app_operations.h"
#include "song/files/print_set_list.h"
#include "song/settings/song_settings.h"
#include "tests/song/record_fixture.h"

namespace fs = std::filesystem;

namespace {

// Each case runs inside a fresh "songs" folder under the fixture's path, so the print set is built
// only from the files the case creates. TearDown restores the old working folder.
class PrintSet : public SongTest {
  protected:
    void SetUp() override {
        SongTest::SetUp();
        saved_ = fs::current_path();
        fs::create_directories(Path("songs"));
        fs::current_path(Path("songs"));
    }
    void TearDown() override {
        fs::current_path(saved_);
        SongTest::TearDown();
    }
    // This creates a one-byte file under the given name in the current folder.
    static void Touch(const std::string& name) { std::ofstream(name) << "x"; }
    static std::vector<std::string> Entries() {
        std::vector<std::string> entries;
        for (int i = 0; i < JukeSetCount; ++i) {
            // Entries come from PrintJukeSetEntry for each index below JukeSetCount.
            entries.push_back(PrintJukeSetEntry(i));
        }
        return entries;
    }
    fs::path saved_;
};

TEST_F(PrintSet, RangeKindAndOrder) {
    for (const char* name : {"MOON.SGU", "MA.SGU", "late.SGU", "LATE.MG1", "Blues.sgu", "A.SGV",
                             "ABC.TXT", "Bossa.MGX", "Z.SG1"}) {
        Touch(name);
    }
    JVWI->PrintFakebookFrom.assign("A");
    JVWI->PrintFakeBookThru.assign("M");
    JVWI->OnlyPrintSongsWithMelodies = false;
    JVWI->OnlyPrintSongsWithStyleExtension = false;
    // Letter case counts in the range (late is above M) but not in the order.
    EXPECT_EQ(BuildPrintJukeSet(), 3);
    // MOON, MA and late lie above M, Z lies above the range, and A.SGV and ABC.TXT are also left
    // out.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"Blues.sgu", "Bossa.MGX", "LATE.MG1"}));
    JVWI->OnlyPrintSongsWithMelodies = true;
    // Only songs with melodies keeps the .MGX and .MG1 files and drops Blues.sgu.
    EXPECT_EQ(BuildPrintJukeSet(), 2);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"Bossa.MGX", "LATE.MG1"}));
    JVWI->OnlyPrintSongsWithMelodies = false;
    JVWI->OnlyPrintSongsWithStyleExtension = true;
    // With "u" as the style extension character only Blues.sgu, whose extension ends in "u", is
    // kept.
    JVWI->StyleExtensionChar.assign("u");
    EXPECT_EQ(BuildPrintJukeSet(), 1);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"Blues.sgu"}));
    // A non-empty set raises no notice.
    EXPECT_TRUE(HeadlessNotices().shown.empty());
}

TEST_F(PrintSet, RangeComparison) {
    EXPECT_EQ(ComparePrintRangeNames("MOON.SGU", "M"), 1);
    EXPECT_EQ(ComparePrintRangeNames("MA.SGU", "M"), 1);
    EXPECT_EQ(ComparePrintRangeNames("LATE.SGU", "M"), -1);
    // The extension is ignored, so M.SGU equals M, and MA is above M.
    EXPECT_EQ(ComparePrintRangeNames("M.SGU", "M"), 0);
    EXPECT_EQ(ComparePrintRangeNames("late", "M"), 1);
    // Names that agree in their first 21 letters compare equal even though one is longer.
    EXPECT_EQ(ComparePrintRangeNames("ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOPQRSTU"), 0);
}

TEST_F(PrintSet, NoSongsInTheFolder) {
    Touch("notes.txt");
    JVWI->PrintFakebookFrom.assign("A");
    JVWI->PrintFakeBookThru.assign("Z");
    EXPECT_EQ(BuildPrintJukeSet(), 0);
    ASSERT_EQ(HeadlessNotices().shown.size(), 1u);
    // An empty set shows exactly one notice with this text.
    EXPECT_EQ(HeadlessNotices().shown[0].text, " No songs available in this subdirectory ");
}

TEST_F(PrintSet, DemoSongLookup) {
    for (const char* name : {"Bossa Nova Demo.SGU", "My Bossa.MGU", "notes.txt"}) {
        Touch(name);
    }
    const std::string folder = fs::current_path().string();
    // Matching ignores letter case and must be at the start of the name unless the last argument
    // is true. Files that are not songs never match.
    EXPECT_EQ(DemoNameForSong(folder, "bossa", false), "Bossa Nova Demo.SGU");
    EXPECT_EQ(DemoNameForSong(folder, "MY B", false), "My Bossa.MGU");
    EXPECT_EQ(DemoNameForSong(folder, "nova", false), "");  // only at the start
    EXPECT_EQ(DemoNameForSong(folder, "nova", true), "Bossa Nova Demo.SGU");
    EXPECT_EQ(DemoNameForSong(folder, "notes", true), "");  // not a song
}

TEST(AppOperations, SiblingProgramTitle) {
    const struct {
        const char* program;
        const char* title;
    } cases[] = {
        {"/opt/JVW4X.exe", "jvw4 window"}, {"jvw2", "jvw2 window"},
        {"Other.exe", "Other window"},     {"/usr/bin/jvw64", "jvw64 window"},
        {"myjvw3jvw5", "jvw3 window"},  // searched in the order 2, 3, 4, 5
    };
    for (const auto& c : cases) {
        // The first of jvw2 to jvw5 found in the name, ignoring case, gives a lowercase title.
        // Otherwise the bare file name without folder or extension is used, which is why jvw64
        // falls back to its own name.
        EXPECT_EQ(JVW2WindowForProgram(c.program), c.title) << c.program;
    }
}

TEST(AppOperations, QuickTimeVersionsForAac) {
    const struct {
        int high, middle, low, os;
        bool capable;
    } cases[] = {
        {7, 7, 0, 10, true}, {7, 6, 6, 10, true}, {7, 6, 5, 10, false}, {7, 7, 9, 5, false},
        {7, 7, 8, 5, true},  {7, 7, 9, 6, true},  {6, 9, 9, 10, false}, {0, 0, 0, 10, false},
    };
    for (const auto& c : cases) {
        // On an os value of 10 the lowest version accepted is 7.6.6. On 5, 7.7.8 passes and 7.7.9
        // is refused, while on 6, 7.7.9 passes.
        EXPECT_EQ(QTVersionAllowsAAC(c.high, c.middle, c.low, c.os), c.capable)
            << c.high << "." << c.middle << "." << c.low << " on " << c.os;
    }
}

using AppDefaults = SongTest;

TEST_F(AppDefaults, PreferenceDefaultsAndAnswers) {
    JVWI->RenderFileDbBoost = 9;
    JVWI->NoteDecayWhenRenderingToWAV = 7;
    JVWI->AlwaysIncludeLeadInInRender = false;
    SetMergeinAudioTrackatthisdB(-4);
    // The render defaults reset the boost to 0, the decay to 2 and lead-in to on.
    RenderDialogDefaults();
    EXPECT_EQ(JVWI->RenderFileDbBoost, 0);
    EXPECT_EQ(JVWI->NoteDecayWhenRenderingToWAV, 2);
    EXPECT_TRUE(JVWI->AlwaysIncludeLeadInInRender);

    JVWI->FindFileIncludeSubfolders = false;
    FindItDefaults();
    EXPECT_TRUE(JVWI->FindFileIncludeSubfolders);
    EXPECT_EQ(JVWI->FindFileAlsoSearchTheseLocationsText.str(), "C:\\;D:\\");

    SongEmbellishOk = true;
    JVWI->AllSongsNoSongEmbellish = true;
    JVWI->AllSongsNoSongEmbellishForTrack[3] = true;
    SetOKToEmbellishTrack(3, true);
    SetOKToEmbellishTrack(4, true);
    // The JVWI flags turn off embellishing for the song and for track 3, while track 4 keeps its
    // own setting.
    ChangeSongEmbellishBasedOnJVWIDefaults();
    EXPECT_FALSE(SongEmbellishOk);
    EXPECT_FALSE(SongGetOKToEmbellishTrack(3));
    EXPECT_TRUE(SongGetOKToEmbellishTrack(4));

    JVWI->UseInternetForAuditions = false;
    // With internet auditions off, the check answers false.
    EXPECT_FALSE(DoesThisURLExist("https://example.invalid/"));

    gLanguageHasBeenChanged = false;
    // Both answers follow the flag, not the argument. The flag is then cleared so that it does not
    // reach later cases.
    EXPECT_FALSE(LanguageHasBeenChanged(true));
    gLanguageHasBeenChanged = true;
    EXPECT_TRUE(LanguageHasBeenChanged(false));
    gLanguageHasBeenChanged = false;

    std::string message, version;
    EXPECT_FALSE(QTCapableOfAACConversion(message, version, 3));  // no QuickTime here
    EXPECT_EQ(message,
              "Error: QuickTime is not installed. QuickTime is needed for AAC conversion.");
    // Without QuickTime the answer is false, with this message and version "0.0".
    EXPECT_EQ(version, "0.0");
}

}  // namespace
