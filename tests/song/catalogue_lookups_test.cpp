// Short instrument names, LiveKits information fields and genre classes.
#include "song/catalogue_lookups.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/string_list8.h"
#include "song/pending_song_browser.h"
#include "song/side/side_song.h"

namespace {

TEST(CatalogueLookups, PatchNameAbbreviations) {
    // Rows are tried in order regardless of letter case, so a specific row such as Synth Pad must
    // come before Synth. A name matching no row comes back unchanged, and the Silence row gives an
    // empty abbreviation.
    const struct {
        const char* name;
        const char* abbreviation;
    } cases[] = {
        {"Guitar, Acoustic Strum 120", "Ac.Guitar"},
        {"guitar, acoustic", "Ac.Guitar"},  // letter case does not matter
        {"Guitar, 12-String Acoustic", "12Str.Guit"},
        {"Silence (4 bars)", ""},
        {"Synth Pad warm", "SynthPad"},  // before the plain Synth row
        {"Synth Lead", "Synth"},
        {"Sax, Soprano", "SopranoSax"},
        {"Sax Section", "Sax"},
        {"Vocal Mmms", "Vocal Mmms"},  // the last row of the second range
        {"Kazoo", "Kazoo"},            // no row: the name unchanged
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PatchNameAbbrev(c.name), c.abbreviation) << c.name;
    }
}

TEST(CatalogueLookups, GenreClasses) {
    const struct {
        const char* genre;
        // Among these cases only Celtic and Folk differ, 1 plain and 2 alternate. Jazz Blues gives
        // 0 while Blues alone gives 1.
        int plain, alternate;
    } cases[] = {
        {"Folk Rock", 1, 1},  // ROCK is tested before FOLK
        {"Latin Pop", 0, 0}, {"Celtic", 1, 2}, {"Folk", 1, 2},  {"Bluegrass", 2, 2},
        {"country", 2, 2},   {"Reggae", 1, 1}, {"Blues", 1, 1}, {"Jazz Blues", 0, 0},
        {"Classical", 0, 0}, {"", 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GenreClassOfText(c.genre, false), c.plain) << c.genre;
        EXPECT_EQ(GenreClassOfText(c.genre, true), c.alternate) << c.genre;
    }
}

TEST(CatalogueLookups, GenreListsEndEachNameWithASemicolon) {
    EXPECT_EQ(katJazzString(), "Jazz;Latin;");
    EXPECT_EQ(katCountryString(), "Bluegrass;Celtic;Country;Folk;Classical;");
    EXPECT_EQ(katPopRockString(),
              "Ballad;Blues;Disco;Funk;Heavy Rock;Hip Hop;Medium Rock;Modern Pop;Pop Rock;R&B;"
              "Reggae;Soul;Synth Pop;");
}

TEST(CatalogueLookups, LiveKitsInformationFields) {
    // Before any list is loaded, lookups give -1 and an empty field.
    EXPECT_EQ(getLKInfoIndex("Brushes"), -1);  // not loaded
    EXPECT_EQ(getLKInfoParameter("Brushes", 0), "");
    TStringList8 lines;
    lines.Add("x");
    lines.Add("no equals sign here");
    lines.Add("Brushes=90,swing,4,a,b,c,d,e,f,1280x720");
    lines.Add("=empty name");
    lines.Add("Rock=120");
    DrumStylesFeels2 = &lines;
    EXPECT_EQ(getLKInfoIndex("brushes"), 2);
    EXPECT_EQ(getLKInfoIndex("Rock"), 4);
    EXPECT_EQ(getLKInfoIndex("Jazz"), -1);
    // Fields split at commas. Field 0 keeps the name with the first value, field 9 is the last,
    // and indexes outside 0 to 9 give empty text.
    EXPECT_EQ(getLKInfoParameter("Brushes", 0), "Brushes=90");
    EXPECT_EQ(getLKInfoParameter("Brushes", 1), "swing");
    EXPECT_EQ(getLKInfoParameter("Brushes", 9), "1280x720");
    EXPECT_EQ(getLKInfoParameter("Brushes", 10), "");
    EXPECT_EQ(getLKInfoParameter("Brushes", -1), "");
    // This form takes a line index, and index 5 is past the last line.
    EXPECT_EQ(getLKInfoParameter(1, 0), "");  // the line does not split
    EXPECT_EQ(getLKInfoParameter(-1, 0), "");
    EXPECT_EQ(getLKInfoParameter(5, 0), "");
    EXPECT_EQ(getLKInfoParameter("Rock", 0), "Rock=120");
    // The global is cleared because it points at a local list.
    DrumStylesFeels2 = nullptr;
}

}  // namespace

namespace {

// A soloist table whose LiveLayers entries carry their folder names.
class LiveLayersAbbrev : public ::testing::Test {
  protected:
    void SetUp() override {
        // Each test gets its own new folder from mkdtemp.
        char pattern[] = "/tmp/jv-soloists-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        GetXBSoloistName(folder_ + "/none", 0, true);  // leaves no table loaded
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
    }
    void WriteTable(const std::vector<std::pair<int, std::string>>& memos) {
        // The table is 1024 zero-filled records of 248 bytes. Each memo is written at the start of
        // record number part, and the table is then loaded from the folder.
        constexpr size_t kRecord = 248;
        std::string bytes(kRecord * 1024, '\0');
        for (const auto& [part, memo] : memos) {
            bytes.replace(kRecord * part, memo.size(), memo);
        }
        std::ofstream(folder_ + "/DEFAULT.SOL", std::ios::binary) << bytes;
        GetXBSoloistName(folder_, 0, true);
    }
    std::string folder_;
};

TEST_F(LiveLayersAbbrev, FolderNamesToShortNames) {
    // Each LiveLayers memo ends in ^^, which never appears in the abbreviations.
    WriteTable({{400, "Guitar, Acoustic, Strum 120^^"},
                {401, "Silence, Short, Bars^^"},
                {402, "Kazoo Band, Happy^^"},
                {403, "Didgeridoo Long Name^^"},
                {404, "Tuba^^"},
                {405, "Bass, Electric^^"}});
    const struct {
        int part;
        const char* abbreviation;
    } cases[] = {
        {400, "Ac.Guitar"},  {401, "Silence, Short"},  // the empty abbreviation is not used
        {402, "Kazoo Band"},                           // no known prefix: the text before the comma
        {403, "Didgeridoo"},                           // no comma: the first 10 characters
        {404, "Tuba"},       {405, "El.Bass"},        {406, ""},  // no entry
    };
    // Didgeridoo is exactly the first 10 characters of its memo, and 405 gets El.Bass from its
    // known prefix.
    for (const auto& c : cases) {
        EXPECT_EQ(LLAbbrev(c.part), c.abbreviation) << c.part;
    }
}

}  // namespace
