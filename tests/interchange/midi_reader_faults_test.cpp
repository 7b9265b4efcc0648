// The reader's faults that real and odd files showed, each with the case
// that showed it, and real files read as python3-mido reads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "interchange/midi_texts.h"
#include "tests/interchange/midi_test_support.h"

namespace {

constexpr uint8_t kDest = 5;

using NoteKey = std::tuple<int64_t, int64_t, int, int, int>;  // stamp length pitch velocity channel

class ReaderFaults : public MidiFileTest {
  protected:
    static std::vector<NoteKey> OurNotes(uint8_t track) {
        std::vector<NoteKey> notes;
        for (const BigEvent& ev : Notes(track))
            notes.emplace_back(ev.Stamp, ev.Dur, ev.Data[1], ev.Data[2], (ev.Data[0] & 0x0F) + 1);
        std::sort(notes.begin(), notes.end());
        return notes;
    }

    static std::vector<std::pair<int32_t, int>> Tempos(uint8_t track) {
        std::vector<std::pair<int32_t, int>> tempos;
        for (const BigEvent& ev : Events(track))
            if (ev.Data[0] == kInternalEvent && ev.Data[1] == kInternalTempo)
                tempos.emplace_back(ev.Stamp, ev.Dur);
        return tempos;
    }
};

// Mido's notes in song ticks, as the reader scales them (ticksPerBeat file
// ticks to 120). Notes of no length are not notes to the song.
std::vector<NoteKey> MidoNotes(const MidoDump& dump, int64_t ticksPerBeat) {
    std::vector<NoteKey> notes;
    for (const auto& n : dump.Notes()) {
        if (n[2] > 0)
            notes.emplace_back(int64_t(n[1]) * 120 / ticksPerBeat,
                               int64_t(n[2]) * 120 / ticksPerBeat, n[3], n[4], n[5]);
    }
    std::sort(notes.begin(), notes.end());
    return notes;
}

}  // namespace

// The case that showed it: a 90 BPM file read as 89 and 133 as 132, since
// 60,000,000 / 666,667 was cut to a whole number.
TEST_F(ReaderFaults, TempoIsTheNearestBeatPerMinute) {
    REQUIRE_MIDO();
    const std::string file = Path("tempo.mid");
    std::string output;
    ASSERT_TRUE(MakeWithMido(Path("make.py"), R"(
f = MidiFile(type=0, ticks_per_beat=120)
t = MidiTrack(); f.tracks.append(t)
for i, bpm in enumerate([90, 133, 97, 250]):
    t.append(MetaMessage('set_tempo', tempo=mido.bpm2tempo(bpm), time=0 if i == 0 else 120))
t.append(MetaMessage('set_tempo', tempo=487805, time=120))
f.save(out)
)",
                             file, output))
        << output;
    DXiRendering = true;  // the tempo events stay in the destination
    EXPECT_EQ(Import(file, kDest), "");
    DXiRendering = false;
    EXPECT_EQ(LastMidiFileSummary().firstTempo, 90);
    // 487,805 microseconds is 123.0000 beats a minute; 123, not 122.
    const std::vector<std::pair<int32_t, int>> expected = {
        {0, 90}, {120, 133}, {240, 97}, {360, 250}, {480, 123}};
    EXPECT_EQ(Tempos(kDest), expected);
}

// The case that showed it: a SMPTE-timed file was read as if its division
// were ticks per quarter; every note at tick 0 with no length, no message.
// 25 frames of 40 ticks make milliseconds; 120 BPM until the tempo halves.
TEST_F(ReaderFaults, SmpteTimedFilesGoThroughTheTempoMap) {
    REQUIRE_MIDO();
    const std::string file = Path("smpte.mid");
    std::string output;
    ASSERT_TRUE(MakeWithMido(Path("make.py"), R"(
f = MidiFile(type=1, ticks_per_beat=-6360)  # 0xE728: -25 frames, 40 ticks a frame
conductor = MidiTrack(); f.tracks.append(conductor)
conductor.append(MetaMessage('set_tempo', tempo=1000000, time=1000))
t = MidiTrack(); f.tracks.append(t)
t.append(Message('note_on', note=60, velocity=100, time=0))
t.append(Message('note_off', note=60, time=500))
t.append(Message('note_on', note=62, velocity=100, time=500))
t.append(Message('note_off', note=62, time=1000))
t.append(Message('note_on', note=64, velocity=100, time=250))
t.append(Message('note_off', note=64, time=250))
f.save(out)
)",
                             file, output))
        << output;
    EXPECT_EQ(Import(file, kDest), "");
    // 500 ms is a quarter at 120 BPM; after 1 s, a quarter lasts 1 s.
    const std::vector<NoteKey> expected = {
        {0, 120, 60, 100, 1}, {240, 120, 62, 100, 1}, {390, 30, 64, 100, 1}};
    EXPECT_EQ(OurNotes(kDest), expected);
}

TEST_F(ReaderFaults, UnknownSmpteTimingIsRefusedWithAMessage) {
    const std::vector<uint8_t> note = {0x00, 0x90, 60,   100,  0x10, 0x80,
                                       60,   0,    0x00, 0xFF, 0x2F, 0x00};
    const struct {
        int division;
        const char* says;
    } kCases[] = {{0xE028, "32 frames per second"}, {0xE200, "no ticks per frame"}};
    for (const auto& c : kCases) {
        const std::string error = ImportBytes(SmfBytes(0, c.division, {note}), kDest);
        EXPECT_NE(error.find("SMPTE"), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_TRUE(Notes(kDest).empty());
    }
}

// The case that showed it: the tracks after the 32nd were dropped silently.
TEST_F(ReaderFaults, TracksPastTheThirtySecondAreReported) {
    std::vector<std::vector<uint8_t>> tracks;
    for (uint8_t i = 0; i < 40; ++i)
        tracks.push_back({0x00, 0x90, uint8_t(40 + i), 100, 0x78, 0x80, uint8_t(40 + i), 0, 0x00,
                          0xFF, 0x2F, 0x00});
    const std::string error = ImportBytes(SmfBytes(1, 120, tracks), kDest);
    EXPECT_EQ(error, MidiTooManyTracksText(40, 32));
    EXPECT_NE(error.find("40 tracks"), std::string::npos);
    ASSERT_EQ(Notes(kDest).size(), 32u);
    EXPECT_EQ(Notes(kDest).back().Data[1], 40 + 31);
}

// Pitch bend has two data bytes and channel pressure one; a slip in either
// count shifts every following byte and loses notes.
TEST_F(ReaderFaults, PitchBendAndChannelPressureBeforeTheFirstNoteKeepEveryNote) {
    REQUIRE_MIDO();
    const std::string file = Path("bends.mid");
    std::string output;
    ASSERT_TRUE(MakeWithMido(Path("make.py"), R"(
f = MidiFile(type=1, ticks_per_beat=96)
for channel in (0, 1):
    t = MidiTrack(); f.tracks.append(t)
    t.append(Message('pitchwheel', channel=channel, pitch=-2000, time=0))
    t.append(Message('aftertouch', channel=channel, value=40, time=0))
    t.append(Message('pitchwheel', channel=channel, pitch=0, time=5))
    for i, note in enumerate([60, 64, 67, 72]):
        t.append(Message('note_on', channel=channel, note=note + channel, velocity=70 + i, time=3))
        t.append(Message('aftertouch', channel=channel, value=i, time=10))
        t.append(Message('pitchwheel', channel=channel, pitch=100 * i, time=2))
        t.append(Message('note_off', channel=channel, note=note + channel, time=80))
f.save(out)
)",
                             file, output))
        << output;
    for (const bool nonNoteEvents : {false, true}) {
        TMidiFileFilter filter = OpenFilter();
        filter.Enabled = true;
        std::fill(std::begin(filter.ChannelOK), std::end(filter.ChannelOK), true);
        filter.NonNoteEventsOK = nonNoteEvents;
        JVWI->ImportForHowManyBars = 100;
        EXPECT_EQ(Import(file, kDest, filter), "");
        MidoDump dump;
        ASSERT_TRUE(DumpWithMido(file, dump, output)) << output;
        EXPECT_EQ(OurNotes(kDest), MidoNotes(dump, 96));
        EXPECT_EQ(OurNotes(kDest).size(), 8u);
    }
}

// The (channel, pitch) pairs that some track of the file sounds three or
// more times at once (notes never ended count to the end).
static std::set<std::pair<int, int>> CrowdedPitches(const MidoDump& dump) {
    std::map<std::tuple<int, int, int>, std::vector<std::pair<int, int>>> changes;
    for (const auto& n : dump.Notes()) {  // track start length pitch velocity channel
        auto& list = changes[{n[0], n[5], n[3]}];
        list.emplace_back(n[1], +1);
        list.emplace_back(n[1] + n[2], -1);
    }
    for (const auto& u : dump.All("unended")) {  // track start pitch velocity channel
        changes[{std::stoi(u[0]), std::stoi(u[4]), std::stoi(u[2])}].emplace_back(std::stoi(u[1]),
                                                                                  +1);
    }
    std::set<std::pair<int, int>> crowded;
    for (auto& [key, list] : changes) {
        // At one tick a start counts before an end: a file may sound the new
        // note before it ends the old one.
        std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
            return a.first != b.first ? a.first < b.first : a.second > b.second;
        });
        int sounding = 0;
        for (const auto& change : list) {
            sounding += change.second;
            if (sounding >= 3)
                crowded.insert({std::get<1>(key), std::get<2>(key)});
        }
    }
    return crowded;
}

// The MIDI files Debian's mma ships, read by us and by mido: the same notes.
TEST_F(ReaderFaults, RealFilesReadAsMidoReadsThem) {
    REQUIRE_MIDO();
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const char* root : {"/usr/share/mma", "/usr/share/doc/mma/examples"}) {
        for (std::filesystem::recursive_directory_iterator it(root, ec), end; !ec && it != end;
             it.increment(ec)) {
            const std::string ext = it->path().extension().string();
            if (ext == ".mid" || ext == ".MID")
                files.push_back(it->path());
        }
    }
    if (files.empty())
        GTEST_SKIP() << "Debian's mma is not installed";
    std::sort(files.begin(), files.end());
    size_t comparedNotes = 0;
    for (const auto& file : files) {
        SCOPED_TRACE(file.string());
        EXPECT_EQ(Import(file.string(), kDest), "");
        const TMidiFileSummary& summary = LastMidiFileSummary();
        const int64_t ticksPerBeat = summary.firstTimeSigDenominator == 8
                                         ? int64_t(summary.ticksPerBeat) * 3 / 2
                                         : summary.ticksPerBeat;
        MidoDump dump;
        std::string output;
        ASSERT_TRUE(DumpWithMido(file.string(), dump, output)) << output;
        // The song keeps two sounding notes of a pitch per channel; pitches
        // that a file sounds three or more times at once are compared by count.
        const std::set<std::pair<int, int>> crowded = CrowdedPitches(dump);
        const auto compared = [&](std::vector<NoteKey> notes) {
            std::erase_if(notes, [&](const NoteKey& n) {
                return crowded.count({std::get<4>(n), std::get<2>(n)}) > 0;
            });
            return notes;
        };
        const std::vector<NoteKey> ours = OurNotes(kDest);
        const std::vector<NoteKey> mido = MidoNotes(dump, ticksPerBeat);
        EXPECT_EQ(compared(ours), compared(mido));
        comparedNotes += compared(ours).size();
    }
    EXPECT_GT(comparedNotes, 10000u);
}
