/*
 * Tests song state helpers against the SongTest fixture's globals and tracks: current time and
 * MIDI output, the lead-in checks, the interpolated note and chord tables, lead-sheet rows and
 * print ranges, notation per measure, the rendering switch, finding a running program, the song
 * memo and summary, memo files beside the song, and blanking a song. Each test sets only the
 * globals it needs. It then reads the results back from those globals, from the tracks via At, or
 * from MidiOutCapture.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/chord/chord_entry.h"
#include "core/globals_gen.h"
#include "core/random_source.h"
#include "song/pending_application_core.h"
#include "song/settings/song_reset.h"
#include "song/settings/song_settings.h"
#include "song/settings/song_summary.h"
#include "song/timeline/chord_tables.h"
#include "song/timeline/lead_sheet_rows.h"
#include "song/timeline/playback_state.h"
#include "tests/song/record_fixture.h"

using SongState = SongTest;

TEST_F(SongState, CurrentTimeAndMidiOut) {
    // When nothing plays, KQCurrentTimeInTicks returns WLNOW; during playback it returns
    // ThisLoopCount instead.
    WLNOW = 500;
    EXPECT_EQ(KQCurrentTimeInTicks(), 500);
    PlayBackHappening = true;
    ThisLoopCount = 3;
    EXPECT_EQ(KQCurrentTimeInTicks(), 3);
    UserPausing = true;
    // UserPausing makes VTSongPlaying false even while PlayBackHappening is set.
    EXPECT_FALSE(VTSongPlaying());
    PlayBackHappening = false;

    SetNWTrk(5);
    Tr[5]->Chan = 1;
    // Track 5 is made current with channel 1. A pitch bend stored as 0xE3 is then sent as 0xE0
    // with three bytes to PianoNumOfTrackNum[5].
    BigEvent bend = Event(0, 0xE3, 0, 64, 0);
    VTSendMidiEvent(bend);
    ASSERT_EQ(MidiOutCapture().size(), 1u);
    EXPECT_EQ(MidiOutCapture()[0].status, 0xE0);
    EXPECT_EQ(MidiOutCapture()[0].length, 3);
    EXPECT_EQ(MidiOutCapture()[0].piano, PianoNumOfTrackNum[5]);
    // A program change (0xC7) is sent with two bytes.
    VTSendMidiEvent(Event(0, 0xC7, 5, 0, 0));
    EXPECT_EQ(MidiOutCapture()[1].length, 2);
    // A 0xF0 event is not sent. Once the track's Chan is 0, the bend is not sent either, so the
    // capture stays at two.
    VTSendMidiEvent(Event(0, 0xF0, 5, 0, 0));
    Tr[5]->Chan = 0;
    VTSendMidiEvent(bend);
    EXPECT_EQ(MidiOutCapture().size(), 2u);
}

TEST_F(SongState, LeadInTests) {
    int32_t first = 0;
    // An empty track passes the check and reports 10000 as its first note.
    EXPECT_TRUE(FirstNoteOnTrackGreaterThanLeadIn(5, first));
    EXPECT_EQ(first, 10000);
    FillTrack(5, {955});  // five ticks before the end of the lead-in
    EXPECT_TRUE(FirstNoteOnTrackGreaterThanLeadIn(5, first));
    EXPECT_EQ(first, 955);
    FillTrack(5, {100});
    // A first note at 100 lies inside the lead-in, so the check fails.
    EXPECT_FALSE(FirstNoteOnTrackGreaterThanLeadIn(5, first));

    TTrack& tr = *Tr[6];
    tr.PrepareTrackToCompose();
    // Controller events carry no note, so this track passes like an empty one.
    for (int i = 0; i < 30; ++i) {
        tr.AppendThisEv(i, 0xB0, 7, 100, 0);  // controllers only
    }
    tr.FinishTrackCompose();
    EXPECT_TRUE(FirstNoteOnTrackGreaterThanLeadIn(6, first));

    FillTrack(1, {0, 800, 900});
    // Notes at 0 and 800 fall before 960 - 80 and get Data[1] cleared to 0. The removal also sets
    // NeedToSetImmediatePlaybackToFalse.
    RemoveLeadInfromDrumTrack();
    EXPECT_EQ(At(1, 0).Data[1], 0);
    EXPECT_EQ(At(1, 1).Data[1], 0);
    EXPECT_EQ(At(1, 2).Data[1], 60);  // 900 is not before 960 - 80
    EXPECT_TRUE(NeedToSetImmediatePlaybackToFalse);

    // With OmitLeadInIfIntroPresent, a melody note at 2000 and the chorus starting at bar 3, the
    // lead-in is omitted; with the chorus starting at bar 1 it is not.
    JVWI->OmitLeadIn = false;
    JVWI->OmitLeadInIfIntroPresent = true;
    SongChorusBegin = 3;
    FillTrack(5, {2000});
    EXPECT_TRUE(FnOmitLeadIn());
    SongChorusBegin = 1;
    EXPECT_FALSE(FnOmitLeadIn());
    // Each word keeps its first letter in upper case and lowers the rest; a leading blank is kept,
    // and the letter after it is raised.
    EXPECT_EQ(UpperCaseToUpperAndLowerCase("ALL THE THINGS"), "All The Things");
    EXPECT_EQ(UpperCaseToUpperAndLowerCase(" abc"), " Abc");
}

TEST_F(SongState, InterpolatedNoteTables) {
    // For classes 0..13, both directions and every from/to pair, the table holds a pitch class
    // from 0 to 11. The checked cells of classes 14 and 19 hold 127.
    InitInterpolatedNotes();
    for (int cls = 0; cls < 14; ++cls) {
        for (int dir = 0; dir < 2; ++dir) {
            for (int from = 0; from < 12; ++from) {
                for (int to = 0; to < 12; ++to) {
                    const int8_t v = NewVar->InterpolatedNote[cls][dir][from][to];
                    ASSERT_GE(v, 0);
                    ASSERT_LE(v, 11);
                }
            }
        }
    }
    EXPECT_EQ(NewVar->InterpolatedNote[14][0][0][0], 127);
    EXPECT_EQ(NewVar->InterpolatedNote[19][1][11][11], 127);
    EXPECT_EQ(NewVar->InterpolatedNote[0][1][0][4], 2);
    EXPECT_EQ(NewVar->InterpolatedNote[3][1][0][4], 1);
    // In all 14 classes, from 0 to 6 in direction 0 gives 7. From 0 to 5 in direction 1 gives 3
    // for classes 2..5 and 12..13, and 2 for the rest.
    for (int cls = 0; cls < 14; ++cls) {
        EXPECT_EQ(NewVar->InterpolatedNote[cls][0][0][6], 7);
        EXPECT_EQ(NewVar->InterpolatedNote[cls][1][0][5],
                  (cls >= 2 && cls <= 5) || cls >= 12 ? 3 : 2);
    }
    // The four cells the Part leaves unsettled are the only ones reported.
    EXPECT_EQ(TestTheInterpolatedNotes(), 4);
}

TEST_F(SongState, ChordPitchClassSets) {
    (*TensionMap)[40][1] = 1;  // 3rd natural
    (*TensionMap)[40][2] = 1;  // 5th natural
    (*TensionMap)[40][3] = 2;  // 7th flat
    // ChordToLChord builds a 12-bit pitch-class mask: bit 0 for the root, then bits 4, 7 and 10
    // for the natural 3rd, natural 5th and flat 7th.
    EXPECT_EQ(ChordToLChord(40), (1 << 0) | (1 << 4) | (1 << 7) | (1 << 10));
    // Chord 41 has no tension entries, so only the root bit is set.
    EXPECT_EQ(ChordToLChord(41), 1);
    (*TensionMap)[6][4] = 1;  // a 9th that the MIDI chord leaves out
    (*TensionMap)[6][1] = 1;
    // After xInitMIDIChords, chord 6's stored mask holds only root and 3rd, although its 9th entry
    // stays in TensionMap; chord 40's stored mask equals ChordToLChord(40).
    xInitMIDIChords();
    EXPECT_EQ(NewVar->StoredLChord[6], (1 << 0) | (1 << 4));
    EXPECT_EQ((*TensionMap)[6][4], 1);
    EXPECT_EQ(NewVar->StoredLChord[40], ChordToLChord(40));
}

TEST_F(SongState, LeadSheetRowsAndPrintRanges) {
    Shared->MeasureOfRow[0] = 2;
    Shared->MeasureOfRow[1] = 7;
    Shared->MeasureOfRow[2] = 5;
    // Row 0 gives 7 - 2 = 5 measures. Row 1, whose next row starts lower at 5, and row 2, whose
    // next row starts 195 measures later, both give 4.
    EXPECT_EQ(NumMeasuresInRow(0), 5);
    EXPECT_EQ(NumMeasuresInRow(1), 4);
    Shared->MeasureOfRow[3] = 200;
    EXPECT_EQ(NumMeasuresInRow(2), 4);
    Shared->HposOfRow[0] = 4;
    Shared->HposOfRow[1] = 24;
    // The beats in a row are the next row's Hpos minus its own: 24 - 4 = 20.
    EXPECT_EQ(BeatsInThisRow(0), 20);
    int32_t row = 0, col = 0;
    Shared->RowOfMeasure[3] = 0;
    // With row 0 starting at Hpos 4, tick 960 gives column 4.
    ColAndRowOfTick(960, row, col);
    EXPECT_EQ(row, 0);
    EXPECT_EQ(col, 4);
    Shared->HposOfRow[0] = 20;
    ColAndRowOfTick(960, row, col);
    EXPECT_EQ(col, 0);  // before the row's first beat
    EXPECT_EQ(CellOfTick(100), CellOfBarBeat(1, 1));

    JVWI->NewLSFontSize = 0;
    EXPECT_DOUBLE_EQ(LeadSheetFontSize(), 33.0);
    EXPECT_EQ(LyricNumberForMeasure(5), 1);

    // Rows 1..4 of measures: 4 rows give 6 staves a page.
    SongChorusBegin = 1;
    SongChorusEnd = 8;
    SongTotalChoruses = 1;
    // Every measure m goes on row m / 3, so each row holds three measures.
    for (int m = 0; m <= 2000; ++m) {
        Shared->RowOfMeasure[m] = static_cast<int16_t>(m / 3);
    }
    int32_t from = 0, thru = 0, doubleLine = 0;
    bool leadIn = false;
    uint8_t staves = 0;
    GetMeasureFromToNums(0, from, thru, leadIn, staves, true, doubleLine);
    EXPECT_EQ(from, 3);
    EXPECT_EQ(thru, 10);
    EXPECT_FALSE(leadIn);
    EXPECT_EQ(staves, 6);
    EXPECT_EQ(doubleLine, 3);
}

TEST_F(SongState, AnyNotationInAMeasure) {
    SetNWTrk(5);
    DivisionsPerBeat = 3;  // half a division is 20 ticks
    // DivisionsPerBeat 3 makes half a division 20 ticks. A note 20 ticks before tick 1440 counts
    // for measure 4 and not measure 3, while a note at 1060 counts for measure 3.
    FillTrack(5, {960 + 480 - 20});
    EXPECT_TRUE(AnyNotationInThisMeasure(4));
    EXPECT_FALSE(AnyNotationInThisMeasure(3));
    FillTrack(5, {960 + 100});
    EXPECT_TRUE(AnyNotationInThisMeasure(3));
}

TEST_F(SongState, RenderingSwitchOnlyForKnownDrivers) {
    FnCurrentlyRenderingAudio(true);  // driver type 0 (MME)
    EXPECT_TRUE(FnCurrentlyRenderingAudio());
    FnCurrentlyRenderingAudio(false);
    EXPECT_FALSE(FnCurrentlyRenderingAudio());
}

TEST_F(SongState, FindsARunningProgramByItsFile) {
    // The test's own executable, found through /proc/self/exe, is a running program, so it is
    // found and the path comes back unchanged.
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string path = self;
    EXPECT_NE(FindExeWindowReturnPath(path, true), 0u);
    EXPECT_EQ(path, self);
    std::string upper = std::filesystem::path(self).filename().string();
    for (char& c : upper) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    // With false, the upper-cased file name matches even in another folder; with true, the path
    // must match as well, so the same name is not found.
    EXPECT_NE(FindExeWindow("/elsewhere/" + upper, false), 0u);
    EXPECT_EQ(FindExeWindow("/elsewhere/" + upper, true), 0u);
}

TEST_F(SongState, MemoAndSummary) {
    // The memo keeps at most 1999 characters: a longer one is cut, and SetSongMemo returns false.
    EXPECT_TRUE(SetSongMemo("Play it slow"));
    EXPECT_EQ(GetSongMemo(), "Play it slow");
    EXPECT_FALSE(SetSongMemo(std::string(2000, 'm')));
    EXPECT_EQ(GetSongMemo().size(), 1999u);

    // Returns the folder name between "OwnLayers\" and the file name.
    EXPECT_EQ(ProcessOwnLayerName("OwnLayers\\Funk Bass\\options.txt"), "Funk Bass");
    SongTotalChoruses = 37;
    EXPECT_EQ(ChorusHigh(), 39);
    SongTotalChoruses = 38;
    EXPECT_EQ(ChorusHigh(), 40);

    SongTitle = "Blue Night";
    NewVar->gUserSongNameBig = "/songs/NONAME.SGU";
    SongChorusBegin = 1;
    SongChorusEnd = 12;
    SongTotalChoruses = 1;
    NewVar->SongYesBPDGHSMT_VPRCBL[0][5] = 1;  // only the unnamed sixth flag
    // The summary starts with the header and title, and a song named NONAME.SGU gets no "File:"
    // line.
    const std::string summary = BuildSongSummary();
    EXPECT_EQ(summary.rfind("******   Song Summary   *************\r\nTitle: Blue Night\r\n", 0),
              0u);
    EXPECT_EQ(summary.find("File:"), std::string::npos);
    EXPECT_NE(summary.find("No intro. 12 bar chorus, from bar 1 to bar 12.  Repeat x1 chorus\r\n"),
              std::string::npos);
    EXPECT_NE(summary.find("Song is saved with \r\n"), std::string::npos);
    EXPECT_NE(summary.find("No Melody\r\n"), std::string::npos);

    JVWI->MemoSummary = false;
    SongSummaryText = "old";
    // With MemoSummary off, PutSummary leaves SongSummaryText alone; with it on, it stores the
    // text BuildSongSummary gives.
    PutSummary(false);
    EXPECT_EQ(SongSummaryText, "old");
    JVWI->MemoSummary = true;
    PutSummary(false);
    EXPECT_EQ(SongSummaryText, summary);
}

TEST_F(SongState, MemoFilesBesideTheSong) {
    namespace fs = std::filesystem;
    // The process id in the folder name keeps parallel test runs apart.
    const fs::path dir = fs::temp_directory_path() / ("jv_memo_test_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    NewVar->gUserSongNameBig = (dir / "Blues.SGU").string();
    // With no memo file present, the audio memo name is the song's stem plus "_AudioMemo.MP3" in
    // the song's folder.
    EXPECT_EQ(AudioMemoName(), (dir / "Blues_AudioMemo.MP3").string());
    std::ofstream(dir / "Blues_AudioMemo.WMA") << "x";
    // An existing WMA file with the same stem is taken instead.
    EXPECT_EQ(AudioMemoName(), (dir / "Blues_AudioMemo.WMA").string());
    EXPECT_EQ(VideoMemoName(), "");
    std::ofstream(dir / "BLUES_videomemo take2.wmv") << "x";
    // The video memo name is empty until such a file exists. The file matches with a different
    // case and extra text after "videomemo", and only its file name is returned.
    EXPECT_EQ(VideoMemoName(), "BLUES_videomemo take2.wmv");
    fs::remove_all(dir);
}

TEST_F(SongState, BlankSongAndStyleLetter) {
    BlankSongVariables(true);
    EXPECT_EQ(SongTitle.str(), "Untitled Song");
    EXPECT_EQ(SongChorusEnd, 32);
    EXPECT_EQ(SongTotalChoruses, 3);
    EXPECT_EQ(SongTagBegin, 37);
    EXPECT_EQ(NV->BarNewPart[1], 1);
    EXPECT_EQ(NewVar->gUserSongNameBig.str(), "NONAME.SGU");

    JVWI->AllowOnlyUOrXExtensions = false;
    ZZStyleIsLoaded = true;
    ZZExtensionOKForFileSave = true;
    SongStyleNum = 12;
    // With AllowOnlyUOrXExtensions off, style 12 gives 'C'. With it on the letter is 'U', and a
    // multi-channel melody track holding a note turns it into 'X'.
    EXPECT_EQ(StyleCh(), 'C');
    JVWI->AllowOnlyUOrXExtensions = true;
    EXPECT_EQ(StyleCh(), 'U');
    SetSongByte(v7::kTrackType, 1);  // the melody is a multi-channel track
    FillTrack(5, {0});
    EXPECT_EQ(StyleCh(), 'X');

    EXPECT_TRUE(PatternMuted(40, 0));
    xMuteToggle(40, 0);
    StyleRec& style = Style();
    EXPECT_FALSE(PatternMuted(1, 2));
    // Toggling pattern 1, slot 2 mutes it by setting 0x80 in NewMask1[1][2].
    xMuteToggle(1, 2);
    EXPECT_TRUE(PatternMuted(1, 2));
    EXPECT_EQ(style.NewMask1[1][2], 0x80);
    // Reseeding with the same value gives the same choose3 result.
    SeedRandom(3);
    const int32_t a = choose3(1, 2, 3);
    SeedRandom(3);
    EXPECT_EQ(choose3(1, 2, 3), a);
}
