// Which bars carry bar settings, the one-line summary of them, and the F6
// key that cycles a bar's part marker, on the program's real start-up.
#include "song/settings/bar_settings_status.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/globals_gen.h"
#include "song/settings/bar_markers.h"
#include "song/settings/bar_tempo.h"
#include "song/settings/chorus_bar_changes.h"
#include "song/settings/song_settings.h"
#include "support/startup_fixture.h"

namespace {

using BarSettings = StartUpTest;

// Returns a reference into the settings table, so the cases below write straight into one chorus
// and bar.
Tf5ChorusChange& Block(int chorus, int bar) {
    return Shared->f5ChorusChanges[chorus][bar];
}

TEST_F(BarSettings, SummaryOfEachKindOfSetting) {
    // Each case names a setting, a lambda that puts it on bar 9, and the summary bar 9 then shows.
    // The LiveKits and volume summaries end without the trailing space the others have.
    struct Case {
        const char* what;
        std::function<void()> set;
        const char* summary;
    };
    const Case cases[] = {
        {"time signature and tempo",
         [] {
             NV->BarTimeSig[9] = 3;
             ChorusBarSetTempoNum(0, 9, 90);
         },
         "Bar Settings: TimeSig to 3/4. Tempo change to 90. "},
        {"negative percentage tempo", [] { InternalSetPercentTempoChange(9, -10, 0); },
         "Bar Settings: % Tempo change= -10%. "},
        {"patch in a later chorus", [] { ChorusBarSetBarGM2Patch(5, 2, 9, 33); },
         "Bar Settings: Patch changes. "},
        {"harmony", [] { ChorusBarSetHarmonyChange(3, 1, 9, 4); },
         "Bar Settings: Harmony changes. "},
        {"notation line", [] { InternalSetNotationLayoutNewLine(9, 1, 0); },
         "Bar Settings: Notation new line. "},
        {"LiveKits in chorus 7", [] { Block(7, 9).LiveKitsStyleCHangeName.assign("Brushes"); },
         "Bar Settings: LiveKits changes."},
        {"mute in chorus 2",
         [] { Block(2, 9).NothingMuteNormalChangeFadeLouder_BDPGSMSTAll[4] = 1; },
         "Bar Settings: Volume changes."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case resets the records and reruns start-up, so no earlier case's setting remains.
        // With no settings, the title comes back unchanged.
        ResetGlobalRecordsForTests();
        ASSERT_TRUE(RunProgramStartUp({}));
        AssignAllF5Status();
        ASSERT_TRUE(ALLF5Empty());
        EXPECT_EQ(F5String("Title", 9), "Title");
        c.set();
        AssignAllF5Status();
        // Only bar 9 gains a status; a setting in a later chorus, such as chorus 7, still marks
        // the bar.
        EXPECT_FALSE(NV->F5Empty[9]);
        EXPECT_TRUE(NV->F5Empty[10]);
        EXPECT_FALSE(ALLF5Empty());
        EXPECT_EQ(F5String("Title", 9), c.summary);
        EXPECT_EQ(F5String("Title", 10), "Title");
    }
}

TEST_F(BarSettings, ChorusTotalsCountAbsoluteAmountsAndStopAtTheFirstChorus) {
    EXPECT_EQ(f5ChorusesTotalForBar(4), 0);
    // Amounts are counted by absolute value: -10 gives 10 in chorus 3 and nothing in chorus 2.
    Block(3, 4).PercentChangeInTempo = -10;
    EXPECT_EQ(f5ChorusesTotalForBarChorus(4, 3), 10);
    EXPECT_EQ(f5ChorusesTotalForBarChorus(4, 2), 0);
    Block(6, 4).NothingMuteNormalChangeFadeLouderAMOUNT_BDPGSMSTAll[0] = -5;
    EXPECT_EQ(f5ChorusesTotalForBar(4), 10);  // chorus 3 is the first with any
    // -5 in chorus 6 gives 5.
    EXPECT_EQ(f5ChorusesTotalForBarChorus(4, 6), 5);
    // Offsets, markers and section letters are not settings.
    Block(8, 5).SectionLetterForBar = 3;
    Block(8, 5).SimplePartMarkerForBar = true;
    Block(8, 5).BarOffset_BeatOffsetmsAmount[0] = 40;
    EXPECT_EQ(f5ChorusesTotalForBar(5), 0);
    // GetF5StatusEmpty takes the bar first, then the chorus.
    EXPECT_TRUE(GetF5StatusEmpty(5, 8));
    EXPECT_FALSE(GetF5StatusEmpty(4, 3));
    EXPECT_TRUE(GetF5StatusEmpty(4, 2));
}

TEST_F(BarSettings, SongWideQueries) {
    EXPECT_FALSE(AnyVolumeChanges());
    EXPECT_FALSE(AnyLiveKitsChanges());
    // Chorus 40 at sheet bar 255 still counts, both for the song and for that bar.
    Block(40, 255).NothingMuteNormalChangeFadeLouder_BDPGSMSTAll[8] = 2;
    Block(0, 17).LiveKitsStyleCHangeName.assign("K");
    EXPECT_TRUE(AnyVolumeChanges());
    EXPECT_TRUE(AnyVolumeChangesAtBar(255));
    EXPECT_FALSE(AnyVolumeChangesAtBar(254));
    EXPECT_TRUE(AnyLiveKitsChanges());
    EXPECT_TRUE(AnyLiveKitsChangesAtBar(17));
    EXPECT_FALSE(AnyVolumeChangesAtBar(300));  // outside the sheet: no setting, no crash
    // Bar -1 is accepted by AssignF5Status, and the string for bar 400 is just the title.
    AssignF5Status(-1);
    EXPECT_EQ(F5String("x", 400), "x");
}

TEST_F(BarSettings, F6CyclesThePartMarker) {
    const int substyles = TotalSubstyles();
    ASSERT_GE(substyles, 2);
    // This bar is three past the chorus start, because the start itself behaves differently below.
    const int bar = SongChorusBegin + 3;
    SetMultiPartMarker(bar, 0, false);
    std::vector<int> seen;
    // Pressing F6 substyles + 2 times from 0 steps through 1 up to the last substyle, wraps to 0,
    // then starts again at 1, and playback is not started.
    for (int i = 0; i < substyles + 2; ++i) {
        f6_NewPart(bar);
        seen.push_back(GetMultiPartMarker(bar));
    }
    std::vector<int> expected;
    for (int m = 1; m <= substyles; ++m) {
        expected.push_back(m);
    }
    expected.push_back(0);
    expected.push_back(1);
    EXPECT_EQ(seen, expected);
    EXPECT_FALSE(ImmediatePlayBack);

    // The chorus start always keeps a marker.
    SetMultiPartMarker(SongChorusBegin, static_cast<uint8_t>(substyles), false);
    // At the chorus start, the last marker wraps to 1 instead of 0.
    f6_NewPart(SongChorusBegin);
    EXPECT_EQ(GetMultiPartMarker(SongChorusBegin), 1);
}

}  // namespace
