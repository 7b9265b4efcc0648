// Custom MIDI tracks: a song track that takes its part from a track of
// another style gets that style's part, played on its own channel with its
// own rests, while the song's other parts stay as the song's style wrote
// them; a missing style leaves the track alone with a message.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "arrange/custom_midi_tracks.h"
#include "arrange/generation_driver.h"
#include "arrange/style_file/style_file.h"
#include "arrange/style_file/style_format.h"
#include "generation_fixture.h"
#include "song/settings/song_settings.h"
#include "song/style/style_engine_link.h"
#include "song/timeline/song_positions.h"
#include "song/tracks/track_locks.h"
#include "song/tracks/track_store.h"

namespace {

using namespace generation_test;

struct Note {
    int32_t stamp;
    int pitch;
    bool operator==(const Note&) const = default;
};

std::vector<Note> NotesOf(int tk) {
    std::vector<Note> notes;
    for (const BigEvent& ev : Events(tk)) {
        if (IsMIDINote(ev))
            notes.push_back({ev.Stamp, ev.Data[1]});
    }
    return notes;
}

// The notes before bar 2: later bars draw their own pattern variations.
std::vector<Note> FirstBar(const std::vector<Note>& notes) {
    std::vector<Note> bar;
    for (const Note& n : notes) {
        if (n.stamp < TickOfAnyBar(2))
            bar.push_back(n);
    }
    return bar;
}

class CustomMIDITest : public GenerationTest {
  protected:
    void SetUp() override {
        GenerationTest::SetUp();
        StyleEngineLink link;
        link.readCompiledStyleIntoMemory = &ReadCompiledStyleIntoMemory;
        link.assignF4StyleIsStraight = &AssignF4StyleIsStraight;
        InstallStyleEngineLink(link);
        LoadStyle("JVFUNK");  // into the style folder
    }
    void TearDown() override {
        InstallStyleEngineLink(StyleEngineLink{});
        GenerationTest::TearDown();
    }
    // The song in JVSWING (or the given style) over a blues, fixed seed.
    void Play(const char* style = "JVSWING") {
        LoadStyle(style);
        Blues(1);
        SeedRandom(9);
        PlayLoopChosen(1, true);
        ASSERT_TRUE(ImmediatePlayBack);
    }
};

TEST_F(CustomMIDITest, TheBassTrackPlaysThePianoPartOfAnotherStyle) {
    Play("JVFUNK");
    const std::vector<Note> funkPiano = NotesOf(2);
    Play();
    const std::vector<Note> ownPiano = NotesOf(2);
    const std::vector<Note> ownBass = NotesOf(0);

    SetCustomMIDIStyleForTrack(0, "JVFUNK");
    SetcMIDITrackNumInStyleForTrack(0, 2);
    Play();
    // The clavinet's part: its first bar note for note, its chords and its
    // register throughout (later bars draw their own variations).
    const std::vector<Note> borrowed = NotesOf(0);
    ASSERT_FALSE(FirstBar(funkPiano).empty());
    EXPECT_EQ(FirstBar(borrowed), FirstBar(funkPiano));
    int lowest = 127;
    for (const Note& n : funkPiano)
        lowest = std::min(lowest, n.pitch);
    for (const Note& n : borrowed)
        EXPECT_GE(n.pitch, lowest);
    EXPECT_NE(borrowed, ownBass);
    EXPECT_EQ(NotesOf(2), ownPiano);  // the song's own piano is untouched
    EXPECT_FALSE(NewVar->StyleIsTemporary);
    EXPECT_EQ(CustomMIDIWritingTrack, 99);
    EXPECT_FALSE(WritingCustomMIDI);
}

TEST_F(CustomMIDITest, ATrackFromTheSameTrackIsWrittenStraightIn) {
    Play("JVFUNK");
    const std::vector<Note> funkBass = NotesOf(0);
    Play();
    const std::vector<Note> ownDrums = NotesOf(1);
    SetCustomMIDIStyleForTrack(0, "JVFUNK");
    SetcMIDITrackNumInStyleForTrack(0, 0);
    Play();
    ASSERT_FALSE(FirstBar(funkBass).empty());
    EXPECT_EQ(FirstBar(NotesOf(0)), FirstBar(funkBass));
    EXPECT_EQ(NotesOf(1), ownDrums);
}

TEST_F(CustomMIDITest, TheDestinationsRestsApplyToTheBorrowedPart) {
    // A rest of the bass (bit 0) in bar 3 silences the borrowed piano part
    // there, and the piano keeps its own rests.
    SetCustomMIDIStyleForTrack(0, "JVFUNK");
    SetcMIDITrackNumInStyleForTrack(0, 2);
    LoadStyle("JVSWING");
    Blues(1);
    for (int slot = 1; slot <= 4; ++slot)
        (*RestNumber)[3][slot] = 0x01 | 0x20;
    JVWI->AllowAnyRests = true;
    NewAllowRestsInFirstChorus = true;
    AllowRestsInLastChorus = true;
    SeedRandom(9);
    PlayLoopChosen(1, true);
    const int32_t from = TickOfAnyBar(3);
    const int32_t to = TickOfAnyBar(4);
    int inRest = 0;
    for (const Note& n : NotesOf(0))
        inRest += n.stamp >= from + 30 && n.stamp < to - 60 ? 1 : 0;
    EXPECT_EQ(inRest, 0);
    int pianoInBar = 0;
    for (const Note& n : NotesOf(2))
        pianoInBar += n.stamp >= from && n.stamp < to ? 1 : 0;
    EXPECT_GT(pianoInBar, 0);
    EXPECT_EQ((*RestNumber)[3][1], 0x21);  // the sheet's rests are as typed
}

TEST_F(CustomMIDITest, AMissingStyleLeavesTheTrackAndSaysSo) {
    Play();
    const std::vector<Note> ownBass = NotesOf(0);
    SetCustomMIDIStyleForTrack(0, "NOSUCH");
    testing::internal::CaptureStderr();
    Play();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(NotesOf(0), ownBass);
    EXPECT_NE(said.find(" track. Custom MIDI style is not found: NOSUCH.STY"), std::string::npos)
        << said;
    testing::internal::CaptureStderr();
    FlashMessagesForMissingCustomMIDITracks();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("NOSUCH.STY"), std::string::npos);
}

TEST_F(CustomMIDITest, ALockedDestinationIsNeverReplaced) {
    Play();
    const std::vector<Note> ownBass = NotesOf(0);
    SetSingleTrackLocked(0, true, false);
    SetCustomMIDIStyleForTrack(0, "JVFUNK");
    SetcMIDITrackNumInStyleForTrack(0, 2);
    Play();
    EXPECT_EQ(NotesOf(0), ownBass);
}

TEST_F(CustomMIDITest, SwappingRestBitsExchangesJustTheTwoInstruments) {
    struct Case {
        uint8_t rest, a, b, swapped;
    };
    const Case cases[] = {{0x01, 0, 2, 0x04},
                          {0x05, 0, 2, 0x05},
                          {0x21, 0, 3, 0x28},
                          {0x10, 4, 9, 0x10},
                          {0xC2, 1, 4, 0xD0}};
    for (const Case& c : cases)
        EXPECT_EQ(SwapRestByte(c.rest, c.a, std::min<uint8_t>(c.b, 4)), c.swapped) << int(c.rest);
}

}  // namespace
