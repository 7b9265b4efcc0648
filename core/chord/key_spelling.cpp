/*
 * Converts between key numbers, key signatures and pitch classes, transposes spelled notes and
 * chord words, and chooses sharp or flat spelling for black keys. Transposition goes through
 * kBestKey: the transposed pitch class of the song key picks a target key, and that key's
 * NoteNumOfTable row spells the moved note. FlatOrSharp weighs the key signature in force at the
 * bar against the note's interval above the chord root and the chord type's tension map row.
 */
#include "core/chord/key_spelling.h"

#include <algorithm>

#include "core/chord/chord_arrays.h"
#include "core/chord/chord_words.h"
#include "core/globals_gen.h"

namespace {

// For each black pitch class, the smallest sharp or flat count at which the key signature alone
// decides the spelling; FlatOrSharp compares key against these.
constexpr int8_t kNumSharpsOfNote[12] = {0, 2, 0, 4, 0, 0, 1, 0, 3, 0, 5, 0};
constexpr int8_t kNumFlatsOfNote[12] = {0, 4, 0, 2, 0, 0, 5, 0, 3, 0, 1, 0};
constexpr bool kIsWhite[12] = {true,  false, true,  false, true,  true,
                               false, true,  false, true,  false, true};
// The major key number on each pitch class, flats for the black keys.
constexpr uint8_t kBestKey[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
// Indexed by key signature + 8.
constexpr uint8_t kKeySignToMOD[17] = {4, 11, 6, 1, 8, 3, 10, 5, 0, 7, 2, 9, 4, 11, 6, 1, 8};
// The inverse of kKeySignToMOD for signatures -6..5. TransposedKeySig(2, 1) reads index 9, which
// gives 7; 7 + 2 = 9, and entry 9 is 3 sharps.
constexpr int8_t kMODToKeySign[12] = {0, -5, 2, -3, 4, -1, -6, 1, -4, 3, -2, 5};

int PitchClass(int noteOrKey) {
    return ModNoteOfKeyNum[std::clamp(noteOrKey, 0, 34)];
}

int Mod12(int64_t value) {
    // Makes the remainder non-negative: -1 gives 11, and 13 gives 1.
    return static_cast<int>(((value % 12) + 12) % 12);
}

bool DisplayNamesPitches() {
    return JVWI->xChordDisplayType == 0 || JVWI->xChordDisplayType == 4;
}

}  // namespace

int32_t KeySign() {
    return NumSharpsOfKeyNum[std::min<int>(SongKeyNum, 34)];
}

int32_t CurrentSongKeyNum(int32_t bar) {
    // Bars outside 2..2000 use the song key.
    if (bar < 2 || bar > 2000)
        return SongKeyNum;
    return RCSongKeyNum[bar];
}

int32_t KeySignToSongKeyNum(int32_t keySign) {
    return KeySignToKeyNum[std::clamp(keySign, -8, 8)];
}

int32_t TransposedKeySig(int32_t transpose, int32_t keySign) {
    return kMODToKeySign[Mod12(int64_t(kKeySignToMOD[std::clamp(keySign, -8, 8) + 8]) + transpose)];
}

uint16_t VTTransposeChord(uint16_t word, int32_t transpose, int32_t keySign) {
    // The word is returned unchanged when it is empty, when the shift is a whole number of
    // octaves, or when the display does not name pitches.
    if (word == 0 || transpose % 12 == 0 || !DisplayNamesPitches())
        return word;
    const int songKey = KeySignToSongKeyNum(keySign);
    const int targetKey = kBestKey[Mod12(int64_t(PitchClass(songKey)) + transpose)];
    // The move from the song key to the target key. It can differ from transpose mod 12 only by
    // what kBestKey picks.
    const int shift = Mod12(PitchClass(targetKey) - PitchClass(songKey));
    // Only the root is respelled. The type and the slash interval are relative to the root, so
    // they carry over unchanged.
    const uint8_t newRoot = NoteNumOfTable()[targetKey][Mod12(PitchClass(VTNoteNum(word)) + shift)];
    return MakeChordWord(VTChordNum(word), newRoot, VTSlashNum(word));
}

int8_t FlatOrSharp(uint8_t midiNote, uint16_t word, int32_t bar) {
    int key = KeySign();
    if (NewVar->SongHasKeySignChanges && bar > 0) {
        key = NumSharpsOfKeyNum[std::clamp(CurrentSongKeyNum(bar), 0, 34)];
    }
    const int pc = midiNote % 12;
    if (word == 0 || kIsWhite[pc])
        return 0;
    const uint8_t root = VTNoteNum(word);
    const uint8_t type = VTChordNum(word);
    // The chord's own preference is sharp when the root's key number has sharps, and flat
    // otherwise.
    const int8_t chordDefault = NumSharpsOfKeyNum[root] > 0 ? 1 : -1;
    const int interval = Mod12(int(midiNote) - PitchClass(root));
    int8_t result = 0;
    bool decided = false;
    // Enough sharps or flats in the signature decide the spelling. ShowExtraEnharmonics discards
    // that decision, so the interval rules below always apply under it.
    if (key > 0 && key >= kNumSharpsOfNote[pc]) {
        result = 1;
        decided = true;
    } else if (key < 0 && -key >= kNumFlatsOfNote[pc]) {
        result = -1;
        decided = true;
    }
    if (JVWI->ShowExtraEnharmonics)
        decided = false;
    auto unlessDecided = [&](int8_t value) { return decided ? result : value; };
    const auto& tensions = (*TensionMap)[type];
    // Intervals 0, 4 and 7 always follow the chord, even against the signature. For intervals 6
    // and 8, certain tension map entries override the signature.
    switch (interval) {
        case 0:
        case 4:
        case 7:
            return chordDefault;
        case 1:
        case 3:
        case 10:
            return unlessDecided(-1);
        case 2:
        case 5:
        case 9:
            return unlessDecided(chordDefault);
        case 6:
            if (tensions[2] == 2)
                return -1;
            if (tensions[5] == 3)
                return 1;
            return unlessDecided(1);
        case 8:
            if (tensions[2] == 3)
                return 1;
            return unlessDecided(-1);
        default:
            return unlessDecided(1);
    }
}

int8_t VTSharpOrFlat(uint8_t note) {
    const int pc = note % 12;
    if (kIsWhite[pc])
        return 0;
    // Looks the black key up in the song key's row and chooses flat for a spelled note number
    // below 13, sharp otherwise.
    return NoteNumOfTable()[std::min<int>(SongKeyNum, 34)][pc] < 13 ? -1 : 1;
}

uint8_t VTTransposeNoteAlways(uint8_t note, int32_t transpose) {
    // Unlike VTTransposeChord, this function works regardless of the display type; VTTransposeNote
    // adds that check.
    if (note == 0 || transpose % 12 == 0)
        return note;
    const int newKey = kBestKey[Mod12(int64_t(PitchClass(SongKeyNum)) + transpose)];
    const int degree = Mod12(PitchClass(newKey) - PitchClass(SongKeyNum));
    return NoteNumOfTable()[newKey][Mod12(degree + PitchClass(note))];
}

uint8_t VTTransposeNote(uint8_t note, int32_t transpose) {
    return DisplayNamesPitches() ? VTTransposeNoteAlways(note, transpose) : note;
}
