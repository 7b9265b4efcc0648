// The per-beat scale-chord records, chord sets and soloist chord classes; the
// chorus ranges of the melody.
#include <gtest/gtest.h>

#include "core/chord/chord_symbol_chars.h"
#include "platform/user_notices.h"
#include "song/timeline/chord_timeline.h"
#include "song/timeline/chorus_form.h"
#include "song/timeline/scale_chords.h"
#include "song/timeline/song_positions.h"
#include "song/tracks/track_init.h"
#include "song/tracks/track_store.h"
#include "support/chords_fixture.h"

namespace {

class ChordSetsTest : public ChordsTest {
  protected:
    // Fills beats 1 to 4 of bar 1 with one chord and makes bar 1 the only bar, so every record
    // comes from it.
    void OneBar(uint8_t degree, uint8_t type, uint8_t slash, uint8_t scale) {
        Shared->RCTotalBarsPlus = 1;
        StyleBeats = 4;
        for (int beat = 1; beat <= 4; ++beat) {
            (*RCRoot)[1][beat] = degree;
            (*RCActualChord)[1][beat] = type;
            (*RCSlash)[1][beat] = slash;
            Shared->RCActualScale[1][beat] = scale;
        }
    }
    // Formats the soloist root, scale, chord and slash of the given beat in bar 1 as
    // root/scale/chord/slash.
    std::string Soloist(int beat) {
        return std::to_string(NV->SoloistRCRoot[1][beat]) + "/" +
               std::to_string(NV->SoloistRCActualScale[1][beat]) + "/" +
               std::to_string(NV->SoloistRCActualChord[1][beat]) + "/" +
               std::to_string(NV->SoloistRCSlash[1][beat]);
    }
};

TEST_F(ChordSetsTest, RecordsPerBeat) {
    OneBar(5, 2, 0, 1);
    // One record is written per beat, so a single 4-beat bar gives four, and record 3 is beat 4.
    AssignScaleChordDataArray(true);
    EXPECT_EQ(ScaleChordDataHead, 4);
    const ScaleChordEntry& e = ScaleChordDataTable()[3];
    EXPECT_EQ(e.root, 5);
    EXPECT_EQ(e.scale, 1);
    EXPECT_EQ(e.chord, 1);  // "Maj" and the triad are one chord
}

TEST_F(ChordSetsTest, SlashChordsOfChordSetOne) {
    // F/G in C: degree 5, a major triad over the bass two semitones up.
    OneBar(5, 1, 2, 1);
    JVWI->ChordSet = 1;
    AssignScaleChordDataArray(true);
    // For the soloist the slash is folded away: root 2, scale 3, chord 19 and slash 0.
    EXPECT_EQ(Soloist(1), "2/3/19/0");
    uint8_t root, type, scale, slash;
    ASSERT_TRUE(RemapSlash(2, 5, 1, root, type, scale, slash));
    EXPECT_EQ(root, 7);
    EXPECT_EQ(type, 128);
    EXPECT_EQ(scale, 12);
    // False means no remap applies to that combination, and the outputs are not checked then.
    EXPECT_FALSE(RemapSlash(2, 4, 1, root, type, scale, slash));
    EXPECT_FALSE(RemapSlash(3, 0, 16, root, type, scale, slash));
    ASSERT_TRUE(RemapSlash(5, 0, 6, root, type, scale, slash));
    EXPECT_EQ(root, 5);
    EXPECT_EQ(type, 7);
    EXPECT_EQ(scale, 2);
    ASSERT_TRUE(RemapSlash(8, 10, 7, root, type, scale, slash));
    EXPECT_EQ(root, 6);
    EXPECT_EQ(type, 6);
}

TEST_F(ChordSetsTest, MajorAsDominantSeventh) {
    OneBar(9, 1, 0, 1);
    JVWI->ChordSet = 2;
    JVWI->CIsC7 = true;
    AssignScaleChordDataArray(true);
    // With ChordSet 2 and CIsC7 set, the soloist sees the major chord as type 64 with scale 7.
    EXPECT_EQ(Soloist(4), "9/7/64/0");
    // Writing a solo track keeps the records as they are.
    AssignScaleChordDataArray(false);
    EXPECT_EQ(ScaleChordDataTable()[0].chord, 1);
}

TEST_F(ChordSetsTest, UniqueTypes) {
    const std::pair<uint8_t, uint8_t> remaps[] = {{2, 1},    {24, 17},  {12, 4}, {99, 56},
                                                  {100, 58}, {103, 57}, {64, 64}};
    // Each pair maps an extended type to its unique type, and 64 maps to itself.
    for (const auto& [from, to] : remaps)
        EXPECT_EQ(RemapExtToUnique(from), to);
}

TEST_F(ChordSetsTest, CancelledChoiceKeepsSetOne) {
    // No choice dialog is installed here. The call returns false and ChordSet becomes 1.
    JVWI->ChordSet = 0;
    EXPECT_FALSE(SetChordSetAndCIsC7());
    EXPECT_EQ(JVWI->ChordSet, 1);
}

TEST_F(ChordSetsTest, TheInstalledDialogsChoiceIsTaken) {
    // The dialog is handed the number of choices, the current set and a third value, and returns
    // the chosen set. This one picks 2 only for three choices with set 1 current, and it is
    // removed right after the call.
    InstallChordSetChoiceDialog([](int32_t choices, int32_t current, int32_t) {
        return choices == 3 && current == 1 ? 2 : 0;
    });
    JVWI->ChordSet = 1;
    SetChordSetAndCIsC7();
    InstallChordSetChoiceDialog(nullptr);
    EXPECT_EQ(JVWI->ChordSet, 2);
}

TEST_F(ChordSetsTest, SoloistClasses) {
    const std::pair<int, uint8_t> classes[] = {
        {1, 1},   {40, 1},  {0, 2},   {6, 2},  {16, 3}, {19, 4}, {32, 5}, {33, 6},
        {184, 7}, {128, 8}, {177, 8}, {65, 9}, {70, 9}, {64, 9}, {76, 9}, {200, 0}};
    // Classes run 1 to 9, and a type with no class, 200, gives 0.
    for (const auto& [type, expected] : classes) {
        ThisActualChord = type;
        EXPECT_EQ(xThisSSChord(true), expected) << type;
    }
    ThisActualChord = 41;  // add2 carries its own class
    EXPECT_EQ(xThisSSChord(true), 1);
    EXPECT_EQ(ThisAltSSChord, 11);
    // Type 42 sets ThisAltSSChord back to 0.
    ThisActualChord = 42;
    EXPECT_EQ(xThisSSChord(true), 3);
    EXPECT_EQ(ThisAltSSChord, 0);
}

class MelodyChorusTest : public ChordsTest {
  protected:
    // Every track is created and emptied, and an 8-bar chorus from sheet bar 1 is typed in.
    void SetUp() override {
        ChordsTest::SetUp();
        ASSERT_TRUE(OnceOnlyInitAllTracks());
        for (int t = 0; t < kTrackCount; ++t) {
            Tr[t]->FinishTrackCompose();
            Tr[t]->PlayEvCount = 0;
        }
        SongChorusBegin = 1;
        SongChorusEnd = 8;
        StyleBeats = 4;
        TypeBars(1, {"C", "F", "G", "C", "C", "F", "G", "C"});
    }
    void TearDown() override {
        ReleaseAllTracks();
        ChordsTest::TearDown();
    }
    // Appends one note-on, status 0x90, at the given tick to track 5 and counts it as played.
    void Note(int32_t tick) {
        BigEvent ev{};
        MakeEv(ev, tick, 0x90, 60, 100, 5, 120, 0);
        Tr[5]->InsertEvent(ev, Tr[5]->PlayEvCount);
        ++Tr[5]->PlayEvCount;
    }
};

TEST_F(MelodyChorusTest, MuteRangeNeedsThreeChoruses) {
    // With two choruses there are no middle choruses, and the mute range stays 0 to 0.
    SongTotalChoruses = 2;
    AssignRCChords();
    CalculateMuteMelodyData(true, false);
    EXPECT_EQ(Shared->TickToStartMuteMelody, 0);
    EXPECT_EQ(Shared->TickToEndMuteMelody, 0);
    SongTotalChoruses = 4;
    AssignRCChords();
    CalculateMuteMelodyData(true, false);
    // Chorus 2 starts at song bar 9, chorus 4 at bar 25 (two lead-in bars).
    EXPECT_EQ(Shared->TickToStartMuteMelody, TickOfAnyBar(9) - 30);
    EXPECT_EQ(Shared->TickToEndMuteMelody, TickOfAnyBar(25) - 30);
    // Passing false as the first argument clears the range.
    CalculateMuteMelodyData(false, false);
    EXPECT_EQ(Shared->TickToStartMuteMelody, 0);
}

TEST_F(MelodyChorusTest, PickupNotesWidenTheLead) {
    SongTotalChoruses = 3;
    AssignRCChords();
    // Tick 960, after the two 480-tick lead-in bars, is where the melody's first chorus starts. A
    // note 100 ticks before it is a pickup and moves the mute start 100 ticks earlier than the
    // default 30.
    const int32_t chorusStart = 4 * 240;
    Note(chorusStart - 100);
    CalculateMuteMelodyData(true, false);
    EXPECT_EQ(Shared->TickToStartMuteMelody, TickOfAnyBar(9) - 130);
    // A first note more than a bar early is no pickup.
    Tr[5]->PlayEvCount = 0;
    // 600 ticks is more than one 480-tick bar.
    Note(chorusStart - 600);
    CalculateMuteMelodyData(true, false);
    EXPECT_EQ(Shared->TickToStartMuteMelody, TickOfAnyBar(9) - 30);
    // With the second argument true, ForceAudioLeadIn replaces the lead of 30.
    NewVar->ForceAudioLeadIn = 200;
    CalculateMuteMelodyData(true, true);
    EXPECT_EQ(Shared->TickToStartMuteMelody, TickOfAnyBar(9) - 200);
}

TEST_F(MelodyChorusTest, ChorusRangesAndErasing) {
    SongTotalChoruses = 2;
    AssignRCChords();
    int32_t start = -1, end = -1;
    GetStartTickEndTickForChoruses(1, start, end, false);
    EXPECT_EQ(start, end);  // no middle choruses
    // With two choruses, chorus 2 runs from 30 ticks before its start to 0xFFFFF.
    GetStartTickEndTickForChoruses(2, start, end, false);
    EXPECT_EQ(start, TickOfAnyBar(9) - 30);
    EXPECT_EQ(end, 0xFFFFF);
    // Chorus 0 starts at tick 0.
    GetStartTickEndTickForChoruses(0, start, end, false);
    EXPECT_EQ(start, 0);
    GetStartTickEndTickForChoruses(7, start, end, false);  // unknown: unchanged
    EXPECT_EQ(start, 0);
    // This call leaves TickToStartMuteMelody as it was.
    Shared->TickToStartMuteMelody = 11;
    GetStartTickEndTickForChoruses(0, start, end, false);
    EXPECT_EQ(Shared->TickToStartMuteMelody, 11);

    // Tick 1440 falls in chorus 1, which spans ticks 960 to 4800, and tick 5760 falls in chorus 2.
    Note(480 * 3);   // chorus 1
    Note(480 * 12);  // chorus 2
    // With two choruses, chorus 1 gives an empty range and nothing is removed; chorus 2 removes
    // the second note.
    DeleteMiddleChorusesOfMelody(5, false, 1);
    EXPECT_EQ(Tr[5]->PlayEvCount, 2);
    DeleteMiddleChorusesOfMelody(5, false, 2);
    EXPECT_EQ(Tr[5]->PlayEvCount, 1);
    // Answering no keeps the notes and the notation window's track.
    NewVar->private_NWTrk = 3;
    HeadlessNotices().answer = false;
    DeleteMiddleChorusesOfMelody(5, true, 0);
    EXPECT_EQ(Tr[5]->PlayEvCount, 1);
    EXPECT_EQ(NewVar->private_NWTrk, 3);
}

TEST_F(MelodyChorusTest, ForcedNumberOfChoruses) {
    SongTotalChoruses = 2;
    JVWI->ForceToNumberOfChoruses = true;
    JVWI->ForceToNumberOfChorusesNumber = 5;
    // Forcing 5 choruses gives 5 × 8 = 40 bars and shows 5 in gChar80.
    xForceToCorrectNumberOfChoruses();
    EXPECT_EQ(SongTotalChoruses, 5);
    EXPECT_EQ(Shared->RCTotalBarsSmall, 40);
    EXPECT_EQ(NV->gChar80.text(), "5");
    JVWI->ForceToNumberOfChorusesNumber = 3;
    // A smaller forced number leaves the 5 choruses in place.
    xForceToCorrectNumberOfChoruses();
    EXPECT_EQ(SongTotalChoruses, 5);
}

}  // namespace
