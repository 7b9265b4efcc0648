/*
 * Works out walking-bass notes as semitone intervals, from the current chord's tension-map row,
 * its chord class (ThisChord), its root and slash note, and the jump to the next chord
 * (ThisSlashJump). Get3WalkingNotes picks the three notes BassN2–BassN4 by jump and random draw.
 * GetTwoSixteenths fills the pair PN1/PN2, directly or through PR1 and PR2. LastStatedFifth
 * carries the fifth between calls, and WalkingChoiceZ, set on a zero jump, decides the direction
 * of the fallback pair in later calls.
 */
#include "arrange/walking_bass.h"

#include "arrange/chord_cursor.h"
#include "arrange/chord_tones.h"
#include "core/globals_gen.h"
#include "core/random_source.h"
#include "core/records_gen.h"
#include "song/settings/song_reset.h"

int32_t BassN2 = 0;
int32_t BassN3 = 0;
int32_t BassN4 = 0;
int32_t PN1 = 0;
int32_t PN2 = 0;
// Starts at 7 and holds the last fifth fthA returned. It is reused when the current beat has no
// chord number.
int32_t LastStatedFifth = 7;
int32_t WalkingChoiceZ = 0;
uint8_t BassPedalSlash = 0;

namespace {

// Returns 0 when there is no map or the chord number is outside 0–255. Otherwise it reads entry
// slot of the chord's row.
uint8_t TensionOf(int32_t slot) {
    if (!TensionMap || ThisActualChord < 0 || ThisActualChord > 255)
        return 0;
    return (*TensionMap)[ThisActualChord][slot];
}

// One of two or three values where the values themselves are drawn: every
// value is worked out first, in order, so that a seed gives one line.
int32_t Pick2(int32_t a, int32_t b) {
    return choose2(a, b);
}
int32_t Pick3(int32_t a, int32_t b, int32_t c) {
    return choose3(a, b, c);
}

// The chord's own tones come from its row of the tension map; the chord
// classes decide only for a row that holds no chord.
bool ChordIsDefined() {
    return ChordToneCode(ThisActualChord, kToneFifth) != 0;
}

// Half-diminished and diminished chords: their scales have a flat sixth,
// and the half-diminished one (locrian) a flat second as well.
bool MinorThirdAndFlatFifth() {
    // Tension slots 1 and 2 both hold code 2.
    return TensionOf(1) == 2 && TensionOf(2) == 2;
}
bool HalfDiminished() {
    return MinorThirdAndFlatFifth() && TensionOf(3) == 2;
}

}  // namespace

int32_t SlashInterval() {
    return ThisSlash;
}
// A ninth the chord names (flat, sharp) is its second.
int32_t SndA() {
    // A named ninth is brought down an octave, so its interval less 12 is used.
    if (TensionOf(4) != 0)
        return ChordToneInterval(ThisActualChord, kToneNinth) - 12;
    if (ChordIsDefined())
        return HalfDiminished() ? 1 : 2;
    return ThisChord == 12 ? 1 : 2;
}

// The chord's own third, its suspended fourth, or what stands for a third
// it does not have.
int32_t thDA() {
    if (ChordIsDefined())
        return ThirdVoiceInterval(ThisActualChord);
    // Code 3 in the third's slot gives 5 semitones.
    if (TensionOf(1) == 3)
        return 5;
    return ThisChord == 8 || ThisChord == 12 || ThisChord == 13 ? 3 : 4;
}

int32_t thDB() {
    return thDA() - 12;
}
// The seventh the chord names (major, minor, or the sixth of a six or
// diminished chord); a triad takes its class's.
int32_t sevA() {
    if (TensionOf(3) != 0)
        return ChordToneInterval(ThisActualChord, kToneSeventh);
    return ThisChord == 1 || ThisChord == 2 ? 11 : 10;
}
int32_t SevB() {
    return sevA() - 12;
}

int32_t SixA() {
    if (TensionOf(6) != 0)
        return ChordToneInterval(ThisActualChord, kToneThirteenth) - 12;
    const uint8_t seventh = TensionOf(3);
    const bool degree = ThisRoot == 4 || ThisRoot == 9 || ThisRoot == 11;
    // Roots 4, 9 and 11 take 8 when the seventh slot is 0 or 2, before the chord's own sixth is
    // considered.
    if (degree && (seventh == 0 || seventh == 2))
        return 8;
    if (ChordIsDefined())
        return MinorThirdAndFlatFifth() ? 8 : 9;
    return ThisChord == 12 || ThisChord == 13 ? 8 : 9;
}

int32_t SixB() {
    return SixA() - 12;
}

int32_t fthA() {
    // A sheet bar outside 0–255 reads row 0. FthStatus −1 gives 6, 1 gives 8, and anything else
    // gives 7. Chord number 0 keeps the last fifth. Each call updates LastStatedFifth, so fthB
    // does too.
    const int32_t sheet = ThisBeatSFBar();
    const uint8_t ch = (*BarChordNum)[sheet < 0 || sheet > 255 ? 0 : sheet][Bnow()];
    int32_t result = LastStatedFifth;
    if (ch != 0) {
        switch (NV->FthStatus[ch]) {
            case -1:
                result = 6;
                break;
            case 1:
                result = 8;
                break;
            default:
                result = 7;
                break;
        }
    }
    LastStatedFifth = result;
    return result;
}

int32_t fthB() {
    return fthA() - 12;
}
// Neighbours of the next bass note: chA and chB lie one semitone above and below it, ToneA and
// ToneB two. For a jump of 5 these are 6, 7, 4 and 3.
int32_t chA() {
    return ThisSlashJump + 1;
}
int32_t ToneA() {
    return chA() + 1;
}
int32_t chB() {
    return ThisSlashJump - 1;
}
int32_t ToneB() {
    return chB() - 1;
}
// Whether the line goes up to the next chord's bass note (its slash note
// when it has one): the fifth taken on the way must lie toward it.
bool GoingUp() {
    return NextTonicFactor + NextSlash >= TonicFactor + ThisSlash;
}

// A slash note always wins. Otherwise the fifth above is used only when the line goes up and
// TonicFactor is below 52; for example, fthA 7 gives fthB −5.
int32_t BestFth() {
    if (SlashInterval() != 0)
        return SlashInterval();
    return GoingUp() && TonicFactor < 52 ? fthA() : fthB();
}

// d is the pedal note's pitch class, 0–11. For example, d = 3 with TonicFactor 50 gives s = 53, so
// the result is 3 − 12 = −9.
int32_t LowPedalx() {
    const int32_t d = (BassPedalSlash + 36) % 12;
    const int32_t s = d + TonicFactor;
    if (s > 63)
        return d - 24;
    if (s < 52)
        return d;
    return d - 12;
}

int32_t HighPedalx() {
    return LowPedalx() + 12;
}

int32_t choose4(int32_t a, int32_t b, int32_t c, int32_t d) {
    // One draw of RandomInt(4). Any result other than 0, 1 or 2 gives d.
    switch (RandomInt(4)) {
        case 0:
            return a;
        case 1:
            return b;
        case 2:
            return c;
        default:
            return d;
    }
}

void PR1() {
    // For example, a jump of 5 with NextChord 3 gives PN1 = 7 and PN2 = 6. A NextChord above 11
    // gives 6 and 5.
    PN1 = chA() + (NextChord <= 11 ? 1 : 0);
    PN2 = PN1 - 1;
}

void PR2() {
    PN1 = ToneB();
    PN2 = chB();
}

void Get3WalkingNotes() {
    // Nonzero draws choose the common line, so three of the four results 0–3 take it.
    const bool common = RandomInt(4) != 0;
    int32_t n2 = 0;
    int32_t n3 = 0;
    int32_t n4 = 0;
    // Jumps 0, ±2, ±5 and ±7 have their own lines. A repeated argument in Pick2 or Pick3 fills two
    // of the three places. Every other jump uses the slash note and then the pair from
    // GetTwoSixteenths.
    switch (ThisSlashJump) {
        case 0:
            n2 = fthB();
            if (common) {
                n3 = SixB();
                const int32_t a = SndA(), b = SevB();
                n4 = Pick3(a, b, b);
            } else {
                n3 = thDA();
                const int32_t a = SevB(), b = SndA();
                n4 = Pick2(a, b);
            }
            break;
        case 2:
            if (common) {
                n2 = fthB();
                n3 = SlashInterval();
                const int32_t a = chB(), b = thDA();
                n4 = Pick3(a, a, b);
            } else {
                n2 = fthA();
                n3 = 5;
                n4 = thDA();
            }
            break;
        case 5:
            if (common) {
                n2 = SlashInterval();
                n3 = SndA();
                const int32_t a = thDA(), b = fthA();
                n4 = Pick3(a, a, b);
            } else {
                n2 = 12;
                n3 = fthA();
                n4 = thDA();
            }
            break;
        case 7:
            if (common) {
                n2 = SlashInterval();
                n3 = thDA();
                n4 = 5;
            } else {
                n2 = SlashInterval() + 12;
                n3 = sevA();
                n4 = SixA();
            }
            break;
        case -7:
            if (common) {
                n2 = SevB();
                n3 = SixB();
                const int32_t a = fthB(), b = thDB();
                n4 = Pick2(a, b);
            } else {
                n2 = fthB();
                n3 = thDB();
                n4 = SlashInterval() - 12;
            }
            break;
        case -5:
            if (common) {
                n2 = SlashInterval();
                n3 = SevB();
                const int32_t a = SixB(), b = thDB();
                n4 = Pick3(a, a, b);
            } else {
                n2 = fthB();
                n3 = thDB();
                n4 = SlashInterval() - 12;
            }
            break;
        case -2:
            if (common) {
                n2 = fthB();
                n3 = SlashInterval();
                const int32_t b = thDA();
                n4 = Pick3(-1, -1, b);
            } else {
                n2 = fthA();
                n3 = SlashInterval();
                const int32_t a = fthB(), b = chA();
                n4 = Pick2(a, b);
            }
            break;
        default:
            n2 = SlashInterval();
            // n2 is worked out before GetTwoSixteenths draws, which keeps the order of random
            // draws fixed.
            GetTwoSixteenths(ThisSlashJump);
            n3 = PN1;
            n4 = PN2;
            break;
    }
    // The globals are written only at the end, so a note computed inside the switch never sees a
    // partly updated set.
    BassN2 = n2;
    BassN3 = n3;
    BassN4 = n4;
}

void GetTwoSixteenths(int32_t actualOffset) {
    switch (actualOffset) {
        case 0: {
            // With a slash note, only choices 3 and 4 are possible. The value is kept for the
            // parity test in the default branch of later calls.
            WalkingChoiceZ = SlashInterval() != 0 ? Pick2(3, 4) : RandomInt(8);
            switch (WalkingChoiceZ) {
                case 2:
                    PN1 = SixA();
                    PN2 = fthA();
                    break;
                case 3:
                case 7:
                    PN1 = -2;
                    PN2 = -1;
                    break;
                case 4:
                    PR1();
                    break;
                default: {
                    PN1 = fthB();
                    const int32_t six = SixB();
                    const int32_t seven = SevB();
                    const int32_t low = Pick2(1, seven);
                    PN2 = Pick3(six, six, low);
                    break;
                }
            }
            break;
        }
        case 2:
            // Jump 2 tries PR2 on a zero draw, while jumps ±5 try PR1 on a zero draw.
            RandomInt(2) == 0 ? PR2() : PR1();
            break;
        case 5:
        case -5:
            RandomInt(2) == 0 ? PR1() : PR2();
            break;
        case 7: {
            PN1 = thDA();
            const int32_t six = SixA();
            PN2 = Pick3(5, 5, six);
            break;
        }
        case 10: {
            PN1 = fthA();
            const int32_t six = SixA();
            PN2 = Pick2(12, six);
            break;
        }
        case -10: {
            PN1 = fthB();
            const int32_t third = thDB(), above = chA();
            PN2 = Pick3(-12, third, above);
            break;
        }
        case -7: {
            const int32_t slash = SlashInterval(), fifth = fthB();
            PN1 = Pick2(slash, fifth);
            PN2 = thDB();
            break;
        }
        case -3: {
            PN1 = SlashInterval();
            const int32_t fifth = fthB();
            PN2 = Pick2(-1, fifth);
            break;
        }
        case -2: {
            const int32_t fifth = fthA();
            PN1 = Pick2(fifth, 0);
            const int32_t low = fthB();
            PN2 = Pick2(low, -1);
            break;
        }
        default:
            // Approach the next bass note from below, or (after an odd
            // choice) from above.
            if (WalkingChoiceZ % 2 == 0) {
                PN1 = ToneB();
                PN2 = chB();
            } else {
                PN1 = ToneA();
                const int32_t below = chB(), above = chA();
                PN2 = Pick2(below, above);
            }
            break;
    }
}
