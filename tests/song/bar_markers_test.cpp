// Part markers, substyle pairs, fill flags, section letters, chained style
// names and the multi-part style changes of the played song.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/style_lookup.h"
#include "song/pending_application_core.h"
#include "song/pending_arrangement.h"
#include "song/settings/bar_markers.h"
#include "song/settings/chorus_bar_changes.h"
#include "song/settings/song_settings.h"
#include "song/style/style_changes.h"
#include "song/timeline/chord_timeline.h"
#include "support/chords_fixture.h"

namespace {

// SongPairs sets how many extra substyle pairs the song has. StyleFile writes a stub style file at
// Path(name), so style lookups can find it.
class BarMarkersTest : public ChordsTest {
  protected:
    void SongPairs(uint8_t pairs) { SetSongExtraMultiStylesPairs(pairs); }
    void StyleFile(const std::string& name) { std::ofstream(Path(name)) << "style"; }
};

TEST_F(BarMarkersTest, CombinedMarkerNeedsTheSubstylesToExist) {
    // Marker 4 is stored as part 2 of the bar plus a boost of 1 pair: 2 + 2 × 1 = 4.
    SetMultiPartMarker(7, 4, false);
    EXPECT_EQ(NV->BarNewPart[7], 2);
    EXPECT_EQ(GetSongByte(v7::kSubstyleBoost + 7), 1);
    EXPECT_EQ(GetMultiPartMarker(7), 2);  // only the basic pair: the pair part is dropped
    SongPairs(1);
    // One extra pair adds two substyles, four in all, and the stored boost now counts.
    EXPECT_EQ(TotalSubstyles(), 4);
    EXPECT_EQ(GetMultiPartMarker(7), 4);
    SetMultiPartMarker(7, 0, false);
    EXPECT_EQ(GetMultiPartMarker(7), 0);
    // Marker 3 splits into part 1 and boost 1.
    SetMultiPartMarker(7, 3, false);
    EXPECT_EQ(NV->BarNewPart[7], 1);
    EXPECT_EQ(GetSubstyleBoost(0, 7, 0), 1);
    SetMultiPartMarker(300, 3, false);  // outside the sheet: ignored
    EXPECT_EQ(GetMultiPartMarker(-5), 0);
}

TEST_F(BarMarkersTest, SubstyleCountsAndNames) {
    // Both counts start at 2. A temporary style takes its count from gStyleSubstyles, and
    // TotalSubstyles follows it.
    EXPECT_EQ(StyleSubstyles(), 2);
    EXPECT_EQ(SongSubstyles(), 2);
    NewVar->StyleIsTemporary = true;
    gStyleSubstyles = 6;
    EXPECT_EQ(StyleSubstyles(), 6);
    EXPECT_EQ(TotalSubstyles(), 6);
    NewVar->StyleIsTemporary = false;
    EXPECT_EQ(xSubstyleName(0), "<No change of substyle>");
    // Substyle 3 is letter c, and its part name is read from index 2 of StyleMultiStylePartNames;
    // the name is cleared again afterwards.
    EXPECT_EQ(xSubstyleName(3), "c");
    StyleMultiStylePartNames[2] = "Bridge";
    EXPECT_EQ(xSubstyleName(3), "c Bridge");
    StyleMultiStylePartNames[2].clear();
}

TEST_F(BarMarkersTest, FillFlagsAndSectionLetters) {
    EXPECT_FALSE(GetSimplePartMarkerForBar(0));
    NV->UndoText = "before";
    ToggleSimplePartMarkerForBar(0, true);  // snapshot, but nothing to change
    EXPECT_EQ(NV->UndoText.str(), "Fill for part marker");
    // This toggle turns bar 9's fill flag on from off.
    ToggleSimplePartMarkerForBar(9, false);
    EXPECT_TRUE(GetSimplePartMarkerForBar(9));
    SetSimplePartMarkerForBar(256, true);

    // Letter 2 is kept and 40 is refused. 30 is accepted as a number and also sets the stored
    // letter to 0.
    SetSectionLetterForBar(4, 2);
    EXPECT_EQ(GetSectionLetterForBar(4), 2);
    SetSectionLetterForBar(4, 40);  // not a letter or number: unchanged
    EXPECT_EQ(GetSectionLetterForBar(4), 2);
    SetSectionLetterForBar(4, 30);  // a number clears the letter
    EXPECT_EQ(GetSectionLetterForBar(4), 30);
    EXPECT_EQ(Shared->f5ChorusChanges[0][4].SectionLetterForBar, 0);
    SetSectionLetterForBar(4, 0);
    EXPECT_EQ(GetSectionLetterForBar(4), 0);
    // A number field holding 36 reads back as 0.
    Shared->f5ChorusChanges[0][5].SectionNumberForBar = 36;  // damaged data
    EXPECT_EQ(GetSectionLetterForBar(5), 0);
    EXPECT_EQ(GetSectionLetterForBar(0), 0);
}

TEST_F(BarMarkersTest, ChainedStyleNames) {
    // The names are stored upper-cased and cut to 8 characters. Emptying the array and calling
    // GetSongMultiStyleNames reads them back in that stored form.
    SongMultiStyleNames[1] = "jazzy2";
    SongMultiStyleNames[2] = "averylongname";
    SetSongMultiStyleNames();
    SongMultiStyleNames.fill({});
    GetSongMultiStyleNames();
    EXPECT_EQ(SongMultiStyleNames[1].str(), "JAZZY2");
    EXPECT_EQ(SongMultiStyleNames[2].str(), "AVERYLON");
    bool fromStyle = true;
    EXPECT_EQ(GETOverallMultiStyleNames(1, fromStyle), "");  // the song defines no pairs yet
    // Once two pairs are defined, pair 1's name comes from the song, and that sets fromStyle to
    // false.
    SongPairs(2);
    EXPECT_EQ(GETOverallMultiStyleNames(1, fromStyle), "JAZZY2");
    EXPECT_FALSE(fromStyle);
}

TEST_F(BarMarkersTest, ChorusStartAndEndCommands) {
    SongChorusBegin = 1;
    SongChorusEnd = 8;
    SongTotalChoruses = 1;
    StyleBeats = 4;
    TypeBars(1, {"C"});
    // Bar 255 is refused as a chorus start. Bar 12 is accepted and, being past the end at 8, pulls
    // the end to 12 too; this also sets the undo text and marks the file dirty.
    MakeThisBarCHorusBegin(255);
    EXPECT_EQ(SongChorusBegin, 1);
    MakeThisBarCHorusBegin(12);
    EXPECT_EQ(SongChorusBegin, 12);
    EXPECT_EQ(SongChorusEnd, 12);
    EXPECT_EQ(NV->UndoText.str(), "Song Settings");
    EXPECT_TRUE(FileIsDirty);
    // 255 is accepted as a chorus end. An end of 5, before the start at 12, then pulls the start
    // back to 5.
    MakeThisBarCHorusEnd(255);
    EXPECT_EQ(SongChorusEnd, 255);
    MakeThisBarCHorusEnd(5);
    EXPECT_EQ(SongChorusBegin, 5);
    EXPECT_EQ(Shared->RCTotalBarsSmall, 5);  // the timeline was rebuilt
}

TEST_F(BarMarkersTest, MultiPartStyleChangesAlongThePlayedSong) {
    // Pair 1 is named JAZZ2, and a stub JAZZ2.STY is written for it.
    StyleFile("JAZZ2.STY");
    SongPairs(1);
    SongMultiStyleNames[1] = "JAZZ2";
    SetSongMultiStyleNames();
    SongChorusBegin = 1;
    SongChorusEnd = 6;
    SongTotalChoruses = 1;
    StyleBeats = 4;
    TypeBars(1, {"C", "F", "G", "C", "F", "C"});
    // Markers 1 and 2 belong to the style's own pair, and markers 3 and 4 belong to pair 1.
    const uint8_t markers[] = {1, 2, 3, 4, 1, 0};  // a b c d a
    for (int bar = 1; bar <= 6; ++bar)
        SetMultiPartMarker(bar, markers[bar - 1], false);
    AssignRCChords();
    // Bar 3's marker 3 is part 1 of pair 1, so its part marker and multi-part marker differ.
    EXPECT_EQ(NewVar->RCPartMarker[3], 1);
    EXPECT_EQ(NewVar->RCMultiPartMarker[3], 3);
    // A style change is recorded only where the pair changes. Bar 3 enters pair 1, bar 4 stays in
    // it, and bar 5 returns to the song's own style.
    EXPECT_EQ(NewVar->RCMultiPartStyleChange[1].str(), "");
    EXPECT_EQ(NewVar->RCMultiPartStyleChange[2].str(), "");
    EXPECT_EQ(NewVar->RCMultiPartStyleChange[3].str(), "JAZZ2.STY");
    EXPECT_EQ(NewVar->RCMultiPartStyleChange[4].str(), "");
    EXPECT_EQ(NewVar->RCMultiPartStyleChange[5].str(), AddSty(xSongOrStyleName(0, false)));
    EXPECT_TRUE(AnyMultiPartStyleChanges());
    EXPECT_FALSE(AnyShoeHornStyleChanges());
    EXPECT_EQ(GetStyleChangeBEST(1, 3, 3), "JAZZ2.STY");
    // While custom MIDI is being written, the same lookup gives no change.
    WritingCustomMIDI = true;
    EXPECT_EQ(GetStyleChangeBEST(1, 3, 3), "");
    WritingCustomMIDI = false;
    // A pair whose file is missing falls back to the song's style.
    std::filesystem::remove(Path("JAZZ2.STY"));
    AssignRCChords();
    EXPECT_EQ(NewVar->RCMultiPartStyleChange[3].str(), AddSty(xSongOrStyleName(0, false)));
    EXPECT_EQ(SongMultiStyleNames[1].str(), "JAZZ2");  // the names come back for later readers
}

TEST_F(BarMarkersTest, PlainStyleGivesNoMultiPartChanges) {
    SongChorusBegin = 1;
    SongChorusEnd = 4;
    SongTotalChoruses = 1;
    StyleBeats = 4;
    TypeBars(1, {"C"});
    // Marker 2 stays within the style's own pair, so nothing switches style file.
    SetMultiPartMarker(2, 2, false);
    AssignRCChords();
    EXPECT_FALSE(AnyMultiPartStyleChanges());
    EXPECT_FALSE(AnyStyleChangesInTheSong(true));
    // A change kept only in a later chorus counts when every chorus is asked.
    ChorusBarSetStyleChange(3, 2, "BOSSA.STY", false);
    EXPECT_FALSE(AnyStyleChangesInTheSong(false));
    EXPECT_TRUE(AnyStyleChangesInTheSong(true));
}

TEST_F(BarMarkersTest, StyleNamesAndInstalling) {
    // .STY is added only when it is missing, and an empty name stays empty.
    EXPECT_EQ(AddSty("JAZZ"), "JAZZ.STY");
    EXPECT_EQ(AddSty("JAZZ.STY"), "JAZZ.STY");
    EXPECT_EQ(AddSty(""), "");
    EXPECT_FALSE(StyleExists("JAZZ.STY"));
    StyleFile("Jazz.sty");
    EXPECT_TRUE(StyleExists("JAZZ.STY"));  // found without regard to case
    // A name with a parent-folder part is refused.
    EXPECT_FALSE(StyleExists("../Jazz.sty"));
    // A missing style returns false and shows one notice. A found style is stored at chorus 0 bar
    // 5, with its folder dropped and .STY added.
    EXPECT_FALSE(InstallThisStyleChange(5, "MISSING", false));
    EXPECT_EQ(HeadlessNotices().shown.size(), 1u);
    EXPECT_TRUE(InstallThisStyleChange(5, "/some/folder/JAZZ", false));
    EXPECT_EQ(ChorusBarGetStyleChange(0, 5, false), "JAZZ.STY");
    EXPECT_TRUE(AnyStyleChangesInTheSong(false));
    // At bar 1 another style becomes the song's own style.
    EXPECT_TRUE(InstallThisStyleChange(1, "JAZZ.STY", false));
    EXPECT_EQ(EmbeddedSTYName.str(), "JAZZ.STY");
    EXPECT_EQ(ChorusBarGetStyleChange(0, 1, false), "");
    // These installs leave the shoehorn method at 0 and set no shoehorn change.
    EXPECT_EQ(GetShoeHornMethod(), 0);
    EXPECT_EQ(GetShoeHornStyleChange(), "");
}

}  // namespace
