/*
 * Checks the Standard MIDI File reader by importing files into song track kDest and comparing what
 * lands there. Files come from three sources: small Python scripts run through mido, csvmidi from
 * midicsv when it is installed, and hand-built bytes wrapped in header and track chunks by
 * SmfBytes. Imported times are converted to song ticks at 120 per beat, so each test traces file
 * ticks through that scale. The damaged-file cases also check that a refused import leaves the
 * destination's events as they were, and the last tests call the key-signature and chord-import
 * bar-map helpers directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/string_lookup.h"
#include "interchange/midi_texts.h"
#include "song/tracks/lyrics_store.h"
#include "tests/interchange/midi_test_support.h"

namespace {

using Reader = MidiFileTest;

// Every import in this file targets song track 5; Notes, Events and PlayEvCount are read from the
// same index.
constexpr uint8_t kDest = 5;

// A note as the tests compare it; the defaulted == compares fields in this order, so expected
// lists read stamp, duration, pitch, velocity, channel.
struct Note {
    int32_t stamp;
    int dur;
    int pitch;
    int velocity;
    int channel;
    bool operator==(const Note&) const = default;
};

// Builds one Note per event, taking the channel from the low nibble of the status byte plus one,
// so status 0x99 gives channel 10 and 0x93 gives channel 4. It treats every event as a note, so
// callers pass it Notes(kDest).
std::vector<Note> NotesOf(const std::vector<BigEvent>& events) {
    std::vector<Note> notes;
    for (const BigEvent& ev : events) {
        notes.push_back({ev.Stamp, ev.Dur, ev.Data[1], ev.Data[2], (ev.Data[0] & 0x0F) + 1});
    }
    return notes;
}

// Lets gtest print a Note when an EXPECT_EQ fails; it sits in Note's namespace so
// argument-dependent lookup finds it.
std::ostream& operator<<(std::ostream& os, const Note& n) {
    return os << "{" << n.stamp << " " << n.dur << " " << n.pitch << " " << n.velocity << " ch"
              << n.channel << "}";
}

}  // namespace

// A format 1 file from mido at 480 ticks per quarter: two tempo changes, a
// meter, notes that overlap across tracks and channels, note-offs written
// both as note_off and as note_on with velocity 0.
TEST_F(Reader, ReadsAFormatOneFileMadeByMido) {
    REQUIRE_MIDO();
    const std::string file = Path("mido1.mid");
    std::string output;
    ASSERT_TRUE(MakeWithMido(Path("make1.py"), R"(
f = MidiFile(type=1, ticks_per_beat=480)
conductor = MidiTrack(); f.tracks.append(conductor)
conductor.append(MetaMessage('time_signature', numerator=3, denominator=4, time=0))
conductor.append(MetaMessage('set_tempo', tempo=500000, time=0))
conductor.append(MetaMessage('set_tempo', tempo=400000, time=1440))
conductor.append(MetaMessage('set_tempo', tempo=600000, time=1440))
a = MidiTrack(); f.tracks.append(a)
a.append(Message('program_change', channel=0, program=5, time=0))
a.append(Message('note_on', channel=0, note=60, velocity=90, time=0))
a.append(Message('note_on', channel=0, note=64, velocity=80, time=240))
a.append(Message('note_off', channel=0, note=60, velocity=0, time=720))
a.append(Message('note_on', channel=0, note=64, velocity=0, time=480))
b = MidiTrack(); f.tracks.append(b)
b.append(Message('note_on', channel=9, note=36, velocity=127, time=480))
b.append(Message('note_on', channel=9, note=36, velocity=0, time=60))
b.append(Message('note_on', channel=3, note=72, velocity=70, time=0))
b.append(Message('note_off', channel=3, note=72, velocity=0, time=2000))
f.save(out)
)",
                             file, output))
        << output;
    // An empty string from Import means success; the failure cases below compare it with error
    // texts.
    EXPECT_EQ(Import(file, kDest), "");
    const TMidiFileSummary& summary = LastMidiFileSummary();
    EXPECT_EQ(summary.format, 1);
    EXPECT_EQ(summary.tracks, 3);
    EXPECT_EQ(summary.ticksPerBeat, 480);
    // A first tempo of 500000 microseconds per quarter is 60,000,000 / 500000 = 120 beats per
    // minute.
    EXPECT_EQ(summary.firstTempo, 120);
    EXPECT_EQ(summary.firstTimeSigNumerator, 3);
    // Song ticks are file ticks x 120 / 480.
    const std::vector<Note> expected = {
        {0, 240, 60, 90, 1}, {60, 300, 64, 80, 1}, {120, 15, 36, 127, 10}, {135, 500, 72, 70, 4}};
    // At 480 per quarter song ticks are file ticks / 4: note 64 starts at file 240 → 60 and ends
    // at 240 + 720 + 480 = 1440 → 360, so it is 300 long; the drum note on file channel 9 starts
    // at 480 → 120, ends 60 file ticks later → 15 long, and reads as channel 10. Notes of both
    // tracks come out in time order.
    EXPECT_EQ(NotesOf(Notes(kDest)), expected);
    // The program change is kept; the tempo and meter events are removed
    // from the destination.
    const auto events = Events(kDest);
    // Four notes plus the program change make five events, and the program change at tick 0 comes
    // first.
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].Data[0], 0xC0);
    EXPECT_EQ(events[0].Data[1], 5);
}

// While a soft synth renders from the destination, the tempo changes stay
// in it, each with its beats per minute as written (not rescaled).
TEST_F(Reader, KeepsTheTempoMapForRendering) {
    REQUIRE_MIDO();
    const std::string file = Path("tempo.mid");
    std::string output;
    ASSERT_TRUE(MakeWithMido(Path("make.py"), R"(
f = MidiFile(type=0, ticks_per_beat=960)
t = MidiTrack(); f.tracks.append(t)
t.append(MetaMessage('set_tempo', tempo=mido.bpm2tempo(100), time=0))
t.append(Message('note_on', note=60, velocity=100, time=0))
t.append(MetaMessage('set_tempo', tempo=mido.bpm2tempo(150), time=1920))
t.append(Message('note_off', note=60, velocity=0, time=0))
t.append(MetaMessage('set_tempo', tempo=mido.bpm2tempo(75), time=960))
f.save(out)
)",
                             file, output))
        << output;
    // The flag is global, so it is set only around this import and cleared straight after, before
    // any check runs.
    DXiRendering = true;
    EXPECT_EQ(Import(file, kDest), "");
    DXiRendering = false;
    std::vector<std::pair<int32_t, int>> tempos;
    for (const BigEvent& ev : Events(kDest)) {
        // A kept tempo change is an internal event whose second data byte marks it as tempo; its
        // Dur holds the beats per minute.
        if (ev.Data[0] == kInternalEvent && ev.Data[1] == kInternalTempo) {
            tempos.emplace_back(ev.Stamp, ev.Dur);
        }
    }
    // At 960 per quarter song ticks are file ticks / 8: the 150 change at file 1920 lands at 240,
    // and the 75 change at 1920 + 960 = 2880 lands at 360.
    const std::vector<std::pair<int32_t, int>> expected = {{0, 100}, {240, 150}, {360, 75}};
    EXPECT_EQ(tempos, expected);
}

// Format 0: every channel on one track.
TEST_F(Reader, ReadsAFormatZeroFileMadeByMido) {
    REQUIRE_MIDO();
    const std::string file = Path("mido0.mid");
    std::string output;
    ASSERT_TRUE(MakeWithMido(Path("make0.py"), R"(
f = MidiFile(type=0, ticks_per_beat=120)
t = MidiTrack(); f.tracks.append(t)
for i, ch in enumerate([0, 1, 2, 9]):
    t.append(Message('note_on', channel=ch, note=40 + i, velocity=50 + i, time=0 if i == 0 else 30))
for i, ch in enumerate([0, 1, 2, 9]):
    t.append(Message('note_off', channel=ch, note=40 + i, time=100 if i == 0 else 0))
f.save(out)
)",
                             file, output))
        << output;
    EXPECT_EQ(Import(file, kDest), "");
    EXPECT_EQ(LastMidiFileSummary().format, 0);
    // At 120 per quarter file and song ticks match: notes start 30 apart at 0, 30, 60 and 90 and
    // all end at 90 + 100 = 190, hence lengths 190, 160, 130 and 100; file channel 9 reads as
    // channel 10.
    const std::vector<Note> expected = {
        {0, 190, 40, 50, 1}, {30, 160, 41, 51, 2}, {60, 130, 42, 52, 3}, {90, 100, 43, 53, 10}};
    EXPECT_EQ(NotesOf(Notes(kDest)), expected);
}

// midicsv's csvmidi writes running status.
TEST_F(Reader, ReadsRunningStatusFromCsvmidi) {
    std::string output;
    // The test needs an outside tool, so it is skipped rather than failed when csvmidi cannot be
    // found.
    if (!RunCommand("command -v csvmidi", output)) {
        GTEST_SKIP() << "midicsv is not installed";
    }
    // midicsv counts channels from 0, so channel 2 here is song channel 3; the pitch bend after
    // the notes checks that a non-note event at the end is read too.
    std::ofstream(Path("song.csv")) << "0, 0, Header, 1, 2, 480\n"
                                       "1, 0, Start_track\n"
                                       "1, 0, Tempo, 600000\n"
                                       "1, 0, End_track\n"
                                       "2, 0, Start_track\n"
                                       "2, 0, Note_on_c, 2, 60, 64\n"
                                       "2, 240, Note_on_c, 2, 64, 65\n"
                                       "2, 480, Note_on_c, 2, 60, 0\n"
                                       "2, 960, Note_on_c, 2, 64, 0\n"
                                       "2, 960, Pitch_bend_c, 2, 8192\n"
                                       "2, 960, End_track\n"
                                       "0, 0, End_of_file\n";
    ASSERT_TRUE(RunCommand("csvmidi '" + Path("song.csv") + "' '" + Path("csv.mid") + "'", output))
        << output;
    const std::vector<uint8_t> bytes = ReadBytes(Path("csv.mid"));
    // The second note-on has no status byte of its own.
    const std::vector<uint8_t> running = {0x81, 0x70, 0x40, 0x41};
    // The bytes are the delta 240 (0x81 0x70 = 1 × 128 + 112), then pitch 64 and velocity 65 with
    // no status byte; without this match the file would not exercise running status at all.
    ASSERT_NE(std::search(bytes.begin(), bytes.end(), running.begin(), running.end()), bytes.end());
    EXPECT_EQ(Import(Path("csv.mid"), kDest), "");
    // At 480 per quarter song = file / 4: note 60 runs 0 to 480 → 0 to 120, and note 64 runs 240
    // to 960 → 60 to 240, 180 long.
    const std::vector<Note> expected = {{0, 120, 60, 64, 3}, {60, 180, 64, 65, 3}};
    EXPECT_EQ(NotesOf(Notes(kDest)), expected);
    // 0xE2 is pitch bend on file channel 2, the last event read.
    EXPECT_EQ(Events(kDest).back().Data[0], 0xE2);
}

TEST_F(Reader, RunningStatusNoteOnAndItsNoteOff) {
    // Bytes: note-on 3C velocity 40 at tick 0, then by running status 3C velocity 0 at the same
    // tick, a note-on 3E, and after delta 0x78 = 120 a running-status 3E velocity 0 that ends it.
    const auto bytes = SmfBytes(0, 120,
                                {{0x00, 0x90, 0x3C, 0x40, 0x00, 0x3C, 0x00, 0x00, 0x90, 0x3E, 0x40,
                                  0x78, 0x3E, 0x00, 0x00, 0xFF, 0x2F, 0x00}});
    EXPECT_EQ(ImportBytes(bytes, kDest), "");
    const std::vector<Note> expected = {{0, 120, 62, 64, 1}};  // 3C lasts 0 ticks: left out
    EXPECT_EQ(NotesOf(Notes(kDest)), expected);
}

// 480 ticks per quarter in 6/8: a dotted quarter (720 file ticks) is a song
// beat.
TEST_F(Reader, SixEightCountsDottedQuarterBeats) {
    // The meta event FF 58 04 06 03 18 08 gives 6 over 2 to the power 3, that is 6/8; the note-on
    // follows a delta of 0x85 0x50 = 5 × 128 + 80 = 720 file ticks and ends 720 ticks later.
    const auto bytes = SmfBytes(
        1, 480,
        {{0x00, 0xFF, 0x58, 0x04, 0x06, 0x03, 0x18, 0x08, 0x00, 0xFF, 0x2F, 0x00},
         {0x85, 0x50, 0x90, 0x40, 0x50, 0x85, 0x50, 0x80, 0x40, 0x00, 0x00, 0xFF, 0x2F, 0x00}});
    EXPECT_EQ(ImportBytes(bytes, kDest), "");
    // One dotted quarter of 720 file ticks is 120 song ticks, so both the start and the length are
    // 120.
    const std::vector<Note> expected = {{120, 120, 64, 80, 1}};
    EXPECT_EQ(NotesOf(Notes(kDest)), expected);
}

// The second of two overlapping notes of one pitch ends with the second
// note-off; a third replaces the second's record, which is left out.
TEST_F(Reader, OverlappingNotesOfOnePitch) {
    // Deltas of 0x10 = 16 ticks at 120 per quarter: note-ons at 0 and 16, note-offs at 32 and 48.
    const std::vector<uint8_t> two = {0x00, 0x90, 60,   100,  0x10, 0x90, 60,   90,   0x10, 0x80,
                                      60,   0,    0x10, 0x80, 60,   0,    0x00, 0xFF, 0x2F, 0x00};
    EXPECT_EQ(ImportBytes(SmfBytes(0, 120, {two}), kDest), "");
    // The first note-off ends the note begun at 0, at 32; the second ends the note begun at 16, at
    // 48, 32 ticks after it began.
    std::vector<Note> expected = {{0, 32, 60, 100, 1}, {16, 32, 60, 90, 1}};
    EXPECT_EQ(NotesOf(Notes(kDest)), expected);

    // Note-ons at 0, 16 and 32 with velocities 100, 90 and 80, and note-offs at 48, 64 and 80.
    const std::vector<uint8_t> three = {0x00, 0x90, 60,   100,  0x10, 0x90, 60,   90,   0x10, 0x90,
                                        60,   80,   0x10, 0x80, 60,   0,    0x10, 0x80, 60,   0,
                                        0x10, 0x80, 60,   0,    0x00, 0xFF, 0x2F, 0x00};
    EXPECT_EQ(ImportBytes(SmfBytes(0, 120, {three}), kDest), "");
    // The note begun at 0 ends at 48 and the one begun at 32 ends at 64; the note begun at 16 does
    // not appear, and nothing ends at 80.
    expected = {{0, 48, 60, 100, 1}, {32, 32, 60, 80, 1}};
    EXPECT_EQ(NotesOf(Notes(kDest)), expected);
}

TEST_F(Reader, FilterPassesTheSustainPedalAlways) {
    // Sustain (controller 64) and volume (controller 7) on channel 1, a program change, a note on
    // channel 2 and a note on channel 1, both notes ending 0x20 = 32 ticks later.
    const std::vector<uint8_t> body = {
        0x00, 0xB0, 64, 127,  0x00, 0xB0, 7, 100,  0x00, 0xC0, 3, 0x00, 0x91, 50,   60,  0x00,
        0x90, 52,   60, 0x20, 0x81, 50,   0, 0x00, 0x80, 52,   0, 0x00, 0xFF, 0x2F, 0x00};
    TMidiFileFilter filter;
    filter.Enabled = true;
    filter.ChannelOK[0] = true;  // channel 1 only, no controllers or patches
    EXPECT_EQ(ImportBytes(SmfBytes(0, 120, {body}), kDest, filter), "");
    const auto events = Events(kDest);
    // Only the sustain controller and the channel 1 note pass; the volume change, the program
    // change and the channel 2 note are dropped.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].Data[0], 0xB0);
    EXPECT_EQ(events[0].Data[1], 64);
    EXPECT_EQ(events[1].Data[1], 52);
}

TEST_F(Reader, LyricsMoveALeadingBreakToThePreviousLyric) {
    // Two lyric meta events of three bytes each: "Hel" at 0 and "/lo" after a delta of 0x3C = 60
    // ticks.
    const std::vector<uint8_t> body = {0x00, 0xFF, 0x05, 3,   'H', 'e',  'l',  0x3C, 0xFF,
                                       0x05, 3,    '/',  'l', 'o', 0x00, 0xFF, 0x2F, 0x00};
    TMidiFileFilter filter = OpenFilter();
    filter.LyricsOK = true;
    EXPECT_EQ(ImportBytes(SmfBytes(0, 120, {body}), kDest, filter), "");
    // Lyrics go to the lyric track, not to kDest; each event's Dur is the key GetLyric looks its
    // text up by.
    const auto lyrics = Events(kLyricTrack);
    ASSERT_EQ(lyrics.size(), 2u);
    // The leading "/" of the second syllable moves to the end of the first, followed by a space,
    // and the second keeps its tick of 60.
    EXPECT_EQ(GetLyric(lyrics[0].Dur), "Hel/ ");
    EXPECT_EQ(GetLyric(lyrics[1].Dur), "lo");
    EXPECT_EQ(lyrics[1].Stamp, 60);
}

// Hostile and damaged files: a clear error, no crash, and the destination
// keeps what it had.
TEST_F(Reader, DamagedFilesAreRefusedAndLoseNothing) {
    // A one-note track the reader accepts, used as the base for the damaged variants.
    const std::vector<uint8_t> good = {0x00, 0x90, 60,   100,  0x10, 0x80,
                                       60,   0,    0x00, 0xFF, 0x2F, 0x00};
    auto pastEnd = SmfBytes(0, 120, {good});
    // Bytes 0 to 13 are the MThd chunk and 14 to 17 the MTrk tag, so byte 21 is the low byte of
    // the track length.
    pastEnd[21] = 0x40;  // the chunk says 64 bytes; 12 follow
    auto hugeCount = SmfBytes(1, 120, {good}, 65535);
    // A delta may use at most four bytes, so 81 81 81 81 01 is refused; the meta case claims 0x7F
    // bytes with one following, and the sysex length 83 FF FF 7F claims far more than the chunk
    // holds.
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        std::string error;
    } cases[] = {
        {"empty", {}, SR80(1529)},
        {"not a MIDI file", {'R', 'I', 'F', 'F', 0, 0, 0, 0}, SR80(1529)},
        {"short header", {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0}, kMidiFileDamagedText},
        {"no ticks per quarter", SmfBytes(0, 0, {good}), kMidiFileResolutionText},
        {"chunk length past the end", pastEnd, kMidiFileDamagedText},
        {"huge track count", hugeCount, kMidiFileDamagedText},
        {"truncated event", SmfBytes(0, 120, {{0x00, 0x90, 60}}), kMidiFileDamagedText},
        {"delta of five bytes", SmfBytes(0, 120, {{0x81, 0x81, 0x81, 0x81, 0x01, 0x90, 60, 1}}),
         kMidiFileDamagedText},
        {"meta length past the end", SmfBytes(0, 120, {{0x00, 0xFF, 0x05, 0x7F, 'a'}}),
         kMidiFileDamagedText},
        {"sysex length past the end",
         SmfBytes(0, 120, {{0x00, 0xF0, 0x83, 0xFF, 0xFF, 0x7F, 0x01}}), kMidiFileDamagedText},
    };
    // Before each case the destination gets three events again, so a PlayEvCount of 3 afterwards
    // shows the refused file changed nothing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FillTrack(kDest, {10, 20, 30});
        EXPECT_EQ(ImportBytes(c.bytes, kDest), c.error);
        EXPECT_EQ(Tr[kDest]->PlayEvCount, 3);
    }
    // A file that cannot be opened gets a different error text from one that is not MIDI, and it
    // too leaves the track alone.
    EXPECT_EQ(Import(Path("missing.mid"), kDest), SR80(1531));
    EXPECT_EQ(Tr[kDest]->PlayEvCount, 3);
}

// Huge deltas add up beyond 32 bits of file ticks without harm.
TEST_F(Reader, HugeTimesAreClamped) {
    // Each delta FF FF FF 7F is the largest four-byte value, 268,435,455; forty of them add up to
    // about 10.7 billion file ticks, past the 4,294,967,295 that 32 bits hold.
    std::vector<uint8_t> body;
    for (int i = 0; i < 40; ++i) {
        body.insert(body.end(), {0xFF, 0xFF, 0xFF, 0x7F, 0xB0, 64, 0});
    }
    body.insert(body.end(), {0x00, 0xFF, 0x2F, 0x00});
    // At one tick per quarter each file tick is 120 song ticks, so even the first stamp is past
    // INT32_MAX; all 40 sustain-off events are kept, and the last is pinned at INT32_MAX.
    EXPECT_EQ(ImportBytes(SmfBytes(0, 1, {body}), kDest), "");
    EXPECT_EQ(Tr[kDest]->PlayEvCount, 40);
    EXPECT_EQ(Events(kDest).back().Stamp, INT32_MAX);
}

TEST_F(Reader, MoreEventsThanAReadKeepsAreReported) {
    std::vector<uint8_t> body;
    // Ten controller events more than the reader's work buffer holds, all at tick 0.
    for (int i = 0; i < kMaxWorkEvents + 10; ++i) {
        body.insert(body.end(), {0x00, 0xB0, 64, 0});
    }
    body.insert(body.end(), {0x00, 0xFF, 0x2F, 0x00});
    // Unlike a damaged file, this one is imported up to the limit: the error text comes back and
    // the first kMaxWorkEvents events stay in the destination.
    EXPECT_EQ(ImportBytes(SmfBytes(0, 120, {body}), kDest), SR80(2696));
    EXPECT_EQ(Tr[kDest]->PlayEvCount, kMaxWorkEvents);
}

TEST_F(Reader, KeySignaturesMapToKeyNumbers) {
    // The first argument is the file's signed count of sharps, negative for flats, passed as a
    // byte, so uint8_t(-3) means three flats; the second is the minor flag.
    EXPECT_EQ(MIDIFileKeyNumToKeyNum(0, 0), KeySignToKeyNum[0]);
    EXPECT_EQ(MIDIFileKeyNumToKeyNum(uint8_t(-3), 0), KeySignToKeyNum[-3]);
    EXPECT_EQ(MIDIFileKeyNumToKeyNum(9, 0), 0);  // outside -8..8
    const int32_t aMinor = MIDIFileKeyNumToKeyNum(0, 1);
    // A minor maps to a key number of at least 18 whose signature has no sharps, like C major's.
    EXPECT_GE(aMinor, 18);
    EXPECT_EQ(NumSharpsOfKeyNum[aMinor], 0);
}

TEST_F(Reader, ChordImportBarMapRemapsLongMeters) {
    // The chord-import meter starts at 4 beats a bar.
    JVWI->CAM.CAMMIDIFIleTimeSigNumerator = 4;
    TTrack& track = *Tr[13];
    // A time-signature internal event of 7 is appended at tick 960, the start of bar 3 after two
    // bars of 4 × 120 ticks; its fourth data byte is then set to 4 and written back over event 0
    // before DoTimeSigs builds the bar map.
    track.PrepareTrackToCompose();
    track.AppendThisEvComplete(960, kInternalEvent, kInternalTimeSig, 7, 0, 0);
    track.FinishTrackCompose();
    BigEvent ev = At(13, 0);
    ev.Data[3] = 4;
    track.WriteEvt(ev, 0);
    DoTimeSigs();
    // 7/4 from bar 3 (tick 960): one bar of 4, then 3 from bar 4 on.
    EXPECT_EQ(NewVar2->CAMTimeSigs[2], 4);
    EXPECT_EQ(NewVar2->CAMTimeSigs[3], 4);
    EXPECT_EQ(NewVar2->CAMTimeSigs[4], 3);
    // The last index shows the 3 carries on to the end of the map.
    EXPECT_EQ(NewVar2->CAMTimeSigs[1999], 3);
    int32_t beat = 0;
    // 960 + 480 = 1440 begins bar 4, and 130 ticks in is past one 120-tick beat, so beat 2.
    EXPECT_EQ(CAMBarOfStamp(960 + 480 + 130, beat), 4);
    EXPECT_EQ(beat, 2);
}
