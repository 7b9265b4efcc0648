// Older song files, written byte by byte by the test builder as each file
// version laid them out, load as the format says.
#include <gtest/gtest.h>

#include "song/files/song_file_reader.h"
#include "song/settings/song_settings.h"
#include "song/settings/song_state_reset.h"
#include "song/song_file_builder.h"
#include "song/song_file_fixture.h"
#include "song/style/song_style.h"

namespace {

// Load writes the builder's bytes to the file, names the song after it and reads it; LoadBytes
// does the same for hand-made bytes.
class SongFileVersions : public SongFileTest {
  protected:
    bool Load(SongFileBuilder& b, const std::string& name) {
        b.WriteTo(Path(name));
        NewVar->gUserSongNameBig.assign(Path(name));
        return NowLoadFile(Path(name));
    }
    bool LoadBytes(const std::vector<uint8_t>& bytes, const std::string& name) {
        WriteBytes(Path(name), bytes);
        NewVar->gUserSongNameBig.assign(Path(name));
        return NowLoadFile(Path(name));
    }
};

// Version 66 still reads the title, chord, style and lyric lines, and drops the leading blanks of
// a lyric line. The melody event is written but not read.
TEST_F(SongFileVersions, Version66IsAllSettingsAndHasNoTracks) {
    SongFileBuilder b(66);
    b.Title("Sixty-six");
    b.Chord(1, 1, 1, 5, 0);
    b.StyleName("VURIDE.STY");
    b.LyricLine(3, "   three blanks");
    b.Event(b.melody, 0, 0x90, 60, 100, 120);
    b.trailer = false;
    ASSERT_TRUE(Load(b, "old.SGU")) << Shown();
    EXPECT_EQ(SongTitle.str(), "Sixty-six");
    EXPECT_EQ((*BarRootNum)[1][1], 5);
    EXPECT_EQ(Tr[5]->PlayEvCount, 0) << "the melody count is read from version 67 on";
    EXPECT_EQ(BarLyricLine(3), "three blanks");
    ASSERT_EQ(StylesRead().size(), 1u);
    EXPECT_EQ(StylesRead()[0], Path("STYLES/VURIDE.STY"));
}

// Version 67 reads two melody events and the saved patch, skips the soloist and the pushes, and
// leaves the extended settings at their defaults.
TEST_F(SongFileVersions, Version67ReadsTheMelodyButNoSoloist) {
    SongFileBuilder b(67);
    b.Event(b.melody, 0, 0x90, 60, 100, 120);
    b.Event(b.melody, 120, 0x90, 62, 100, 120);
    b.Event(b.soloist, 0, 0x90, 70, 100, 120);
    b.V7(SongFileBuilder::kSoloistCount, 1);  // ignored: V7 is read from version 68
    b.Set(SongFileBuilder::kSavedPatches, 42);
    b.Set(SongFileBuilder::kPushes + 4 * 3 + 1, 1);
    ASSERT_TRUE(Load(b, "v67.MGU")) << Shown();
    EXPECT_EQ(Tr[5]->PlayEvCount, 2);
    EXPECT_EQ(Tr[6]->PlayEvCount, 0);
    EXPECT_EQ(NV->SavedSongPatch[0], 42);
    EXPECT_EQ((*SongPushes)[3][1], 0) << "pushes are read from version 68";
    EXPECT_TRUE(AllowRestsInLastChorus) << "defaults of the extended settings";
}

// The harmony number is set to 7 first so a skipped read would show. Version 68 keeps 255 while 69
// turns it into 0, and the loaded flag is set in both cases.
TEST_F(SongFileVersions, HarmonyByte255MeansNoneFromVersion69) {
    for (const auto& [version, expected] : {std::pair{68, 255}, std::pair{69, 0}}) {
        SongFileBuilder b{uint8_t(version)};
        b.Set(SongFileBuilder::kMelodyHarmony, 255);
        JVWI->MelodyHarmonyNumber = 7;
        MelodyHarmonyLoadedWithThisSong = false;
        ASSERT_TRUE(Load(b, "harm.SGU"));
        EXPECT_EQ(JVWI->MelodyHarmonyNumber, expected) << "version " << version;
        EXPECT_TRUE(MelodyHarmonyLoadedWithThisSong);
    }
}

// For both versions, the chord right before the end marker (bar 255, beat 4) must be read, showing
// that the marker is looked for where that version puts it.
TEST_F(SongFileVersions, EndMarkerDependsOnTheVersion) {
    for (int version : {69, 70}) {
        SongFileBuilder b{uint8_t(version)};
        b.Title("Marker");
        b.Chord(255, 4, 9, 3, 0);  // the last chord, right before the marker
        ASSERT_TRUE(Load(b, "marker.SGU")) << version << Shown();
        EXPECT_EQ(SongTitle.str(), "Marker");
        EXPECT_EQ((*BarChordNum)[255][4], 9) << version;
    }
}

// Versions 47 and 80 fall back to the old fixed record. Its root byte 5 + 18*2 reads back as root
// 5 and slash 2.
TEST_F(SongFileVersions, OldFixedRecordForVersionsOutsideTheRange) {
    for (uint8_t version : {47, 80}) {
        std::vector<uint8_t> bytes = OldRecordBytes(version, "Old tune", 3, 2, 160);
        bytes[130 + 0] = 7;  // bar 1, beat 1: chord type
        bytes[386 + 0] = uint8_t(5 + 18 * 2);
        ASSERT_TRUE(LoadBytes(bytes, "old.SG3")) << int(version);
        EXPECT_EQ(SongTitle.str(), "Old tune");
        EXPECT_EQ(SongKeyNum, 2);
        EXPECT_EQ(SongNewTempo, 160);
        EXPECT_EQ(SongChorusBegin, 2);
        EXPECT_EQ(SongChorusEnd, 9);
        EXPECT_EQ(SongTotalChoruses, 3);
        EXPECT_EQ((*BarChordNum)[1][1], 7);
        EXPECT_EQ((*BarRootNum)[1][1], 5);
        EXPECT_EQ((*BarSlashNum)[1][1], 2);
    }
}

// A version-20 record with 30 choruses and tempo 900 is not used; the song comes out blank, with
// style 1 and tempo 120.
TEST_F(SongFileVersions, DamagedOldRecordBecomesABlankSong) {
    std::vector<uint8_t> bytes = OldRecordBytes(20, "Broken", 30, 2, 900);
    ASSERT_TRUE(LoadBytes(bytes, "broken.SG1"));
    EXPECT_EQ(SongStyleNum, 1);
    EXPECT_EQ(SongNewTempo, 120);
}

// For versions 48 and 79 only the base section is read, so the bar style stays 0 and the lyric
// line keeps its blank " ".
TEST_F(SongFileVersions, Versions48And79KeepOnlyTheBaseSection) {
    for (uint8_t version : {48, 79}) {
        SongFileBuilder b(version);
        b.Title("Base only");
        b.Set(2374 + 5, 2);  // a bar style, part of the extended section
        b.LyricLine(2, "not read");
        ASSERT_TRUE(Load(b, "base.SGU")) << int(version);
        EXPECT_EQ(SongTitle.str(), "Base only");
        EXPECT_EQ(NV->BarStyleNum[5], 0);
        EXPECT_EQ(BarLyricLine(2), " ");
    }
}

// The melody keeps only the table's bits within 0x03FE; version 71 gives 0x000F & 0x03FE = 0x000E.
// The soloist keeps all of 0x03FE only in version 73.
TEST_F(SongFileVersions, OlderNotationBitsAreCleared) {
    const struct {
        uint8_t version;
        uint16_t melodyBits;
    } cases[] = {{70, 0x0002}, {71, 0x000F}, {72, 0x001F}, {73, 0x03FE}};
    for (const auto& c : cases) {
        SongFileBuilder b(c.version);
        b.Event(b.melody, 0, 0x90, 60, 100, 120, 0x03FE);
        b.Event(b.soloist, 0, 0x90, 60, 100, 120, 0x03FE);
        ASSERT_TRUE(Load(b, "bits.MGU"));
        BigEvent melody{}, soloist{};
        Tr[5]->ReadEvt(melody, 0);
        Tr[6]->ReadEvt(soloist, 0);
        EXPECT_EQ(melody.ScoreBits, c.melodyBits & 0x03FE) << int(c.version);
        const uint16_t soloistBits = c.version == 73 ? 0x03FE : c.version == 72 ? 0x1E : 0x0E;
        EXPECT_EQ(soloist.ScoreBits, soloistBits) << int(c.version);
    }
}

// Bar tempos 29 and 501 become 0 while 30 stays, chorus begin 0 becomes 1, and 41 choruses become
// 40. A 60-character title is read whole even though a byte is set right after it.
TEST_F(SongFileVersions, OutOfRangeValuesAreCorrectedOnReading) {
    SongFileBuilder b(73);
    b.Set16(SongFileBuilder::kBarTempo + 2 * 3, 29);
    b.Set16(SongFileBuilder::kBarTempo + 2 * 4, 501);
    b.Set16(SongFileBuilder::kBarTempo + 2 * 5, 30);
    b.Set(SongFileBuilder::kChorusBegin, 0);
    b.Set(SongFileBuilder::kChoruses, 41);
    b.Set(SongFileBuilder::kTagExists, 1);
    b.LyricLine(0, "never used");
    std::string title(60, 'T');
    b.Title(title);
    b.Set(61 + 1, 1);  // the style byte right after the 60 title characters
    ASSERT_TRUE(Load(b, "range.SGU"));
    EXPECT_EQ((*BarTempoNum)[3], 0);
    EXPECT_EQ((*BarTempoNum)[4], 0);
    EXPECT_EQ((*BarTempoNum)[5], 30);
    EXPECT_EQ(SongChorusBegin, 1);
    EXPECT_EQ(SongTotalChoruses, 40);
    EXPECT_TRUE(SongTagExists);
    EXPECT_EQ(SongTitle.str(), title);
    EXPECT_EQ(BarLyricLine(0), "");
}

// With an upper-case letter, the 5 in ".sg5" picks ZZETHNIC.STY from the STYLES folder. A
// lower-case "u" reads no style file and leaves style 1.
TEST_F(SongFileVersions, TheExtensionLetterNamesTheBuiltInStyle) {
    Touch(Path("STYLES/ZZETHNIC.STY"));
    SongFileBuilder b(73);
    b.Set(SongFileBuilder::kStyleNum, 5);
    ASSERT_TRUE(Load(b, "ethnic.sg5"));
    ASSERT_FALSE(StylesRead().empty());
    EXPECT_EQ(StylesRead().back(), Path("STYLES/ZZETHNIC.STY"));
    EXPECT_TRUE(ZZStyleIsLoaded);
    EXPECT_EQ(SongStyleNum, 5);

    StylesRead().clear();
    ASSERT_TRUE(Load(b, "ethnic.sgu"));
    EXPECT_TRUE(StylesRead().empty()) << "a lower-case u names the style inside the song";
    EXPECT_EQ(SongStyleNum, 1);
}

// A style name with no extension is kept as the embedded name, but no style file is read for it.
TEST_F(SongFileVersions, AStyleNameWithoutExtensionIsNotLoaded) {
    SongFileBuilder b(73);
    b.StyleName("VURIDE");
    ASSERT_TRUE(Load(b, "noext.SGU"));
    EXPECT_TRUE(StylesRead().empty());
    EXPECT_EQ(EmbeddedSTYName.str(), "VURIDE");
}

}  // namespace
