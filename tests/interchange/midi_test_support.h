// Shared by the MIDI file tests: a song fixture with the writer's switches in
// a known state, and python3-mido as the independent reader and maker of
// MIDI files (tests/data/interchange/mido_dump.py prints what it reads).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "core/globals_gen.h"
#include "interchange/midi_clipboard.h"
#include "interchange/midi_file_options.h"
#include "interchange/midi_file_reader.h"
#include "interchange/midi_file_writer.h"
#include "interchange/program_meta_events.h"
#include "song/record_fixture.h"

// The writer's switches for a whole generated song in one type-1 file with
// its patches and lead-in bars, as the export tests of generated songs want.
inline void SetWholeSongMIDIFileOptions() {
    // Starts from the option defaults so a switch changed by an earlier test is reset, then sets
    // the ones a whole generated song needs; both rendering switches are cleared by one chained
    // assignment.
    SetMIDIFileOptionsToDefaults();
    FullMIDIFile = true;
    SaveTrackAsMIDIFileGenerationAllowed = false;
    HardCodedMIDIFile_SingleTrackModeActive = false;
    BatchCreatingMIDIFiles = false;
    VSCRendering = DXiRendering = false;
    NewVar->SongPatchChangesOn = true;
    NewVar3->MIDIFileIsType1Type0KARDrumSep = 0;
    JVWI->IncludeLeadInBarsInMIDIFile = true;
}

// The python3 that can import mido: the one on the PATH, else Debian's own
// (a PATH python3 may be a separate installation without Debian's modules).
inline const std::string& PythonWithMido() {
    // The lambda runs once per process, on the first call, and its result is cached, so the shell
    // probes cost only once however many tests ask.
    static const std::string found = [] {
        // The PATH python3 is tried first; the first candidate whose probe exits with status 0
        // wins.
        for (const char* candidate : {"python3", "/usr/bin/python3"}) {
            const std::string probe = std::string(candidate) + " -c 'import mido' >/dev/null 2>&1";
            if (std::system(probe.c_str()) == 0) {
                return std::string(candidate);
            }
        }
        // An empty string means no candidate can import mido; REQUIRE_MIDO skips on exactly that.
        return std::string();
    }();
    return found;
}

// The do/while(0) makes the macro a single statement, usable after an unbraced if. GTEST_SKIP
// returns from the enclosing function, so this skips the test only when written in the test body
// itself.
#define REQUIRE_MIDO()                                       \
    do {                                                     \
        if (PythonWithMido().empty()) {                      \
            GTEST_SKIP() << "python3-mido is not installed"; \
        }                                                    \
    } while (0)

// Runs a command; its standard output, and false when it failed.
inline bool RunCommand(const std::string& command, std::string& output) {
    output.clear();
    // Standard error is merged into the pipe, so the returned text also holds python's tracebacks,
    // which the tests print when a step fails.
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) {
        return false;
    }
    std::array<char, 4096> buffer{};
    size_t n = 0;
    // Reads in 4,096-byte blocks until the stream ends; n is the count actually read, so a short
    // last block is appended exactly.
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        output.append(buffer.data(), n);
    }
    // pclose gives the command's exit status; anything but 0 counts as failure, while output still
    // keeps everything that was printed.
    return pclose(pipe) == 0;
}

inline std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A path that cannot be opened yields an empty vector, not an error.
    return {std::istreambuf_iterator<char>(in), {}};
}

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // Truncates any existing file; a failed open or write is not reported.
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

inline std::string Hex(std::string_view text) {
    static const char* digits = "0123456789abcdef";
    std::string hex;
    // Each byte becomes two lowercase hex digits, high nibble first, so "A" (65) gives "41".
    for (unsigned char c : text) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    // Empty text gives "-", so the result is never an empty word.
    return hex.empty() ? "-" : hex;
}

// What mido read: one fact a line, "kind field field ...".
struct MidoDump {
    // One entry per output line, split on whitespace; the first word is the kind.
    std::vector<std::vector<std::string>> facts;

    // Returns the facts of one kind with the kind word dropped; blank lines, stored as empty
    // facts, are skipped.
    std::vector<std::vector<std::string>> All(const std::string& kind) const {
        std::vector<std::vector<std::string>> found;
        for (const auto& fact : facts) {
            if (!fact.empty() && fact[0] == kind) {
                found.emplace_back(fact.begin() + 1, fact.end());
            }
        }
        return found;
    }
    int Value(const std::string& kind) const {
        const auto found = All(kind);
        // The first field of the first fact of that kind, or -1 when there is none; std::stoi
        // throws if the field is not a number.
        return found.empty() ? -1 : std::stoi(found[0][0]);
    }
    // "track start length pitch velocity channel" of every note.
    std::vector<std::array<int, 6>> Notes() const {
        std::vector<std::array<int, 6>> notes;
        for (const auto& f : All("note")) {
            // Fields are taken by position, so every note line must carry at least six numeric
            // fields after its kind.
            notes.push_back({std::stoi(f[0]), std::stoi(f[1]), std::stoi(f[2]), std::stoi(f[3]),
                             std::stoi(f[4]), std::stoi(f[5])});
        }
        std::sort(notes.begin(), notes.end());  // by track, start, length, pitch
        return notes;
    }
};

inline bool DumpWithMido(const std::string& path, MidoDump& dump, std::string& output) {
    const std::string script = std::string(JV_TEST_DATA_DIR) + "/interchange/mido_dump.py";
    // The script path and the file path are each wrapped in single quotes for the shell.
    if (!RunCommand(PythonWithMido() + " '" + script + "' '" + path + "'", output)) {
        return false;
    }
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::vector<std::string> fact;
        for (std::string w; words >> w;) {
            fact.push_back(w);
        }
        // Facts are appended and never cleared, so reusing one dump for two files would mix their
        // facts; the callers shown pass a fresh MidoDump.
        dump.facts.push_back(std::move(fact));
    }
    return true;
}

// Runs a python script that imports mido, with the output path as argv[1].
inline bool MakeWithMido(const std::string& scriptPath, const std::string& body,
                         const std::string& outPath, std::string& output) {
    // The temporary stream is flushed and closed at the end of this statement, before the script
    // runs. Its preamble defines sys, mido, the message classes and out, which every script body
    // relies on.
    std::ofstream(scriptPath) << "import sys\nimport mido\nfrom mido import Message, MetaMessage, "
                                 "MidiFile, MidiTrack\nout = sys.argv[1]\n"
                              << body;
    return RunCommand(PythonWithMido() + " '" + scriptPath + "' '" + outPath + "'", output);
}

// The song fixture for MIDI file tests: saves go to a fixed path, and import helpers read files or
// byte images into a track.
class MidiFileTest : public SongTest {
  protected:
    void SetUp() override {
        // Base setup runs first. Then every writer and song switch a test might have changed gets
        // a known value, a four-bar timeline is laid out, and saves are pointed at song.mid.
        SongTest::SetUp();
        SetMIDIFileOptionsToDefaults();
        JVWI->OKToSaveLyricsInMIDIFiles = true;
        JVWI->AutoHandSplitPianoTrack = false;
        FullMIDIFile = true;
        HarmonyMIDIFileType[0] = HarmonyMIDIFileType[1] = 1;
        SaveTrackAsMIDIFileGenerationAllowed = false;
        HardCodedMIDIFile_SingleTrackModeActive = false;
        BatchCreatingMIDIFiles = false;
        VSCRendering = DXiRendering = false;
        CAMMode = 0;
        ForceKaraoke = false;
        gClipFileMelNot = 1;
        NewVar->SongPatchChangesOn = true;
        NewVar3->MIDIFileIsType1Type0KARDrumSep = 0;
        SongTitle = "Test Song";
        SongKeyNum = 1;
        SongLeadIn = 2;
        SongChorusBegin = 1;
        SongChorusEnd = 4;
        SongTotalChoruses = 1;
        LayOutTimeline({1, 2, 3, 4});
        SaveTo(Path("song.mid"));
        // Cleared so that nothing from an earlier test's import lingers on the clipboard.
        ClearMidiFileClipboard();
    }

    void TearDown() override {
        // Cleared before the base teardown so that the fixed file name does not stay active after
        // the test.
        HardCodedMIDIFileNameActive = false;
        SongTest::TearDown();
    }

    static void SaveTo(const std::string& path) {
        // While this switch is on, saves go to the given path; TearDown turns it off.
        HardCodedMIDIFileNameActive = true;
        HardCodedMIDIFileName = path;
    }

    // A note on a track: stamp in song ticks, length, pitch, velocity.
    static void AddNote(uint8_t track, int32_t stamp, uint16_t length, uint8_t pitch,
                        uint8_t velocity = 100) {
        TTrack& tr = *Tr[track];
        // The track's channel is 1-based, so Chan 1 gives status 0x90 and Chan 10 gives 0x99.
        BigEvent ev = Event(stamp, uint8_t(0x90 | (tr.Chan - 1)), pitch, velocity, length);
        ASSERT_TRUE(tr.InsertEvent(ev, FirstPosAfterTick(tr, stamp + 1)));
        // PlayEvCount is raised by hand after each insert, so that Events and Notes see the new
        // event.
        ++tr.PlayEvCount;
    }

    static void AddEvent(uint8_t track, const BigEvent& ev) {
        TTrack& tr = *Tr[track];
        ASSERT_TRUE(tr.InsertEvent(ev, FirstPosAfterTick(tr, ev.Stamp + 1)));
        ++tr.PlayEvCount;
    }

    // Saves the song and reads the file back with mido.
    MidoDump SaveAndDump() {
        SaveStandardMidiFile();
        MidoDump dump;
        std::string output;
        EXPECT_TRUE(DumpWithMido(HardCodedMIDIFileName.str(), dump, output)) << output;
        return dump;
    }

    static TMidiFileFilter OpenFilter() {
        TMidiFileFilter filter;
        filter.Enabled = false;
        return filter;
    }

    // Reads a file into a track; the error text.
    static std::string Import(const std::string& path, uint8_t track,
                              const TMidiFileFilter& filter = OpenFilter()) {
        std::string error;
        int32_t count = 0;
        // The read must succeed and report as many events as the track now holds. The error text
        // is still returned for the test to check, since a successful read can carry a message.
        EXPECT_TRUE(MIDIFileToBigArray(path, filter, track, error, 255, count));
        EXPECT_EQ(count, Tr[track]->PlayEvCount);
        return error;
    }

    static std::string ImportBytes(const std::vector<uint8_t>& bytes, uint8_t track,
                                   const TMidiFileFilter& filter = OpenFilter()) {
        std::string error;
        int32_t count = 0;
        // Unlike Import, the reported event count is not checked against the track here.
        EXPECT_TRUE(MIDIImageToBigArray(bytes.data(), bytes.size(), filter, track, error, count));
        return error;
    }

    static std::vector<BigEvent> Events(uint8_t track) {
        std::vector<BigEvent> events;
        // Copies the first PlayEvCount positions in order through At.
        for (uint16_t pos = 0; pos < Tr[track]->PlayEvCount; ++pos) {
            events.push_back(At(track, pos));
        }
        return events;
    }

    static std::vector<BigEvent> Notes(uint8_t track) {
        std::vector<BigEvent> notes;
        for (const BigEvent& ev : Events(track)) {
            // Only the high nibble of the status is tested, so note-ons of all sixteen channels
            // are kept.
            if ((ev.Data[0] & 0xF0) == 0x90) {
                notes.push_back(ev);
            }
        }
        return notes;
    }
};

// The bytes of a file: header and track chunks from raw track bodies.
inline std::vector<uint8_t> SmfBytes(int format, int ppq,
                                     const std::vector<std::vector<uint8_t>>& tracks,
                                     int declaredTracks = -1) {
    // declaredTracks lets the header claim a track count that differs from the chunks actually
    // given.
    const int count = declaredTracks >= 0 ? declaredTracks : int(tracks.size());
    // A header of length 6, then format, track count and division as big-endian 16-bit values.
    // Only the low 16 bits of ppq are written, so the SMPTE division -6360 comes out as E7 28.
    std::vector<uint8_t> out = {'M',
                                'T',
                                'h',
                                'd',
                                0,
                                0,
                                0,
                                6,
                                0,
                                uint8_t(format),
                                uint8_t(count >> 8),
                                uint8_t(count),
                                uint8_t(ppq >> 8),
                                uint8_t(ppq)};
    for (const auto& body : tracks) {
        out.insert(out.end(), {'M', 'T', 'r', 'k'});
        // Track length as 32-bit big-endian: a 12-byte body gives 00 00 00 0C.
        for (int shift = 24; shift >= 0; shift -= 8) {
            out.push_back(uint8_t(body.size() >> shift));
        }
        out.insert(out.end(), body.begin(), body.end());
    }
    return out;
}
