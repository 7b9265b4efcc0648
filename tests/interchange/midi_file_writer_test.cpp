/*
 * Checks the Standard MIDI File writer by putting notes and events on song tracks, saving with
 * SaveStandardMidiFile and reading the result back, either as raw bytes or as facts dumped by
 * mido. Each dumped fact starts with its file track number, one more than the song track because
 * file track 0 is the conductor, and the helpers here filter facts by that number. Besides the
 * written content, the tests cover the save paths: a growth allocator that refuses memory, a
 * file-size limit in a child process, the overwrite question, the file dialog and the clipboard.
 * Tests that change global options set them back before they end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/string_lookup.h"
#include "interchange/midi_file_image.h"
#include "interchange/midi_texts.h"
#include "platform/file_dialogs.h"
#include "song/pending_midi_interchange.h"
#include "song/pending_midi_playback.h"
#include "song/settings/bar_tempo.h"
#include "song/settings/chorus_bar_changes.h"
#include "song/tracks/lyrics_store.h"
#include "support/child_process.h"
#include "tests/interchange/midi_test_support.h"

namespace {

using Writer = MidiFileTest;

// Song track indexes; in the dumps bass notes come out on channel 2, drums on 10 and the melody on
// 4.
constexpr int kBass = 0;
constexpr int kDrums = 1;
constexpr int kMelody = 5;
constexpr int kSoloist = 6;
// File tracks: 0 conductor, then the song's tracks 0..6.
constexpr int FileTrack(int songTrack) {
    return songTrack + 1;
}

using NoteFact = std::array<int, 6>;  // track start length pitch velocity channel

// Keeps the dump's order, so expected lists follow the order mido reports.
std::vector<NoteFact> NotesOfTrack(const MidoDump& dump, int track) {
    std::vector<NoteFact> notes;
    for (const auto& n : dump.Notes()) {
        if (n[0] == track)
            notes.push_back(n);
    }
    return notes;
}

// The first field of each fact is its track number as text; std::stoi throws if a fact of this
// kind lacks one.
std::vector<std::vector<std::string>> FactsOfTrack(const MidoDump& dump, const std::string& kind,
                                                   int track) {
    std::vector<std::vector<std::string>> found;
    for (const auto& f : dump.All(kind)) {
        if (std::stoi(f[0]) == track)
            found.push_back(f);
    }
    return found;
}

// Looks for what as one contiguous run within the file bytes.
bool Contains(const std::vector<uint8_t>& bytes, const std::vector<uint8_t>& what) {
    return std::search(bytes.begin(), bytes.end(), what.begin(), what.end()) != bytes.end();
}

}  // namespace

// What we write, an independent reader reads as we meant.
TEST_F(Writer, MidoReadsTheSongAsWritten) {
    REQUIRE_MIDO();
    SongKeyNum = 3;  // D major, two sharps
    JVWI->WritePartMarkerTextToMIDIFile = true;
    NV->BarNewPart[1] = 1;
    NV->BarNewPart[3] = 2;
    // Bar 1 starts at file tick 960, so bar 3 starts at 960 + 2 × 480 = 1920; the tempo and the
    // 3/4 land there, and 4/4 returns 3 × 120 = 360 ticks later at 2280.
    ChorusBarSetTempoNum(0, 3, 140);
    Shared->RCTimeSig[3] = 3;  // bar 3 in 3/4
    AddNote(kBass, 960, 240, 36, 101);
    AddNote(kBass, 1440, 480, 43, 99);
    AddNote(kDrums, 960, 10, 36, 127);
    AddNote(kMelody, 960, 480, 60, 90);
    AddNote(kMelody, 1080, 120, 64, 80);
    AddNote(kMelody, 1080, 600, 67, 70);
    AddEvent(kLyricTrack, Event(960, 0x7F, 0, 0, CreateLyric("Hel-")));
    AddEvent(kLyricTrack, Event(1080, 0x7F, 0, 0, CreateLyric("lo/")));

    const MidoDump dump = SaveAndDump();
    EXPECT_EQ(dump.Value("format"), 1);
    EXPECT_EQ(dump.Value("tracks"), 8);
    EXPECT_EQ(dump.Value("ppq"), 120);

    const auto tempos = dump.All("tempo");
    ASSERT_EQ(tempos.size(), 2u);
    EXPECT_EQ(tempos[0], (std::vector<std::string>{"0", "0", "500000"}));
    // 60,000,000 microseconds a minute over 140 beats is 428,571.4, written truncated as 428571.
    EXPECT_EQ(tempos[1], (std::vector<std::string>{"0", "1920", "428571"}));
    EXPECT_EQ(dump.All("timesig"),
              (std::vector<std::vector<std::string>>{
                  {"0", "0", "4", "4"}, {"0", "1920", "3", "4"}, {"0", "2280", "4", "4"}}));
    EXPECT_EQ(dump.All("key"), (std::vector<std::vector<std::string>>{{"0", "0", "D"}}));
    const auto markers = dump.All("marker");
    ASSERT_EQ(markers.size(), 2u);
    // Part A starts at bar 1 (file 960) and part B at bar 3 (file 1920).
    EXPECT_EQ(markers[0], (std::vector<std::string>{"0", "960", Hex("A, Chorus1")}));
    EXPECT_EQ(markers[1], (std::vector<std::string>{"0", "1920", Hex("B")}));

    EXPECT_EQ(NotesOfTrack(dump, FileTrack(kBass)),
              (std::vector<NoteFact>{{1, 960, 240, 36, 101, 2}, {1, 1440, 480, 43, 99, 2}}));
    EXPECT_EQ(NotesOfTrack(dump, FileTrack(kDrums)),
              (std::vector<NoteFact>{{2, 960, 10, 36, 127, 10}}));
    EXPECT_EQ(NotesOfTrack(dump, FileTrack(kMelody)),
              (std::vector<NoteFact>{
                  {6, 960, 480, 60, 90, 4}, {6, 1080, 120, 64, 80, 4}, {6, 1080, 600, 67, 70, 4}}));
    EXPECT_TRUE(dump.All("unended").empty());

    // General MIDI lyrics: a trailing "-" goes, "/" ends the line.
    const auto lyrics = FactsOfTrack(dump, "lyrics", FileTrack(kMelody));
    ASSERT_EQ(lyrics.size(), 2u);
    EXPECT_EQ(lyrics[0], (std::vector<std::string>{"6", "960", Hex("Hel")}));
    EXPECT_EQ(lyrics[1], (std::vector<std::string>{"6", "1080", Hex("lo\r")}));

    // Patches and the mixer set-up of the tracks that have events.
    const auto programs = dump.All("program");
    // A program fact reads track, tick, channel, program: bass on file track 1 and channel 2,
    // melody on file track 6 and channel 4.
    EXPECT_NE(
        std::find(programs.begin(), programs.end(), std::vector<std::string>{"1", "0", "2", "32"}),
        programs.end());
    EXPECT_NE(
        std::find(programs.begin(), programs.end(), std::vector<std::string>{"6", "0", "4", "11"}),
        programs.end());
    // Controllers 7, 10 and 91 are the General MIDI volume, pan and reverb depth; all five
    // controller events are at tick 0.
    const auto controls = FactsOfTrack(dump, "control", FileTrack(kBass));
    ASSERT_EQ(controls.size(), 5u);
    EXPECT_EQ(controls[0], (std::vector<std::string>{"1", "0", "2", "7", "90"}));
    EXPECT_EQ(controls[1], (std::vector<std::string>{"1", "0", "2", "10", "64"}));
    EXPECT_EQ(controls[3], (std::vector<std::string>{"1", "0", "2", "91", "40"}));

    // The lyrics merge is undone: the song's melody has no lyric events.
    EXPECT_EQ(Tr[kMelody]->PlayEvCount, 3);
}

TEST_F(Writer, TrackNamesOfAnUntitledSongAndEmptyTracks) {
    REQUIRE_MIDO();
    // With no title the conductor track is named with a single space.
    SongTitle = "";
    AddNote(kBass, 960, 120, 40);
    const MidoDump dump = SaveAndDump();
    const auto names = dump.All("track_name");
    ASSERT_EQ(names.size(), 8u);
    EXPECT_EQ(names[0][2], Hex(" "));
    // Part names are padded to eight columns and end with a NUL byte; a track with no events gets
    // "(none)" and no program change, as file track 3 shows.
    EXPECT_EQ(names[1][2], Hex(std::string("Bass    (JV)") + '\0'));
    EXPECT_EQ(names[3][2], Hex(std::string("Piano   (JV) (none)") + '\0'));
    EXPECT_TRUE(FactsOfTrack(dump, "program", 3).empty());
}

// Fault: a delta of 2,097,152 ticks or more needs four bytes, not one 00.
TEST_F(Writer, HugeDeltasAreValidQuantities) {
    REQUIRE_MIDO();
    // Option 15 gives 1920 per quarter, 16 file ticks for each song tick.
    JVWI->MIDIFilePPQ_0_to_15 = 15;  // 1,920 ticks per quarter
    AddNote(kMelody, 960, 240, 60);
    // From the first note's end at 1200 to 140,960 is 139,760 song ticks, × 16 = 2,236,160 file
    // ticks, above 2,097,151, the largest three-byte delta.
    AddNote(kMelody, 960 + 140000, 240, 62);
    const MidoDump dump = SaveAndDump();
    EXPECT_EQ(dump.Value("ppq"), 1920);
    EXPECT_EQ(NotesOfTrack(dump, FileTrack(kMelody)),
              (std::vector<NoteFact>{{6, 960 * 16, 240 * 16, 60, 100, 4},
                                     {6, (960 + 140000) * 16, 240 * 16, 62, 100, 4}}));
}

// Each byte carries 7 bits, the most significant group first, with the top bit set on every byte
// but the last; 7680 = 60 × 128 gives 0x80 | 60 = 0xBC, then 0x00.
TEST_F(Writer, VariableLengthQuantities) {
    const struct {
        uint32_t value;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {0, {0x00}},
        {127, {0x7F}},
        {128, {0x81, 0x00}},
        {7680, {0xBC, 0x00}},
        {16383, {0xFF, 0x7F}},
        {16384, {0x81, 0x80, 0x00}},
        {2097151, {0xFF, 0xFF, 0x7F}},
        {2097152, {0x81, 0x80, 0x80, 0x00}},
        {kMaxVarLen, {0xFF, 0xFF, 0xFF, 0x7F}},
    };
    for (const auto& c : cases) {
        uint8_t out[4];
        // EncodeVarLen returns the byte count, 1 to 4 for these values, and out has room for four.
        const int n = EncodeVarLen(c.value, out);
        EXPECT_EQ(std::vector<uint8_t>(out, out + n), c.bytes) << c.value;
    }
}

// At 1,920 ticks per quarter a one-bar gap of 480 song ticks is BC 00.
TEST_F(Writer, DeltasAreScaledToTheFileResolution) {
    // 480 song ticks × 16 = 7680 file ticks, written as BC 00.
    JVWI->MIDIFilePPQ_0_to_15 = 15;
    AddNote(kMelody, 960, 480, 60);
    AddNote(kMelody, 960 + 960, 480, 62);
    SaveStandardMidiFile();
    const auto bytes = ReadBytes(HardCodedMIDIFileName.str());
    // The first BC 00 is the note's length before its note-off, written as note-on 93 60 with
    // velocity 0; the second is the gap to the next note-on, and each of these events has its own
    // status byte.
    EXPECT_TRUE(Contains(bytes, {0xBC, 0x00, 0x93, 60, 0x00, 0xBC, 0x00, 0x93, 62, 100}));
}

// Fault: a failed growth of the image used to drop bytes and save the
// rest; now nothing is saved and the user is told.
TEST_F(Writer, AFailedGrowthSavesNothing) {
    // The hook is a captureless lambda, so the limit lives in a static it can read without a
    // capture.
    static size_t limit = 0;
    limit = TMidiFileImage::kInitialSize;
    // Size 0 frees the block; any request above the initial image size fails, so the image can
    // never grow.
    SetMidiImageAllocator([](void* block, size_t size) -> void* {
        if (size == 0) {
            std::free(block);
            return nullptr;
        }
        return size > limit ? nullptr : std::realloc(block, size);
    });
    // Seven tracks of 30,000 notes each make an image well past the initial size, forcing at least
    // one growth.
    for (uint8_t track = 0; track <= 6; ++track) {
        TTrack& tr = *Tr[track];
        tr.PrepareTrackToCompose();
        for (int i = 0; i < 30000; ++i) {
            tr.AppendThisEv(960 + i * 10, uint8_t(0x90 | (tr.Chan - 1)), 60, 100, 5);
        }
        tr.FinishTrackCompose();
    }
    // A small old file at the target name shows whether the failed save touched it.
    WriteBytes(HardCodedMIDIFileName.str(), {'o', 'l', 'd'});
    SaveStandardMidiFile();
    // The allocator is put back before any assertion can end the test, so a failure cannot leave
    // it in place for later tests.
    SetMidiImageAllocator(nullptr);
    EXPECT_EQ(ReadBytes(HardCodedMIDIFileName.str()), (std::vector<uint8_t>{'o', 'l', 'd'}));
    ASSERT_FALSE(HeadlessNotices().shown.empty());
    EXPECT_EQ(HeadlessNotices().shown.back().text, SR80(303));

    SaveStandardMidiFile();  // with memory, the same song saves
    // A file larger than the initial image shows this song needed the growth that failed before.
    EXPECT_GT(ReadBytes(HardCodedMIDIFileName.str()).size(), TMidiFileImage::kInitialSize);
}

// The case that showed it: every failure to write said "Problem opening
// file", a file-size limit included. The message now names the cause, and
// the old file stays.
TEST_F(Writer, AFailedWriteNamesItsCauseAndKeepsTheOldFile) {
    WriteBytes(HardCodedMIDIFileName.str(), {'o', 'l', 'd'});
    // The file-size limit is applied inside a child process so this test process keeps no limit;
    // the child reports through its exit code, 0 when exactly one notice names the size and none
    // says "Problem opening".
    const int code = RunInChild([] {
        LimitFileSizeInChild(100);
        HeadlessNotices().shown.clear();
        SaveStandardMidiFile();
        const auto& shown = HeadlessNotices().shown;
        return shown.size() == 1 && shown[0].text.find("too large") != std::string::npos &&
                       shown[0].text.find("Problem opening") == std::string::npos
                   ? 0
                   : 1;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ReadBytes(HardCodedMIDIFileName.str()), (std::vector<uint8_t>{'o', 'l', 'd'}));
}

// Fault: the melody repair cut the song's melody at the first pair of
// events out of time order. The file now has every note in time order and
// the song keeps its melody.
TEST_F(Writer, TheMelodyRepairDoesNotCutTheMelody) {
    REQUIRE_MIDO();
    TTrack& melody = *Tr[kMelody];
    melody.PrepareTrackToCompose();
    // The third stamp, 1000, comes after 1080, so the track is out of time order from there on;
    // each note is 60 ticks long, its pitch 60 plus the stamp modulo 7.
    for (int32_t stamp : {960, 1080, 1000, 1200, 1320, 30000}) {
        melody.AppendThisEv(stamp, 0x93, 60 + stamp % 7, 100, 60);
    }
    melody.FinishTrackCompose();
    const MidoDump dump = SaveAndDump();
    ASSERT_EQ(melody.PlayEvCount, 6);
    // The song track keeps its own order, 1000 still third, while the file gets the notes sorted.
    EXPECT_EQ(At(kMelody, 2).Stamp, 1000);
    std::vector<int> starts;
    for (const auto& n : NotesOfTrack(dump, FileTrack(kMelody)))
        starts.push_back(n[1]);
    EXPECT_EQ(starts, (std::vector<int>{960, 1000, 1080, 1200, 1320, 30000}));
}

TEST_F(Writer, LowNotesAndTheirNoteOffsAreNotWritten) {
    REQUIRE_MIDO();
    // Pitch 10 is dropped with its note-off and pitch 11 is kept; the raw bytes hold no 93 0A,
    // neither as a note-on nor as a velocity-0 note-off.
    AddNote(kMelody, 960, 120, 10);
    AddNote(kMelody, 1080, 120, 11);
    const MidoDump dump = SaveAndDump();
    EXPECT_EQ(NotesOfTrack(dump, FileTrack(kMelody)),
              (std::vector<NoteFact>{{6, 1080, 120, 11, 100, 4}}));
    const auto bytes = ReadBytes(HardCodedMIDIFileName.str());
    EXPECT_FALSE(Contains(bytes, {0x93, 10}));
}

TEST_F(Writer, ANoteOffOnTheTickOfTheNextNoteOnComesFirst) {
    // Two notes of one pitch back to back: the first ends at 1080, where the second begins.
    AddNote(kMelody, 960, 120, 60);
    AddNote(kMelody, 1080, 120, 60);
    SaveStandardMidiFile();
    const auto bytes = ReadBytes(HardCodedMIDIFileName.str());
    // Delta 0x78 = 120, the velocity-0 note-on ending the first note, then a zero delta and the
    // new note-on; in the other order a reader pairing the off with the newer note would end it at
    // once.
    EXPECT_TRUE(Contains(bytes, {0x78, 0x93, 60, 0x00, 0x00, 0x93, 60, 100}));
}

// Lead-in removal: a melody that starts inside the lead-in keeps it; one
// that starts right at its beginning loses it with the notes before it.
TEST_F(Writer, LeadInRemovalFollowsTheFirstMelodyNote) {
    REQUIRE_MIDO();
    // With lead-in bars excluded, the first melody note decides whether the part before bar 1, at
    // file tick 960, is dropped.
    JVWI->IncludeLeadInBarsInMIDIFile = false;
    AddNote(kMelody, 200, 120, 60);
    AddNote(kMelody, 1200, 120, 62);
    AddNote(kMelody, 1300, 120, 64);  // the rule looks at melodies of three events or more
    MidoDump dump = SaveAndDump();
    // A first melody note at 200 keeps the lead-in, so the note is written at 200, unmoved.
    EXPECT_EQ(NotesOfTrack(dump, FileTrack(kMelody)).front()[1], 200);

    // FillTrack with an empty list clears the melody before the second case.
    FillTrack(kMelody, {});
    AddNote(kMelody, 40, 120, 60);
    AddNote(kMelody, 1200, 120, 62);
    AddNote(kMelody, 1300, 120, 64);
    dump = SaveAndDump();
    // With the first note at 40 the lead-in goes: that note is left out and the rest move 960
    // earlier, 1200 → 240 and 1300 → 340.
    EXPECT_EQ(NotesOfTrack(dump, FileTrack(kMelody)),
              (std::vector<NoteFact>{{6, 240, 120, 62, 100, 4}, {6, 340, 120, 64, 100, 4}}));
}

TEST_F(Writer, TextLyricsAreWrittenOnlyForTheMelody) {
    REQUIRE_MIDO();
    JVWI->WriteTextEventsToMIDIFile = true;
    AddNote(kMelody, 960, 120, 60);
    AddNote(kSoloist, 960, 120, 72);
    AddEvent(kMelody, Event(960, 0x7F, 0, 0, CreateLyric("[TEXT=2=5=0]Verse one")));
    AddEvent(kSoloist, Event(960, 0x7F, 0, 0, CreateLyric("[TEXT=2=6=0]never")));
    const MidoDump dump = SaveAndDump();
    const auto sequencer = FactsOfTrack(dump, "sequencer", FileTrack(kMelody));
    ASSERT_EQ(sequencer.size(), 1u);
    // The bracketed tag goes into a sequencer-specific meta event after a fixed six-byte prefix,
    // and the words after it into a text event, both on the melody's file track.
    EXPECT_EQ(sequencer[0][2], "0000006a0005" + Hex("[TEXT=2=5=0]"));
    EXPECT_EQ(FactsOfTrack(dump, "text", FileTrack(kMelody))[0][2], Hex("Verse one"));
    // The soloist's tagged lyric produces no text, lyric or sequencer event.
    EXPECT_TRUE(FactsOfTrack(dump, "text", FileTrack(kSoloist)).empty());
    EXPECT_TRUE(FactsOfTrack(dump, "lyrics", FileTrack(kSoloist)).empty());
    EXPECT_TRUE(FactsOfTrack(dump, "sequencer", FileTrack(kSoloist)).empty());
}

// A range: the file starts at its start, a note sounding past its end is
// cut, a patch change before it is still written.
TEST_F(Writer, ARangeCutsNotesAtItsEnd) {
    REQUIRE_MIDO();
    // With the whole-file flag off the writer uses the range 1440 to 1920; FullMIDIFile is set
    // back right after the save.
    FullMIDIFile = false;
    JVWI->SetRangeTicksEarly[0] = 0;
    gPartialMIDIFileStartTick = 1440;
    gPartialMIDIFileEndTick = 1920;
    // A program change at 100, before the range, is still written, moved to file tick 0.
    AddEvent(kMelody, Event(100, 0xC3, 20, 0, 0));
    AddNote(kMelody, 1000, 120, 60);
    AddNote(kMelody, 1500, 120, 62);
    AddNote(kMelody, 1800, 480, 64);
    const MidoDump dump = SaveAndDump();
    FullMIDIFile = true;
    // The note at 1000 ends before the range and is left out; 1500 becomes 60, and the note at
    // 1800, which would run to 2280, is cut at 1920 to 120 ticks.
    EXPECT_EQ(NotesOfTrack(dump, FileTrack(kMelody)),
              (std::vector<NoteFact>{{6, 60, 120, 62, 100, 4}, {6, 360, 120, 64, 100, 4}}));
    const auto programs = FactsOfTrack(dump, "program", FileTrack(kMelody));
    ASSERT_FALSE(programs.empty());
    EXPECT_EQ(programs.back(), (std::vector<std::string>{"6", "0", "4", "20"}));
}

TEST_F(Writer, WithoutSongPatchesNoSetUpIsWritten) {
    REQUIRE_MIDO();
    // With song patch changes off no program or controller events are written, even with forced
    // channel meta events on.
    NewVar->SongPatchChangesOn = false;
    JVWI->WriteForcedChannelMetaToMultiChannelFiles = true;
    AddNote(kBass, 960, 120, 40);
    AddNote(kMelody, 960, 120, 60);
    const MidoDump dump = SaveAndDump();
    EXPECT_TRUE(dump.All("program").empty());
    EXPECT_TRUE(dump.All("control").empty());
}

// File type "Type 0": the converter merges every track into one.
TEST_F(Writer, TypeZeroFilesHaveOneTrack) {
    REQUIRE_MIDO();
    // Value 1 selects type 0; the karaoke test uses 2.
    NewVar3->MIDIFileIsType1Type0KARDrumSep = 1;
    AddNote(kBass, 960, 240, 36);
    AddNote(kMelody, 1000, 120, 60);
    const MidoDump dump = SaveAndDump();
    EXPECT_EQ(dump.Value("format"), 0);
    EXPECT_EQ(dump.Value("tracks"), 1);
    // Everything lands in track 0 in time order, each note keeping its part's channel, 2 for bass
    // and 4 for melody.
    EXPECT_EQ(dump.Notes(),
              (std::vector<NoteFact>{{0, 960, 240, 36, 100, 2}, {0, 1000, 120, 60, 100, 4}}));
}

// "Karaoke File (.KAR)" offers .KAR in the dialog but the converter's output
// name ends in .MID; the lyrics are also a "Words" track of text events.
TEST_F(Writer, KaraokeFilesGetAWordsTrack) {
    REQUIRE_MIDO();
    HardCodedMIDIFileNameActive = false;
    NewVar3->MIDIFileIsType1Type0KARDrumSep = 2;
    HeadlessFileDialogs dialogs;
    // The save asks the dialog once, and the answer names song.KAR.
    dialogs.answers.push_back({true, Path("song.KAR"), 1});
    SetFileDialogs(&dialogs);
    gMIDIFileChoiceAnswer = 201;
    AddNote(kMelody, 960, 120, 60);
    AddEvent(kLyricTrack, Event(960, 0x7F, 0, 0, CreateLyric("Hel/")));
    AddEvent(kLyricTrack, Event(1000, 0x7F, 0, 0, CreateLyric("lo")));
    SaveStandardMidiFile();
    gMIDIFileChoiceAnswer = 2;
    SetFileDialogs(nullptr);
    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_EQ(dialogs.requests[0].defaultExtension, "KAR");
    // The chosen name is not used as given; the file is found as song.MID instead.
    EXPECT_FALSE(std::filesystem::exists(Path("song.KAR")));
    MidoDump dump;
    std::string output;
    ASSERT_TRUE(DumpWithMido(Path("song.MID"), dump, output)) << output;
    // Eight tracks plus the Words track, which is file track 1.
    EXPECT_EQ(dump.Value("tracks"), 9);
    const auto texts = FactsOfTrack(dump, "text", 1);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0][2], Hex("Hel"));
    // The "/" ending the first syllable moves to the start of the next text, which also gets a
    // trailing space.
    EXPECT_EQ(texts[1][2], Hex("/lo "));
}

// The user's answer to "File already exists. Overwrite it".
TEST_F(Writer, AnExistingFileIsReplacedOnlyWhenTheUserSaysSo) {
    HardCodedMIDIFileNameActive = false;
    HeadlessFileDialogs dialogs;
    SetFileDialogs(&dialogs);
    gMIDIFileChoiceAnswer = 201;
    AddNote(kMelody, 960, 120, 60);
    // The old file is mine.MID while the dialog answers mine.mid, so the overwrite question
    // concerns the name ending in .MID.
    WriteBytes(Path("mine.MID"), {'o', 'l', 'd'});
    dialogs.answers.push_back({true, Path("mine.mid"), 1});
    // First the answer is no and the three bytes stay; then yes, and a full image of more than 100
    // bytes replaces them.
    HeadlessNotices().answer = false;
    SaveStandardMidiFile();
    EXPECT_EQ(ReadBytes(Path("mine.MID")).size(), 3u);
    dialogs.answers.push_back({true, Path("mine.mid"), 1});
    HeadlessNotices().answer = true;
    SaveStandardMidiFile();
    gMIDIFileChoiceAnswer = 2;
    SetFileDialogs(nullptr);
    EXPECT_GT(ReadBytes(Path("mine.MID")).size(), 100u);
}

TEST_F(Writer, TheClipboardGetsTheImage) {
    HardCodedMIDIFileNameActive = false;
    gMIDIFileChoiceAnswer = 202;
    AddNote(kMelody, 960, 120, 60);
    SaveStandardMidiFile();
    gMIDIFileChoiceAnswer = 2;
    std::vector<uint8_t> image;
    // The image is taken back from the clipboard before the reader is tried on it.
    ASSERT_TRUE(GetMidiFileFromClipboard(image));
    // And the reader takes it from there.
    FillTrack(9, {});
    // An empty path has Import read the clipboard's image; track 9 is emptied first, so the one
    // note found at 960 comes from it.
    EXPECT_EQ(Import("", 9), "");
    ASSERT_EQ(Notes(9).size(), 1u);
    EXPECT_EQ(Notes(9)[0].Stamp, 960);
}

TEST_F(Writer, AMeterItCannotWriteIsToldOnceAndLeavesAValidFile) {
    REQUIRE_MIDO();
    // Bars 2 and 3 have 5 beats, a meter the writer cannot express; both bring one notice, only
    // the opening time signature is written, and the note at 2400 still comes through.
    Shared->RCTimeSig[2] = 5;
    Shared->RCTimeSig[3] = 5;
    AddNote(kBass, 2400, 120, 40);
    const MidoDump dump = SaveAndDump();
    EXPECT_EQ(dump.All("timesig").size(), 1u);
    ASSERT_EQ(HeadlessNotices().shown.size(), 1u);
    EXPECT_EQ(HeadlessNotices().shown[0].text, SR80(7081));
    EXPECT_EQ(NotesOfTrack(dump, FileTrack(kBass)).size(), 1u);
}

TEST_F(Writer, ResolutionFollowsTheOptionExceptWhileRendering) {
    const struct {
        uint8_t option;
        bool rendering;
        int32_t ppq;
    } cases[] = {{0, false, 120}, {3, false, 480}, {15, false, 1920}, {15, true, 120}};
    for (const auto& c : cases) {
        JVWI->MIDIFilePPQ_0_to_15 = c.option;
        DXiRendering = c.rendering;
        EXPECT_EQ(MIDIPPQ(), c.ppq);
    }
    // DXiRendering is global, so it is cleared after the last case has set it.
    DXiRendering = false;
}

// Harmony voices on tracks of their own: two title tracks take the
// melody's place, then one track per voice found in the melody.
TEST_F(Writer, HarmonyVoicesGetTracksOfTheirOwn) {
    REQUIRE_MIDO();
    HarmonyMIDIFileType[0] = 3;
    Shared->MelodyHarmony.Title.setText("Close");
    for (uint8_t voice : {2, 3}) {
        BigEvent ev = Event(960, 0x93, uint8_t(60 + voice), 100, 120);
        // Each note's fourth data byte gives its voice, 2 and 3 here, one note each at 960.
        ev.Data[3] = voice;
        AddEvent(kMelody, ev);
    }
    const MidoDump dump = SaveAndDump();
    // The soloist moves up to file track 6, tracks 7 and 8 carry the titles, the second being the
    // harmony's title after a space, and each voice found gets a track: voice 2 as "Melody Lead"
    // on 9, voice 3 as "Melody Harmony 1" on 10, making 11.
    EXPECT_EQ(dump.Value("tracks"), 11);
    const auto names = dump.All("track_name");
    ASSERT_EQ(names.size(), 11u);
    EXPECT_EQ(names[6][2], Hex(std::string("Soloist (JV) (none)") + '\0'));
    EXPECT_EQ(names[7][2], Hex(std::string("Melody Harmony (below)") + '\0'));
    EXPECT_EQ(names[8][2], Hex(std::string(" Close") + '\0'));
    EXPECT_EQ(names[9][2], Hex(std::string("Melody Lead") + '\0'));
    EXPECT_EQ(names[10][2], Hex(std::string("Melody Harmony 1") + '\0'));
    EXPECT_EQ(NotesOfTrack(dump, 9), (std::vector<NoteFact>{{9, 960, 120, 62, 100, 4}}));
    EXPECT_EQ(NotesOfTrack(dump, 10), (std::vector<NoteFact>{{10, 960, 120, 63, 100, 4}}));
}
