/*
 * Chooses which stored pattern each part plays in the current bar, by a weighted random draw over
 * a row of up to 30 columns in SV. SetupPriorToPicker caches the row's masks in NV2, and the
 * current chord, root, jumps and tempo class in globals. PassingWeight then sets to 0 each column
 * whose masks disagree, and WeightedDraw takes one column in proportion to the weights left.
 * MaskedPick30Location tries weight-9 columns, then strict masks, then relaxed masks that accept
 * further bar positions, and records SSRow and SSCol. The Pick and Panic functions fall back
 * across rows and finally to fixed panic locations; PickTheEndings draws the ending columns.
 */
#include "arrange/pattern_choice.h"

#include <algorithm>
#include <cstdlib>

#include "arrange/chord_cursor.h"
#include "arrange/pattern_masks.h"
#include "arrange/pattern_records.h"
#include "arrange/song_ending.h"
#include "arrange/style_file/style_storage.h"
#include "core/chord/chord_arrays.h"
#include "core/globals_gen.h"
#include "core/random_source.h"
#include "core/records_gen.h"
#include "song/settings/song_reset.h"
#include "song/timeline/chord_timeline.h"
#include "song/timeline/scale_chords.h"

// Set only while MaskedPick30Location draws among weight-9 columns; PassingWeight then rejects
// every other weight.
bool NinesOnly = false;
// ch1 is the chord and ch2 its alternate. Ch3 is ch1 + 1 when ch1 is 1, 3 or 7. A column's
// chord-type mask passes when it matches any of the three.
uint8_t ch1 = 0;
uint8_t ch2 = 0;
uint8_t Ch3 = 0;
// Set to 1 or 2 from the root's pitch class after TFactor, or from the substyle on row 2. It is 0
// on rows 0, 1 and 3.
uint8_t ThisHalfOctave = 0;
uint8_t ThisRoman = 0;
// 0 near the sheet tempo, 1 for more than a quarter slower, 2 for more than a quarter faster.
int32_t ThisTempoNumber = 0;
int16_t Drum1EndingLocation = 0;
int16_t Drum2EndingLocation = 0;
int16_t BassEndingLocation = 0;
int16_t PianoEndingLocation = 0;
int16_t GuitEndingLocation = 0;
int16_t PadEndingLocation = 0;
// Reset to 0 each time a bass or comp pick begins.
int16_t SBNext = 0;
int16_t SCNext = 0;

// For each bar position 1..8 in an 8-bar group, the bar-mask values to try in order, ending at 0;
// position 7 tries 7, 3, then 1. Row 0 is never read, since position 0 becomes 8.
const uint8_t RelBarChoice[9][4] = {
    {0, 0, 0, 0}, {1, 0, 0, 0}, {2, 0, 0, 0}, {3, 1, 0, 0}, {4, 2, 0, 0},
    {5, 1, 0, 0}, {6, 2, 0, 0}, {7, 3, 1, 0}, {8, 4, 2, 0},
};

namespace {

constexpr int kCols = 30;
// The empty list of further bar choices, used by strict draws.
constexpr uint8_t kNoFurther[4] = {0, 0, 0, 0};

// A muted pattern weighs 0 whatever the sheet says.
int32_t CellWeight(int32_t row, int32_t col) {
    return PatternMuted(static_cast<uint8_t>(row), static_cast<uint8_t>(col))
               ? 0
               : SV->Weight[row][col];
}

// Max29 limits the row's columns in use, capped at column 29.
int32_t LastColumn(int32_t row) {
    return std::min<int32_t>(NV2->Max29[row], kCols - 1);
}

// The jump of the current chords as a degree, as the row's masks state it.
int32_t JumpValue(int32_t row, int32_t j) {
    // A negative jump wraps by adding 12. On rows below 13 the resulting degree is lowered by 9,
    // giving a negative value. For example, j = -5 gives RomanOf(7) = 5, which becomes -4 on row 4
    // but stays 5 on a comp row.
    j = std::clamp(j, -11, 11);
    if (j >= 0)
        return RomanOf(j);
    return RomanOf(j + 12) - (row < 13 ? 9 : 0);
}

// The first rule that fails sets the column's weight to 0.
int32_t PassingWeight(int32_t row, int32_t col, uint8_t barChoice, uint8_t beat, bool relaxed,
                      const uint8_t (&further)[4]) {
    int32_t w = CellWeight(row, col);
    // When SSIOScreen is set, masks are ignored and the plain weight is returned.
    if (SSIOScreen)
        return w;
    if (NinesOnly && w != 9)
        return 0;
    const uint8_t total = NV2->theTotalMask[col];
    // A column with no masks at all fails a strict draw but passes a relaxed or nines-only one, so
    // strict draws pick only masked columns.
    if (!relaxed && !NinesOnly && total == 0)
        return 0;
    if (total == 0)
        return w;
    const uint8_t roman = NV2->theRomanMask[col];
    if (roman != 0 && roman != ThisRoman)
        return 0;
    const uint8_t half = NV2->theHalfOctaveMask[col];
    if (half != 0 && half != ThisHalfOctave)
        return 0;
    const uint8_t type = NV2->theChordType[col];
    if (type != 0 && type != ch1 && type != ch2 && type != Ch3)
        return 0;
    const uint8_t fill = NV2->theLiveDrumFill[col];
    // The live-drum fill mask applies on row 2 only: 1 must meet substyle a, and 2 anything else.
    if (row == 2 && fill != 0 && fill != (ThisIsAStyle() ? 1 : 2))
        return 0;
    const int32_t jumpMask = NV2->theJump[col];
    if (jumpMask != 0) {
        // Comp rows test the root jump and lower rows the tonic (slash) jump. A mask of 8 also
        // accepts no jump at all.
        const int32_t j = row >= 13 ? xThisJump : ThisSlashJump;
        if (jumpMask != JumpValue(row, j) && !(j == 0 && jumpMask == 8))
            return 0;
    }
    const uint8_t tempo = NV2->TheTempoMask[col];
    if (tempo != 0 && tempo != ThisTempoNumber)
        return 0;
    const uint8_t bar = NV2->UserMask[col];
    // Bar masks 9, 10 and 11 stand for the second-last, last and first bars, and those tests alone
    // decide them.
    if (bar == 9)
        return ThisIsSecondLastBar() ? w : 0;
    if (bar == 10)
        return ThisIsLastBar() ? w : 0;
    if (bar == 11)
        return ThisIsFirstBar() ? w : 0;
    // Any other bar mask must equal the chosen bar position, or, in a relaxed draw, one of the
    // further choices.
    if (bar != 0 && bar != barChoice) {
        const bool furtherOK =
            relaxed && std::find(std::begin(further), std::end(further), bar) != std::end(further);
        if (!furtherOK)
            return 0;
    }
    const uint8_t beatMask = NV2->theArrayBeatMask[col];
    // A beat mask counts only on rows above 3 and while ReducedProcessNumber is below 3.
    if (beatMask != 0 && ReducedProcessNumber < 3 && row > 3 && beatMask != beat)
        return 0;
    return w;
}

// With weightNine set, only columns weighing 9 are searched.
bool SomeColumnHasBarMask(int32_t row, uint8_t h, bool weightNine) {
    for (int32_t col = 0; col <= LastColumn(row); ++col) {
        if (weightNine && SV->Weight[row][col] != 9)
            continue;
        if (BarMask(row, col) == h)
            return true;
    }
    return false;
}

// Comp part n starts at row 13 + 9n, giving 13, 22, 31 and 40 for n = 0..3.
int32_t CompRowOffset(uint8_t comp) {
    return 9 * comp + 13;
}

}  // namespace

uint8_t RomanOf(int32_t pitchClass) {
    // Maps the pitch class above the root to a degree 1..7. Negative input wraps, so -1 gives 11,
    // which gives 7.
    static constexpr uint8_t kRoman[12] = {1, 1, 2, 2, 3, 4, 4, 5, 5, 6, 7, 7};
    return kRoman[((pitchClass % 12) + 12) % 12];
}

// Returns the column whose running sum first exceeds the random value r, or -1 when no weight is
// positive. For example, weights 0, 3, 1 give column 1 for r below 3 and column 2 for r = 3.
int32_t WeightedDraw(const int32_t (&weights)[30], int32_t columns) {
    int32_t total = 0;
    for (int32_t col = 0; col < columns; ++col)
        total += weights[col];
    if (total <= 0)
        return -1;
    const int32_t r = RandomInt(total);
    int32_t running = 0;
    for (int32_t col = 0; col < columns; ++col) {
        running += weights[col];
        if (running > r)
            return col;
    }
    return -1;
}

int32_t SimplePick30(uint8_t row) {
    // Rows from 40 on fall outside the table. Only weights and mutes count here, not masks or bar
    // position.
    if (row >= 40)
        return -1;
    int32_t weights[30] = {};
    for (int32_t col = 0; col < kCols; ++col)
        weights[col] = CellWeight(row, col);
    return WeightedDraw(weights, kCols);
}

int32_t SSPick30(uint8_t barChoice, uint8_t beat, int32_t row, bool relaxed,
                 const uint8_t (&furtherBarChoices)[4]) {
    int32_t weights[30] = {};
    const int32_t last = LastColumn(row);
    for (int32_t col = 0; col <= last; ++col)
        weights[col] = PassingWeight(row, col, barChoice, beat, relaxed, furtherBarChoices);
    return WeightedDraw(weights, last + 1);
}

void SetupPriorToPicker(int32_t row) {
    if (SSIOScreen)
        return;
    ch1 = xThisSSChord(false);
    ch2 = ThisAltSSChord;
    Ch3 = ch1 == 1 || ch1 == 3 || ch1 == 7 ? ch1 + 1 : ch1;
    ThisHalfOctave = 0;
    if (row == 2) {
        ThisHalfOctave = ThisIsAStyle() ? 1 : 2;
    } else if (row > 3) {
        // Pitch classes 3..8 of the root plus TFactor give 2, and the rest give 1.
        const int32_t pc = (ThisRoot + TFactor) % 12;
        ThisHalfOctave = pc >= 3 && pc <= 8 ? 2 : 1;
    }
    ThisRoman = RomanOf(ThisRoot);
    ThisTempoNumber = TempoNumberFunct();
    // Signed semitone differences to the next chord, read by JumpValue in PassingWeight.
    ThisSlashJump = NextTonicFactor - TonicFactor;
    xThisJump = NextRoot - ThisRoot;
    for (int32_t col = 0; col <= LastColumn(row); ++col) {
        NV2->theRomanMask[col] = GRomanMask(row, col);
        NV2->theHalfOctaveMask[col] = HalfOctaveMask(row, col);
        NV2->theChordType[col] = SV->ChordMask[row][col] & 15;
        NV2->theJump[col] = static_cast<int8_t>(Jump(row, col));
        NV2->theLiveDrumFill[col] = LiveDrumFillTypeMask(row, col);
        NV2->UserMask[col] = BarMask(row, col);
        NV2->TheTempoMask[col] = TempoMask(row, col);
        NV2->theArrayBeatMask[col] = BeatMask(row, col);
        // Only whether this sum is 0 is used: any mask set makes the column a masked one. The jump
        // counts by its absolute value.
        NV2->theTotalMask[col] = static_cast<uint8_t>(
            NV2->theRomanMask[col] + NV2->theHalfOctaveMask[col] + NV2->theChordType[col] +
            std::abs(NV2->theJump[col]) + NV2->theLiveDrumFill[col] + NV2->UserMask[col] +
            NV2->TheTempoMask[col] + NV2->theArrayBeatMask[col]);
    }
}

bool AnyMasksAtAllFunct(int32_t row) {
    for (int32_t col = 0; col <= LastColumn(row); ++col) {
        if (NV2->theTotalMask[col] != 0)
            return true;
    }
    return false;
}

int16_t MaskedPick30Location(int32_t row, bool setRow) {
    // Gives the position 1..8 within 8-bar groups, so relative bar 16 gives 8 and bar 11 gives 3.
    int32_t rel = ThisRelBar() % 8;
    if (rel == 0)
        rel = 8;
    const auto beat = static_cast<uint8_t>(Bnow());
    const uint8_t* choices = RelBarChoice[rel];
    SetupPriorToPicker(row);

    int32_t i = 0;
    uint8_t h = 0;
    // Finds the first bar choice that some weight-9 column carries as its bar mask. Choice 0 ends
    // the list, and with no match h is 0.
    for (i = 0; i < 4; ++i) {
        h = choices[i];
        if (h == 0 || SomeColumnHasBarMask(row, h, true))
            break;
    }
    if (i == 4)
        h = 0;
    int32_t col = -1;
    // A row with any weight-9 column first draws among those alone.
    if (NV2->AnyNines[row] == 1) {
        NinesOnly = true;
        col = SSPick30(h, beat, row, false, kNoFurther);
        NinesOnly = false;
    }
    if (col < 0) {
        if (AnyMasksAtAllFunct(row)) {
            // The same search again, now over masked columns of any weight; i is kept for the
            // further choices below.
            for (i = 0; i < 4; ++i) {
                h = choices[i];
                if (SomeColumnHasBarMask(row, h, false))
                    break;
            }
            if (i == 4)
                h = 0;
            // A strict choice that will be widened anyway is not drawn: its
            // draw, made or not as masked patterns pass, would shift every
            // later random choice, and a seed would not repeat a song.
            if (!AllowMask(row, 0))
                col = SSPick30(h, beat, row, false, kNoFurther);
        }
        // The relaxed draw runs when the strict one was skipped or failed, or when AllowMask holds
        // for the drawn column. It accepts the choices from i onward as further bar positions.
        if (AllowMask(row, std::max(col, 0)) || col < 0) {
            uint8_t further[4] = {0, 0, 0, 0};
            for (int32_t k = i; k < 4; ++k)
                further[k] = choices[k];
            col = SSPick30(h, beat, row, true, further);
        }
    }
    // 0 means no column was found; the callers then take their panic paths.
    if (col < 0)
        return 0;
    SSCol = static_cast<int16_t>(col);
    if (setRow)
        SSRow = static_cast<int16_t>(row);
    return SV->Location[row][col];
}

uint8_t SpecialAdd() {
    // Builds the row offset within a part: 4 for substyle b when its patterns exist, plus 3, 2 or
    // 1 for ReducedProcessNumber 1, 2, or 3 and 4. For example, substyle b at process 2 moves the
    // bass from row 4 to row 10.
    uint8_t substyle = OverallSubstyle() == 1 ? 0 : 4;
    if (SSRow == 4 && !AnyBBassPatternsAvailable)
        substyle = 0;
    if (SSRow >= 13 && !AnyBKompPatternsAvailable(KompNumber))
        substyle = 0;
    uint8_t length = 0;
    switch (ReducedProcessNumber) {
        case 1:
            length = 3;
            break;
        case 2:
            length = 2;
            break;
        case 3:
        case 4:
            length = 1;
            break;
        default:
            length = 0;
            break;
    }
    return static_cast<uint8_t>(substyle + length);
}

int16_t PicktheBassLocation() {
    SBNext = 0;
    SSRow = 4;  // the part's first row, so that the substyle rule sees the bass
    SSRow = static_cast<int16_t>(4 + SpecialAdd());
    const int16_t location = MaskedPick30Location(SSRow, true);
    return location != 0 ? location : PanicSBLocationFunc();
}

int16_t PicktheCompLocation() {
    SCNext = 0;
    // The first assignment lets SpecialAdd see a comp row, 13 or above.
    SSRow = static_cast<int16_t>(CompRowOffset(KompNumber));
    SSRow = static_cast<int16_t>(CompRowOffset(KompNumber) + SpecialAdd());
    const int16_t location = MaskedPick30Location(SSRow, true);
    return location != 0 ? location : PanicKompLocationFunc(KompNumber);
}

int16_t PicktheDrumLocation() {
    int16_t location = 0;
    // On the last bar the pick comes from drum row 2. A preset SDNext is used as it is. Otherwise
    // row 0 serves substyle a and row 1 substyle b.
    if (ThisIsLastBar()) {
        SSRow = 2;
        location = MaskedPick30Location(2, true);
    } else if (SDNext > 0) {
        location = SDNext;
    } else {
        SSRow = OverallSubstyle() == 1 ? 0 : 1;
        location = MaskedPick30Location(SSRow, true);
    }
    if (location == 0) {
        SSRow = 0;
        SSCol = 0;
        location = PanicSDLocationFunc();
    }
    return location;
}

int16_t PanicSDLocationFunc() {
    SSRow = 0;
    const int16_t location = MaskedPick30Location(0, true);
    return location != 0 ? location : PanicSDLocation;
}

int16_t PanicSBLocationFunc() {
    // Substyle a retries row 4, then falls to the fixed a location. Substyle b tries row 8, then
    // row 4, then the fixed b location, with SSRow on 8 when row 8 has any locations.
    if (OverallSubstyle() == 1) {
        const int16_t location = MaskedPick30Location(4, true);
        if (location != 0)
            return location;
        SSRow = 4;
        SSCol = 0;
        return PanicSBLocationASub;
    }
    int16_t location = MaskedPick30Location(8, true);
    if (location == 0)
        location = MaskedPick30Location(4, true);
    if (location != 0)
        return location;
    SSRow = AnyLocations(8, 8) != 0 ? 8 : 4;
    SSCol = 0;
    return PanicSBLocationBSub;
}

int16_t PanicKompLocationFunc(uint8_t compNumber) {
    // Comp number 3 falls back to rows 0 and 1 and may return 0; numbers above 3 always get 0.
    if (compNumber == 3) {
        SSRow = 0;
        SSCol = 0;
        int16_t location = MaskedPick30Location(0, true);
        if (location != 0)
            return location;
        SSRow = 1;
        SSCol = 0;
        location = MaskedPick30Location(1, true);
        return location;
    }
    if (compNumber > 3)
        return 0;
    const int32_t a = CompRowOffset(compNumber);
    if (OverallSubstyle() == 1) {
        SSRow = static_cast<int16_t>(a);
        const int16_t location = MaskedPick30Location(a, true);
        if (location != 0)
            return location;
        SSCol = 0;
        return PanicKompLocationASub(compNumber);
    }
    int16_t location = MaskedPick30Location(a + 4, true);
    if (location == 0)
        location = MaskedPick30Location(a, true);
    if (location != 0)
        return location;
    SSRow = static_cast<int16_t>(AnyLocations(a + 4, a + 4) != 0 ? a + 4 : a);
    SSCol = 0;
    return PanicKompLocationBSub(compNumber);
}

int16_t EndingLocation(int32_t row, int32_t suggestedColumn, int32_t panicLocation) {
    // An empty row, a column outside 0..29 or an empty cell takes the panic location.
    if (!AnythingInTheseRows(row, row) || suggestedColumn < 0 || suggestedColumn > 29)
        return static_cast<int16_t>(panicLocation);
    const int16_t location = SV->Location[row][suggestedColumn];
    return location > 0 ? location : static_cast<int16_t>(panicLocation);
}

void PickTheEndings() {
    // Drum endings come in pairs: an odd column moves down to the even one, so columns d and d+1
    // serve as endings 1 and 2. Column 0 and a failed draw (-1) stay as they are.
    int32_t d = SimplePick30(3);
    if (d > 0 && d % 2 == 1)
        --d;
    // The bass reuses the drum column when one was drawn, and otherwise draws from row 12. The
    // comps follow the bass column the same way.
    const int32_t b = d >= 0 ? d : SimplePick30(12);
    const int32_t piano = b >= 0 ? b : SimplePick30(21);
    const int32_t guitar = b >= 0 ? b : SimplePick30(30);
    const int32_t strings = b >= 0 ? b : SimplePick30(39);
    // Each panic function is called, and may draw and set SSRow and SSCol, even when its result
    // goes unused.
    Drum1EndingLocation = EndingLocation(3, d, PanicSDLocationFunc());
    Drum2EndingLocation = EndingLocation(3, d < 0 ? d : d + 1, PanicSDLocationFunc());
    BassEndingLocation = EndingLocation(12, b, PanicSBLocationFunc());
    PianoEndingLocation = EndingLocation(21, piano, PanicKompLocationFunc(0));
    GuitEndingLocation = EndingLocation(30, guitar, PanicKompLocationFunc(1));
    PadEndingLocation = EndingLocation(39, strings, PanicKompLocationFunc(2));
}

int32_t TempoNumberFunct() {
    const int32_t t = SV->Tempo;
    // q is a quarter of the sheet tempo. At a sheet tempo of 120, song tempos above 150 give 2 and
    // those below 90 give 1.
    const int32_t q = t / 4;
    if (SongNewTempo > t + q)
        return 2;
    if (SongNewTempo < t - q)
        return 1;
    return 0;
}

bool ThisIsFirstBar() {
    // A SyntheticEndingBarNum of 1 forces false, and 2 forces true.
    if (SyntheticEndingBarNum == 1)
        return false;
    if (SyntheticEndingBarNum == 2)
        return true;
    // A bar is first when it begins a chorus, which happens every chorus-length bars from
    // SongChorusBegin, or when its sheet bar starts a new part. Choruses on bars 5..12 make bars
    // 5, 13 and 21 first.
    const int32_t length = std::max(SongChorusEnd - SongChorusBegin + 1, 1);
    const bool chorusStart =
        ThisBarNum >= SongChorusBegin && (ThisBarNum - SongChorusBegin) % length == 0;
    const int32_t sheet = BarSequence()[std::clamp<int32_t>(ThisBarNum, 0, 2000)];
    bool first = chorusStart || NV->BarNewPart[sheet] != 0;
    // Bar 1 and the first chorus bar are excluded unless AllowPostFillOnBar1 is set.
    if (!JVWI->AllowPostFillOnBar1 && (ThisBarNum == 1 || ThisBarNum == SongChorusBegin))
        first = false;
    return first;
}

bool ThisIsAStyle() {
    const int32_t mode = ThisMode();
    // Substyle 1 counts as a only outside modes 4 and 5.
    return ThisSubstyle() == 1 && mode != 4 && mode != 5;
}

bool NewThisIsFirstChorus(int32_t bar) {
    // With fewer than two choruses, every bar is in the first chorus.
    return SongTotalChoruses < 2 || bar <= SongChorusEnd;
}

bool NewThisIsMiddleChorus(int32_t bar) {
    // When SongVaryMiddleStyle is set, ThisIsMiddleChorus decides.
    if (SongVaryMiddleStyle)
        return ThisIsMiddleChorus(bar);
    if (SongTotalChoruses <= 2 || bar <= SongChorusEnd)
        return false;
    // Middle means after the first chorus and before the start of the last one. With bars 1..8 and
    // 4 choruses, that is bars 9..24.
    return bar < (SongChorusEnd - SongChorusBegin + 1) * (SongTotalChoruses - 1) + SongChorusBegin;
}
