/*
 * Builds the comping voicings in shared globals. These are the jazz voicing (CompSev, CompRoot,
 * CompThd and CompFth, plus up to two extra notes) and the pop right hand (PopRH*) with its finger
 * assignment (Right*). LastLittleFinger and LastPopHighNote carry the hand position from one chord
 * to the next. fglobal is scratch output of FindAddFactor. Callers first build a voicing here,
 * then read these globals to write notes.
 */
#include "arrange/comping_voicings.h"

#include <cstdlib>

#include "arrange/chord_cursor.h"
#include "arrange/chord_tones.h"
#include "arrange/walking_bass.h"
#include "core/globals_gen.h"
#include "core/random_source.h"
#include "midi/chord_classes.h"
#include "song/pending_application_core.h"
#include "song/song_shared_operations.h"

uint8_t CompRoot = 0, CompThd = 0, CompFth = 0, CompSev = 0;
uint8_t OrigCompRoot = 0, OrigCompThd = 0, OrigCompFth = 0;
uint8_t ExtraNote1 = 0, ExtraNote2 = 0;
int32_t fglobal = 0;
uint8_t PopRHRoot = 0, PopRHThd = 0, PopRHExtra = 0;
uint8_t RightThumb = 0, RightIndex = 0, RightMiddle = 0, RightBaby = 0;

namespace {

enum Tension { kThird = 1, kFifth = 2, kSeventh = 3, kNinth = 4, kEleventh = 5, kThirteenth = 6 };

uint8_t Code(int32_t type, int32_t tension) {
    if (!TensionMap || type < 0 || type > 255)
        return 0;
    return (*TensionMap)[type][tension];
}

int32_t Off(int32_t tension, int32_t type) {
    const uint8_t code = Code(type, tension);
    return code <= 4 ? TensionOffset[code] : 0;
}

uint8_t U8(int32_t v) {
    return static_cast<uint8_t>(v);
}

// Does nothing unless the track allows song embellishment. Where no ninth is named, dominants may
// raise the root voice. Where no thirteenth is named, dominants may raise the fifth and root
// voices, and plain dominants on root 2 or 5 may add a note just below the original fifth.
void Embellish(int32_t chord, int32_t root, int32_t t) {
    if (!FnSongEmbellishOK(KNTrack(KompNumber + 2)))
        return;
    const bool altered = AlteredDominant(chord, root, t);
    const bool plain = NonAlteredDominant(chord, root, t);
    if (Code(t, kNinth) == 0) {
        if (altered && RandomInt(3) > 0)
            CompRoot = U8(OrigCompRoot + 1 + RandomInt(3));
        if (plain && RandomInt(3) == 0)
            CompRoot = U8(OrigCompRoot + 2);
    }
    if (Code(t, kThirteenth) == 0) {
        if (altered && RandomInt(3) > 0) {
            CompFth = U8(OrigCompFth + 1);
            CompRoot = U8(OrigCompRoot + 1);
        }
        if (plain && RandomInt(3) > 0) {
            CompFth = U8(OrigCompFth + 2);
            CompRoot = U8(OrigCompRoot + 2);
            if (t != 177 && RandomInt(2) == 0 && (root == 2 || root == 5))
                ExtraNote1 = U8(OrigCompFth - 1);
        }
    }
    if (Code(t, kSeventh) == 2 && RandomInt(2) == 0 && chord == 8 && root != 4 && root != 11)
        CompRoot = U8(OrigCompRoot + 2);
    if ((chord == 1 || chord == 2 || chord == 8) && Code(t, kSeventh) == 1)
        CompRoot = U8(OrigCompRoot + 2);
}

void JazzComp(int32_t root, int32_t t, void (*embellish)()) {
    // A major-seventh shape over r: seventh at r+11, root r+12, third r+16, fifth r+19. Example:
    // root 0 and TFactor 0 give 23, 24, 28, 31.
    const int32_t r = root + TFactor + 12;
    CompSev = U8(r + 11);
    CompRoot = U8(r + 12);
    CompThd = U8(r + 16);
    CompFth = U8(r + 19);
    jbool = ThirdIsLittleFinger();
    // When the third leads, the voicing moves up so the third lies above 51, and the seventh and
    // root go a further octave up, above it.
    if (jbool) {
        FindAddFactor(CompThd);
        CompThd = U8(CompThd + fglobal);
        CompFth = U8(CompFth + fglobal);
        CompSev = U8(CompSev + fglobal + 12);
        CompRoot = U8(CompRoot + fglobal + 12);
    } else {
        FindAddFactor(CompSev);
        for (uint8_t* note : {&CompSev, &CompRoot, &CompThd, &CompFth})
            *note = U8(*note + fglobal);
    }
    // Pre-tension pitches, kept so that tensions and Embellish measure from the plain chord.
    OrigCompFth = CompFth;
    OrigCompRoot = CompRoot;
    OrigCompThd = CompThd;
    if (Code(t, kSeventh) == 0)
        ++CompSev;  // no seventh: the root's octave
    CompSev = U8(CompSev + Off(kSeventh, t));
    // The voice started as a major third (4), so only the difference is added.
    CompThd = U8(CompThd + ThirdVoiceInterval(t) - 4);
    CompFth = U8(CompFth + Off(kFifth, t));
    // Ninth, eleventh and thirteenth replace the root, third and fifth voices at 2, 5 and 9
    // semitones above the original root, each adjusted by its code.
    if (Code(t, kNinth) != 0)
        CompRoot = U8(OrigCompRoot + Off(kNinth, t) + 2);
    if (Code(t, kEleventh) != 0)
        CompThd = U8(OrigCompThd + Off(kEleventh, t) + 1);
    if (Code(t, kThirteenth) != 0)
        CompFth = U8(OrigCompFth + Off(kThirteenth, t) + 2);
    embellish();
    if (RandomInt(3) > 0) {
        if (jbool) {
            CompFth = U8(CompFth + 12);
        } else {
            CompRoot = U8(CompRoot + 12);
            if (ExtraNote1 != 0 && RandomInt(2) == 0)
                ExtraNote1 = U8(ExtraNote1 + 12);
        }
    }
}

// Lowers `note` an octave when it lies above `top`.
void BelowTop(uint8_t& note, uint8_t top) {
    if (note > top)
        note = U8(note - 12);
}

}  // namespace

void FindAddFactor(int32_t cc) {
    fglobal = 0;
    // Example: cc 40 gives 12, lifting it to 52. cc 52 gives 0.
    while (cc + fglobal <= 51)
        fglobal += 12;
}

// Takes the third and the seventh, each lifted above 51, and picks whichever is nearer to the last
// little finger. When the two distances differ by less than 3, the choice is random. Example:
// third 64, seventh 59 and last 55 give distances 9 and 4, so the seventh leads.
bool ThirdIsLittleFinger() {
    FindAddFactor(CompThd);
    const int32_t m = CompThd + fglobal;
    FindAddFactor(CompSev);
    const int32_t n = CompSev + fglobal;
    const int32_t a = std::abs(m - LastLittleFinger);
    const int32_t b = std::abs(n - LastLittleFinger);
    const bool third = std::abs(a - b) < 3 ? RandomInt(2) == 0 : a < b;
    LastLittleFinger = U8(third ? m : n);
    return third;
}

void GetJazzComp() {
    JazzComp(ThisRoot, ThisActualChord, EmbellishTheChord);
}

void GetNEXTJazzComp() {
    JazzComp(NextRoot, NextActualChord, EmbellishtheNEXTchord);
}

void EmbellishTheChord() {
    Embellish(ThisChord, ThisRoot, ThisActualChord);
}

void EmbellishtheNEXTchord() {
    Embellish(NextChord, NextRoot, NextActualChord);
}

uint8_t AdjustToPopRange64to75(uint8_t nn) {
    // Pitch classes 0..3 go to 72..75 and 4..11 to 64..71. Example: 62 gives 74.
    const int32_t p = nn % 12;
    return U8(p < 4 ? p + 72 : p + 60);
}

uint8_t DistanceFromPopSweetSpot68(uint8_t nn) {
    return U8(std::abs(68 - nn));
}

uint8_t DistanceFromLastPopHighNote(uint8_t nn) {
    return U8(std::abs(LastPopHighNote - nn));
}

// Each tone scores a random draw plus its distance from the last high note and from 68. The third
// or root wins only with a strictly lowest score, so any tie goes to the fifth.
uint8_t PopTopNote() {
    const int32_t x = RandomInt(4);
    const int32_t y = RandomInt(4);
    const int32_t w = RandomInt(4);
    auto score = [](int32_t draw, uint8_t note) {
        return U8(draw + DistanceFromLastPopHighNote(note) + DistanceFromPopSweetSpot68(note));
    };
    const uint8_t root = score(x, PopRHRoot);
    const uint8_t third = score(y, PopRHThd);
    const uint8_t fifth = score(w, PopRHFth);
    if (third < root && third < fifth)
        return 3;
    if (root < third && root < fifth)
        return 1;
    return 5;
}

uint8_t DoubleOrSeventh(int32_t nn) {
    const int32_t t = ThisActualChord;
    // With no seventh, the extra note doubles nn an octave down. Otherwise it is the root plus the
    // seventh's offset minus one.
    if (Code(t, kSeventh) == 0)
        return U8(nn - 12);
    return U8(PopRHRoot + Off(kSeventh, t) - 1);
}

void RootOnTopAssignRightHand() {
    PopRHExtra = DoubleOrSeventh(PopRHRoot);
    // Whichever tone leads, every other voice above it drops an octave.
    BelowTop(PopRHThd, PopRHRoot);
    BelowTop(PopRHFth, PopRHRoot);
}

void ThirdOnTopAssignRightHand() {
    PopRHExtra = DoubleOrSeventh(PopRHThd);
    BelowTop(PopRHRoot, PopRHThd);
    BelowTop(PopRHFth, PopRHThd);
    BelowTop(PopRHExtra, PopRHThd);
}

void FifthOnTopAssignRightHand() {
    PopRHExtra = DoubleOrSeventh(PopRHFth);
    BelowTop(PopRHRoot, PopRHFth);
    BelowTop(PopRHThd, PopRHFth);
    BelowTop(PopRHExtra, PopRHFth);
}

void GetPopCompNotes() {
    const int32_t t = ThisActualChord;
    const int32_t r = ThisRoot + TFactor + 12;
    PopRHRoot = AdjustToPopRange64to75(U8(r + 12));
    PopRHThd = AdjustToPopRange64to75(U8(r + ThirdVoiceInterval(t) + 12));
    PopRHFth = AdjustToPopRange64to75(U8(r + Off(kFifth, t) + 7));
    WalkingChoiceZ = PopTopNote();
    if (WalkingChoiceZ == 1)
        RootOnTopAssignRightHand();
    else if (WalkingChoiceZ == 3)
        ThirdOnTopAssignRightHand();
    else
        FifthOnTopAssignRightHand();
    // The ninth takes the root voice, and the thirteenth takes the fifth voice at 9 semitones plus
    // its offset.
    if (Code(t, kNinth) != 0)
        PopRHRoot = U8(PopRHRoot + Off(kNinth, t) + 2);
    if (Code(t, kThirteenth) != 0)
        PopRHFth = U8(PopRHFth + Off(kThirteenth, t) - Off(kFifth, t) + 2);
    SetRightFingers(PopRHExtra, PopRHRoot, PopRHThd, PopRHFth, RightThumb, RightIndex, RightMiddle,
                    RightBaby);
}

bool IsMax4(uint8_t b1, uint8_t b2, uint8_t b3, uint8_t b4, uint8_t b5) {
    return b1 >= b2 && b1 >= b3 && b1 >= b4 && b1 >= b5;
}

// Returns the highest value and zeroes it in place, so repeated calls yield the values from high
// to low, with ties going to the first argument. Example: 60, 67, 64, 72 yields 72, 67, 64, 60.
uint8_t GetMax4(uint8_t& n1, uint8_t& n2, uint8_t& n3, uint8_t& n4) {
    for (uint8_t* n : {&n1, &n2, &n3, &n4}) {
        if (IsMax4(*n, n1, n2, n3, n4)) {
            const uint8_t value = *n;
            *n = 0;
            return value;
        }
    }
    return n1;
}

void SetRightFingers(uint8_t n1, uint8_t n2, uint8_t n3, uint8_t n4, uint8_t& rightthumb,
                     uint8_t& rightindex, uint8_t& rightmiddle, uint8_t& rightbaby) {
    // The highest note goes to the little finger and the lowest to the thumb.
    rightbaby = GetMax4(n1, n2, n3, n4);
    rightmiddle = GetMax4(n1, n2, n3, n4);
    rightindex = GetMax4(n1, n2, n3, n4);
    rightthumb = GetMax4(n1, n2, n3, n4);
}
