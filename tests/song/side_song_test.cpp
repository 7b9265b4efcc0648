// The side song: a second song read into buffers of its own, its tracks,
// its played timeline and the questions asked of it.
#include <gtest/gtest.h>

#include "song/side/side_song.h"
#include "song/side/side_song_timeline.h"
#include "song/side/side_song_tracks.h"
#include "song/song_file_builder.h"
#include "song/song_file_fixture.h"

namespace {

class SideSong : public SongFileTest {
  protected:
    // Writes the builder's bytes and reads them as the side song, with key 0 unless a test passes
    // a target key.
    bool LoadSide(SongFileBuilder& b, const std::string& name, uint8_t key = 0) {
        b.WriteTo(Path(name));
        return LoadJVFile(Path(name), true, key);
    }
    // A fresh side song for timeline tests: one chorus of `bars` bars.
    static TXBSong& Blank(int begin, int end, int choruses) {
        // Resets XBSong, then gives bars 1 to 255 root 1 and chord 1 on beat 1 and turns ending
        // bars on, which is why a 4-bar chorus later spans 6 bars.
        InitXBSong();
        XBSongDefaults();
        TXBSong& s = *XBSong;
        s.SongKeyNum = 1;
        s.SongChorusBegin = uint8_t(begin);
        s.SongChorusEnd = uint8_t(end);
        s.SongTotalChoruses = uint8_t(choruses);
        s.GenerateSongEndingBars = true;
        s.SongNewTempo = 120;
        for (int bar = 1; bar <= 255; ++bar) {
            s.BarRootNum[bar][1] = 1;
            s.BarChordNum[bar][1] = 1;
        }
        return s;
    }
    static void WriteStyle(const std::string& path, uint8_t beatsByte, size_t extra) {
        std::vector<uint8_t> packed;
        // Each pair (0, n) stands for a run of n zero bytes, at most 255: 12118 + 34 = 12152 zeros
        // take 47 full runs and one of 167, so 48 pairs or 96 bytes, then the beats byte and
        // `extra` bytes of 0x11.
        for (int left = 12118 + 34; left > 0; left -= 255) {
            packed.push_back(0);
            packed.push_back(uint8_t(std::min(left, 255)));
        }
        packed.push_back(beatsByte);
        packed.resize(packed.size() + extra, 0x11);
        WriteBytes(path, packed);
    }
};

TEST_F(SideSong, ReadsASongWithoutTouchingTheCurrentOne) {
    SongFileBuilder b(73);
    b.Title("Side song");
    b.Set(SongFileBuilder::kKeyNum, 8);
    b.Chord(2, 3, 4, 5, 1);
    b.LyricLine(1, "first line");
    b.LyricLine(2, "  ");
    b.StyleName("VURIDE.STY");
    b.Event(b.melody, 0, 0x90, 60, 100, 120);
    b.Event(b.melody, 240, 0x90, 62, 100, 120);
    b.Event(b.soloist, 0, 0x90, 70, 100, 120);
    BigEvent lyric{};
    lyric.Data[0] = 127;
    b.LyricRecord(0, &lyric);
    const char text[12] = "Hi there";
    b.LyricRecord(3, text);
    SongTitle.assign("Current");
    FillTrack(5, {0, 10, 20});
    WriteStyle(Path("STYLES/VURIDE.STY"), 4, 100);

    ASSERT_TRUE(LoadSide(b, "side.MGU"));
    // Melody events land on side track 5 and the soloist's on 6; the blank lyric line is not
    // counted, and the marker record followed by a text record makes one lyric event whose Dur
    // finds the text.
    const TXBSong& s = *XBSong;
    EXPECT_EQ(s.SongTitle.str(), "Side song");
    EXPECT_EQ(s.SongKeyNum, 8);
    EXPECT_EQ(s.BarChordNum[2][3], 4);
    EXPECT_EQ(s.BarRootNum[2][3], 5);
    EXPECT_EQ(s.BarSlashNum[2][3], 1);
    EXPECT_EQ(xbPlayEvCount(5), 2);
    EXPECT_EQ(xbPlayEvCount(6), 1);
    EXPECT_EQ(xbGetLineLyricCount(), 1);
    ASSERT_EQ(xbPlayEvCount(kLyricTrack), 1);
    BigEvent ev{};
    xbGetEvent(kLyricTrack, 0, ev);
    EXPECT_EQ(xbGetLyric(ev.Dur), "Hi there");
    EXPECT_EQ(s.ExpandedEmbeddedStyName.str(), Path("STYLES/VURIDE.STY"));
    EXPECT_TRUE(s.ExpandedEmbeddedSTYNameLoaded);
    EXPECT_EQ(s.styleBeats, 3);
    // The current song's title, track 5 and style stay as they were while the side song loads.
    EXPECT_EQ(SongTitle.str(), "Current");
    EXPECT_EQ(Tr[5]->PlayEvCount, 3);
    EXPECT_TRUE(StylesRead().empty()) << "the current style is not changed";
}

TEST_F(SideSong, MissingAndEmptyFiles) {
    EXPECT_FALSE(LoadJVFile(Path("none.SGU"), true, 0));
    // A failed load leaves the default styleBeats of 4.
    EXPECT_EQ(XBSong->styleBeats, 4);
    WriteBytes(Path("empty.SGU"), {});
    EXPECT_FALSE(LoadJVFile(Path("empty.SGU"), true, 0));
}

TEST_F(SideSong, TheStyleOfTheSong) {
    SongFileBuilder b(73);
    b.Set(SongFileBuilder::kStyleNum, 3);
    // The extension decides the style: in .SG3 style number 3 becomes ZZCONTRY.STY, found exactly,
    // while the same bytes in .sgx give style number 1 and no exact match.
    ASSERT_TRUE(LoadSide(b, "country.SG3"));
    EXPECT_EQ(XBSong->EmbeddedSTYName.str(), "ZZCONTRY.STY");
    EXPECT_TRUE(XBSong->ExactStyleFound);
    ASSERT_TRUE(LoadSide(b, "country.sgx"));
    EXPECT_EQ(XBSong->SongStyleNum, 1);
    EXPECT_FALSE(XBSong->ExactStyleFound);
    b.StyleName("../VURIDE.STY");
    // A style name with "../" is left unexpanded.
    ASSERT_TRUE(LoadSide(b, "evil.SGU"));
    EXPECT_EQ(XBSong->ExpandedEmbeddedStyName.str(), "");
}

TEST_F(SideSong, StyleFilesOfAtMost130BytesAreNotRead) {
    const size_t header = 2 * 48 + 1;  // the zero runs and the beats byte
    // The header is 97 bytes, so extras of 33 and 34 give files of 130 and 131 bytes: 130 is
    // refused and 131 is read.
    WriteStyle(Path("small.STY"), 4, 130 - header);
    EXPECT_FALSE(xbReadCompiledStyleIntoMemory(Path("small.STY")));
    WriteStyle(Path("small.STY"), 4, 131 - header);
    EXPECT_TRUE(xbReadCompiledStyleIntoMemory(Path("small.STY")));
}

TEST_F(SideSong, SettingsAreKeptInRange) {
    SongFileBuilder b(73);
    b.Set(SongFileBuilder::kChorusBegin, 0);
    b.Set(SongFileBuilder::kChorusEnd, 0);
    b.Set(SongFileBuilder::kChoruses, 1);
    b.Set(SongFileBuilder::kTagExists, 1);
    ASSERT_TRUE(LoadSide(b, "range.SGU"));
    // A chorus begin and end of 0 come back as 1 and the tag flag as false; below, 41 choruses are
    // cut to 40.
    EXPECT_EQ(XBSong->SongChorusBegin, 1);
    EXPECT_EQ(XBSong->SongChorusEnd, 1);
    EXPECT_FALSE(XBSong->SongTagExists);
    b.Set(SongFileBuilder::kChoruses, 41);
    ASSERT_TRUE(LoadSide(b, "range.SGU"));
    EXPECT_EQ(XBSong->SongTotalChoruses, 40);
}

TEST_F(SideSong, OldFilesAndShortFiles) {
    WriteBytes(Path("old.SG1"), OldRecordBytes(47, "Old", 1, 3, 99));
    ASSERT_TRUE(LoadJVFile(Path("old.SG1"), false, 0));
    EXPECT_EQ(XBSong->SongTitle.str(), "Old");
    EXPECT_EQ(XBSong->SongNewTempo, 99);
    EXPECT_EQ(XBSong->SongTotalChoruses, 3);
    // Even a four-byte file beginning with 67 reports success.
    WriteBytes(Path("tiny.SGU"), {67, 0, 0, 0});
    EXPECT_TRUE(LoadJVFile(Path("tiny.SGU"), false, 0));
}

TEST_F(SideSong, MelodyEndEventsAreTrimmedAndTheMelodySorted) {
    SongFileBuilder b(73);
    b.melodyEndEvent = false;
    b.Event(b.melody, 100, 0x90, 60, 100, 10);
    b.Event(b.melody, 300, 0x90, 61, 100, 10);
    b.Event(b.melody, 300, 0x90, 62, 100, 10);
    b.Event(b.melody, 200, 0x90, 63, 100, 10);  // out of order
    // These two are the end events the test title names.
    b.Event(b.melody, 0xFFFFF, 0, 0, 0, 0);
    b.Event(b.melody, 0, 0, 0, 0, 0);
    ASSERT_TRUE(LoadSide(b, "order.MGU"));
    ASSERT_EQ(xbPlayEvCount(5), 4);
    // Four notes remain, sorted by stamp; 61 and 62, both at 300, keep their file order.
    const int32_t stamps[4] = {100, 200, 300, 300};
    const uint8_t notes[4] = {60, 63, 61, 62};
    for (uint16_t i = 0; i < 4; ++i) {
        BigEvent ev{};
        xbGetEvent(5, i, ev);
        EXPECT_EQ(ev.Stamp, stamps[i]) << i;
        EXPECT_EQ(ev.Data[1], notes[i]) << i;
    }
    SongFileBuilder one(73);
    one.melodyEndEvent = false;
    // A lone all-zero event is not trimmed: the track keeps one event.
    one.Event(one.melody, 0, 0, 0, 0, 0);
    ASSERT_TRUE(LoadSide(one, "one.MGU"));
    EXPECT_EQ(xbPlayEvCount(5), 1);
}

TEST_F(SideSong, ChunkLengthsAreSixteenBitsForTheChorusBlock) {
    SongFileBuilder b(73);
    // 70000 does not fit 16 bits: 70000 - 65536 = 4464, so byte 4464 is the first past the length
    // the chorus data gets.
    std::vector<uint8_t> block(70000, 0);
    block[0] = 0;
    block[1] = 2;        // two zero bytes
    block[2] = 0x55;     // then the first byte of chorus 0 bar 0 (offset 2)
    block[4464] = 0x66;  // beyond the 16-bit length: not expanded
    b.Chunk(210, block);
    // A length byte, 5, then the text.
    b.Chunk(217, std::vector<uint8_t>{5, 'L', 'o', 'o', 'p', 's'});
    ASSERT_TRUE(LoadSide(b, "chorus.SGU"));
    const auto* changes = reinterpret_cast<const uint8_t*>(&XBSong->f5ChorusChanges);
    EXPECT_EQ(changes[2], 0x55);
    EXPECT_EQ(XBSong->AnyLoopStringsForTrack[0].str(), "Loops") << "read after the long block";
}

TEST_F(SideSong, LyricTextPieces) {
    SongFileBuilder b(73);
    BigEvent lyric{};
    lyric.Data[0] = 127;
    const char piece[12] = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l'};
    b.LyricRecord(1, &lyric);
    // Thirty 12-byte pieces give 360 bytes, far more than the 120 characters the first lyric comes
    // back with.
    for (int i = 0; i < 30; ++i)
        b.LyricRecord(2, piece);
    const char end[12] = {};
    // An all-zero piece closes the first lyric before the second marker.
    b.LyricRecord(3, end);
    BigEvent marker{};
    marker.Data[0] = 127;
    b.LyricRecord(0, &marker);
    const char last[12] = "second";
    b.LyricRecord(3, last);
    ASSERT_TRUE(LoadSide(b, "pieces.SGU"));
    ASSERT_EQ(xbPlayEvCount(kLyricTrack), 2);
    BigEvent first{}, second{};
    xbGetEvent(kLyricTrack, 0, first);
    xbGetEvent(kLyricTrack, 1, second);
    EXPECT_EQ(xbGetLyric(first.Dur).size(), 120u) << "240 bytes kept, the text cut to 120";
    EXPECT_EQ(xbGetLyric(second.Dur), "second");
}

TEST_F(SideSong, TranspositionMovesRootsAndNotes) {
    SongFileBuilder b(73);
    b.Set(SongFileBuilder::kKeyNum, 1);  // C
    b.Chord(1, 1, 1, 1, 0);
    b.Event(b.melody, 0, 0x90, 125, 100, 10);
    b.Event(b.melody, 10, 0x90, 3, 100, 10);
    b.Event(b.melody, 20, 0x99, 60, 100, 10);  // channel 10
    ASSERT_TRUE(LoadSide(b, "up.MGU", 15));    // to F#: +6
    EXPECT_EQ(XBSong->BarRootNum[1][1], 15) << "F# as the key of F# spells it";
    EXPECT_EQ(XBSong->SongKeyNum, 1);
    BigEvent ev{};
    xbGetEvent(5, 0, ev);
    EXPECT_EQ(ev.Data[1], 119) << "125 + 6 is a B above the range: the B below 128";
    xbGetEvent(5, 1, ev);
    // Note 3 and the channel-10 note 60 come back unchanged.
    EXPECT_EQ(ev.Data[1], 3);
    xbGetEvent(5, 2, ev);
    EXPECT_EQ(ev.Data[1], 60);
}

TEST_F(SideSong, OneChorusWithEndingBars) {
    TXBSong& s = Blank(1, 4, 1);
    s.BarNewPart[1] = 1;
    xb::AssignRCChords();
    // Four chorus bars plus two ending bars: RCTotalBarsSmall is 4 and RCTotalBarsPlus is 6, and
    // the ending bars map to sheet bars 5 and 6 and count as chorus 40.
    EXPECT_EQ(s.RCTotalBarsSmall, 4);
    EXPECT_EQ(s.RCTotalBarsPlus, 6);
    for (int pb = 1; pb <= 4; ++pb)
        EXPECT_EQ(s.RCmode[pb], 40 + pb);
    EXPECT_EQ(s.TrackBarSequenceNumber[5], 5);
    EXPECT_EQ(s.TrackBarSequenceNumber[6], 6);
    EXPECT_EQ(xb::xbChorusOfBar(6), 40);
}

TEST_F(SideSong, VariedMiddleChoruses) {
    TXBSong& s = Blank(1, 16, 3);
    s.SongVaryMiddleStyle = true;
    s.BarNewPart[1] = 1;
    xb::AssignRCChords();
    for (int bar = 1; bar <= 16; ++bar) {
        // Bars of chorus 2 get RCmode 80 + bar and those of chorus 3 get 120 + bar, following
        // chorus 1's 40 + bar.
        EXPECT_EQ(s.RCmode[16 + bar], 80 + bar);
        EXPECT_EQ(s.RCmode[32 + bar], 120 + bar);
    }
    EXPECT_TRUE(xb::ThisIsMiddleChorus(20));
    EXPECT_FALSE(xb::ThisIsMiddleChorus(40));
    int32_t low = 0, high = 0;
    // The middle chorus spans played bars 17 to 32, returned as low and high.
    EXPECT_TRUE(xb::ChangeAPartMarkersToBinMiddlechoruses(low, high));
    EXPECT_EQ(low, 17);
    EXPECT_EQ(high, 32);
}

TEST_F(SideSong, ChordsCarryOverAndRestsAreHeld) {
    TXBSong& s = Blank(1, 2, 1);
    for (int bar = 1; bar <= 255; ++bar)
        s.BarRootNum[bar][1] = 0;
    s.BarRootNum[1][1] = 0;
    s.BarChordNum[1][1] = 0;
    s.SongKeyNum = 3;  // D
    s.BarRootNum[1][3] = 6;
    s.BarChordNum[1][3] = 2;
    s.RestNumber[1][3] = 0x41;
    s.BarChordNum[2][2] = 250;
    // Bar 1 beat 1 had no chord, so it gets the key's root, 3 for D, and chord 1; the rest at beat
    // 3 shows as 0x21 on the following beats, and root 6 carries to beat 4.
    xb::AssignRCChords();
    EXPECT_EQ(s.BarRootNum[1][1], 3) << "the key's root on the first beat";
    EXPECT_EQ(s.BarChordNum[1][1], 1);
    EXPECT_EQ(s.xRCRestNumber[1][4], 0x21);
    EXPECT_EQ(s.xRCRestNumber[2][1], 0x21);
    EXPECT_EQ(s.TempBarRootNum[1][4], 6);
    EXPECT_EQ(s.TempBarRootNum[2][2], 15);
}

TEST_F(SideSong, EndingTwoBarsEarly) {
    TXBSong& s = Blank(1, 8, 1);
    // With this byte set the 8-bar chorus ends two bars early, giving 6 bars.
    s.V7[8236] = 1;
    xb::AssignRCChords();
    EXPECT_EQ(s.RCTotalBarsSmall, 6);
}

TEST_F(SideSong, TicksAndMilliseconds) {
    TXBSong& s = Blank(1, 8, 1);
    xb::AssignRCChords();
    // Bar 1 starts at 960 and bar 0 at 480, so a 4/4 bar is 480 ticks, 120 per beat; at tempo 120
    // those 480 ticks are 4 × 500 ms = 2000 ms.
    EXPECT_EQ(xb::xbTickOfAnyBar(1), 960);
    EXPECT_EQ(xb::xbTickOfAnyBar(0), 480);
    EXPECT_EQ(xb::xbTickOfAnyBar(-5), 0);
    EXPECT_EQ(xb::ChasedTicksToMS(480), 2000);
    s.RCTimeSig[1] = 3;
    s.RCTimeSig[2] = 0;
    // A 3-beat bar 1 is 360 ticks, so 960 + 360 = 1320; bar 2's zero signature counts as three
    // beats too, giving 1320 + 360 = 1680.
    EXPECT_EQ(xb::xbTickOfAnyBar(3), 1680);
    xb::PrepareTheChordArray();
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(s.ChordArray[i], 0);
    s.BarSlashNum[1][1] = 12;
    xb::PrepareTheChordArray();
    // A slash on bar 1 beat 1 gives 257 at ChordArray[8].
    EXPECT_EQ(s.ChordArray[8], 256 + 1);
}

TEST_F(SideSong, TheTagCountsAsTheChorusAfterTheLast) {
    TXBSong& s = Blank(1, 8, 3);
    s.SongTagExists = true;
    s.SongTagJump = 6;
    s.SongTagBegin = 9;
    s.SongTagEnd = 10;
    xb::AssignRCChords();
    // Bar 25, the first after three 8-bar choruses, counts as chorus 4.
    EXPECT_EQ(xb::xbChorusOfBar(8 * 3 + 1), 4);
}

TEST_F(SideSong, TrackPagesAndComposing) {
    InitXBSong();
    TXBTrack& t = *XBTr[7];
    BigEvent ev{};
    ev.Stamp = 77;
    // Position 30000 is past what the track holds: TrkFull is set and ev keeps its stamp.
    t.ReadEvt(ev, 30000);
    EXPECT_TRUE(t.TrkFull);
    EXPECT_EQ(ev.Stamp, 77);
    t.WriteEvt(ev, 5000);
    // Writing at 5000 allocates page 1.
    EXPECT_NE(t.pages[1], nullptr);
    EXPECT_EQ(t.FirstPosAfterTick(7, 10), 0);
    t.PlayEvCount = 1;
    t.WriteEvt(ev, 0);
    EXPECT_EQ(t.FirstPosAfterTick(7, 100), 1);
    t.PrepareTrackToCompose();
    // Composing resets the count to 0 and frees page 1.
    t.FinishTrackCompose();
    EXPECT_EQ(t.PlayEvCount, 0);
    EXPECT_EQ(t.pages[1], nullptr);
    BigEvent kept{};
    t.ReadEvt(kept, 0);
    EXPECT_EQ(kept.Stamp, 77) << "page 0 keeps its bytes";
}

TEST_F(SideSong, CopiesIntoTheCurrentSong) {
    InitXBSong();
    FillTrack(3, {1, 2});
    // Copying from side track 29 leaves the two events in Tr[3] in place.
    CopyXBTtrToTr(29, 3);
    EXPECT_EQ(Tr[3]->PlayEvCount, 2);
    TXBTrack& side = *XBTr[5];
    side.PrepareTrackToCompose();
    side.FinishTrackCompose();
    BigEvent ev{};
    MakeEv(ev, 10, 0x90, 60, 100, 0, 10, 1);  // marked deleted
    side.WriteEvt(ev, 0);
    side.PlayEvCount = 1;
    // The only side event is marked deleted, so Tr[3] ends empty: its old events are replaced, not
    // kept.
    CopyXBTtrToTr(5, 3);
    EXPECT_EQ(Tr[3]->PlayEvCount, 0);

    MakeEv(ev, 100, 0x90, 60, 100, 0, 10, 0);
    side.WriteEvt(ev, 0);
    FillTrack(5, {0});
    // The side event at 100 is added to the event at 0 in Tr[5], shifted by the 480 passed, giving
    // 580.
    XBCopyTracks(0, 0, 0, 480);
    ASSERT_EQ(Tr[5]->PlayEvCount, 2);
    EXPECT_EQ(At(5, 1).Stamp, 580);
}

TEST_F(SideSong, LiveLayersFolderNamesFromTheSoloistTable) {
    // Records are 248 bytes with the ST2 name at offset 130: "Sax%%Cool  ^^more" shows as "Sax
    // Cool", its folder is the part before %%, and a record starting with ^^ falls back to the ST2
    // name.
    std::vector<uint8_t> table(3 * 248, 0);
    const auto put = [&table](int record, int offset, const std::string& text) {
        std::memcpy(table.data() + record * 248 + offset, text.data(), text.size());
    };
    put(0, 130, "JAZZSAX.ST2");
    put(1, 0, "Sax%%Cool  ^^more");
    put(1, 130, "OTHER.ST2");
    put(2, 0, "^^starts with marks");
    put(2, 130, "FLUTE.ST2");
    WriteBytes(Path("DEFAULT.SOL"), table);
    EXPECT_EQ(GetXBSoloistName(home_, 0, true), "JAZZSAX");
    EXPECT_EQ(GetXBSoloistName(home_, 1, false), "Sax Cool") << "the variation shown";
    EXPECT_EQ(LiveLayersFolderName(1, false), "Sax/");
    EXPECT_EQ(DisplayLiveLayersFolderName(2), "FLUTE");
    // A record past the file's end, or a missing folder, gives "".
    EXPECT_EQ(GetXBSoloistName(home_, 7, false), "");
    EXPECT_EQ(GetXBSoloistName(Path("nowhere"), 0, true), "");
}

}  // namespace
