// The style a song names: where it is found, the substitutes of the
// style-not-found lists, the default style, temporary styles and the
// built-in styles.
#include <gtest/gtest.h>

#include "song/song_file_fixture.h"
#include "song/style/song_style.h"

namespace {

class SongStyle : public SongFileTest {
  protected:
    // Substitution is on and the default fallback off by default; SubstituteRules changes both per
    // case.
    void SetUp() override {
        SongFileTest::SetUp();
        JVWI->StyleNotFoundSubstitute = true;
        JVWI->StyleNotFoundNOTHINGFoundUseDefault = false;
        JVWI->StyleNotFoundDisplayAMessageNoneTimedModal = 2;
        JVWI->AllowStyleAliases = false;
        OKToLoadStyleWithSongs = true;
        gStyleWindow = 0;
    }
    void WriteList(const std::string& name, const std::string& text) {
        Touch(Path("Data/" + name), text);
        // The cached lists are dropped, so the next lookup rereads the .NA files in Data.
        ForgetStyleNotFoundFiles();
    }
    // The name goes into EmbeddedSTYName, where LoadEmbeddedStyle reads it, and change is passed
    // on as its second argument.
    bool Load(const std::string& name, uint8_t change = 1) {
        EmbeddedSTYName.assign(name);
        return LoadEmbeddedStyle(true, change);
    }
};

TEST_F(SongStyle, FindsTheStyleInTheProgramOrStylesFolderIgnoringCase) {
    Touch(Path("BOSSA.STY"));
    // The lower-case name finds BOSSA.STY in the program folder. VURIDE.STY is found in STYLES,
    // and the stored name is set in upper case.
    EXPECT_TRUE(Load("bossa.sty"));
    EXPECT_EQ(StylesRead().back(), Path("BOSSA.STY"));
    EXPECT_TRUE(Load("vuride.sty"));
    EXPECT_EQ(StylesRead().back(), Path("STYLES/VURIDE.STY"));
    EXPECT_EQ(EmbeddedSTYName.str(), "VURIDE.STY");
}

TEST_F(SongStyle, AMissingStyleIsReplacedByTheFirstInstalledSubstitute) {
    Touch(Path("STYLES/BOSSA.STY"));
    // ZZJAZZ is missing, so its entries are tried in order: JAZZSWNG is not installed but BOSSA
    // is, and it is read from STYLES.
    WriteList("MINE.NA", "; substitutes\nzzjazz = jazzswng , bossa\n");
    NV->gUserSTYNameBig.assign("/old/style.STY");
    EXPECT_TRUE(Load("ZZJAZZ.STY"));
    EXPECT_EQ(StylesRead().back(), Path("STYLES/BOSSA.STY"));
    EXPECT_TRUE(SourceIsLoadedEmbeddedStyleSubstitution);
}

TEST_F(SongStyle, SubstituteRules) {
    Touch(Path("STYLES/BOSSA.STY"));
    Touch(Path("STYLES/WALTZ.STY"));
    Touch(Path("STYLES/DEFAULT.STY"));
    // Each case gives the list text, the default fallback, the substitution switch, the return
    // code and the chosen file name. 1 means a substitute from the list (the second case reaches
    // WALTZ through OTHER's own entry), 2 the default style, 0 nothing found and -2 substitution
    // off without a default.
    const struct {
        std::string list;
        bool useDefault;
        bool substitute;
        int32_t code;
        std::string chosen;
    } cases[] = {
        {"SAMBA.STY=MISSING,BOSSA\n", false, true, 1, "BOSSA.STY"},
        {"SAMBA.STY=MISSING.STY,OTHER\nOTHER=WALTZ\n", false, true, 1, "WALTZ.STY"},
        {"SAMBA=SUB.STY,BOSSA.STY\n", false, true, 0, ""},
        {"NOTHING=BOSSA\n", true, true, 2, "DEFAULT.STY"},
        {"SAMBA=BOSSA\n", false, false, -2, ""},
        {"SAMBA=BOSSA\n", true, false, 2, "DEFAULT.STY"},
        {"", false, true, 0, ""},
    };
    for (const auto& c : cases) {
        WriteList("RULES.NA", c.list);
        JVWI->StyleNotFoundNOTHINGFoundUseDefault = c.useDefault;
        // The default name is given in lower case, yet DEFAULT.STY is found.
        JVWI->StyleNotFoundNOTHINGFoundUseDefaultNAME.assign("default.sty");
        JVWI->StyleNotFoundSubstitute = c.substitute;
        std::string chosen;
        EXPECT_EQ(SubstituteStyleName("SAMBA.STY", chosen, 255), c.code) << c.list;
        EXPECT_EQ(chosen.empty() ? "" : std::filesystem::path(chosen).filename().string(), c.chosen)
            << c.list;
    }
}

TEST_F(SongStyle, TheFirstListIsReadFirst) {
    Touch(Path("STYLES/BOSSA.STY"));
    Touch(Path("STYLES/WALTZ.STY"));
    // The SAMBA entry from A_VANTOREL.NA wins, although 0FIRST.NA sorts earlier by name.
    WriteList("0FIRST.NA", "SAMBA=WALTZ\n");
    WriteList("A_VANTOREL.NA", "SAMBA=BOSSA\n");
    std::string last;
    EXPECT_EQ(GetSubStyleName("SAMBA", last, 255), "BOSSA.STY");
}

TEST_F(SongStyle, NoSubstituteShowsTheMessageAndKeepsTheOldStyle) {
    JVWI->StyleNotFoundSubstitute = false;
    NV->gUserSTYNameBig.assign("/styles/CURRENT.STY");
    // With substitution off the load fails, gUserSTYNameBig keeps the current style, and the
    // message names the missing style and suggests turning substitutions on.
    EXPECT_FALSE(Load("GONE.STY"));
    EXPECT_EQ(NV->gUserSTYNameBig.str(), "/styles/CURRENT.STY");
    const std::string text = Shown();
    EXPECT_NE(text.find("Can't find STYLE GONE.STY"), std::string::npos) << text;
    EXPECT_NE(text.find("You might enable style substitutions"), std::string::npos) << text;
}

TEST_F(SongStyle, SubstitutesFromTheListsAreBareNamesToo) {
    // A substitute holding folder parts is not followed as a path, so the lookup returns 0 and
    // chooses nothing.
    WriteList("EVIL.NA", "SAMBA=../../etc/passwd\n");
    std::string chosen;
    EXPECT_EQ(SubstituteStyleName("SAMBA.STY", chosen, 255), 0);
    EXPECT_TRUE(chosen.empty());
}

TEST_F(SongStyle, WithStylesOffTheMelodyFitsTheStyleInMemory) {
    OKToLoadStyleWithSongs = false;
    EXPECT_FALSE(FnOKToLoadStyleWithSongs());
    // With the switch off, the load fails and no style file is read.
    EXPECT_FALSE(LoadEmbeddedStyle(FnOKToLoadStyleWithSongs(), 1));
    EXPECT_TRUE(StylesRead().empty());
    OKToLoadStyleWithSongs = true;
    gStyleWindow = 77;  // the style maker is open
    EXPECT_FALSE(FnOKToLoadStyleWithSongs());
    gStyleWindow = 0;
}

TEST_F(SongStyle, TemporaryStyleKeepsTheFirstStyleForTheRestore) {
    Touch(Path("STYLES/BOSSA.STY"));
    Touch(Path("STYLES/WALTZ.STY"));
    NV->gUserSTYNameBig.assign(Path("STYLES/VURIDE.STY"));
    NewVar->NeedToLoadStyleName.assign("BOSSA.STY");
    // The first temporary load keeps VURIDE as the style to restore. The second keeps that record
    // while WALTZ becomes current.
    LoadTemporaryStyle();
    NewVar->NeedToLoadStyleName.assign("WALTZ.STY");
    LoadTemporaryStyle();
    EXPECT_EQ(NV->gUserSTYNameBig.str(), Path("STYLES/WALTZ.STY"));
    EXPECT_TRUE(NewVar->StyleIsTemporary);
    // RestoreStyle reads VURIDE back, clears StyleIsTemporary and empties RestoreItStyleName.
    RestoreStyle();
    EXPECT_EQ(StylesRead().back(), Path("STYLES/VURIDE.STY"));
    EXPECT_FALSE(NewVar->StyleIsTemporary);
    EXPECT_TRUE(NewVar->RestoreItStyleName.empty());
}

TEST_F(SongStyle, BuiltInStyleFallsBackToThePreferredStyleExceptForStyleOne) {
    JVWI->StyleNotFoundSubstitute = false;
    std::filesystem::remove(Path("STYLES/VURIDE.STY"));
    SongStyleNum = 1;
    // Style 1 has no fallback: with VURIDE.STY removed, nothing is read and no style is loaded.
    xLoadInBuiltInStyle();
    EXPECT_EQ(StylesRead().size(), 0u);
    EXPECT_FALSE(ZZStyleIsLoaded);

    Touch(Path("STYLES/VURIDE.STY"));
    SongStyleNum = 5;
    // Style 5's file is missing, so the preferred first style VURIDE.STY is loaded, SongStyleNum
    // becomes 1 and JAZZSWFound is set.
    xLoadInBuiltInStyle();
    EXPECT_TRUE(ZZStyleIsLoaded) << "ZZETHNIC is missing: the preferred first style";
    EXPECT_TRUE(JAZZSWFound);
    EXPECT_EQ(SongStyleNum, 1);
    EXPECT_EQ(StylesRead().back(), Path("STYLES/VURIDE.STY"));
}

}  // namespace
