/*
 * Tests the program's own meta events and its fine timing. Chord bytes are scrambled and then
 * unscrambled back. Chord sequences are split over events of bounded length, and a chord sequence
 * written into a saved song is read back by the chord import. Song information is recognised by
 * its data length, and times at 1,920 ticks a quarter are split into 120-tick stamps plus a
 * remainder. The fixture tests use MidiFileTest, so each starts from its four-bar song with the
 * writer switches reset; the chord-import tests set CAMMode to 1 only around the import.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <numeric>
#include <vector>

#include "interchange/fine_timing.h"
#include "interchange/meta_scrambler.h"
#include "interchange/midi_file_image.h"
#include "interchange/midi_file_tracks.h"
#include "tests/interchange/midi_test_support.h"

namespace {

using MetaEvents = MidiFileTest;

// The lengths (the byte after FF 7F) of the program's events of one id.
std::vector<int> EventLengths(const TMidiFileImage& image, uint8_t id) {
    std::vector<int> lengths;
    const uint8_t* d = image.data();
    // Matches FF 7F, then after the length byte the five header bytes and the id; i + 9 < size
    // keeps d[i + 8] in range. Matches are searched at every byte offset.
    for (size_t i = 0; i + 9 < image.size(); ++i) {
        if (d[i] == 0xFF && d[i + 1] == 0x7F &&
            std::memcmp(d + i + 3, programmeta::kHeader, 5) == 0 && d[i + 8] == id) {
            // The length counts the header and id as well, so a 54-byte event carries 48 bytes,
            // that is 24 words.
            lengths.push_back(d[i + 2]);
        }
    }
    return lengths;
}

// Stores one beat's chord as type, root and slash in the bar and beat tables.
void SetChord(uint8_t bar, int beat, uint8_t type, uint8_t root, uint8_t slash) {
    (*BarChordNum)[bar][beat] = type;
    (*BarRootNum)[bar][beat] = root;
    (*BarSlashNum)[bar][beat] = slash;
}

}  // namespace

TEST(ChordScrambler, UnscramblingGivesBackEveryByte) {
    std::vector<uint8_t> bytes(20000);
    // iota into uint8_t wraps every 256, so the 20,000 bytes are 0 to 255 repeated.
    std::iota(bytes.begin(), bytes.end(), 0);
    const std::vector<uint8_t> plain = bytes;
    ScrambleChordBytes(bytes.data(), bytes.size());
    EXPECT_NE(bytes, plain);
    // Nothing beyond the element limit is touched.
    const size_t limit = ChordScramblerElementLimit();
    // Only the part from the limit on is compared here; the part before it is checked after
    // unscrambling.
    EXPECT_TRUE(std::equal(bytes.begin() + long(limit), bytes.end(), plain.begin() + long(limit)));
    UnscrambleChordBytes(bytes.data(), bytes.size());
    EXPECT_EQ(bytes, plain);
}

// Four bars in 4/4 with the lead-in: 8 + 16 words, one event of 54 bytes;
// 100 bars: 408 words, six events of 126 and one of 102.
TEST_F(MetaEvents, ChordEventsAreSplitIntoPiecesOf120Bytes) {
    const struct {
        int bars;
        std::vector<int> lengths;
    } cases[] = {{4, {54}}, {100, {126, 126, 126, 126, 126, 126, 102}}};
    for (const auto& c : cases) {
        std::vector<uint8_t> sheet(size_t(c.bars), 1);
        auto* bars = static_cast<uint8_t*>(TrackBarSequenceNumber);
        // Each bar from 1 to bars is placed in the sequence and given four beats.
        for (int p = 1; p <= c.bars; ++p) {
            bars[p] = 1;
            Shared->RCTimeSig[p] = 4;
        }
        Shared->RCTotalBarsPlus = uint16_t(c.bars);
        TMetaSongRange range;
        const int32_t count = BuildChordArray(range);
        // 8 lead-in words plus 4 per bar: 4 bars give 24 words, 100 bars give 408.
        EXPECT_EQ(count, 8 + 4 * c.bars);
        TMidiFileImage image;
        ASSERT_TRUE(image.Create(1024));
        WriteChordSequenceEvents(image, count);
        EXPECT_EQ(EventLengths(image, programmeta::kChordSequence), c.lengths) << c.bars;
    }
}

// The chord sequence survives writing, scrambling and reading back in the
// chord import; the song information marks the file as the program's.
TEST_F(MetaEvents, TheChordImportReadsTheChordSequenceBack) {
    SetChord(1, 1, 1, 1, 0);    // C
    SetChord(2, 1, 16, 10, 0);  // Am
    SetChord(3, 1, 5, 6, 7);    // F7/C
    SetChord(4, 3, 50, 8, 0);
    LayOutTimeline({1, 2, 3, 4});
    TMetaSongRange range;
    const int32_t count = BuildChordArray(range);
    ASSERT_EQ(count, 24);
    const std::vector<uint16_t> written(ChordArray->items, ChordArray->items + count);
    // Word 8 is bar 1 beat 1, just after the 8 lead-in words. The chord type sits in the high byte
    // and the root in the low byte.
    EXPECT_EQ(written[8], (1 << 8) | 1);
    // Word 16 is bar 3 beat 1 (8 + 2 × 4). Its low byte holds the root plus 18 times the slash: 6
    // + 126 = 132.
    EXPECT_EQ(written[16], (5 << 8) | (6 + 18 * 7));

    SaveStandardMidiFile();
    CAMMode = 1;
    JVWI->CAM.CAMOKToUseChordNamesFromMIDIFile = true;
    // The saved file is read into track 13 with the chord import on, and it must restore the chord
    // words exactly.
    EXPECT_EQ(Import(HardCodedMIDIFileName.str(), 13), "");
    CAMMode = 0;
    ASSERT_EQ(CAMCHordArrayHead, count);
    EXPECT_EQ(std::vector<uint16_t>(CAMChordWords(), CAMChordWords() + count), written);
    EXPECT_EQ(CAMMIDIFileIsJV, 2);
    EXPECT_EQ(CAMPartMarkerArrayHead, 2 + 4);
}

TEST_F(MetaEvents, ChordEventsOfOnlyZeroWordsYieldNoSequence) {
    TMidiFileImage image;
    ASSERT_TRUE(image.Create(1024));
    // These 40 bytes are the 20 words written below, all zero.
    std::memset(ChordArray->items, 0, 40);
    // A header and one track chunk are built by hand around the chord events, closed by the
    // end-of-track meta event.
    image.PutText("MThd");
    const uint8_t header[] = {0, 0, 0, 6, 0, 0, 0, 1, 0, 120};
    image.PutBytes(header, sizeof header);
    image.BeginChunk("MTrk");
    WriteChordSequenceEvents(image, 20);
    image.PutBytes(std::vector<uint8_t>{0x00, 0xFF, 0x2F, 0x00}.data(), 4);
    image.EndChunk();
    CAMMode = 1;
    JVWI->CAM.CAMOKToUseChordNamesFromMIDIFile = true;
    EXPECT_EQ(ImportBytes(std::vector<uint8_t>(image.data(), image.data() + image.size()), 13), "");
    CAMMode = 0;
    // With only zero words, the import keeps no chord sequence.
    EXPECT_EQ(CAMCHordArrayHead, 0);
}

TEST_F(MetaEvents, SongInformationIsRecognisedByItsLength) {
    const struct {
        size_t dataBytes;
        uint8_t isJV;
    } cases[] = {{6, 1}, {16, 2}, {17, 3}};
    for (const auto& c : cases) {
        std::vector<uint8_t> data(programmeta::kHeader, programmeta::kHeader + 5);
        data.push_back(programmeta::kSongInformation);
        data.resize(6 + c.dataBytes, 0);
        // The stores are reset for each case so that every reading starts from empty.
        ResetProgramMetaStores();
        EXPECT_EQ(ReadProgramMetaEvent(data.data(), data.size()), programmeta::kSongInformation);
        EXPECT_EQ(CAMMIDIFileIsJV, c.isJV) << c.dataBytes;
    }
    const uint8_t other[] = {0x00, 0x00, 0x41, 0x00, 0x01};
    // Bytes without the program's header are not read as its event, so the result is 0.
    EXPECT_EQ(ReadProgramMetaEvent(other, sizeof other), 0);
}

TEST(FineTiming, SplitsAndReadsBack) {
    const struct {
        int32_t fine;
        int32_t stamp;
        int32_t remainder;
    } cases[] = {{1928, 121, -8}, {1927, 120, 7}, {1920, 120, 0}, {0, 0, 0}, {-9, -1, 7}};
    for (const auto& c : cases) {
        int32_t stamp = 0;
        int32_t remainder = 0;
        GetNewStampFrom1920Stamp(c.fine, stamp, remainder);
        EXPECT_EQ(stamp, c.stamp) << c.fine;
        EXPECT_EQ(remainder, c.remainder) << c.fine;
        BigEvent ev{};
        // The low byte of ScoreBits must keep these flags after the fine time is stored.
        ev.ScoreBits = 0x0083;  // notation flags stay
        Set1920StampIn120Event(c.fine, ev);
        EXPECT_EQ(ev.Stamp, c.stamp);
        EXPECT_EQ(Get1920StampFrom120Event(ev), c.fine);
        EXPECT_EQ(ev.ScoreBits & 0xFF, 0x83);
    }
    BigEvent plain{};
    plain.Stamp = 77;
    plain.Dur = 33;
    // An event with no fine timing reads back as 16 times its stamp and its length.
    EXPECT_EQ(Get1920StampFrom120Event(plain), 77 * 16);
    EXPECT_EQ(Get1920DurationFrom120Event(plain), 33 * 16);
    BigEvent longNote{};
    Set1920DurIn120Event(70000 * 16, longNote);
    // 70,000 song ticks do not fit in 16 bits, so Dur is capped at 0xFFFF.
    EXPECT_EQ(longNote.Dur, 0xFFFF);
}

TEST_F(MetaEvents, ImportAt1920KeepsTheFineTiming) {
    JVWI->ImportAt1920 = true;
    JVWI->LiveLayersDeveloperMode = true;
    // 1,920 ticks per quarter: a note at 1,928 lasting 1,927.
    const std::vector<uint8_t> body = {0x8F, 0x08, 0x90, 60,   100,  0x8F, 0x07,
                                       0x80, 60,   0,    0x00, 0xFF, 0x2F, 0x00};
    EXPECT_EQ(ImportBytes(SmfBytes(0, 1920, {body}), 5), "");
    const BigEvent ev = At(5, 0);
    EXPECT_EQ(ev.Stamp, 121);
    // 1,928 / 16 rounds to 121 and 1,927 / 16 to 120, while the exact fine values still read back
    // below.
    EXPECT_EQ(ev.Dur, 120);
    EXPECT_EQ(Get1920StampFrom120Event(ev), 1928);
    EXPECT_EQ(Get1920DurationFrom120Event(ev), 1927);
}
