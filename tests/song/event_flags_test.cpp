/*
 * Checks the score-bit flag helpers, the generic bit setters and the soloist chorus rules. The
 * flag helpers set and clear single bits of an event's ScoreBits, either on a BigEvent value or
 * through a track and index into the stored events. The soloist tests build a three-chorus
 * timeline in SetUp and compose melody notes on track 5. They then ask which choruses count as
 * having a melody and which ones the soloist omits.
 */
#include <gtest/gtest.h>

#include "song/timeline/soloist_chorus_rules.h"
#include "song/timeline/song_positions.h"
#include "song/tracks/event_flags.h"
#include "tests/song/record_fixture.h"

using EventFlags = SongTest;

TEST_F(EventFlags, PhraseAndQuoteBitsLeaveTheOtherBitsAlone) {
    BigEvent ev = Event(0, 0x90, 60, 100, 10);
    ev.ScoreBits = 0x8001;  // deleted, and a bit of another owner
    // Phrase begin is bit 0x2; the bits 0x8000 and 0x1 stay set.
    SetPhraseBegin(ev, true);
    EXPECT_EQ(ev.ScoreBits, 0x8003);
    // Partial phrase begin is bit 0x40, which shows once phrase begin is cleared again.
    SetPartialPhraseBegin(ev, true);
    EXPECT_TRUE(GetPartialPhraseBegin(ev));
    SetPhraseBegin(ev, false);
    EXPECT_EQ(ev.ScoreBits, 0x8041);
    BigEvent quote{};
    // Quote begin is bit 0x4 on its own, separate from phrase begin.
    quote.ScoreBits = 4;
    EXPECT_TRUE(GetQuoteBegin(quote));
    EXPECT_FALSE(GetPhraseBegin(quote));
}

TEST_F(EventFlags, IndexFormsChangeTheStoredEvent) {
    FillTrack(5, {0, 120, 240});
    // The index form writes into the track's stored event, so At sees ScoreBits 4.
    SetQuoteBeginIndex(5, 1, true);
    EXPECT_TRUE(GetQuoteBeginIndex(5, 1));
    EXPECT_EQ(At(5, 1).ScoreBits, 4);
    EXPECT_FALSE(GetQuoteBeginIndex(5, 0));
    SetPhraseBeginIndex(5, 9, true);  // past the events: nothing
    EXPECT_FALSE(GetPhraseBeginIndex(5, 9));
}

TEST_F(EventFlags, BitSettersRefuseBitsOutsideTheirWord) {
    uint8_t b = 0;
    SetBitinByte(b, 7, true);
    EXPECT_EQ(b, 128);
    // Bit 8 lies outside a byte and changes nothing; the same holds for bit 32 in a long and bit
    // 16 in a word.
    SetBitinByte(b, 8, true);
    EXPECT_EQ(b, 128);
    int32_t l = 0;
    SetBitinLong(l, 31, true);
    EXPECT_TRUE(GetBit(l, 31));
    EXPECT_FALSE(GetBit(l, 30));
    SetBitinLong(l, 32, true);
    // Bit 31 alone is the sign bit, INT32_MIN.
    EXPECT_EQ(l, INT32_MIN);
    uint16_t w = 0xFFFF;
    SetBitinWord(w, 15, false);
    EXPECT_EQ(w, 0x7FFF);
    SetBitinWord(w, 16, false);
    EXPECT_EQ(w, 0x7FFF);
    // GetBit answers false for bit 32 even with every bit set.
    EXPECT_FALSE(GetBit(-1, 32));
    TRiff riff{};
    // Riff boolean 3 is the value 8 in RiffBooleans.
    SetRiffBoolean(riff, 3, true);
    EXPECT_EQ(riff.RiffBooleans, 8);
    EXPECT_TRUE(GetRiffBoolean(riff, 3));
}

// Three choruses of four bars; a melody only in chorus 2.
class SoloistChorusRules : public SongTest {
  protected:
    void SetUp() override {
        SongTest::SetUp();
        SongChorusBegin = 1;
        SongChorusEnd = 4;
        SongTotalChoruses = 3;
        // Chorus bars 1 to 4 repeat three times, so the timeline lists twelve bars.
        LayOutTimeline({1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4});
    }
    // Recomposes track 5 with the given number of notes on channel 3 (0x93), 30 ticks apart, from
    // the first bar of the chosen chorus.
    static void MelodyInChorus(int chorus, int notes) {
        TTrack& tr = *Tr[5];
        tr.PrepareTrackToCompose();
        const int32_t start = TickOfAnyBar(BarOfBarChorus(1, chorus));
        for (int i = 0; i < notes; ++i) {
            tr.AppendThisEv(start + i * 30, 0x93, 60, 100, 20);
        }
        tr.FinishTrackCompose();
    }
};

TEST_F(SoloistChorusRules, AMelodyCountsFromElevenEvents) {
    MelodyInChorus(1, 10);
    // Ten notes are not a melody and eleven are. The query counts choruses from 0, so chorus 1 of
    // the helper is chorus 0 here, and chorus 7 lies past the song.
    EXPECT_FALSE(MelodyPresentInChorus(5, 0));
    MelodyInChorus(1, 11);
    EXPECT_TRUE(MelodyPresentInChorus(5, 0));
    EXPECT_FALSE(MelodyPresentInChorus(5, 7));
}

TEST_F(SoloistChorusRules, TheSoloistLeavesOutTheChorusesWithAMelody) {
    MelodyInChorus(2, 20);
    SongSG.FirstChorus = 1;
    SongSG.MiddleChorus = 1;
    SongSG.LastChorus = 0;
    // With the melody only in chorus 2, the middle chorus is the one left out, and LastChorus 0
    // keeps the last chorus while 2 leaves it out.
    EXPECT_FALSE(SongSGOMITFirstChorus());
    EXPECT_TRUE(SongSGOMITMiddleChorus());
    EXPECT_FALSE(SongSGOMITLastChorus());
    SongSG.LastChorus = 2;
    EXPECT_TRUE(SongSGOMITLastChorus());
    SongTotalChoruses = 2;  // no middle chorus
    EXPECT_FALSE(SongSGOMITMiddleChorus());
    SongSG.xPlayWhen = 3;
    EXPECT_TRUE(SoloWizardON());
    // MELIndex answers its first argument while MELX is 5 and its second while MELX is 6.
    MELX = 5;
    EXPECT_EQ(MELIndex(1, 2), 1);
    MELX = 6;
    EXPECT_EQ(MELIndex(1, 2), 2);
}
