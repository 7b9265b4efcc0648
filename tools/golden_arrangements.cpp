/*
 * Arranges fixed songs over each compiled style with one fixed seed and turns the played events of
 * five tracks into text lines, so that the writing tool and the comparing test produce the same
 * output. ArrangeGolden runs the steps in order: a fresh home folder passed through environment
 * variables, reset globals, program start-up, style load, the bars typed as chords, then seeding
 * and playing, after which WritePart reads the tracks. The song, style and tracks all live in
 * program globals (Tr, NV, the Song* values), which is why each call resets them first and why
 * arrangements run one after another. FirstDifferences reports, line by line, where two such texts
 * part.
 */
#include "tools/golden_arrangements.h"

#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "app/program_startup.h"
#include "arrange/generation_driver.h"
#include "arrange/style_file/style_file.h"
#include "core/chord/chord_entry.h"
#include "core/global_records.h"
#include "core/globals_gen.h"
#include "core/random_source.h"
#include "core/records_gen.h"
#include "song/tracks/track_store.h"

namespace fs = std::filesystem;

namespace {

// Used for seeding and written into each text's header, so a file names the seed it came from.
constexpr uint32_t kGoldenSeed = 20261217;
// Indexed by track number 0 to 4, the five tracks ArrangeGolden writes.
constexpr const char* kPartNames[] = {"bass", "drums", "piano", "guitar", "strings"};

// The program's home for one arrangement: made fresh, removed after, so
// that nothing one arrangement leaves on disk reaches the next.
class TemporaryHome {
  public:
    // mkdtemp fills in the X's in place; on failure path_ stays empty and made() reports false.
    explicit TemporaryHome(const std::string& dataDir) {
        char pattern[] = "/tmp/jamvera-golden-XXXXXX";
        if (const char* made = mkdtemp(pattern))
            path_ = made;
        setenv("JAMVERA_HOME", path_.c_str(), 1);
        setenv("JAMVERA_DATA_DIR", dataDir.c_str(), 1);
    }
    ~TemporaryHome() {
        unsetenv("JAMVERA_HOME");
        unsetenv("JAMVERA_DATA_DIR");
        std::error_code ec;
        // The error_code form of remove_all keeps a failed removal from throwing out of the
        // destructor.
        if (!path_.empty())
            fs::remove_all(path_, ec);
    }
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;
    bool made() const { return !path_.empty(); }

  private:
    std::string path_;
};

// Names the high nibble of a MIDI status byte, so 0x93 gives note; 0xF0 and above fall to other.
const char* KindOf(uint8_t status) {
    switch (status & 0xF0) {
        case 0x80:
            return "off";
        case 0x90:
            return "note";
        case 0xA0:
            return "touch";
        case 0xB0:
            return "ctrl";
        case 0xC0:
            return "patch";
        case 0xD0:
            return "press";
        case 0xE0:
            return "bend";
        default:
            return "other";
    }
}

// Writes one header line for the track, then one line for each event that is not deleted.
void WritePart(std::ostringstream& out, int track) {
    TTrack& t = *Tr[track];
    const char* name = kPartNames[track];
    char line[96];
    std::snprintf(line, sizeof line, "# %s: channel %d patch %d volume %d, %d events\n", name,
                  int(t.Chan), int(t.Patc), int(t.Volu), int(t.PlayEvCount));
    out << line;
    for (uint16_t i = 0; i < t.PlayEvCount; ++i) {
        BigEvent ev{};
        t.ReadEvt(ev, i);
        if (IsEvDeleted(ev))
            continue;  // not played
        const uint8_t status = ev.Data[0];
        // Lyric and marker bytes below 0x80 carry no channel.
        const int channel = status >= 0x80 ? (status & 0x0F) + 1 : 0;
        const char* kind = status >= 0x80 ? KindOf(status) : "other";
        // Fixed-width columns keep the lines aligned, so a changed value shows as one changed
        // line.
        std::snprintf(line, sizeof line, "%-7s %7d %-5s %2d %3d %3d %5d\n", name, int(ev.Stamp),
                      kind, channel, int(ev.Data[1]), int(ev.Data[2]), int(ev.Dur));
        out << line;
    }
}

// Sets the form globals (chorus from bar 1 to the last bar, no tag, key, lead-in), then types each
// bar's chord, stopping at the first one not taken.
bool TypeSong(const GoldenSong& song, std::string& error) {
    const int bars = int(song.bars.size());
    SongChorusBegin = 1;
    SongChorusEnd = uint8_t(bars);
    SongTotalChoruses = uint8_t(song.choruses);
    SongTagExists = false;
    SongKeyNum = uint8_t(song.keyNum);
    SongLeadIn = uint8_t(song.leadInBars);
    for (int bar = 1; bar <= bars; ++bar) {
        const char* chord = song.bars[size_t(bar - 1)];
        // Bar n is entered at position 2n-2, every second slot: bar 1 at 0, bar 3 at 4.
        if (ValidateAndAssignEnteredString(chord, 2 * bar - 2, 0) != kEntryChordsAssigned) {
            error = std::string("the chord \"") + chord + "\" was not taken";
            return false;
        }
    }
    return true;
}

}  // namespace

// Built once on the first call; every caller gets the same vector.
const std::vector<GoldenSong>& GoldenSongs() {
    // Typed marks: ^ pushes an eighth, a final . rests, .. is a shot, ... a hold.
    static const std::vector<GoldenSong> songs = {
        {"blues",
         6,
         2,
         2,
         {"F7", "Bb7", "F7", "F7", "Bb7", "Bb7", "F7", "^F7", "C7", "Bb7.", "F7/A", "C7..."}},
        {"aaba", 1, 1, 1, {"C6", "Am7", "Dm7", "^G7",    "C6",  "Am7",  "Dm7", "G7",     // A
                           "C6", "Am7", "Dm7", "G7",     "Em7", "A7..", "Dm7", "C6",     // A
                           "E7", "E7",  "A7",  "A7",     "D7",  "D7",   "G7",  "G7...",  // B
                           "C6", "C/E", "F",   "F#dim7", "C/G", "A7.",  "Dm7", "C6"}},   // A
    };
    return songs;
}

// A missing folder or a read error ends the scan with what was found so far; ".STY" is matched
// exactly, and sorting makes the order independent of the file system.
std::vector<std::string> GoldenStyleFiles(const std::string& dataDir) {
    std::vector<std::string> files;
    std::error_code ec;
    for (fs::directory_iterator it(fs::path(dataDir) / "styles", ec), end; !ec && it != end;
         it.increment(ec)) {
        if (it->path().extension() == ".STY")
            files.push_back(it->path().filename().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string GoldenFileName(const std::string& styleFile, const GoldenSong& song) {
    return fs::path(styleFile).stem().string() + "_" + song.name + ".txt";
}

// home lives until the function returns, so its folder and variables are removed on every return,
// failed or not.
bool ArrangeGolden(const std::string& dataDir, const std::string& styleFile, const GoldenSong& song,
                   std::string& text, std::string& error) {
    TemporaryHome home(dataDir);
    if (!home.made()) {
        error = "no temporary home folder could be made";
        return false;
    }
    // Globals are reset before start-up so that nothing a previous arrangement in the same process
    // left behind reaches this one.
    ResetGlobalRecordsForTests();
    if (!RunProgramStartUp({})) {
        error = "the program's start-up failed";
        return false;
    }
    // The style is named by its full path in NV before it is read.
    NV->gUserSTYNameBig = (fs::path(dataDir) / "styles" / styleFile).string();
    if (!ReadCompiledStyleIntoMemory(0, false, false, 0)) {
        error = "the style " + styleFile + " did not load: " + StyleFileError;
        return false;
    }
    StyleBeats = uint8_t(GetStyleByte(34, 4));
    if (!TypeSong(song, error))
        return false;
    InPlayLoopRoutineAlready = false;
    // Seeding right before playing makes the random choices the same on every run.
    SeedRandom(kGoldenSeed);
    PlayLoopChosen(1, true);

    std::ostringstream out;
    out << "# Jamvera golden arrangement: style " << styleFile << ", song " << song.name
        << ", seed " << kGoldenSeed << "\n"
        << "# Rewritten only on purpose, by the jv_write_goldens tool (see README).\n"
        << "# part, tick, kind, channel (bass notes keep their string in it), note or data 1,\n"
        << "# velocity or data 2, length\n";
    // Tracks 0 to 4 only, one for each entry of kPartNames.
    for (int track = 0; track < 5; ++track)
        WritePart(out, track);
    text = out.str();
    return true;
}

std::string FirstDifferences(const std::string& expected, const std::string& actual, int maxLines) {
    std::istringstream a(expected);
    std::istringstream b(actual);
    std::ostringstream out;
    std::string la;
    std::string lb;
    int shown = 0;
    for (int number = 1; shown < maxLines; ++number) {
        const bool moreA = bool(std::getline(a, la));
        const bool moreB = bool(std::getline(b, lb));
        if (!moreA && !moreB)
            break;
        if (moreA && moreB && la == lb)
            continue;
        out << "line " << number << ":\n  golden:  " << (moreA ? la : "(end of file)")
            << "\n  now:     " << (moreB ? lb : "(end of text)") << "\n";
        ++shown;
    }
    return out.str();
}
