/*
 * Classifies chords by reading the TensionMap row of the actual chord number, one column per
 * tension. AlteredDominant combines those tension tests with a resolution test on xThisJump and
 * ReducedProcessNumber. AppropriateScale maps chord class, root and tensions to a scale index, and
 * HotzNote turns a key slot into a MIDI note using that scale. HotzNote reads the jazz or the
 * country/pop table according to gThisIsAJazzStyle, which DecideIfThisIsAJazzStyle sets, so that
 * call must come before any notes are computed.
 */
#include "midi/chord_classes.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/current_style_name.h"
#include "core/globals_gen.h"
#include "core/play_modes.h"
#include "core/records_gen.h"
#include "core/text_cuts.h"

// Starts true, so the jazz table is used until a style is decided.
bool gThisIsAJazzStyle = true;

namespace {

// Column indices into a TensionMap row.
enum TensionSlot { kThird = 1, kFifth = 2, kNinth = 4, kEleventh = 5, kThirteenth = 6 };
enum TensionCode : uint8_t { kNone = 0, kNatural = 1, kFlat = 2, kSharp = 3 };

// Degree of the scale that the first key slot starts on, per root.
constexpr std::array<uint8_t, 12> kSlotOffset = {0, 0, 0, 6, 6, 4, 4, 4, 2, 2, 2, 2};
constexpr int kScaleCount = 11;
constexpr int kScaleDegrees = 8;

// A missing map or a chord outside 0..255 reads as no tension, so every test below then fails.
uint8_t Tension(int32_t actualChord, int slot) {
    if (!TensionMap || actualChord < 0 || actualChord > 255)
        return kNone;
    return (*TensionMap)[actualChord][slot];
}

bool IsDominant(int32_t chordClass) {
    return chordClass >= 4 && chordClass <= 7;
}

// A jump of +5 or -7 semitones lands on the same pitch class, a fifth below.
bool ResolvesDownAFifth() {
    return xThisJump == 5 || xThisJump == -7;
}

// The scale table of the style's kind, 11 scales of 8 degrees.
const PArray<PArray<uint8_t, 0, 7>, 0, 10>& ScaleTable() {
    return gThisIsAJazzStyle ? NV2->JazzHotzScales : NV2->CountryPopHotzScales;
}

// The table read as one row-major list of 88 bytes.
uint8_t FlatEntry(const PArray<PArray<uint8_t, 0, 7>, 0, 10>& table, int32_t index) {
    // The index is clamped to 0..87. Index 13, for example, reads row 1, degree 5.
    index = std::clamp(index, 0, kScaleCount * kScaleDegrees - 1);
    return table[index / kScaleDegrees][index % kScaleDegrees];
}

bool NameHasBuiltInStem(const std::string& upperName, int style) {
    const std::string stem = AsciiUpper(NV2->ZZStyleName[style].str());
    // An empty stem never matches; without this check, find would report a match at position 0 for
    // every name.
    return !stem.empty() && upperName.find(stem) != std::string::npos;
}

}  // namespace

// Chord class and root are ignored; only the ninth and thirteenth columns count.
bool TensionsImplyAlteredDominant(int32_t, int32_t, int32_t actualChord) {
    const uint8_t ninth = Tension(actualChord, kNinth);
    return ninth == kFlat || ninth == kSharp || Tension(actualChord, kThirteenth) == kFlat;
}

bool TensionsImplyLydianDominant(int32_t, int32_t, int32_t actualChord) {
    return Tension(actualChord, kEleventh) == kSharp || Tension(actualChord, kFifth) == kFlat;
}

bool AlteredDominantAndTensionsDontInvalidate(int32_t chordClass, int32_t root,
                                              int32_t actualChord) {
    // Any other root can never be altered by this rule.
    static constexpr std::array<int32_t, 6> kRoots = {0, 4, 7, 8, 9, 11};
    if (std::find(kRoots.begin(), kRoots.end(), root) == kRoots.end())
        return false;
    const bool noNaturalTension =
        Tension(actualChord, kNinth) != kNatural && Tension(actualChord, kThirteenth) != kNatural;
    // Passes on tensions that imply alteration, or when neither the ninth nor the thirteenth is
    // natural. The chunk and resolution test must then hold as well.
    if (!TensionsImplyAlteredDominant(chordClass, root, actualChord) && !noNaturalTension)
        return false;
    return ReducedProcessNumber < 8 && ResolvesDownAFifth();
}

// Only classes 5 and 6 go through the tension tests. Actual chord 113 counts as altered whatever
// its class.
bool AlteredDominant(int32_t chordClass, int32_t root, int32_t actualChord) {
    if ((chordClass == 5 || chordClass == 6) &&
        (TensionsImplyAlteredDominant(chordClass, root, actualChord) ||
         AlteredDominantAndTensionsDontInvalidate(chordClass, root, actualChord)))
        return true;
    return actualChord == 113;
}

// A class 4 or 7 chord is therefore non-altered unless its actual chord is 113.
bool NonAlteredDominant(int32_t chordClass, int32_t root, int32_t actualChord) {
    return IsDominant(chordClass) && !AlteredDominant(chordClass, root, actualChord);
}

// Chord classes not listed here (3, 9..11 and others) fall back to scale 0.
uint8_t AppropriateScale(int32_t root, int32_t chordClass, int32_t actualChord) {
    switch (chordClass) {
        case 1:
        case 2:
            return root == 5 ? 1 : 0;
        case 4:
        case 5:
        case 6:
        case 7:
            if (AlteredDominant(chordClass, root, actualChord))
                return 7;
            // An unaltered dominant with a sharp third takes scale 10.
            if (Tension(actualChord, kThird) == kSharp)
                return 10;
            return root == 0 ? 6 : 5;
        case 8:
            // Minor chords use scale 4 on root 4 without a natural ninth, scale 3 on root 9, and
            // scale 2 otherwise.
            if (root == 4 && Tension(actualChord, kNinth) != kNatural)
                return 4;
            return root == 9 ? 3 : 2;
        case 12:
            return 9;
        case 13:
            return 8;
        default:
            return 0;
    }
}

uint8_t HotzNote(int32_t slot, int32_t root, int32_t scale) {
    // Out-of-range arguments are kept inside the tables rather than trusted.
    slot = std::max(slot, 0);
    root = std::clamp(root, 0, 11);
    scale = std::clamp(scale, 0, kScaleCount - 1);
    const auto& table = ScaleTable();
    // The song key's note plus 48, with the key number capped at 34.
    const int32_t base = ModNoteOfKeyNum[std::min<int>(SongKeyNum, 34)] + 48;
    // The root's offset shifts where the slot starts in the scale, wrapping every 8 degrees; slot
    // 0 over root 3 reads degree 6.
    const int32_t degree = (slot + kSlotOffset[size_t(root)]) % kScaleDegrees;
    int32_t note = base + (root + table[scale][degree]) % 12;
    // The reference is the flat table entry at index slot, so slots of 8 and up read into later
    // rows.
    const int32_t ref = base + FlatEntry(table, slot);
    // The note is moved by one octave to lie within 6 semitones of the reference. With base 48,
    // note 59 and reference 50, 59 is above 56, so the note becomes 47.
    if (note < ref - 6)
        note += 12;
    else if (note > ref + 6)
        note -= 12;
    // Slots 8..15 sound one octave up, and slots from 16 two octaves up.
    if (slot > 15)
        note += 24;
    else if (slot >= 8)
        note += 12;
    return uint8_t(std::clamp(note, 0, 127));
}

void DecideIfThisIsAJazzStyle() {
    // Style 1 counts as jazz only outside user-play mode.
    bool jazz = SongStyleNum == 4 || SongStyleNum == 17 || SongStyleNum == 18 ||
                SongStyleNum == 19 || (SongStyleNum == 1 && !F4IsUserPlay());
    if (!jazz && F4IsUserPlay()) {
        // File names are matched without regard to case, as the style
        // folder looks them up.
        const std::string name = AsciiUpper(gUserSTYName12());
        // In user-play mode, a style file name counts as jazz if it starts with J or contains the
        // name of built-in style 18 or 19.
        jazz = (!name.empty() && name[0] == 'J') || NameHasBuiltInStem(name, 18) ||
               NameHasBuiltInStem(name, 19);
    }
    gThisIsAJazzStyle = jazz;
}
