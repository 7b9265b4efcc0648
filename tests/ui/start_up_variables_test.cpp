// The second start-up stage on the real start-up: the title-noun files, the
// note colours, the chord-sheet grid and the name tables.
#include "ui/shell/start_up_variables.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/machine_state.h"
#include "core/program_language.h"
#include "platform/user_notices.h"
#include "support/startup_fixture.h"

// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

namespace {

// Writes in binary mode so the "\r\n" line ends reach the reader exactly as given, and creates any
// missing folders first.
class StartUpVariablesTest : public StartUpTest {
  protected:
    void Write(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(Path(relative)).parent_path());
        std::ofstream(Path(relative), std::ios::binary) << text;
    }
    std::string Title(int i) const { return NV4->TitleNames[i].str(); }
};

}  // namespace

// TITL1 gives Blue and Moon, skipping the comment and blank lines. The "[[[" line starts a second
// virtual file holding River. TITL2 is absent and TITL3 adds Night as a third. This gives starts
// 0, 2 and 3, with the end marker at 4.
TEST_F(StartUpVariablesTest, TitleFilesMakeVirtualFilesAndSkipComments) {
    Write("Data/TITL1.TXT", "Blue\r\n; a comment\r\n\r\nMoon\r\n[[[\r\nRiver\r\n");
    Write("Data/TITL3.TXT", "Night\n");
    Write("Data/titlshow.txt", "");
    AssignTitleNouns();
    const TNV4& nv4 = *NV4;
    EXPECT_EQ(nv4.NumANFiles, 3);
    EXPECT_EQ(nv4.ANBeginsAt[1], 0);
    EXPECT_EQ(nv4.ANBeginsAt[2], 2);
    EXPECT_EQ(nv4.ANBeginsAt[3], 3);
    EXPECT_EQ(nv4.ANBeginsAt[4], 4);  // the end marker
    EXPECT_EQ(Title(0), "Blue");
    EXPECT_EQ(Title(1), "Moon");
    EXPECT_EQ(Title(2), "River");
    EXPECT_EQ(Title(3), "Night");
    ASSERT_FALSE(HeadlessNotices().shown.empty());
    EXPECT_EQ(HeadlessNotices().shown.back().text, "4 entries. 3 virtual files. 2 actual file(s).");
}

// The language's lettered TITL1 file is read instead of the plain one and keeps the ";" inside its
// line; with XLanguage back to 0, the plain file is read.
TEST_F(StartUpVariablesTest, TheLanguagesOwnTitleFileWinsAndJapaneseKeepsSemicolons) {
    XLanguage = 10;
    const std::string letter = XLanguageFileChar();
    Write("Data/TITL1" + letter + ".TXT", "Tsuki;Hoshi\r\n");
    Write("Data/TITL1.TXT", "English\r\n");
    AssignTitleNouns();
    XLanguage = 0;
    EXPECT_EQ(NV4->NumANFiles, 1);
    EXPECT_EQ(Title(0), "Tsuki;Hoshi");
    AssignTitleNouns();
    EXPECT_EQ(Title(0), "English");
}

// The 1,900 lines overrun the limit, so reading stops within TITL1: the end marker sits at 1798
// and TITL2's "Later" is never read.
TEST_F(StartUpVariablesTest, TooManyTitlesStopsAtTheLimitAndReadsNoLaterFile) {
    std::string many;
    for (int i = 0; i < 1900; ++i)
        many += "Word" + std::to_string(i) + "\r\n";
    Write("Data/TITL1.TXT", many);
    Write("Data/TITL2.TXT", "Later\r\n");
    AssignTitleNouns();
    EXPECT_EQ(NV4->NumANFiles, 1);
    // The 1,799th stored line gives the message; the last counted is 1,797.
    EXPECT_EQ(NV4->ANBeginsAt[2], 1798);
    EXPECT_EQ(Title(1797), "Word1797");
    ASSERT_FALSE(HeadlessNotices().shown.empty());
    EXPECT_EQ(HeadlessNotices().shown.back().text, "Too many Title entries, limit is 1800");
}

// Sixty markers, each followed by a word, stop the virtual file count at 39, while all 60 words
// are still stored, as the end marker at index 40 shows.
TEST_F(StartUpVariablesTest, MoreMarkersThanTheTableHoldsStayInsideIt) {
    std::string text;
    for (int i = 0; i < 60; ++i)
        text += "[[[\nWord" + std::to_string(i) + "\n";
    Write("Data/TITL1.TXT", text);
    AssignTitleNouns();
    EXPECT_EQ(NV4->NumANFiles, 39);
    EXPECT_EQ(NV4->ANBeginsAt[40], 60);
}

// Only lines with the rgb= or RGB= prefix are read, and red goes in the low byte. For 300,x,1, red
// is 300 minus 256, which is 0x2C, the unreadable green is 0 and blue is 1, giving 0x01002C. Text
// after ";" is ignored.
TEST(StringToTColorRef, ReadsPrefixedTriplesOnly) {
    const struct {
        const char* line;
        bool accepted;
        uint32_t colour;
    } cases[] = {
        {"rgb=255,0,0 ; red", true, 0x0000FF},
        {"RGB=0,128,255", true, 0xFF8000},
        {"RGB=300,x,1", true, 0x01002C},  // low byte of 300; text reads 0
        {"255,0,0", false, 0},
        {"", false, 0},
    };
    for (const auto& c : cases) {
        // Starts at 0; the colour is checked only for accepted lines.
        uint32_t colour = 0;
        EXPECT_EQ(StringToTColorRef(c.line, colour), c.accepted) << c.line;
        if (c.accepted)
            EXPECT_EQ(colour, c.colour) << c.line;
    }
}

TEST_F(StartUpVariablesTest, NoteColoursTakeTheFactorySchemeThenTheCustomFile) {
    // The expected values put the blue line in slot 1, after the unprefixed white line, while slot
    // 2 keeps its factory colour.
    Write("DEFAULT.NCL", "rgb=255,0,0 ;first\r\n255,255,255\r\nRGB=0,0,255\r\n\r\nRGB=1,1,1\r\n");
    InitExtraColors(0);
    EXPECT_EQ(NewVar->ExtraColors[0], 0x0000FFu);
    EXPECT_EQ(NewVar->ExtraColors[1], 0xFF0000u);  // blue: red is the low byte
    EXPECT_EQ(NewVar->ExtraColors[2], 0x0000FFu);  // the factory colour stays
    EXPECT_EQ(NewVar->ExtraColors[11], 0x8000FFu);
    NewVar->ExtraColors[5] = 0x123456;
    std::filesystem::remove(Path("DEFAULT.NCL"));
    // With the file gone and scheme 3, the slot set by hand above is left alone.
    InitExtraColors(3);  // other schemes keep what they have
    EXPECT_EQ(NewVar->ExtraColors[5], 0x123456u);
}

// Paired rows share their numbers: rows 0 and 1 hold 5 at column 1, and rows 6 and 7 hold 64 at
// column 15.
TEST_F(StartUpVariablesTest, SetupPutsFourBarsInARowTwoColumnsEach) {
    ::Setup();
    EXPECT_EQ(NV->BarNum[0][1], 5);
    EXPECT_EQ(NV->BarNum[1][1], 5);
    EXPECT_EQ(NV->BarNum[6][15], 64);
    EXPECT_EQ(NV->BarNum[7][15], 64);
    EXPECT_EQ(NV->BarNewPart[1], 1);
}

// Title, part mark and BlackStart are first set to other values so the test can see InitJVOldCode
// overwrite them. The DEBUGPOS.TXT marker turns DebugPosition on, and JVW_INFO.INI must exist
// afterwards.
TEST_F(StartUpVariablesTest, InitialSetUpFillsNamesAndSongStartingValues) {
    Write("Preferences/DEBUGPOS.TXT", "");
    SongTitle = "Old";
    NV->BarNewPart[7] = 1;
    Scrap.BlackStart = 5;
    InitJVOldCode();
    EXPECT_EQ(ComboNameEntries()[0].str(), "Full band");
    EXPECT_EQ(GSDrumNameEntries()[9].str(), "CM-64/32");
    EXPECT_EQ(SynthNameEntries()[0].str(), "General MIDI synthesizer@GENMIDI.DK");
    EXPECT_EQ(NV->GuessSongTitleString.str(), "Guess the Song Title ! - click here to reveal ");
    EXPECT_TRUE(DebugPosition);
    EXPECT_EQ(SongTitle.str(), "Untitled Song");
    EXPECT_EQ(NewVar->gUserSongNameBig.str(), "NONAME.SG1");
    EXPECT_EQ(SongNewTempo, 140);
    EXPECT_EQ(NV->BarNewPart[7], 0);
    EXPECT_EQ(NV->BarNum[2][0], 2);  // Setup replaced the plain numbering
    EXPECT_EQ(Scrap.BlackStart, 0);
    EXPECT_TRUE(std::filesystem::exists(Path("JVW_INFO.INI")));
}

// The file's first line does not appear. Slot 0 holds the fixed not-listed entry, the file's
// second line fills slot 1, and slot 2 stays empty.
TEST_F(StartUpVariablesTest, AKitListFileReplacesTheBuiltInSynthNames) {
    Write("Data/JVW2.DKL", "first line\r\nMy Synth@MYSYNTH.DK\r\n");
    InitGSNames();
    EXPECT_EQ(SynthNameEntries()[0].str(), "<synth/card not listed>@GENMIDI.DK");
    EXPECT_EQ(SynthNameEntries()[1].str(), "My Synth@MYSYNTH.DK");
    EXPECT_TRUE(SynthNameEntries()[2].empty());
}

// Each "@" line gives an upper-cased file name and, after the space, the long name.
TEST_F(StartUpVariablesTest, StyleListLinesGiveShortAndLongNames) {
    InitStyleNames("header\n@jazzswng.sty Jazz Swing\n~\n@bossa.sty Bossa Nova\n~\n@after.sty X\n");
    EXPECT_EQ(HighestStyleName, 2);
    EXPECT_EQ(StyleShortNames()[0].str(), "JAZZSWNG.STY");
    EXPECT_EQ(StyleLongNames()[0].str(), "Jazz Swing");
    EXPECT_EQ(StyleShortNames()[1].str(), "BOSSA.STY");
}

// DOS packing: years since 1980 from bit 25, month from bit 21, day from bit 16, hour from bit 11,
// minute from bit 5, then seconds halved. 1980-01-01 gives 1 shl 21 plus 1 shl 16, which is
// 0x210000; 58 seconds gives 29.
TEST(PackedTime, PacksADosDateAndTime) {
    EXPECT_EQ(MakePackedTime(1980, 1, 1, 0, 0, 0), 0x00210000u);
    EXPECT_EQ(MakePackedTime(2024, 12, 31, 23, 59, 58),
              (44u << 25 | 12u << 21 | 31u << 16) | (23u << 11 | 59u << 5 | 29u));
}

// A file written just now counts as newer than a time in 2000 but not one in 2999, and a missing
// file is never newer.
TEST_F(StartUpVariablesTest, FileIsNewerComparesWithALocalMoment) {
    Write("x.txt", "x");
    EXPECT_TRUE(FileIsNewer(Path("x.txt"), 2000, 1, 1, 0, 0, 0));
    EXPECT_FALSE(FileIsNewer(Path("x.txt"), 2999, 1, 1, 0, 0, 0));
    EXPECT_FALSE(FileIsNewer(Path("missing.txt"), 2000, 1, 1, 0, 0, 0));
}
