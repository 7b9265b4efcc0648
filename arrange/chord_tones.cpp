/*
 * Reads a chord type's tension codes from TensionMap and turns them into semitone intervals above
 * the root, and chooses what pitch stands in for the third.
 */
#include "arrange/chord_tones.h"

#include "core/globals_gen.h"

namespace {

// Natural interval per slot index: third 4, fifth 7, seventh 11, ninth 14, and so on.
constexpr int32_t kNatural[7] = {0, 4, 7, 11, 14, 17, 21};

}  // namespace

uint8_t ChordToneCode(int32_t chordType, int slot) {
    if (!TensionMap || chordType < 0 || chordType > 255 || slot < 1 || slot > 6)
        return 0;
    return (*TensionMap)[chordType][slot];
}

int32_t ChordToneInterval(int32_t chordType, int slot) {
    const uint8_t code = ChordToneCode(chordType, slot);
    return kNatural[slot < 1 || slot > 6 ? 0 : slot] + (code <= 4 ? TensionOffset[code] : 0);
}

bool ChordHasNoThird(int32_t chordType) {
    // Every chord in the table has a fifth code; an empty row is no chord.
    return ChordToneCode(chordType, kToneFifth) != 0 && ChordToneCode(chordType, kToneThird) == 0;
}

int32_t ThirdVoiceInterval(int32_t chordType) {
    if (!ChordHasNoThird(chordType))
        return ChordToneInterval(chordType, kToneThird);
    if (ChordToneCode(chordType, kToneNinth) != 0)
        return ChordToneInterval(chordType, kToneNinth) - 12;
    return ChordToneInterval(chordType, kToneFifth);
}
