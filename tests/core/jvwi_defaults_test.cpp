/*
 * Checks the factory values that JVWIInit puts into the global TJVWI record, through the
 * RecordsTest fixture, and the helpers that reset parts of it. Some defaults depend on outside
 * state: Machine() screen height and font look-up, JVSAFERMODE and XLanguage. Tests that change
 * such state call JVWIInit again, after VeryEarlyInit where fonts change, and then read the
 * record.
 */
#include <gtest/gtest.h>

#include "core/globals_gen.h"
#include "core/jvwi_defaults.h"
#include "support/records_fixture.h"

class JVWIDefaults : public RecordsTest {};

TEST_F(JVWIDefaults, NotableFactoryValues) {
    const TJVWI& r = *JVWI;
    EXPECT_TRUE(r.AllowAnyRests);
    EXPECT_EQ(r.ImportForHowManyBars, 1000);
    EXPECT_TRUE(r.ChanOK[0]);
    EXPECT_TRUE(r.ChanOK[15]);
    EXPECT_EQ(r.NotationWindowY, 10);
    EXPECT_DOUBLE_EQ(r.LeftRealMargin.toDouble(), 0.25);
    // FavHarm matches its index at 49 and is 0 from 50.
    EXPECT_EQ(r.FavHarm[49], 49);
    EXPECT_EQ(r.FavHarm[50], 0);
    EXPECT_EQ(r.Slide[0], -2);
    EXPECT_EQ(r.Slide[2], 2);
    EXPECT_EQ(r.JVWIhintTimerLen, 750);
    EXPECT_EQ(r.JVWIhintShowLen, 24000);
    EXPECT_EQ(r.NumberofUndos, 99);
    EXPECT_EQ(r.VocSynthSubstitution.str(), "la");
    EXPECT_EQ(r.TimerResolutioninMS, 1);
    EXPECT_EQ(r.JVWISizeReportedByEXE, 249893);
    EXPECT_EQ(r.MainScreenFontIndex, 4);
    EXPECT_EQ(r.CustomChordSheetLF.lfFaceName.text(), "Times New Roman");
    EXPECT_EQ(r.private_AudioDriverType, 2);
    EXPECT_TRUE(r.UsingDXi);
    EXPECT_EQ(r.guiColors.arrayMaxIdx, 17u);
    EXPECT_EQ(r.guiColors.colors[0], 255);
    EXPECT_EQ(r.audioEditSettings.defaultFadeDuration, 440);
    // EventListFilter is checked byte by byte: each byte is 1, whatever fields it holds.
    const auto* filter = reinterpret_cast<const uint8_t*>(&r.EventListFilter);
    for (size_t i = 0; i < sizeof r.EventListFilter; ++i)
        EXPECT_EQ(filter[i], 1) << i;
}

TEST_F(JVWIDefaults, AllFiveSentinelsAre231) {
    const TJVWI& r = *JVWI;
    // The unary plus turns each field into an int, so the list has one element type.
    for (int v :
         {+r.MustEqual231, +r.xMustEqual231A, +r.MustEqual231b, +r.MustEqual231c, +r.MustEqual231d})
        EXPECT_EQ(v, 231);
}

TEST_F(JVWIDefaults, CamGroupKeepsItsFileNameOrDashes) {
    EXPECT_EQ(JVWI->CAM.CAMMIDIFileName.str(), "-----------");
    EXPECT_EQ(JVWI->CAM.CAMJVNumBars, 32);
    EXPECT_TRUE(JVWI->CAM.CAMBassChannels[1]);
    EXPECT_FALSE(JVWI->CAM.CAMBassChannels[0]);
    JVWI->CAM.CAMMIDIFileName = "tune.mid";
    JVWI->CAM.CAMJVNumBars = 7;
    // SetCAMToDefaults resets the other CAM fields but keeps the MIDI file name.
    SetCAMToDefaults();
    EXPECT_EQ(JVWI->CAM.CAMMIDIFileName.str(), "tune.mid");
    EXPECT_EQ(JVWI->CAM.CAMJVNumBars, 32);
}

TEST_F(JVWIDefaults, ChordSheetRowsFollowTheScreenHeight) {
    // At height 600 there are 12 rows, and at 601 there are 17, so the step lies above 600.
    for (auto [height, rows] : {std::pair{600, 12}, {601, 17}}) {
        Machine().screenHeight = height;
        JVWIInit();
        EXPECT_EQ(JVWI->AutoAdjustChordSheetMAX, rows) << height;
    }
}

TEST_F(JVWIDefaults, TitleFontFallsBackThroughInstalledFonts) {
    struct Case {
        int one, two, times;
        const char* expected;
    } cases[] = {
        {-1, -1, -1, "Arial"},
        {-1, -1, 0, "Arial"},  // a font at index 0 counts as missing
        {-1, -1, 3, "Times New Roman"},
        {-1, 2, 3, "Jamvera Jazz Chords"},
        {5, 2, 3, "Jamvera Chords"},
    };
    for (const Case& c : cases) {
        // The fake look-up returns -1 for a missing face, and it copies c so it stays valid after
        // the loop step.
        Machine().fontIndex = [c](std::string_view face) {
            if (face == kChordSymbolFontOne)
                return c.one;
            if (face == kChordSymbolFontTwo)
                return c.two;
            return face == "Times New Roman" ? c.times : -1;
        };
        VeryEarlyInit();
        JVWIInit();
        EXPECT_EQ(JVWI->ChordSheetTitleFontName.str(), c.expected);
    }
}

TEST_F(JVWIDefaults, MissingChordFontMovesTheChordFontIndex) {
    // With the default Machine state the chord font starts at 1. Once font one is found at 4, it
    // stays at 3.
    EXPECT_EQ(JVWI->ChordFontIndex, 1);  // font one missing: 3 falls back to 1
    Machine().fontIndex = [](std::string_view face) {
        return face == kChordSymbolFontOne ? 4 : -1;
    };
    VeryEarlyInit();
    JVWIInit();
    EXPECT_EQ(JVWI->ChordFontIndex, 3);
}

TEST_F(JVWIDefaults, SaferModeTurnsAudioOff) {
    // Safer mode sets the audio driver to 0, turns off every audio-on flag and sets resample
    // quality to 0.
    JVSAFERMODE = true;
    JVWIInit();
    EXPECT_EQ(JVWI->private_AudioDriverType, 0);
    EXPECT_FALSE(JVWI->UsingDXi);
    EXPECT_FALSE(JVWI->AlwaysOnASIO);
    EXPECT_FALSE(JVWI->wasapiAlwaysOn);
    EXPECT_EQ(JVWI->wasapiResampleQualityI, 0);
}

TEST_F(JVWIDefaults, RangesCoverTheChorus) {
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(JVWI->SetRangeBar[i], 1);
        EXPECT_EQ(JVWI->SetRangeNumBars[i], 32);
        EXPECT_EQ(JVWI->SetRangeTicksEarly[i], 50);
    }
}

TEST_F(JVWIDefaults, AsianInterfacesUseTheFirstStaffFonts) {
    // Language 10 gives the normal staff fonts title font index 0. With language 0, the jazz fonts
    // give index 2 and set the jazz flag.
    XLanguage = 10;
    SetStaffFontsToNormal();
    EXPECT_EQ(JVWI->TitleFontIndex, 0);
    XLanguage = 0;
    SetStaffFontsToJazz();
    EXPECT_EQ(JVWI->TitleFontIndex, 2);
    EXPECT_TRUE(JVWI->UsingJazzMusicFont);
}
