/*
 * Picks a guitar phrase for the current chord and writes it either as the pump part or as a chord
 * diagram. QPSetupVariablesAndPickPhrase loads the fret window, database and chord classes into
 * the shared QP globals. It then weighs each phrase of that database into the scratch JunkWeight
 * field and draws one with ChooseFromtheJunkWeights, loosening the rules pass by pass until a draw
 * succeeds. Each pick stores the phrase, its transpose and its final root fret, and the next
 * pick's root-distance test reads that fret through QPLastRootFret. StartGuitarPumpTrack resets
 * the target so that the first pick computes it; GetChordDiagram runs the same pick with the chord
 * globals swapped and restores them on return.
 */
#include "arrange/guitar_pump.h"

#include <algorithm>
#include <cstdlib>

#include "arrange/chord_cursor.h"
#include "arrange/guitar_phrases.h"
#include "arrange/guitar_strum_writer.h"
#include "core/chord/chord_symbol_chars.h"
#include "core/flash_messages.h"
#include "core/globals_gen.h"
#include "core/questions.h"
#include "core/random_source.h"
#include "core/records_gen.h"
#include "midi/chord_classes.h"
#include "song/pending_application_core.h"
#include "song/timeline/playback_state.h"
#include "song/timeline/song_positions.h"
#include "song/tracks/track_locks.h"
#include "song/tracks/track_store.h"

int16_t QPLowFretLimit = 2;
int16_t QPHighFretLimit = 8;
bool QPOpenStringsOK = false;
int32_t QPPhraseStartTime = 0;
uint16_t ThisHChordType = 0;
uint8_t QPNextChordType = 0;
// The fret the next phrase's root should land near. It stays kNotSet (99) until
// CalculateFirstQPTargetRootFret runs, which the picker triggers when it finds it unset.
int16_t QPTargetRootFret = 5;
int16_t QPTargetRootString = 5;
// The root fret on the last beat of the previous pick; candidates with filter class 4 or 7 measure
// their root distance from this instead of QPTargetRootFret.
int16_t QPLastRootFret = 5;
// The current pick's transpose in frets; it is 0 for phrases bound to chord and root
// (ExactChordRequired 2).
int32_t CurrentQPChordFretTranspose = 0;

namespace {

constexpr uint8_t kPumpTrack = 7;  // PUM
constexpr int16_t kNotSet = 99;
constexpr uint8_t kAny = 99;
constexpr uint8_t kEmbellished = 31;
constexpr uint8_t kFourFourVels[8] = {80, 100, 80, 100, 80, 100, 80, 100};
constexpr uint8_t kFourFourDurs[8] = {110, 40, 110, 40, 110, 40, 110, 40};

// Caps the preset at the last of the 27 so it always indexes the tutor tables.
uint8_t Preset() {
    return std::min<uint8_t>(JVWI->Gtut, kGuitarTutorPresets - 1);
}

int32_t KeyPitchClass() {
    return ModNoteOfKeyNum[std::clamp<int>(SongKeyNum, 0, 34)];
}

uint8_t ClassOf(int32_t chord) {
    return HChordType[std::clamp(chord, 0, 255)];
}

// The comping pattern's own guitar settings, else the style's.
uint8_t CompingDatabase() {
    // Guitar byte 2 of the comping pattern is used when present (not -1); otherwise style byte 99,
    // default 0.
    const int32_t own = PatternGuitarByte(2);
    return uint8_t(own >= 0 ? own : GetStyleByte(99, 0));
}

bool NoEmbellishedInDatabase5() {
    const int32_t own = PatternGuitarByte(20);
    return own >= 0 ? own != 0 : GetStyleByte(133, 0) != 0;
}

// Chord diagrams never use embellished phrases, and the pump follows its preset. Comping allows
// them except in database 5 when the pattern or style turns them off.
bool EmbellishAllowed(bool pump, uint8_t database) {
    if (Shared2 && Shared2->ChordDiagramMode)
        return false;
    if (pump)
        return GuitarTutors().QPPumpingEmbellish[Preset()];
    return !(database == 5 && NoEmbellishedInDatabase5());
}

// Class 8 is searched only in database 5. There a class-7 chord becomes 8 when it is an altered
// dominant, and elsewhere class 8 falls back to 7.
uint16_t ChordClassForDatabase(uint8_t database) {
    uint16_t type = ClassOf(ThisActualChord);
    if (database == 5 && type == 7 && AlteredDominant(ThisChord, ThisRoot, ThisActualChord))
        type = 8;
    else if (database != 5 && type == 8)
        type = 7;
    return type;
}

// Method 0 takes only phrases bound to chord and root (required 2), method 1 those bound to a
// chord (1 or 2), and method 2 only unbound ones. A bound phrase needs the same nonzero chord
// number, plus the same root pitch class for required 2. If it lists no slash, the chord must have
// none too.
bool ExactChordFits(const GPhrase4& c, int method) {
    const uint8_t required = c.ExactChordRequired;
    if (method == 2)
        return required == 0;
    if (method == 0 ? required != 2 : (required != 1 && required != 2))
        return false;
    if (c.ExactChord.ChordNum == 0 || c.ExactChord.ChordNum != ThisActualChord)
        return false;
    if (required == 2 && ModNoteOfKeyNum[std::min<int>(c.ExactChord.NoteNum, 34)] != ActualMOD())
        return false;
    if (c.ExactChord.SlashNum == 0)
        return ThisSlash == 0;
    return true;  // 1: any slash
}

// The weight of phrase p as a candidate, 0 when it is none.
int16_t CandidateWeight(int32_t p, uint8_t database, int strictness, int method, bool pump,
                        bool embellish) {
    const GuitarPhraseBuffers& lib = GuitarPhraseLibrary();
    const GPhrase& g = lib.QH[size_t(p)];
    const GPhrase4& c = lib.QH4[size_t(p)];
    const uint8_t n = ReducedProcessNumber;
    // Every test below is a hard rule; failing one gives weight 0, which ChooseFromtheJunkWeights
    // never draws.
    if (g.PatternDatabase != database || g.xPhraseChordType != ThisHChordType)
        return 0;
    // Duration 99 fits any chunk; database 5 also lets a two-beat phrase serve a one-beat chunk.
    if (g.PatternDuration != n && g.PatternDuration != kAny &&
        !(database == 5 && g.PatternDuration == 2 && n == 1))
        return 0;
    // PhraseFilterAllowable can draw at random, so a phrase may pass on one pass and fail on the
    // next. At strictness 0, filter class 0 always passes.
    if (!PhraseFilterAllowable(pump, g.PhraseFilter) && !(strictness == 0 && g.PhraseFilter == 0))
        return 0;
    if (c.NextChordTypeMustBe != kAny && c.NextChordTypeMustBe != QPNextChordType)
        return 0;
    if (c.NextChordRootMustBe != kAny && c.NextChordRootMustBe != NextActualMOD())
        return 0;
    if (!ExactChordFits(c, method))
        return 0;
    if (g.Embellished == kEmbellished && !embellish)
        return 0;
    int16_t weight = g.Weight;
    int32_t t = 0, low = 0, high = 0, lowString = 0, highString = 0, root = 0, finalRoot = 0;
    GetTransposeAndRangeForThisPhrase(p, t, low, high, lowString, highString, root, finalRoot);
    // A phrase with nothing sounding on its first beat has no root, so the fret tests are skipped
    // and it keeps its full weight.
    if (lowString == kNotSet)
        return weight;
    // Strictness 2 requires the whole transposed shape to lie inside the fret window. Phrases
    // bound to chord and root keep their own frets and skip both this test and the root test.
    if (strictness == 2 && c.ExactChordRequired != 2 &&
        (low < QPLowFretLimit || high > QPHighFretLimit))
        return 0;
    // The root must lie within 2 frets of the target, or within 8 for chord-bound phrases; at 3 to
    // 8 frets the phrase survives only as a weight-1 fallback. Example: target 5, root 9, required
    // 1: away 4, allowed with weight 1.
    if (strictness >= 1 && c.ExactChordRequired != 2) {
        const int32_t target =
            g.PhraseFilter == 4 || g.PhraseFilter == 7 ? QPLastRootFret : QPTargetRootFret;
        const int32_t away = std::abs(root - target);
        if (away > (c.ExactChordRequired == 1 ? 8 : 2))
            return 0;
        if (away > 2)
            weight = 1;
    }
    return weight;
}

// Clears the scratch weights of a database's phrases.
void ClearScratch(int32_t low, int32_t high) {
    for (int32_t p = low; p < high; ++p) {
        GPhrase& g = GuitarPhraseLibrary().QH[size_t(p)];
        g.JunkWeight = 0;
        g.PickerScore = 0;
    }
}

void ReportNoPick(bool pump) {
    const std::string bar = std::to_string(ThisBarNum);
    if (pump)
        DebugFlashMessage("Unable to Pick a Guitar TUTOR Pattern at bar " + bar, 20000, 0);
    else
        DebugFlashMessage("Unable to Pick a Guitar Pattern at bar " + bar +
                              "\nCheck style patterns and MISC dialog to insure that correct "
                              "chord databases are selected.",
                          20000, 0);
}

}  // namespace

// ThisRoot is relative to the key, so adding the key's pitch class gives the absolute root pitch
// class; the +24 keeps the sum positive for negative roots before the modulo.
int32_t ActualMOD() {
    return (KeyPitchClass() + ThisRoot + 24) % 12;
}

int32_t NextActualMOD() {
    return (KeyPitchClass() + NextRoot + 24) % 12;
}

// Returns 0 when no phrase is picked or the index is out of range.
uint8_t CurrentQPDatabase() {
    if (CUrrentQPChord < 0 || CUrrentQPChord >= kGuitarPhraseCount)
        return 0;
    return GuitarPhraseLibrary().QH[size_t(CUrrentQPChord)].PatternDatabase;
}

// The filter value is a percentage: 0 or less rejects, 100 or more accepts, and anything between
// passes when RandomInt(100) falls below it. Classes above 7 share class 7's entry. Comping reads
// pattern byte 3+k, then style byte 100+k with default 100.
bool PhraseFilterAllowable(bool pump, uint8_t filterClass) {
    const uint8_t k = std::min<uint8_t>(filterClass, 7);
    int32_t p = 100;
    if (pump) {
        p = GuitarTutors().QPPumpingPhraseTypeFilter[Preset()][k];
    } else {
        const int32_t own = PatternGuitarByte(3 + k);
        p = own >= 0 ? own : GetStyleByte(100 + k, 100);
    }
    if (p <= 0)
        return false;
    if (p >= 100)
        return true;
    return RandomInt(100) < p;
}

// Draws in proportion to JunkWeight: PickerScore holds the running total, and the first phrase
// whose total exceeds a draw below the grand total wins. Example: weights 3, 0, 5 give totals 3,
// 3, 8; draws 0..2 pick the first, 3..7 the third, and the zero-weight phrase is never drawn.
// Negative weights count as 0, and the total saturates at 32767. Returns -1 when nothing has
// weight.
int32_t ChooseFromtheJunkWeights(int32_t low, int32_t high) {
    GuitarPhraseBuffers& lib = GuitarPhraseLibrary();
    low = std::clamp(low, 0, kGuitarPhraseCount);
    high = std::clamp(high, low, kGuitarPhraseCount);
    int32_t total = 0;
    for (int32_t p = low; p < high; ++p) {
        total = std::min(total + std::max<int32_t>(lib.QH[size_t(p)].JunkWeight, 0), 32767);
        lib.QH[size_t(p)].PickerScore = int16_t(total);
    }
    if (total <= 0)
        return -1;
    const int32_t r = RandomInt(total);
    for (int32_t p = low; p < high; ++p) {
        if (lib.QH[size_t(p)].PickerScore > r)
            return p;
    }
    return -1;
}

// Scans the beats (duration clamped to 1..8) and six strings, skipping frets above 24, which are
// not played. The fret range spans all beats. lowString is the last sounding string of beat 0, its
// lowest-pitched one, and rootFret is its fret. finalRootFret is the lowest sounding string's fret
// on the last beat. When nothing sounds, these stay kNotSet.
void GetTransposeAndRangeForThisPhrase(int32_t phrase, int32_t& transpose, int32_t& lowFret,
                                       int32_t& highFret, int32_t& lowString, int32_t& highString,
                                       int32_t& rootFret, int32_t& finalRootFret) {
    const GuitarPhraseBuffers& lib = GuitarPhraseLibrary();
    const GPhrase& g = lib.QH[size_t(phrase)];
    const int beats = std::clamp<int>(g.PatternDuration, 1, kPhraseBeats);
    lowFret = 99;
    highFret = -1;
    lowString = highString = kNotSet;
    int32_t lastBeatString = kNotSet;
    for (int b = 0; b < beats; ++b) {
        for (int s = 0; s < 6; ++s) {
            const uint8_t f = ShapeFret(b, s, phrase);
            if (f > 24)
                continue;
            lowFret = std::min<int32_t>(lowFret, f);
            highFret = std::max<int32_t>(highFret, f);
            if (b == 0) {
                if (highString == kNotSet)
                    highString = s;
                lowString = s;
            }
            if (b == beats - 1)
                lastBeatString = s;
        }
    }
    int32_t t = 0;
    // The shape moves up by the root's pitch class, or an octave less when that passes fret 12 (11
    // when open strings are allowed). Example: lowFret 3, ActualMOD 10 gives 13, so t = -2.
    if (lib.QH4[size_t(phrase)].ExactChordRequired != 2) {
        t = ActualMOD();
        if (lowFret + t > (QPOpenStringsOK ? 11 : 12))
            t -= 12;
        // When the shape starts below the low limit, it moves up an octave if it would then
        // overshoot the high limit by less than it now falls short. Example: limits 5..15, start
        // fret 0: short by 5, while an octave up is 3 under the top, so t += 12.
        const int32_t g0 = lowFret + t;
        if (QPLowFretLimit - g0 > 0 && g0 - QPHighFretLimit + 12 < QPLowFretLimit - g0)
            t += 12;
    }
    transpose = t;
    lowFret += t;
    highFret += t;
    rootFret = lowString == kNotSet ? kNotSet : ShapeFret(0, lowString, phrase) + t;
    finalRootFret =
        lastBeatString == kNotSet ? kNotSet : ShapeFret(beats - 1, lastBeatString, phrase) + t;
}

// Picks the next target from the root's fret on the A string (m + 3) and on the low E string (m +
// 8). When the high limit is above 8, the top is narrowed toward low + 6 but not below 8 (limits
// 2..12 give 8). The fret less outside the window wins. On a tie, A wins only when E is at least 2
// frets further from the last root. Example: m 0, window 2..8, last root 5: A 3, E 8, |8-5| = 3 <
// 2 + 2, so E.
void CalculateNextQPTargetRootFret(bool next, uint8_t database) {
    int32_t b = QPHighFretLimit;
    if (b > 8)
        b = std::max(8, std::min<int32_t>(QPHighFretLimit, QPLowFretLimit + 6));
    const int32_t m = next ? NextActualMOD() : ActualMOD();
    const int32_t A = (m + 3) % 12;
    const int32_t E = (m + 8) % 12;
    auto outside = [&](int32_t fret) {
        return std::max(0, QPLowFretLimit - fret) + std::max(0, fret - b);
    };
    bool useA = false;
    if (outside(E) != outside(A))
        useA = outside(E) > outside(A);
    else
        useA = std::abs(E - QPLastRootFret) >= std::abs(A - QPLastRootFret) + 2;
    // Database 4 prefers whichever string gives the lower fret, as long as that fret is not below
    // the low limit.
    if (database == 4) {
        if (A < E && A >= QPLowFretLimit)
            useA = true;
        else if (E < A && E >= QPLowFretLimit)
            useA = false;
    }
    QPTargetRootFret = int16_t(useA ? A : E);
    QPTargetRootString = useA ? 5 : 6;
}

void CalculateFirstQPTargetRootFret(int32_t database, int32_t low, int32_t) {
    // With no previous phrase, the last root is taken as fret 0 in database 4 and as the low limit
    // otherwise.
    QPLastRootFret = int16_t(database == 4 ? 0 : low);
    CalculateNextQPTargetRootFret(false, uint8_t(database));
}

bool QPSetupVariablesAndPickPhrase(bool pump) {
    QPLowFretLimit = int16_t(GetFretLimit(false, pump));
    QPHighFretLimit = int16_t(GetFretLimit(true, pump));
    // Open strings are allowed only when the window reaches below fret 1.
    QPOpenStringsOK = QPLowFretLimit < 1;
    const TTrack* comp = Tr[KNTrack(KompNumber + 2)];
    // The pump and the diagram start at the current beat of the bar, at 120 ticks a beat from beat
    // 1; comping starts where its own track has reached.
    QPPhraseStartTime =
        pump || !comp ? TickOfAnyBar(ThisBarNum) + (Bnow() - 1) * 120 : comp->CurTime;
    QPNextChordType = ClassOf(NextActualChord);
    uint8_t d = pump ? GuitarTutors().QPPumpingPatternDatabase[Preset()] : CompingDatabase();
    // A database past 24 falls back to 3 outside debug builds; the clamp then keeps any value
    // inside the 25 tables.
    if (d > 24 && !DebugVersion)
        d = 3;
    d = std::min<uint8_t>(d, kGuitarDatabases - 1);
    CurFB = FBOfDb[d];
    const bool embellish = EmbellishAllowed(pump, d);
    ThisHChordType = ChordClassForDatabase(d);
    // kNotSet means the pump track was just started, so the first pick computes the target from
    // the fret window.
    if (QPTargetRootFret == kNotSet)
        CalculateFirstQPTargetRootFret(d, QPLowFretLimit, QPHighFretLimit);
    const GuitarPhraseBuffers& lib = GuitarPhraseLibrary();
    const int32_t low = lib.dbLow[d];
    const int32_t high = lib.dbHigh[d];
    // Passes run from strict to loose. Strictness 2 needs both the fret window and the root
    // distance, 1 only the root distance, and 0 neither while also admitting filter class 0.
    // Within each, bound phrases come before generic ones (method 0 only in database 4), and the
    // first pass that draws a phrase wins.
    for (int strictness = 2; strictness >= 0; --strictness) {
        for (int method = d == 4 ? 0 : 1; method <= 2; ++method) {
            ClearScratch(low, high);
            for (int32_t p = low; p < high; ++p)
                GuitarPhraseLibrary().QH[size_t(p)].JunkWeight =
                    CandidateWeight(p, d, strictness, method, pump, embellish);
            const int32_t pick = ChooseFromtheJunkWeights(low, high);
            if (pick < 0)
                continue;
            // The transpose and final root fret are kept so the writer plays the phrase in place
            // and the next pick can steer from where this one ended.
            CUrrentQPChord = int16_t(pick);
            int32_t t = 0, lo = 0, hi = 0, ls = 0, hs = 0, root = 0, finalRoot = 0;
            GetTransposeAndRangeForThisPhrase(pick, t, lo, hi, ls, hs, root, finalRoot);
            CurrentQPChordFretTranspose = t;
            QPLastRootFret = int16_t(finalRoot);
            return true;
        }
    }
    ReportNoPick(pump);
    return false;
}

void StartGuitarPumpTrack() {
    if (WritingCustomMIDI)
        return;  // the pump is written once, with the song's own parts
    QPTargetRootFret = kNotSet;
    QPTargetRootString = kNotSet;
    TTrack* pump = Tr[kPumpTrack];
    if (!pump)
        return;
    pump->xEnabled = xQPPumping() != 0;
    pump->Chan = SongPlayAlongChannel;
    if (xQPPumping() && SongPlayAlongChannel >= 1)
        pump->AppendThisEv(0, uint8_t(0xC0 + (SongPlayAlongChannel - 1) % 16),
                           uint8_t(std::min(JVWI->TutorGuitarPatch + 24, 127)), 0, 0);
}

void QPPumpChunk() {
    if (!xQPPumping() || WritingCustomMIDI || !QPSetupVariablesAndPickPhrase(true))
        return;
    // Waltz velocities and durations apply to bars whose time-signature entry is 3; the played bar
    // index is clamped to 0..2000.
    const bool waltz = Shared->RCTimeSig[std::clamp<int>(PlayedBar(ThisBarNum), 0, 2000)] == 3;
    const uint8_t database = CurrentQPDatabase();
    const bool highest = GuitarTutors().QPPumpingIncludeHighestNote[Preset()];
    const int32_t thisBeat = Bnow();
    // One chord per beat of the chunk, up to the eight a phrase holds, each 120 ticks after the
    // last, with beat i of the phrase on chunk beat i. Strum time is 50 ms when the beat number
    // Bnow()+i is even and 30 ms otherwise.
    for (int i = 0; i < ReducedProcessNumber && i < kPhraseBeats; ++i) {
        const uint8_t vel = waltz ? NV->WaltzVels[i] : kFourFourVels[i];
        const int32_t dur = waltz ? NV->WaltzDurs[i] : kFourFourDurs[i];
        WriteGuitarChordFromNote(kPumpTrack, database, CUrrentQPChord, QPPhraseStartTime,
                                 CurrentQPChordFretTranspose, ReducedProcessNumber,
                                 QPPhraseStartTime + 120 * i, (i + thisBeat) % 2 == 0 ? 50 : 30, i,
                                 vel, dur, 0, 0, 0, highest, true, false);
    }
}

// Diagram type 7 draws five strings, types 5 and 6 four, and all others six.
uint8_t GetCampfireChordDiagramNumStrings() {
    switch (JVWI->CampfireChordDiagramType) {
        case 7:
            return 5;
        case 5:
        case 6:
            return 4;
        default:
            return 6;
    }
}

// Scans every beat from bar 1 beat 1 through (bar, beat) inclusive, with bars capped at 255. It
// returns the last entry with a nonzero root, so the given beat itself counts. Returns false when
// none is found or bar is below 1.
bool ChaseChordNum(int32_t bar, int32_t beat, uint8_t& root, uint8_t& chord, uint8_t& slash) {
    if (bar < 1) {
        DM("ChaseRootNum");
        return false;
    }
    bool found = false;
    for (int32_t b = 1; b <= std::min(bar, 255); ++b) {
        for (int32_t s = 1; s <= 4; ++s) {
            if (b == bar && s > beat)
                break;
            if ((*BarRootNum)[b][s] == 0)
                continue;
            root = (*BarRootNum)[b][s];
            chord = (*BarChordNum)[b][s];
            slash = (*BarSlashNum)[b][s];
            found = true;
        }
    }
    return found;
}

bool GetChordDiagram(int32_t bar, int32_t beat, ChordDiagram& diagram, int32_t& fretOffset,
                     int32_t& capoOffset, uint8_t& strings) {
    for (auto& row : diagram)
        std::fill(std::begin(row), std::end(row), int16_t(0));
    fretOffset = capoOffset = 0;
    strings = 6;
    const uint8_t type = JVWI->CampfireChordDiagramType;
    // No diagram is drawn for type 0 or above 7, bars outside 1..255, beats outside 1..4, or a
    // beat with no chord.
    if (!Shared2 || type == 0 || type > 7 || bar < 1 || bar > 255 || beat < 1 || beat > 4 ||
        (*BarChordNum)[bar][beat] == 0)
        return false;
    // Saved captures the globals the pick overwrites and restores them in its destructor, so every
    // return below leaves them as they were, turns diagram mode off and resets the fretboard. It
    // is built only after Shared2 is checked because the destructor writes through it.
    struct Saved {
        bool pumping = NewVar->xQPPumpingEnableNotes;
        uint8_t gtut = JVWI->Gtut;
        int16_t bar = ThisBarNum;
        int32_t root = ThisRoot, nextRoot = NextRoot, beatTotal = BeatTotal;
        int32_t actual = ThisActualChord, slash = ThisSlash, next = NextActualChord;
        uint8_t n = ReducedProcessNumber;
        ~Saved() {
            NewVar->xQPPumpingEnableNotes = pumping;
            JVWI->Gtut = gtut;
            ThisBarNum = bar;
            ThisRoot = root;
            NextRoot = nextRoot;
            BeatTotal = beatTotal;
            ThisActualChord = actual;
            ThisSlash = slash;
            NextActualChord = next;
            ReducedProcessNumber = n;
            Shared2->ChordDiagramMode = false;
            CurFB = GuitFB();
        }
    } saved;
    const int32_t key = KeyPitchClass();
    const int32_t rootPc = ModNoteOfKeyNum[std::min<int>((*BarRootNum)[bar][beat], 34)];
    ThisRoot = (rootPc - key + 12) % 12;
    NextRoot = ThisRoot;
    BeatTotal = bar * 4 + beat - 4;
    ThisBarNum = int16_t(bar);
    ThisActualChord = (*BarChordNum)[bar][beat] == 2 ? 1 : (*BarChordNum)[bar][beat];
    ThisSlash = (*BarSlashNum)[bar][beat];
    uint8_t r = 0, c = 0, s = 0;
    // The next chord is the latest one found up to this beat, else this one; it feeds
    // CandidateWeight's next-chord rules.
    NextActualChord = ChaseChordNum(bar, beat, r, c, s) ? c : ThisActualChord;
    static constexpr uint8_t kPresetOfType[7] = {0, 10, 4, 7, 11, 12, 13};
    JVWI->Gtut = kPresetOfType[type - 1];
    strings = GetCampfireChordDiagramNumStrings();
    Shared2->ChordDiagramMode = true;
    // Eight beats means the duration rule accepts only 8-beat phrases and those marked for any
    // length.
    ReducedProcessNumber = 8;
    // A failed pick draws nothing rather than the last phrase of another
    // instrument.
    if (!QPSetupVariablesAndPickPhrase(true))
        return false;
    WriteGuitarChordFromNote(0, CurrentQPDatabase(), CUrrentQPChord, QPPhraseStartTime,
                             CurrentQPChordFretTranspose, 8, 0, 50, 0, 120, 60, 0, 0, 0,
                             GuitarTutors().QPPumpingIncludeHighestNote[JVWI->Gtut], true, true);
    // The lowest played fret sets where the diagram starts; a shape with no played string draws
    // nothing.
    int32_t lowest = 99;
    for (int k = 0; k < 6; ++k) {
        if (Shared2->ChordStringFret[k] != kStringNotPlayed)
            lowest = std::min<int32_t>(lowest, Shared2->ChordStringFret[k]);
    }
    if (lowest == 99)
        return false;
    fretOffset = lowest;
    for (int k = 0; k < 6; ++k) {
        const int32_t fret = Shared2->ChordStringFret[k];
        if (fret == kStringNotPlayed) {
            diagram[k][0] = -1;
            continue;
        }
        // With offset 0, the row is the fret itself, so row 0 is the open string. Otherwise the
        // lowest fret lands in row 1, and the offset drops by one so that offset + row is still
        // the fret. Example: frets 5 and 7 give rows 1 and 3 with offset 4. Frets beyond row 6 are
        // not drawn.
        const int32_t row = fret - fretOffset + (fretOffset > 0 ? 1 : 0);
        if (row >= 0 && row <= 6)
            diagram[k][row] = 1;
    }
    if (fretOffset > 0)
        --fretOffset;
    return true;
}
