/*
 * Tests the song-info exports: chord, beat and key-signature maps written as text beside an audio
 * file. It also covers the general number formatter, track inspection helpers, chord unfolding and
 * copying text into length-prefixed song fields. The SongInfo fixture gives each test its own temp
 * folder and removes it in TearDown. It sets a one-chorus, four-bar form in 4/4 at 120 with no
 * generated ending, so every bar lasts 2 s and bar 1 starts at 4 s after two lead-in bars. Lines
 * reads a written file back as a list of lines for comparison.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/globals_gen.h"
#include "song/files/song_info.h"
#include "song/settings/song_settings.h"
#include "tests/song/record_fixture.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Lines(const fs::path& path) {
    // Reads in binary and strips a trailing '\r', so files with CRLF endings compare equal to the
    // expected lines. A file that cannot be opened gives an empty vector.
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

// C in bars 1 and 2, F in bar 3, nothing else.
std::string ThreeBarChords(int32_t bar, int32_t beat) {
    // Chords are reported only on beat 1; other beats give no chord.
    if (beat != 1) {
        return {};
    }
    return bar == 1 || bar == 2 ? "C" : bar == 3 ? "F" : "";
}

class SongInfo : public SongTest {
  protected:
    void SetUp() override {
        SongTest::SetUp();
        // Tests of this program run side by side, so each needs its own folder.
        std::string pattern = (fs::temp_directory_path() / "jv_info_XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, so pattern holds the folder it created. On failure
        // it returns null and the assertion stops SetUp.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        SongChorusBegin = 1;
        SongChorusEnd = 4;
        SongTotalChoruses = 1;
        Shared->GenerateSongEndingBars = false;
        // Every measure from 0 to 2000 is set to four beats, so the timings below assume 4/4
        // throughout.
        for (int p = 0; p <= 2000; ++p) {
            Shared->RCTimeSig[p] = 4;
        }
        // At 120 bpm a beat lasts 0.5 s and a 4/4 bar lasts 2 s.
        SongNewTempo = 120;
    }
    void TearDown() override {
        fs::remove_all(dir_);
        SongTest::TearDown();
    }
    fs::path dir_;
};

}  // namespace

TEST_F(SongInfo, ChordMapRowsFollowTheChordChanges) {
    // Chord text now comes from ThreeBarChords instead of the song's own chords.
    SetChordStringSource(ThreeBarChords);
    ASSERT_TRUE(chordMapToText((dir_ / "a.chords.txt").string()));
    // Bars start at 4 s (bar 1), 6 s, 8 s; the song ends after bar 4 (12 s).
    EXPECT_EQ(Lines(dir_ / "a.chords.txt"),
              (std::vector<std::string>{"0, 4, C", "6, 8, C", "8, 12, F"}));
}

TEST_F(SongInfo, BeatAndKeyMaps) {
    ASSERT_TRUE(beatMapToText((dir_ / "a.beats.txt").string()));
    const auto beats = Lines(dir_ / "a.beats.txt");
    // At 0.5 s a beat, beats[1] is at 0.5 s, and beats[8] is the first beat of song bar 1 at 4 s,
    // counted again from 1.
    ASSERT_EQ(beats.size(), 24u);  // two lead-in bars and four bars of four beats
    EXPECT_EQ(beats[0], "0, 1");
    EXPECT_EQ(beats[1], "0.5, 2");
    EXPECT_EQ(beats[8], "4, 1");

    SongKeyNum = 1;
    ASSERT_TRUE(keysigMapToText((dir_ / "a.keysig.txt").string()));
    EXPECT_EQ(Lines(dir_ / "a.keysig.txt"), (std::vector<std::string>{"0, C  "}));
    // A key change at bar 3 adds a row at 8 s, the start of bar 3 (4 s + 2 × 2 s).
    SetBarSongKeyNum(3, 8, 0);
    keysigMapToText((dir_ / "b.keysig.txt").string());
    EXPECT_EQ(Lines(dir_ / "b.keysig.txt"), (std::vector<std::string>{"0, C  ", "8, G  "}));

    // The audio file's name gives the base name of all three maps: ".wav" is replaced by each
    // map's own suffix.
    saveSongInfoMaps((dir_ / "Tune.wav").string());
    EXPECT_TRUE(fs::exists(dir_ / "Tune.chords.txt"));
    EXPECT_TRUE(fs::exists(dir_ / "Tune.beats.txt"));
    EXPECT_TRUE(fs::exists(dir_ / "Tune.keysig.txt"));
}

TEST(SongInfoNumbers, GeneralFormat) {
    EXPECT_EQ(GeneralNumberText(0), "0");
    // A float widened to double prints the float's exact stored value to fifteen significant
    // digits, not the literal typed here.
    EXPECT_EQ(GeneralNumberText(static_cast<float>(2.0408163)), "2.04081630706787");
    EXPECT_EQ(GeneralNumberText(1.5), "1.5");
    // The decimal separator follows LC_NUMERIC. This check runs only where a German locale is
    // installed, and it restores "C" so later tests print with a point.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
        EXPECT_EQ(GeneralNumberText(1.5), "1,5");
        std::setlocale(LC_NUMERIC, "C");
    }
}

TEST_F(SongInfo, TrackInspections) {
    FillTrack(3, {300, 100, 200, 100, 0});
    // After sorting, the five stamps must be in order, with the duplicate 100s next to each other.
    SortTrack(3);
    for (uint16_t pos = 0; pos + 1 < 5; ++pos) {
        EXPECT_LE(At(3, pos).Stamp, At(3, pos + 1).Stamp);
    }
    SortTrack(20);

    TTrack& tr = *Tr[4];
    // A track is built with PrepareTrackToCompose, then AppendEvent, then FinishTrackCompose.
    // WriteEvt then rewrites a single event in place.
    tr.PrepareTrackToCompose();
    for (int i = 0; i < 6; ++i) {
        BigEvent ev = Event(i * 10, 0x90, 60, 100, 5);
        ev.Data[3] = i < 5 ? 3 : 40;
        tr.AppendEvent(ev);
    }
    tr.FinishTrackCompose();
    EXPECT_FALSE(TrackHasHarmony(4));
    // Only the value in Data[3] of the last event changes, from 40 to 31, and that alone turns the
    // harmony check true.
    BigEvent ev = At(4, 5);
    ev.Data[3] = 31;
    tr.WriteEvt(ev, 5);
    EXPECT_TRUE(TrackHasHarmony(4));

    EXPECT_FALSE(AnyWordLyricsInSong(false));
    const uint16_t text = CreateTextLyric(1, 5, 0, "note");
    FillTrack(kLyricTrack, {0}, 127);
    // Once the lyric track holds an event, the false form reports lyrics. The true form also needs
    // a word made by CreateLyric.
    EXPECT_TRUE(AnyWordLyricsInSong(false));
    EXPECT_FALSE(AnyWordLyricsInSong(true));
    CreateLyric("word");
    EXPECT_TRUE(AnyWordLyricsInSong(true));
    (void)text;

    // Middle C (60) is in octave 5 and note 0 in octave 0. Flats are spelled "Db", and natural
    // names are padded with a space.
    EXPECT_EQ(ByteToMIDINoteName(60), "C 5");
    EXPECT_EQ(ByteToMIDINoteName(61), "Db 5");
    EXPECT_EQ(ByteToMIDINoteName(127), "G 10");
    EXPECT_EQ(ByteToMIDINoteName(0), "C 0");
}

TEST_F(SongInfo, UnfoldingStopsAtBar254) {
    SongChorusBegin = 1;
    SongChorusEnd = 32;
    SongTotalChoruses = 9;
    // Nine 32-bar choruses would need 288 bars. The form is cut to one chorus ending at bar 252,
    // and the tag is dropped.
    EditUnfoldTheChords();
    EXPECT_EQ(SongChorusEnd, 252);
    EXPECT_EQ(SongTotalChoruses, 1);
    EXPECT_FALSE(SongTagExists);
    EXPECT_EQ(SongTagBegin, 257 - 256);  // 252 + 5 kept in a byte
    SongChorusEnd = 8;
    SongTotalChoruses = 3;
    // Three 8-bar choruses unfold into one chorus of 24 bars.
    EditUnfoldTheChords();
    EXPECT_EQ(SongChorusEnd, 24);
    HeadlessNotices().shown.clear();
    EditUnfoldTheChords();  // one chorus already: a message, nothing else
    EXPECT_EQ(HeadlessNotices().shown.size(), 1u);
    EXPECT_EQ(SongChorusEnd, 24);
}

TEST_F(SongInfo, CopyingTextIntoSongFields) {
    uint8_t source[8] = {'a', 'b', 'c', 0};
    uint8_t dest[9] = {};
    // The destination is length-prefixed: dest[0] holds the copied length, 3 for "abc", and the
    // characters start at dest[1].
    copyStringIntoSong(source, dest, true, 8, false);
    EXPECT_EQ(dest[0], 3);
    EXPECT_EQ(dest[1], 'a');
    // SectionParagraphsOK must agree with the raw part-marker newline setting.
    EXPECT_TRUE(SectionParagraphsOK() == (JVWI->ChordSheetNewLineForPartMarkers.raw != 0));
}
