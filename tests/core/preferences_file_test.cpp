/*
 * Tests reading and saving the interface preferences record held in the global JVWI. The tests
 * cover round trips through intrface.jvw; missing, short, damaged and oversized files; the
 * corrections ForceJVWIToCertainValues applies; the alias and sixteenth-style files read
 * alongside; and how a failed save leaves the old file. Files live under the RecordsTest fixture's
 * Path folder. A rejected file is detected by looking for the damaged-file text among the notices
 * shown headlessly.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "core/globals_gen.h"
#include "core/jvwi_defaults.h"
#include "core/preferences_file.h"
#include "platform/user_notices.h"
#include "support/child_process.h"
#include "support/records_fixture.h"

namespace fs = std::filesystem;

namespace {

// Reads the whole file as bytes; a file that cannot be opened gives an empty vector.
std::vector<char> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const void* data, size_t size) {
    // Writes exactly size bytes from the start of data, replacing any earlier file. The temporary
    // stream is closed at the end of the statement.
    std::ofstream(path, std::ios::binary).write(static_cast<const char*>(data), size);
}

// The record a fresh start with no preferences file ends with.
std::unique_ptr<TJVWI> DefaultsAfterRead() {
    // The record is copied byte for byte with memcpy, so a later memcmp can compare whole records,
    // padding included.
    auto copy = std::make_unique<TJVWI>();
    std::memcpy(copy.get(), JVWI, sizeof(TJVWI));
    return copy;
}

}  // namespace

class PreferencesFile : public RecordsTest {
  protected:
    std::string prefs() const { return Path("Preferences/intrface.jvw"); }
    // True when any headless notice shown so far contains the damaged-file text.
    bool DamagedMessageShown() const {
        for (const auto& e : HeadlessNotices().shown)
            if (e.text.find("file is likely damaged") != std::string::npos)
                return true;
        return false;
    }
};

TEST_F(PreferencesFile, SaveThenLoadRoundTripsByteForByte) {
    ReadInIntrfaceJVWFile(false);  // a first start: defaults plus corrections
    JVWI->NotationWindowY = 123;
    JVWI->RecentFiles[1][74] = "/home/me/songs/last song.sgu";
    JVWI->LeftRealMargin = Real48::fromDouble(0.75);
    ASSERT_EQ(TJVWI_saveToDisk(*JVWI), 0);
    const std::vector<char> first = ReadAll(prefs());
    // The saved file has a fixed length and carries the "SJVW" tag at versiontag1's offset in the
    // record, so the file holds the record's memory layout.
    ASSERT_EQ(first.size(), 249893u);
    EXPECT_EQ(std::memcmp(first.data() + offsetof(TJVWI, versiontag1), "SJVW", 4), 0);

    // Zeroing the record and then running JVWIInit gives a fresh start, so the values checked
    // below can only come from the file.
    std::memset(JVWI, 0, sizeof(TJVWI));
    JVWIInit();
    ReadInIntrfaceJVWFile(false);
    EXPECT_EQ(JVWI->NotationWindowY, 123);
    EXPECT_EQ(JVWI->RecentFiles[1][74].str(), "/home/me/songs/last song.sgu");
    EXPECT_DOUBLE_EQ(JVWI->LeftRealMargin.toDouble(), 0.75);
    EXPECT_FALSE(DamagedMessageShown());

    // Saving again must yield identical bytes, so the read followed by the save changed none of
    // the stored values.
    ASSERT_EQ(TJVWI_saveToDisk(*JVWI), 0);
    EXPECT_EQ(ReadAll(prefs()), first);
}

TEST_F(PreferencesFile, MissingFileKeepsTheDefaults) {
    ReadInIntrfaceJVWFile(false);
    EXPECT_TRUE(JVWISentinelsValid());
    EXPECT_EQ(JVWI->ImportForHowManyBars, 1000);
    EXPECT_FALSE(DamagedMessageShown());
    EXPECT_FALSE(fs::exists(prefs()));  // reading never creates the file
}

TEST_F(PreferencesFile, DamagedSentinelRestoresDefaultsAndKeepsTheFile) {
    ReadInIntrfaceJVWFile(false);
    // Taken after a read with no file present, this copy is what a read that rejects the file must
    // leave behind.
    auto expected = DefaultsAfterRead();

    auto image = std::make_unique<TJVWI>();
    std::memcpy(image.get(), JVWI, sizeof(TJVWI));
    image->NotationWindowY = 300;
    // Zeroing this one sentinel makes the file count as damaged, although the rest is a valid
    // record.
    image->MustEqual231c = 0;
    WriteBytes(prefs(), image.get(), sizeof(TJVWI));
    const std::vector<char> onDisk = ReadAll(prefs());

    ReadInIntrfaceJVWFile(false);
    EXPECT_TRUE(DamagedMessageShown());
    // 10 is the value left after the read, not the 300 in the file. The whole record equals the
    // defaults, and the damaged file is kept unchanged on disk.
    EXPECT_EQ(JVWI->NotationWindowY, 10);
    EXPECT_EQ(std::memcmp(JVWI, expected.get(), sizeof(TJVWI)), 0);
    EXPECT_EQ(ReadAll(prefs()), onDisk);
}

TEST_F(PreferencesFile, ShortFileFillsOnlyItsLength) {
    auto image = std::make_unique<TJVWI>();
    std::memcpy(image.get(), JVWI, sizeof(TJVWI));
    image->NotationWindowY = 200;      // inside the first 50,000 bytes
    image->VisualMetronomeSize = 400;  // inside too
    image->TimerResolutioninMS = 7;    // beyond: keeps its default
    // Only the first 50,000 bytes are written, so the read copies that many bytes and the rest of
    // the record keeps its defaults.
    WriteBytes(prefs(), image.get(), 50000);

    ReadInIntrfaceJVWFile(false);
    EXPECT_FALSE(DamagedMessageShown());
    EXPECT_EQ(JVWI->NotationWindowY, 200);
    EXPECT_EQ(JVWI->VisualMetronomeSize, 400);
    EXPECT_EQ(JVWI->TimerResolutioninMS, 1);
}

TEST_F(PreferencesFile, BadFilesNeverCrashAndEndValid) {
    std::vector<std::vector<char>> files = {
        std::vector<char>(1, 'x'),
        std::vector<char>(43101, static_cast<char>(0xFF)),  // garbage past the first sentinel
        std::vector<char>(249893 + 5000, static_cast<char>(231)),  // oversized
    };
    // The files are one byte long, long enough to reach past the first sentinel, and longer than
    // the record. After each read the sentinels are valid and NotationWindowY lies from 0 to 440.
    for (const auto& bytes : files) {
        WriteBytes(prefs(), bytes.data(), bytes.size());
        ReadInIntrfaceJVWFile(false);
        EXPECT_TRUE(JVWISentinelsValid()) << bytes.size();
        EXPECT_GE(JVWI->NotationWindowY, 0);
        EXPECT_LE(JVWI->NotationWindowY, 440);
    }
}

// Window places near the int32 limit once overflowed when the margin was
// added; a damaged file's values must still be corrected.
TEST_F(PreferencesFile, HugeWindowPlacesAreCorrectedWithoutOverflow) {
    // Values close to INT32_MAX go through a save and a read, and the corrections must bring them
    // back without signed overflow.
    JVWI->DragDrop_SavedWindowWidth = INT32_MAX - 50;
    JVWI->KarWinX = INT32_MAX - 10;
    JVWI->KarWinW = INT32_MAX - 10;
    ASSERT_EQ(TJVWI_saveToDisk(*JVWI), 0);
    ReadInIntrfaceJVWFile(false);
    // The dragged window width is corrected at read time, to 750.
    EXPECT_EQ(JVWI->DragDrop_SavedWindowWidth, 750);
    // KarWinW is corrected only once the screen size is known; with a 1920 by 1080 screen it
    // becomes 576.
    ScreenResX = 1920;
    ScreenResY = VertScreen = 1080;
    ForceJVWIAfterScreenResIsKNown();
    EXPECT_EQ(JVWI->KarWinW, 576);
}

TEST_F(PreferencesFile, CorrectionsApplyAfterEveryRead) {
    struct Case {
        int16_t notationY;
        int16_t expectedY;
        int16_t metronome;
        int16_t expectedMetronome;
    } cases[] = {{441, 10, 149, 200}, {440, 440, 150, 150}, {-1, 10, 800, 800}, {0, 0, 801, 200}};
    // The rows trace the bounds. NotationWindowY values 441 and -1 become 10, while 440 and 0
    // stay. VisualMetronomeSize values 149 and 801 become 200, while 150 and 800 stay.
    for (const Case& c : cases) {
        JVWI->NotationWindowY = c.notationY;
        JVWI->VisualMetronomeSize = c.metronome;
        ForceJVWIToCertainValues();
        EXPECT_EQ(JVWI->NotationWindowY, c.expectedY);
        EXPECT_EQ(JVWI->VisualMetronomeSize, c.expectedMetronome);
    }
    JVWI->NoteChannel = 10;
    JVWI->StyleButtonDefaultMethod = 1;
    JVWI->TimerResolutioninMS = 25;
    // The note channel goes to 1 and the style button method to 8. A timer setting of 25 shows up
    // as an xGResolution of 10, and the CAM file name is filled with dashes.
    ForceJVWIToCertainValues();
    EXPECT_EQ(JVWI->NoteChannel, 1);
    EXPECT_EQ(JVWI->StyleButtonDefaultMethod, 8);
    EXPECT_EQ(xGResolution, 10);
    EXPECT_EQ(JVWI->CAM.CAMMIDIFileName.str(), "-----------");
}

TEST_F(PreferencesFile, IllogicalCustomFolderIsCleared) {
    JVWI->UserWantsCustomDirectoryForLiveLayers = true;
    JVWI->UserCustomDirectoryForLiveLayers = Path("no/such/folder");
    // Returns true when it had to clear the choice, and clearing also sets StartupForceLLRebuild.
    EXPECT_TRUE(FixIllogicalLiveLayersCustomFolder(false));
    EXPECT_FALSE(JVWI->UserWantsCustomDirectoryForLiveLayers);
    EXPECT_TRUE(JVWI->UserCustomDirectoryForLiveLayers.empty());
    EXPECT_TRUE(StartupForceLLRebuild);

    fs::create_directories(Path("MyLayers"));
    JVWI->UserWantsCustomDirectoryForLiveLayers = true;
    JVWI->UserCustomDirectoryForLiveLayers = Path("MyLayers");
    // A folder that exists keeps the choice, and false is returned.
    EXPECT_FALSE(FixIllogicalLiveLayersCustomFolder(false));
}

TEST_F(PreferencesFile, AliasTableAndSixteenthListAreRead) {
    // The alias table is read from a raw 3200-byte file; the bytes at 16*3+8 must be in Aliases
    // after the read.
    char ali[3200] = {};
    std::memcpy(ali + 16 * 3, "JAZZ", 4);
    std::memcpy(ali + 16 * 3 + 8, "SWING", 5);
    WriteBytes(Path("Preferences/DEFAULT.ALI"), ali, sizeof ali);
    const char list[] = "funky.sty\nZZBOSSA.STY\n";
    // The sixteenth list holds one style name per line, and lookups in it ignore case.
    WriteBytes(Path("Data/DEFAULT.16"), list, sizeof list - 1);

    ReadInIntrfaceJVWFile(false);
    EXPECT_EQ(std::memcmp(&(*Aliases)[16 * 3 + 8], "SWING", 5), 0);
    EXPECT_TRUE(SixteenthStyleListContains("FUNKY.STY"));
    EXPECT_TRUE(SixteenthStyleListContains("zzbossa.sty"));
    EXPECT_FALSE(SixteenthStyleListContains("WALTZ.STY"));
}

TEST_F(PreferencesFile, SaveToMissingFolderFailsAndCreatesNothing) {
    // A save into a folder that does not exist returns -45, and the folder is not created.
    EXPECT_EQ(TJVWI_saveToDisk(*JVWI, Path("nowhere/intrface.jvw")), -45);
    EXPECT_FALSE(fs::exists(Path("nowhere")));
}

TEST_F(PreferencesFile, SaveOverALongerFileLeavesExactlyTheRecord) {
    std::vector<char> longer(300000, 'z');
    // A longer existing file is cut short: after the save it holds exactly the record's bytes.
    WriteBytes(prefs(), longer.data(), longer.size());
    ASSERT_EQ(TJVWI_saveToDisk(*JVWI), 0);
    EXPECT_EQ(fs::file_size(prefs()), 249893u);
}

TEST_F(PreferencesFile, FailedSaveLeavesTheOldFileWhole) {
    ASSERT_EQ(TJVWI_saveToDisk(*JVWI), 0);
    const std::vector<char> before = ReadAll(prefs());
    JVWI->NotationWindowY = 222;

    // A child that may write only 1,000 bytes per file: the save fails half-way,
    // and the user is told why, not only the log at exit.
    const int code = RunInChild([] {
        LimitFileSizeInChild(1000);
        HeadlessNotices().shown.clear();
        if (TJVWI_saveToDisk(*JVWI) != -45 || HeadlessNotices().shown.size() != 1)
            return 1;
        const std::string& text = HeadlessNotices().shown[0].text;
        return text.find("intrface.jvw") != std::string::npos &&
                       text.find("too large") != std::string::npos
                   ? 0
                   : 2;
    });
    EXPECT_EQ(code, 0);
    // The file is byte-identical to the earlier save, so the failed save never replaced it.
    EXPECT_EQ(ReadAll(prefs()), before);
    for (const auto& entry : fs::directory_iterator(Path("Preferences")))
        EXPECT_EQ(entry.path().filename(), "intrface.jvw");  // no temporary left behind
}

TEST_F(PreferencesFile, SiblingHelperTakesOnlyTheCachedScan) {
    // With THACtive set, the helper reads a copy in the Data folder named after the program.
    THACtive = true;
    auto image = std::make_unique<TJVWI>();
    std::memcpy(image.get(), JVWI, sizeof(TJVWI));
    image->LLFolderExists[17] = true;
    image->HighestSoloistNumberIsLive = 100;  // below 360: taken as 3,999
    image->NotationWindowY = 99;              // not part of the scan
    const std::string copy = Path("Data/") + NamePartOnlyParamStr0exe() + "Intrface.jvw";

    // 195,421 bytes is too short for the helper, so it returns false and takes nothing.
    WriteBytes(copy, image.get(), 195421);  // too short: ignored
    EXPECT_FALSE(InnerTHACtive_ReadSomeVariablesFromJVWI(copy));

    WriteBytes(copy, image.get(), sizeof(TJVWI));
    // Only scan results are taken from the copy: LLFolderExists comes across, and NotationWindowY
    // keeps 10 instead of the file's 99.
    EXPECT_TRUE(InnerTHACtive_ReadSomeVariablesFromJVWI(copy));
    EXPECT_TRUE(JVWI->LLFolderExists[17]);
    EXPECT_EQ(JVWI->HighestSoloistNumberIsLive, 3999);
    EXPECT_EQ(JVWI->NotationWindowY, 10);

    // A custom drums folder in the copy makes the helper refuse the whole copy and return false.
    image->UserWantsCustomDirectoryForDrums = true;  // cached for other folders
    WriteBytes(copy, image.get(), sizeof(TJVWI));
    EXPECT_FALSE(InnerTHACtive_ReadSomeVariablesFromJVWI(copy));
}
