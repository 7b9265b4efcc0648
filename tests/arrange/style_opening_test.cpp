// Style aliases, the hooks around a style load, the additional settings file
// and the built-in style table look-ups.
#include <gtest/gtest.h>

#include <filesystem>

#include "arrange/builtin_style_lookups.h"
#include "arrange/style_file/style_extra.h"
#include "arrange/style_file/style_opening.h"
#include "song/settings/song_settings.h"
#include "style_fixture.h"

namespace {

class StyleOpeningTest : public StyleTest {};

TEST_F(StyleOpeningTest, AliasSlotsHoldBareNames) {
    // A stored alias drops the folder, is put in capitals and gets ".STY" added, so both a full
    // path and a bare name end up the same.
    SetAlias(3, 0, "/some/folder/oldstyle.sty");
    SetAlias(3, 1, "NEWSTYLE");
    EXPECT_EQ(GetAlias(3, 0), "OLDSTYLE.STY");
    EXPECT_EQ(GetAlias(3, 1), "NEWSTYLE.STY");
    // An empty slot and an out-of-range style index both read back as an empty name.
    EXPECT_EQ(GetAlias(4, 0), "");
    EXPECT_EQ(GetAlias(200, 0), "");
    // Only the first eight characters are kept.
    SetAlias(5, 0, "ABCDEFGHIJ");  // eight characters fill the slot
    EXPECT_EQ(GetAlias(5, 0), "ABCDEFGH.STY");
}

TEST_F(StyleOpeningTest, ALoadFollowsTheAlias) {
    const std::string path = Build(kSmallStyle);
    SetAlias(0, 0, "WANTED");
    SetAlias(0, 1, "SMALL");
    std::filesystem::create_directories(Path("Styles"));
    std::filesystem::rename(path, Path("Styles/SMALL.STY"));
    // Aliases are followed only when both the user setting and the global switch allow them.
    JVWI->AllowStyleAliases = true;
    gAllowAliases = true;
    ASSERT_TRUE(Load(Path("WANTED.STY"))) << StyleFileError;
    EXPECT_TRUE(UsingAlias);
    // The requested name is kept separately, while the current style name becomes the substitute
    // found in the Styles folder.
    EXPECT_EQ(StylePriorToAlias, Path("WANTED.STY"));
    EXPECT_EQ(NV->gUserSTYNameBig.str(), Path("Styles/SMALL.STY"));
    EXPECT_EQ(SV->InternalSVLongFileName.str(), "Small Test Style");
}

TEST_F(StyleOpeningTest, AnEmptySubstituteIsNoAliasAndAMissingOneMayBeForgotten) {
    SetAlias(0, 0, "WANTED");
    // An alias with no substitute gives an empty result and shows no notice.
    EXPECT_EQ(FindAliasName(Path("WANTED.STY"), true, true), "");
    EXPECT_TRUE(HeadlessNotices().shown.empty());
    SetAlias(0, 1, "GONE");
    // A substitute that cannot be found raises a question; answering yes removes the alias.
    HeadlessNotices().answer = true;
    EXPECT_EQ(FindAliasName(Path("WANTED.STY"), true, true), "");
    EXPECT_EQ(GetAlias(0, 0), "");  // the user agreed to remove it
}

TEST_F(StyleOpeningTest, ABlankSongTakesTheStyleTempo) {
    (*BarChordNum)[1][1] = 1;
    EXPECT_TRUE(SongIsBlank());
    // With setting 2 a blank song takes the style's tempo, here 96 in place of 120.
    JVWI->AutoChangeTempoOnFileNewAndStyleLoad = 2;
    SV->Tempo = 96;
    SongNewTempo = 120;
    AdjustTempo();
    EXPECT_EQ(SongNewTempo, 96);
    (*BarChordNum)[2][3] = 16;
    EXPECT_FALSE(SongIsBlank());
}

TEST_F(StyleOpeningTest, TheSwingStyleSetsTheFeel) {
    const std::string swing = Build(R"(
style SWUNG
feel swing
pattern drums a
  ride 7.5 7.5 7.5 7.5
end
)");
    ASSERT_TRUE(Load(swing));
    EXPECT_FALSE(F4StyleIsStraight);
    // A swing feel clears both the straight flag and the first entry of the per-style straight
    // list; the even style sets the flag again.
    EXPECT_FALSE(NV->RCStyleIsStraight[1]);
    const std::string even = Build(kSmallStyle);
    ASSERT_TRUE(Load(even));
    EXPECT_TRUE(F4StyleIsStraight);
}

TEST_F(StyleOpeningTest, AdditionalSettingsAreSavedOnlyWhenSet) {
    const std::string sty = Path("PLAIN.STY");
    // SaveStyleX writes no file while every setting is at its default.
    SetStyleXToDefaults();
    ASSERT_TRUE(SaveStyleX(sty));
    EXPECT_FALSE(std::filesystem::exists(StyleXFileName(sty)));
    StyleX.StyleTone[2] = 20;
    StyleX.StyleTone[3] = -5;
    ASSERT_TRUE(SaveStyleX(sty));
    // Once a setting differs from the default the file is written at exactly the size of one
    // record.
    EXPECT_EQ(std::filesystem::file_size(StyleXFileName(sty)), sizeof(TStyleX));
    ReadInStyleX(sty);
    EXPECT_EQ(StyleX.StyleTone[2], 0);
    EXPECT_EQ(StyleX.StyleTone[3], -5);
    EXPECT_EQ(StyleXStyleTone(3), -5);
    EXPECT_EQ(StyleX.RecordID, kStyleXRecordID);
}

TEST_F(StyleOpeningTest, PresetNamesAndLoopNames) {
    // The patch number is the three-digit group after the first word; a name without one gives 0.
    EXPECT_EQ(PatchNumberOfTGSFileName("Brillex 025 Jazz Guitar.tgs"), 25);
    EXPECT_EQ(PatchNumberOfTGSFileName("Jazz Guitar.tgs"), 0);
    EXPECT_EQ(MactoPCSlash("a/b/c.wav"), "a\\b\\c.wav");
}

class StyleTableTest : public StyleTest {
  protected:
    void SetUp() override {
        StyleTest::SetUp();
        // Three table entries are set up, each with its own flags, soloist number or soloist type,
        // and the suggestion lists used for types 4 and 5.
        NewVar->StyleInfoIndex = 3;
        NewVar3a->StyleInfoName[0] = "JAZZSWIN";
        NewVar3a->StyleInfoName[1] = "FUNKY";
        NewVar3a->StyleInfoName[2] = "BOSSA";
        NewVar3->StyleInfoIs16[1] = true;
        NewVar3->StyleInfoDoubleOK[1] = false;
        NewVar3->StyleInfoSoloistHardNumber[0] = 7;
        NewVar3->xStyleInfoSoloistType[1] = 4;
        NewVar3->xStyleInfoSoloistType[2] = 5;
        NewVar3a->SoloistSuggestionsNums[4][0] = 11;
        NewVar3a->SoloistSuggestionsNums[4][1] = 12;
        NewVar3a->SoloistSuggestionsNums[5][0] = 9;
        JVWI->SoloistAutoSuggestSoloists = true;
    }
};

TEST_F(StyleTableTest, LookUpsUseTheFirstEightCharactersBeforeTheExtension) {
    // Table keys are the first eight characters of the name before its extension.
    EXPECT_EQ(StyleTableKey("JAZZSWINGING.STY"), "JAZZSWIN");
    bool sure = false;
    // IsStyle16 matches without regard to case and sets sure only when the name is in the table.
    EXPECT_TRUE(IsStyle16("funky.sty", sure));
    EXPECT_TRUE(sure);
    EXPECT_FALSE(IsStyle16("NOTHERE.STY", sure));
    EXPECT_FALSE(sure);
    EXPECT_FALSE(IsStyleDoubleOK("FUNKY.STY"));
    EXPECT_TRUE(IsStyleDoubleOK("funky.sty"));  // exact names only
    // A style missing from the table counts as allowed to double.
    EXPECT_TRUE(IsStyleDoubleOK("NOTHERE"));
    EXPECT_EQ(SuggestADivareza("FUNKY", 0), 0);
}

TEST_F(StyleTableTest, SoloistSuggestions) {
    // JAZZSWIN has a fixed soloist 7, which is suggested for any name whose key matches.
    EXPECT_EQ(SuggestASoloist("JAZZSWINGER.STY", 0), 7);
    // A fixed soloist equal to the one to avoid falls back to the type's list.
    EXPECT_EQ(SuggestASoloist("JAZZSWIN", 7), 0);
    for (int i = 0; i < 50; ++i) {
        // Type 4 lists 11 and 12; avoiding 11 must give 12 every time, so the loop runs 50 times
        // to cover the random choice.
        const int32_t s = SuggestASoloist("FUNKY", 11);
        EXPECT_EQ(s, 12);
    }
    EXPECT_EQ(SuggestASoloist("BOSSA", 9), 9);  // a single suggestion stays
    EXPECT_EQ(SuggestASoloist("NOTHERE", 0), 0);
    JVWI->SoloistAutoSuggestSoloists = false;
    // With automatic suggestions turned off the result is 0 whatever the style.
    EXPECT_EQ(SuggestASoloist("FUNKY", 0), 0);
}

}  // namespace
