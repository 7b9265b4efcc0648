/*
 * Writes the drum track's count-in by trying three paths in order. The first is two bars of the
 * style's own drums when a drum count-in type is set. The second is the clicks of an odd time
 * signature that has an entry in the table. The third is one drum sound per beat over the lead-in
 * bars, following the chosen pattern. Odd-signature clicks are first built into Shared's count-in
 * block and then copied into the track. Plain clicks go out as drum records through d1.
 */
#include "arrange/drum_count_in.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "arrange/builtin_style_lookups.h"
#include "arrange/drum_track_loop.h"
#include "arrange/drum_writer.h"
#include "core/chord/chord_arrays.h"
#include "core/current_style_name.h"
#include "core/globals_gen.h"
#include "core/questions.h"
#include "core/records_gen.h"
#include "song/pending_application_core.h"
#include "song/pending_media.h"
#include "song/pending_recorded_drums.h"
#include "song/timeline/lead_sheet_rows.h"
#include "song/timeline/playback_state.h"
#include "song/tracks/track_store.h"

namespace {

// The beats (two bars of four) of each count-in pattern the user can choose.
constexpr const char* kLeadInPatterns[15] = {
    "10101111", "10101110", "10101100", "10101000", "10100101", "11111111", "11111110", "11111100",
    "11110101", "11111000", "11110000", "00001111", "01010101", "01010100", "00000000"};

// Style byte handed to DoABarOfDrums; it is the only value for which a bar is written.
constexpr uint8_t kUserStyle = 100;
// Both odd-signature count-in bars together fill ticks 0 to 959, the range AddOddClick accepts.
constexpr int32_t kOddCountInBarTicks = 480;

// Substyle and fill of each count-in bar per drum count-in type 1..5 (6 and
// above: plain substyle a): 0 a, 1 a with fill, 2 b, 3 b with fill.
constexpr uint8_t kDrumLeadInCodes[6][2] = {{3, 3}, {1, 1}, {2, 3}, {0, 1}, {2, 2}, {0, 0}};

// Count-in clicks of the odd time signatures, one character per step of
// each bar: "2" accented, "1" plain, else silent. The 19/16 patterns have 18
// steps and so give the ordinary count-in.
struct OddCountIn {
    int32_t key;  // numerator * 100 + denominator
    const char* bar1;
    const char* bar2;
};
// Searched by key. An entry whose bar strings are not exactly numerator characters long sets the
// error and yields no clicks.
constexpr OddCountIn kOddCountIns[] = {
    {504, "21121", "21121"},
    {508, "21211", "21211"},
    {608, "202020", "212121"},
    {708, "2020211", "2121211"},
    {908, "202020211", "212121211"},
    {1008, "2112121211", "2112121211"},
    {1108, "20020020021", "21121121121"},
    {1208, "211111111111", "211111111111"},
    {1308, "2020202020211", "2121212121211"},
    {1408, "20020020202020", "21121121212121"},
    {1516, "200020002000211", "211121112111211"},
    {1916, "200212002120020021", "211212112121121121"},
    {2416, "200020002000200020002111", "211121112111211121112111"},
};

// Runs before every lookup, so a style with no odd time signature, or one whose clicks fail,
// leaves no clicks behind.
void ClearOddCountIn() {
    auto& s = *Shared;
    s.OddTimeSigCountInTimes.fill(0);
    s.OddTimeSigCountInVelocity.fill(0);
    s.OddTimeSigCountInDisplayNumbers.fill(0);
    s.OddTimeSigTickIsATrigger.fill(0);
    s.OddTimeSigTickIsATriggerVelocities.fill(0);
    s.OddTimeSigNumCountIns = 0;
    s.OddTimeSigNumerator = 0;
    s.OddTimeSigDenominator = 0;
    s.OddTimeSigError = 0;
    s.OddTimeSigMetronomeCutoffNoteThisLoopCount = 0;
}

// Each click is stored twice: in the next indexed slot (at most 101, indices 0 to 100) and in the
// per-tick trigger tables. A second click on the same tick takes a new slot but overwrites that
// tick's trigger entries.
void AddOddClick(int32_t tick, uint8_t velocity, uint8_t displayNumber) {
    auto& s = *Shared;
    const int i = s.OddTimeSigNumCountIns;
    if (i > 100 || tick < 0 || tick > 959)
        return;
    s.OddTimeSigCountInTimes[i] = int16_t(tick);
    s.OddTimeSigCountInVelocity[i] = velocity;
    s.OddTimeSigCountInDisplayNumbers[i] = displayNumber;
    s.OddTimeSigTickIsATrigger[tick] = displayNumber;
    s.OddTimeSigTickIsATriggerVelocities[tick] = velocity;
    s.OddTimeSigNumCountIns = uint8_t(i + 1);
}

// Both bars are squeezed into 480 ticks each, whatever the denominator.
void BuildOddClicks(const OddCountIn& entry, int32_t num) {
    // Example for 7/8, bar 1 "2020211": clicks land at ticks 0, 137, 274, 342 and 411 (j * 480 /
    // 7, rounded down). Their velocities are 100, 100, 100, 60, 60 and their display numbers 1, 3,
    // 5, 6, 7. Bar 2 adds 480 to each tick.
    const char* bars[2] = {entry.bar1, entry.bar2};
    for (const char* bar : bars) {
        if (int32_t(std::strlen(bar)) != num) {
            Shared->OddTimeSigError = 1;
            return;
        }
    }
    for (int32_t b = 0; b < 2; ++b) {
        for (int32_t j = 0; j < num; ++j) {
            const char c = bars[b][j];
            if (c == '1' || c == '2')
                AddOddClick(j * kOddCountInBarTicks / num + b * kOddCountInBarTicks,
                            c == '2' ? 100 : 60, uint8_t(j + 1));
        }
    }
}

// Channels 1 to 16 give statuses 0x90 to 0x9F; channel 0 wraps to 0x9F.
void SetDrumStreamToNoteOn(TTrack& t) {
    t.CurStatus = uint8_t(0x90 + (t.Chan + 15) % 16);
    t.CurMode = 0;
}

// Melody or soloist notes that start inside the count-in silence its clicks
// from there on.
void SilenceUnderPickup(bool (&active)[8]) {
    if (!JVWI->SmartDrumLeadIn || Recording != 0)
        return;
    int32_t t = 10000;
    for (uint8_t track : {uint8_t(5), uint8_t(6)}) {
        int32_t first = 10000;
        FirstNoteOnTrackGreaterThanLeadIn(track, first);
        t = std::min(t, first);
    }
    if (t > 944)
        return;
    t += 15;
    for (int i = 0; i < 8; ++i) {
        if (i + 1 >= t / 120)
            active[i] = false;
    }
}

// Odd beats always take the accent. An even beat takes the base volume when a neighbour sounds,
// and the accent when it stands alone. An inactive beat gives 0, which d1 turns into a silent
// step.
uint8_t BeatVelocity(const bool (&active)[8], int i, uint8_t base, uint8_t accent) {
    if (!active[i])
        return 0;
    if (i % 2 == 1)
        return accent;
    const bool neighbour = (i < 7 && active[i + 1]) || (i > 0 && active[i - 1]);
    return neighbour ? base : accent;
}

}  // namespace

void DN(uint8_t b) {
    TTrack& t = *Tr[1];
    t.CurByte = b;
    t.AddByteToTrack();
}

void NODN(uint8_t b) {
    DN(b);
}

// Each record is six bytes: the wait clamped to 0..239, note, velocity, duration, the note again,
// and 0. A zero note or velocity makes both zero, so the step only takes up time.
void d1(uint8_t note, uint8_t velocity, uint8_t duration) {
    if (velocity == 0)
        note = 0;
    if (note == 0)
        velocity = 0;
    DN(uint8_t(std::clamp(Wait, 0, 239)));
    DN(note);
    DN(velocity);
    NODN(duration);
    NODN(note);
    NODN(0);
    Wait = 0;
    DrumTickTot += duration;
}

// Without a chosen instrument the result is 37. Otherwise it is the chosen GM sound (list index
// capped at 60), mapped through the kit when the map gives a note above 10.
uint8_t LeadInMIDINumber() {
    if (JVWI->GMLeadInInstrument == 0)
        return 37;  // side stick
    const uint8_t n = NV2->GMDrumMap[std::min<int>(JVWI->GMLeadInInstrument - 1, 60)];
    const uint8_t mapped = NV2->drumkit[n & 0x7F];
    return mapped > 10 ? mapped : n;
}

// An open soundtrack window decides alone. Audio rendering never mutes, and jukebox play mutes
// unless its audible count-in is set.
bool JukeOrRenderMuting() {
    if (SoundTrackWindowIsOpen())
        return !JVWI->SoundTrackAudibleLeadIn;
    if (FnCurrentlyRenderingAudio() || VSCRendering)
        return false;
    return DoingJukeBoxPlay && !JVWI->JukeAudibleLeadIn;
}

// Each bar forces substyle a or b through modes 1 to 3, plus a fill when its code asks, with
// pushes and rests off. Modes and both permissions are restored afterwards. Example: type 3 reads
// {2, 3}, so bar 1 is substyle b and bar 2 is b with a fill.
bool WriteDrumPatternLeadIn() {
    const uint8_t type = JVWI->DrumLeadInType;
    if (type == 0)
        return false;
    const uint8_t* codes = kDrumLeadInCodes[std::min<int>(type, 6) - 1];
    auto& modes = RCModeArray();
    const uint8_t savedModes[3] = {modes[1], modes[2], modes[3]};
    const bool savedPushes = JVWI->AllowAnyPushes;
    const bool savedRests = JVWI->AllowAnyRests;
    JVWI->AllowAnyPushes = false;
    JVWI->AllowAnyRests = false;
    for (int bar = 1; bar <= 2; ++bar) {
        const uint8_t code = codes[bar - 1];
        ThisBarNum = int16_t(bar);
        OnceThisTimeSigNum = StyleBeats;
        LDMaxBars = 1;
        ReducedProcessNumber = uint8_t(OnceThisTimeSigNum * LDMaxBars);
        ForceFill = code == 1 || code == 3;
        // The part-marker codes make the picker take substyle a or b.
        const uint8_t first = code >= 2 ? 61 : 41;
        for (int i = 0; i < 3; ++i)
            modes[1 + i] = uint8_t(first + i);
        DoABarOfDrums(kUserStyle);
    }
    for (int i = 0; i < 3; ++i)
        modes[1 + i] = savedModes[i];
    JVWI->AllowAnyPushes = savedPushes;
    JVWI->AllowAnyRests = savedRests;
    ForceFill = false;
    return true;
}

// Numerator and denominator are kept only when at least one click was built without error. Every
// failing path leaves the block cleared.
bool PrepareOddTimeSignatureLeadIn() {
    ClearOddCountIn();
    const std::string style = gUserSTYName12();
    int32_t index = -1;
    if (!FindIndexOfStyleName(style, index) || index < 0 || index >= 8000)
        return false;
    const int32_t num = NewVar3->StyleInfoOddTimSigNumerator[index];
    const int32_t den = NewVar3->StyleInfoOddTimSigDenominator[index];
    if (num == 0 || den == 0)
        return false;
    const int32_t key = num * 100 + den;
    const auto* entry = std::find_if(std::begin(kOddCountIns), std::end(kOddCountIns),
                                     [key](const OddCountIn& e) { return e.key == key; });
    if (entry == std::end(kOddCountIns)) {
        DM(style + " has no time sig defined in PrepareOddTimeSignatureLeadIn");
        return false;
    }
    BuildOddClicks(*entry, num);
    auto& s = *Shared;
    if (s.OddTimeSigNumCountIns > 0 && s.OddTimeSigError == 0) {
        s.OddTimeSigNumerator = uint8_t(num);
        s.OddTimeSigDenominator = uint8_t(den);
        return true;
    }
    if (s.OddTimeSigError != 0)
        DM("Error in WriteOddTimeSignatureLeadIn, code " + std::to_string(s.OddTimeSigError));
    return false;
}

// Each click is written 15 ticks long. With no lead-in bars or no count-in sound it returns with
// the time still at 0.
void WriteOddTimeSignatureLeadIn() {
    TTrack& t = *Tr[1];
    SetDrumStreamToNoteOn(t);
    t.CurTime = 0;
    const uint8_t n = LeadInMIDINumber();
    if (SongLeadIn == 0 || n == 0)
        return;
    if (SongMetronomeOn && !JukeOrRenderMuting() && t.Chan != 0) {
        const auto& s = *Shared;
        for (int i = 0; i < std::min<int>(s.OddTimeSigNumCountIns, 101); ++i)
            t.AppendThisEvComplete(s.OddTimeSigCountInTimes[i], t.CurStatus, n,
                                   uint8_t(s.OddTimeSigCountInVelocity[i]), 15, 0);
    }
    SetDrumStreamToNoteOn(t);
    // The two count-in bars end here whatever the number of lead-in bars.
    t.CurTime = 2 * kOddCountInBarTicks;
}

// The odd-signature block is prepared even when a drum-pattern count-in wins, so Shared reflects
// the current style.
void xWriteDrumLeadIn() {
    WriteDrumAudioLeadIn();
    const bool odd = PrepareOddTimeSignatureLeadIn();
    if (WriteDrumPatternLeadIn())
        return;
    if (odd) {
        WriteOddTimeSignatureLeadIn();
        return;
    }
    bool active[8];
    const uint8_t choice = JVWI->GMLeadInPattern;
    for (int i = 0; i < 8; ++i)
        active[i] = choice >= 15 || kLeadInPatterns[choice][i] != '0';
    SilenceUnderPickup(active);
    const uint8_t n = LeadInMIDINumber();
    if (SongLeadIn == 0)
        return;
    uint8_t base = 0;
    uint8_t accent = 0;
    // With base 110 the accent is 127 (capped). With the audible metronome off both stay 0, and
    // every step is silent but still takes its 120 ticks.
    if (SongMetronomeOn && !JukeOrRenderMuting()) {
        base = JVWI->AudibleMetronome ? JVWI->SongMetronomeVolume : 0;
        if (base > 0)
            accent = uint8_t(std::min(base + 20, 127));
    }
    // In four-four, every lead-in bar but the last plays pattern beats 0 to 3, and the last plays
    // beats 4 to 7. With one lead-in bar only beats 4 to 7 sound; with three, beats 0 to 3 play
    // twice before 4 to 7.
    if (Shared->OverallTimeSigNumerator == 4) {
        for (int bar = 1; bar < SongLeadIn; ++bar) {
            for (int i = 0; i < 4; ++i)
                d1(n, BeatVelocity(active, i, base, accent), 120);
        }
        for (int i = 4; i < 8; ++i)
            d1(n, BeatVelocity(active, i, base, accent), 120);
        return;
    }
    // Any other numerator gives three-beat bars, an accent and two base clicks, ignoring the
    // pattern.
    for (int bar = 0; bar < SongLeadIn; ++bar) {
        d1(n, accent, 120);
        d1(n, base, 120);
        d1(n, base, 120);
    }
}
