// Generates a whole arrangement from a song the bytes describe: one of
// Jamvera's styles, the form, typed chords with pushes, rests, shots and
// holds, meters, keys, pedal bass, bar volumes, patches, count-ins, locks and
// the mix preferences. The run must end, leave no re-entry guard set, and
// write every style track in time order with no note before the song start.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/program_startup.h"
#include "arrange/chord_cursor.h"
#include "arrange/generation_driver.h"
#include "arrange/guitar_phrase_source.h"
#include "arrange/guitar_phrases.h"
#include "arrange/style_file/style_builder.h"
#include "arrange/style_file/style_file.h"
#include "arrange/style_file/style_source.h"
#include "core/chord/chord_arrays.h"
#include "core/chord/chord_entry.h"
#include "core/global_records.h"
#include "core/globals_gen.h"
#include "core/random_source.h"
#include "core/records_gen.h"
#include "fuzz/silent_notices.h"
#include "platform/user_notices.h"
#include "song/settings/chorus_bar_changes.h"
#include "song/settings/song_settings.h"
#include "song/tracks/track_init.h"
#include "song/tracks/track_locks.h"
#include "song/tracks/track_store.h"

namespace {

namespace fs = std::filesystem;

// Each name is read as <name>.txt from the source tree's style folder and built once by
// BuildStyles; one input byte picks a style by its index here.
const char* const kStyleNames[] = {"JVSWING",  "JVWALTZ", "JVBOSSA", "JVBALLAD",
                                   "JVPOPROK", "JVCNTRY", "JVBLUES", "JVFUNK"};
constexpr int kStyleCount = sizeof kStyleNames / sizeof kStyleNames[0];

const char* const kRoots[12] = {"C", "Db", "D", "Eb", "E", "F", "F#", "G", "Ab", "A", "Bb", "B"};
// Indexed by (a / 12) % 16 of a chord's first byte, so 16 to 21 wrap to the first six: a = 200
// gives root 200 % 12 = 8, Ab, and quality 0, the empty one.
const char* const kQualities[16] = {"",    "m", "7",  "m7",  "maj7", "6",  "m7b5", "dim",
                                    "sus", "9", "13", "7#9", "+",    "m6", "7sus", "7b9"};
// Indexed by bits 2 and 3 of the second byte; ChordText adds a kPlaying suffix from bits 4 to 6
// only when at least one dot is written.
const char* const kDots[4] = {"", ".", "..", "..."};
const char* const kPlaying[8] = {"", "b", "d", "p", "g", "s", "bd", "pgs"};
// Indexed by the second byte's two low bits: 1 and 2 give one or two carets, while 0 and 3 both
// give no push.
const char* const kPushes[4] = {"", "^", "^^", ""};

// The input read front to back; past its end every byte is 0.
class Bytes {
  public:
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    // Returning 0 past the end lets an input of any length, even empty, drive the whole run, each
    // later Range giving its low end.
    uint8_t Next() { return at_ < size_ ? data_[at_++] : 0; }
    // Inclusive of both ends, with hi >= lo expected; Range(1, 64) on byte 200 gives 1 + 200 % 64
    // = 9.
    int Range(int lo, int hi) { return lo + Next() % (hi - lo + 1); }

  private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

void Check(bool condition) {
    if (!condition)
        __builtin_trap();
}

// The program's own start-up, from fresh records and no tracks, for every
// input, so that what is fuzzed is what runs.
void StartEngine() {
    // Records and tracks are cleared before start-up so nothing from the previous input carries
    // into this one.
    ResetGlobalRecordsForTests();
    ReleaseAllTracks();
    if (!RunProgramStartUp({}))
        __builtin_trap();
}

// Builds every shipped style once into a private home; the .STY paths.
std::vector<std::string> BuildStyles() {
    // The home variable and its Preferences and Data folders must exist before StartEngine runs
    // start-up from them.
    char pattern[] = "/tmp/jamvera-genfuzz-XXXXXX";
    const std::string home = mkdtemp(pattern);
    setenv("JAMVERA_HOME", home.c_str(), 1);
    fs::create_directories(home + "/Preferences");
    fs::create_directories(home + "/Data");
    StartEngine();
    const fs::path sources = fs::path(JV_SOURCE_DIR) / "data" / "styles";
    std::vector<std::string> paths;
    for (const char* name : kStyleNames) {
        std::ifstream in(sources / (std::string(name) + ".txt"));
        std::stringstream text;
        text << in.rdbuf();
        StyleSource style;
        std::string error;
        if (!ParseStyleSource(text.str(), style, error) || !BuildStyle(style, home, error))
            __builtin_trap();
        paths.push_back(home + "/" + style.fileName + ".STY");
    }
    // The guitar phrase library the guitars strum, loaded once as start-up does.
    std::ifstream in(fs::path(JV_SOURCE_DIR) / "data" / "guitar" / "phrases.txt");
    std::stringstream text;
    text << in.rdbuf();
    GuitarPhraseBuffers buffers;
    std::string error;
    // The library is written into the home and assigned before any generation; a failure at any of
    // the three steps traps.
    if (!ParseGuitarPhraseSource(text.str(), buffers, error) ||
        !WriteGuitarPhraseFile(buffers, home + "/GuitarPhrases.qh5", error) ||
        !AssignGuitarPhrases(home + "/GuitarPhrases.qh5"))
        __builtin_trap();
    return paths;
}

// Takes two bytes, and a third for a slash bass. With a = 13 and b = 0x85: push bits 1 give ^,
// root Db, quality 1 gives m, bit 7 reads a byte, say 7, for /G, and one dot with playing bits 0:
// ^Dbm/G.
std::string ChordText(Bytes& in) {
    const uint8_t a = in.Next();
    const uint8_t b = in.Next();
    std::string text = kPushes[b & 3];
    text += kRoots[a % 12];
    text += kQualities[(a / 12) % 16];
    if (b & 0x80)
        text += std::string("/") + kRoots[in.Next() % 12];
    const int dots = (b >> 2) & 3;
    text += kDots[dots];
    if (dots > 0)
        text += kPlaying[(b >> 4) & 7];
    return text;
}

// Each sheet bar: nothing, or a chord in either or both halves, sometimes
// two to a half.
void TypeChords(Bytes& in, int lastBar) {
    for (int bar = 1; bar <= lastBar; ++bar) {
        // Bits 0 and 1 say which halves get a chord; bits 2 and 3 add a second, comma-joined chord
        // to that half.
        const uint8_t c = in.Next();
        for (int half = 0; half < 2; ++half) {
            if (!(c & (1 << half)))
                continue;
            std::string text = ChordText(in);
            if (c & (4 << half))
                text += "," + ChordText(in);
            // Cells run two per bar from 0, so bar 3's second half is cell 2 * 2 + 1 = 5.
            ValidateAndAssignEnteredString(text, 2 * (bar - 1) + half, 0);
        }
    }
}

// Up to 12 changes, each spending a kind byte and a bar byte first; kind 5 sets the fade-out and
// still uses up a bar byte it ignores.
void SetBarChanges(Bytes& in, int lastBar, int choruses) {
    for (int n = in.Range(0, 12); n > 0; --n) {
        const int kind = in.Range(0, 5);
        const int bar = in.Range(1, lastBar);
        switch (kind) {
            case 0:
                NV->BarTimeSig[bar] = uint8_t(in.Range(2, 5));
                break;
            case 1:
                SetPedalBassType(bar, uint8_t(in.Range(0, 6)), 0);
                SetPedalBassNumBars(bar, uint8_t(in.Range(0, 8)), 0);
                break;
            case 2: {
                const int chorus = in.Range(0, choruses);
                const int part = in.Range(0, 8);
                SetNothingMuteNormalChangeFadeLouder_BDPGSMSTall(chorus, bar, part,
                                                                 uint8_t(in.Range(1, 5)));
                SetNothingMuteNormalChangeFadeLouderAMOUNT_BDPGSMSTall(chorus, bar, part,
                                                                       int8_t(in.Next()));
                break;
            }
            case 3:
                SetBarSongKeyNum(bar, uint8_t(in.Range(1, 34)), 0);
                break;
            case 4:
                ChorusBarSetBarGM2Patch(in.Range(0, choruses), in.Range(0, 4), bar, in.Next());
                break;
            default:
                SetSongFadeOut(in.Next());
                break;
        }
    }
}

// Each bit of the first byte sets one switch, e.g. 0x05 turns on only AllowAnyRests and
// NewAllowRestsInFirstChorus; six more bytes give amounts and types.
void SetPreferences(Bytes& in) {
    const uint8_t flags = in.Next();
    JVWI->AllowAnyRests = flags & 1;
    JVWI->AllowAnyPushes = flags & 2;
    NewAllowRestsInFirstChorus = flags & 4;
    AllowRestsInLastChorus = flags & 8;
    JVWI->SmartDrumLeadIn = flags & 16;
    JVWI->NormalizeMIDIVelocities = flags & 32;
    JVWI->BreakBarsWanted = flags & 64;
    SongMetronomeOn = flags & 128;
    JVWI->NormalizeMIDIVelocitiesAmount = in.Next();
    JVWI->BreakAmountPlay = uint8_t(in.Range(1, 8));
    JVWI->BreakAmountMute = uint8_t(in.Range(1, 8));
    JVWI->RemapDrumBrushes = uint8_t(in.Range(0, 2));
    JVWI->DrumLeadInType = uint8_t(in.Range(0, 7));
    JVWI->GMLeadInPattern = uint8_t(in.Range(0, 19));
    const uint8_t more = in.Next();
    NewVar->SongPatchChangesOn = more & 1;
    SetAllowPedalBass(more & 2);
    SongVaryMiddleStyle = more & 4;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Function statics: the notices answer yes, and the styles are built on the first input only
    // and reused by all later ones.
    static SilentNotices silent(true);
    SetNotices(&silent);
    static const std::vector<std::string> styles = BuildStyles();

    StartEngine();
    for (int g = 0; g <= 255; ++g)
        NewVar4->GM2PatchNum[g] = uint8_t(g);
    Bytes in(data, size);
    NV->gUserSTYNameBig = styles[in.Range(0, kStyleCount - 1)];
    if (!ReadCompiledStyleIntoMemory(0, false, false, 0))
        __builtin_trap();  // the shipped styles always load
    StyleBeats = uint8_t(GetStyleByte(34, 4));
    SongNewTempo = 120;

    SongChorusBegin = uint8_t(in.Range(1, 64));
    // The end falls from Begin to 64: with Begin 60 and byte 9 it is 60 + 9 % 5 = 64.
    SongChorusEnd = uint8_t(SongChorusBegin + in.Next() % (65 - SongChorusBegin));
    SongTotalChoruses = uint8_t(in.Range(1, 4));
    SongLeadIn = uint8_t(in.Range(0, 3));
    NewVar->xQPPumpingEnableNotes = SongLeadIn == 1;  // the guitar pump in some runs
    SongKeyNum = uint8_t(in.Range(1, 34));
    const uint8_t tag = in.Next();
    SongTagExists = tag & 1;
    int lastBar = SongChorusEnd;
    if (SongTagExists) {
        // The tag starts right after the last chorus bar and lasts one to four bars, so the sheet
        // can reach bar 68; its jump bar lies within the chorus.
        SongTagBegin = uint8_t(SongChorusEnd + 1);
        SongTagEnd = uint8_t(SongTagBegin + (tag >> 1) % 4);
        SongTagJump = uint8_t(in.Range(SongChorusBegin, SongChorusEnd));
        lastBar = SongTagEnd;
    }
    // Bytes are consumed in this fixed order, so one input always yields the same song; the lock
    // byte is used only after the first generation.
    SetPreferences(in);
    SetBarChanges(in, lastBar, SongTotalChoruses);
    const uint8_t locks = in.Next();
    TypeChords(in, lastBar);

    // FNV-1a over the whole input seeds the random source, so any changed byte changes the
    // arrangement while the same input repeats exactly.
    uint32_t seed = 2166136261u;
    for (size_t i = 0; i < size; ++i)
        seed = (seed ^ data[i]) * 16777619u;
    InPlayLoopRoutineAlready = false;
    SeedRandom(seed);
    PlayLoopChosen(1, true);
    // Locked parts keep what the first run wrote while the others change.
    if (locks & 0x1F) {
        for (uint8_t tk = 0; tk <= 4; ++tk)
            SetSingleTrackLocked(tk, (locks >> tk) & 1, false);
        PlayLoopChosen(1, true);
    }

    Check(!InPlayLoopRoutineAlready);
    // previous starts at INT32_MIN so each track's first event passes the order check; only MIDI
    // notes must not start before 0.
    for (int tk = 0; tk <= 4; ++tk) {
        TTrack& t = *Tr[tk];
        int32_t previous = INT32_MIN;
        for (uint16_t i = 0; i < t.PlayEvCount; ++i) {
            BigEvent ev{};
            t.ReadEvt(ev, i);
            Check(ev.Stamp >= previous);
            previous = ev.Stamp;
            Check(!IsMIDINote(ev) || ev.Stamp >= 0);
        }
    }
    return 0;
}
