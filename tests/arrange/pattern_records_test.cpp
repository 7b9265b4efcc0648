// Pattern records read from memory, MP event bytes, the TS table helpers
// and the style source's notation.
#include <gtest/gtest.h>

#include "arrange/pattern_choice.h"
#include "arrange/pattern_records.h"
#include "arrange/style_file/style_storage.h"
#include "style_fixture.h"

namespace {

// Reuses the StyleTest fixture unchanged; the tests below work through its Load and Build helpers
// and the shared records NV3 and SV.
class PatternRecordsTest : public StyleTest {};

TEST_F(PatternRecordsTest, PatternsReadFromTheLoadedStyle) {
    ASSERT_TRUE(Load(Build(kSmallStyle)));
    ReadSB(SV->Location[5][0]);
    EXPECT_EQ(NV3->SB.Identifier, kBassPatternId);
    EXPECT_EQ(NV3->SB.xValid, SV->Location[5][0]);
    // The decoder gets the whole fixed-size MidiData buffer, and exactly eight events must come
    // back from the small style's bass bar.
    const std::vector<MPEvent> bass = DecodeMPData(&NV3->SB.MidiData[0], kMPDataSize);
    ASSERT_EQ(bass.size(), 8u);
    EXPECT_EQ(bass[0].data1, 48);
    EXPECT_EQ(bass[0].data2, 100);
    EXPECT_EQ(bass[2].tick, 120);
    EXPECT_EQ(bass[2].data1, 43);
    // Location 0 reads the panic pattern; a drum location for a bass read
    // falls back to it too.
    ReadSB(0);
    EXPECT_EQ(NV3->SB.xValid, PanicSBLocationASub);
    ReadSB(SV->Location[0][0]);
    EXPECT_EQ(NV3->SB.Identifier, kBassPatternId);
    xReadSD(SV->Location[1][0]);
    EXPECT_EQ(NV3->SDr.xIdentifier, kDrumPatternId);
    EXPECT_EQ(NV3->SDr.TimeBase, 16);
    EXPECT_EQ(NV3->SDr.Data[0][0], 126);  // kick on the first step
    EXPECT_EQ(NV3->SDr.Data[3][0], 70);   // and a soft one on the fourth
    EXPECT_EQ(LDNOW, 0);
    // Past the last location nothing is read.
    EXPECT_EQ(LocationType(SV->NextAvailLocation), 0);
}

TEST_F(PatternRecordsTest, ACompingSlotWithMacroDataIsReadWhole) {
    ASSERT_TRUE(Load(Build(kSmallStyle)));
    // Row 14's first location holds the comping pattern in the small style, and its macro fields
    // must be filled by the same read.
    const int32_t location = SV->Location[14][0];
    ReadSC(location);
    EXPECT_EQ(NV3->SC.Identifier, kCompPatternId);
    EXPECT_EQ(NV3->SC.DownTransposeLimit, 6);
    EXPECT_EQ(NV3->SC.LowestNoteByte, 1);  // E is the lowest chord tone
}

// Encodes seven events and decodes them back; tick, status and the first data byte must survive
// for each one, in order.
TEST(MPData, EncodingAndDecodingRoundTrip) {
    std::vector<MPEvent> events = {
        {0, 0x90, 48, 100}, {110, 0x90, 48, 0}, {120, 0xB0, 64, 127}, {600, 0x90, 43, 90},
        {700, 0x90, 43, 0}, {700, 0xC0, 33, 0}, {959, 0xE0, 0, 64},
    };
    // With the arguments 480 and 960, the stream must hold exactly two bar-line bytes and end with
    // a zero byte followed by kMPEnd.
    const std::vector<uint8_t> mp = EncodeMPData(events, 480, 960);
    ASSERT_FALSE(mp.empty());
    EXPECT_EQ(mp[mp.size() - 2], 0);
    EXPECT_EQ(mp.back(), kMPEnd);
    EXPECT_EQ(std::count(mp.begin(), mp.end(), kMPBarLine), 2);
    const std::vector<MPEvent> back = DecodeMPData(mp.data(), static_cast<int32_t>(mp.size()));
    ASSERT_EQ(back.size(), events.size());
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(back[i].tick, events[i].tick) << i;
        EXPECT_EQ(back[i].status, events[i].status) << i;
        EXPECT_EQ(back[i].data1, events[i].data1) << i;
    }
    // Running status: the second note-on needs no status byte.
    EXPECT_EQ(std::count(mp.begin(), mp.end(), 0x90), 1);
    // Four hundred events are more than the encoder accepts, and it signals this with an empty
    // result.
    std::vector<MPEvent> tooMany(400, {0, 0x90, 60, 100});
    EXPECT_TRUE(EncodeMPData(tooMany, 480, 480).empty());
}

// QuantizedStamp snaps onto a 120-tick grid here: 130 goes back to 120, and 185, being 65 past
// 120, goes on to 240. At strength 50 the stamp moves only half the way, so 130 becomes 125.
TEST_F(PatternRecordsTest, QuantisingStampsAndAlternateNotes) {
    EXPECT_EQ(QuantizedStamp(130, 4, 0), 120);
    EXPECT_EQ(QuantizedStamp(185, 4, 0), 240);
    StyleMakerPatternMelodyQuantizeStrength = 50;
    EXPECT_EQ(QuantizedStamp(130, 4, 0), 125);
    // The strength is a global, so it is set back to 100 for the later tests.
    StyleMakerPatternMelodyQuantizeStrength = 100;
    // 0xE5 must unpack to velocity 126 and alternate note 5.
    NV3->SDr.VelocityPlusAltNote[2][3] = 0xE5;
    EXPECT_EQ(GetSDAltVelocity(2, 3), 126);
    EXPECT_EQ(GetSDAltNoteNum(2, 3), 5);
    // 0x1F is rejected as a packed value, and the velocity of a rejected slot reads as 0.
    NV3->SDr.VelocityPlusAltNote[2][3] = 0x1F;
    EXPECT_FALSE(ValidVelocityPlusAltNote(2, 3));
    EXPECT_EQ(GetSDAltVelocity(2, 3), 0);
}

// Each row has its own synthetic bit, so setting row 13 leaves row 12 clear.
TEST_F(PatternRecordsTest, RowSyntheticBitsAndTwoBarComping) {
    SetRowSynthetic(13, true);
    EXPECT_TRUE(GetRowSynthetic(13));
    EXPECT_FALSE(GetRowSynthetic(12));
    SetRowSynthetic(13, false);
    EXPECT_FALSE(GetRowSynthetic(13));
    SetSCIsTwoBar(true);
    EXPECT_TRUE(SCIsTwoBar());
    // A known pattern id gets its name, and an unknown id falls back to "PatType" followed by the
    // number.
    EXPECT_EQ(PatName(kCompPatternId), "Piano/Guitar/Strings");
    EXPECT_EQ(PatName(7), "PatType 7");
}

TEST_F(PatternRecordsTest, PreparingTheTSTableEndsHangingNotes) {
    // Clears the table before recording, because AssignTheEvent adds each event copied from theTS
    // after the ones already counted.
    StampCount = 0;
    const struct {
        int32_t stamp;
        uint8_t status, note, velocity;
    } recorded[] = {{965, 0x90, 60, 90}, {1000, 0x80, 60, 40}, {1100, 0x91, 64, 80}};
    for (const auto& r : recorded) {
        theTS.Stamp = r.stamp;
        theTS.Data[0] = r.status;
        theTS.Data[1] = r.note;
        theTS.Data[2] = r.velocity;
        AssignTheEvent();
    }
    // With both arguments at 960, the table's end falls at tick 1920. There the note 64, which is
    // still sounding, gets its closing event, followed by a bar line and the end marker at indices
    // 4 and 5.
    PrepareTheTSTrack(960, 960);
    EXPECT_EQ((*TS)[1].Data[0], 0x90);
    EXPECT_EQ((*TS)[1].Data[2], 0);   // the note-off became a zero-velocity note-on
    EXPECT_EQ((*TS)[3].Data[1], 64);  // the hanging note is ended at the end
    EXPECT_EQ((*TS)[3].Stamp, 1920);
    EXPECT_EQ((*TS)[4].Data[0], kMPBarLine);
    EXPECT_EQ((*TS)[5].Data[0], kMPEnd);
}

// Each error names the 1-based line where parsing stopped. In a drum row, every group of four
// characters is four steps, so "9..." gives 4 of the 16 steps expected. In "weight 12" on a
// pattern line with no further value, the value is rejected.
TEST(StyleSource, NotationErrorsNameTheLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"style X\npattern bass a-bar\n  C3/q\n", "line 3: pattern without end"},
        {"style X\npattern bass a-bar\n  C3/x\nend\n", "line 3: bad duration in C3/x"},
        {"style X\npattern bass a-bar\n  H3/q\nend\n", "line 3: bad note H3"},
        {"style X\npattern bass a-bar\n  C3/w C3/q\nend\n",
         "line 4: a note starts after the pattern"},
        {"style X\npattern drums a\n  kick 9...\nend\n", "line 3: expected 16 steps, found 4"},
        {"style X\npattern drums a\n  bongo 9... .... .... ....\nend\n",
         "line 3: unknown drum bongo"},
        {"style X\npattern bass a-bar\n  %walk/q\nend\n",
         "line 3: macro notes need the macros option"},
        {"style X\npattern bass a-bar weight 12\n", "line 2: bad value for weight"},
        {"colour blue\n", "line 1: cannot read \"colour\""},
    };
    for (const Case& c : cases) {
        StyleSource style;
        std::string error;
        EXPECT_FALSE(ParseStyleSource(c.text, style, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(StyleSource, NotesGridsAndOptions) {
    StyleSource style;
    std::string error;
    ASSERT_TRUE(ParseStyleSource(R"(
style demo
feel swing
pattern drums a weight 7 bar 8
  ride 7.5 7.5 7.5 7.5
  vary ride ..5 ... ..5 ... -> rim vel 3
end
pattern guitar b-2beats push 30 60 weight 4
  @1.1+40 E3+G3+C4/te:80^5 C4/t
end
pattern bass a-2bars macros
  C3/q %walk/q %walk/q %walk/q @2.4 %below/q
end
)",
                                 style, error))
        << error;
    // The style name is stored in upper case.
    EXPECT_EQ(style.fileName, "DEMO");
    ASSERT_EQ(style.patterns.size(), 3u);
    const SourcePattern& drums = style.patterns[0];
    // Groups of three characters in the ride row make the pattern a triplet one, and "bar 8" is
    // stored as the bar mask.
    EXPECT_TRUE(drums.triplet);
    EXPECT_EQ(drums.barMask, 8);
    EXPECT_EQ(drums.grid[0][2][6].velocity, 70);  // the third triplet of beat 1
    EXPECT_EQ(drums.grid[0][2][6].playPercent, 50);
    EXPECT_EQ(drums.grid[0][2][6].altInstrument, 4);
    // Triplet columns 0 to 2 belong to beat 1 and beat 2 begins at column 4, so beats stay four
    // columns apart even in triplet patterns.
    EXPECT_EQ(drums.grid[0][4][6].velocity, 98);  // beat 2 is column 4
    const SourcePattern& guitar = style.patterns[1];
    EXPECT_EQ(guitar.row, 22 + 6);
    // "2beats" gives 240 ticks, which is 120 ticks per beat.
    EXPECT_EQ(guitar.lengthTicks, 240);
    EXPECT_EQ(guitar.pushPercent, 30);
    // The three chord tones and the single C4 each give a start and an end event, eight in all.
    // The ^5 spaces the chord tones 5 ticks apart from the @1.1+40 start, at 40, 45 and 50.
    ASSERT_EQ(guitar.events.size(), 8u);
    EXPECT_EQ(guitar.events[0].tick, 40);
    EXPECT_EQ(guitar.events[2].tick, 45);  // strummed 5 ticks apart
    EXPECT_EQ(guitar.events[6].tick, 120);
    const SourcePattern& bass = style.patterns[2];
    // walking counts the three %walk notes. The %below note is placed with @2.4 and is not
    // counted.
    EXPECT_EQ(bass.walking, 3);
    EXPECT_EQ(bass.events.back().data1, 76);
    EXPECT_EQ(bass.events.back().tick, 960 - 8);
}

}  // namespace
