/*
 * Turns MIDI note numbers into fixed-width names, and one-letter names into scale steps.
 */
#include "core/note_names.h"

#include "core/chord/key_spelling.h"
#include "core/text_cuts.h"

namespace {

constexpr const char* kFlatNames[12] = {"C ", "Db", "D ", "Eb", "E ", "F ",
                                        "Gb", "G ", "Ab", "A ", "Bb", "B "};
constexpr const char* kSharpNames[12] = {"C ", "C#", "D ", "D#", "E ", "F ",
                                         "F#", "G ", "G#", "A ", "A#", "B "};

}  // namespace

std::string notewrite(uint8_t z) {
    const int octave = z / 12;
    const int p = z - 12 * octave;
    // For example, z = 61 gives octave 5 and p 1, so "C#" if VTSharpOrFlat is positive, else "Db";
    // the octave and a pad blank then give "Db5 ".
    std::string name = (VTSharpOrFlat(z) > 0 ? kSharpNames : kFlatNames)[p];
    name += std::to_string(octave);
    if (name.size() < 4)
        name += ' ';
    return name;
}

std::string notewriteOctaveOnly(uint8_t z) {
    return std::to_string(z / 12);
}

uint8_t NoteNameToStep(std::string_view NoteName) {
    static constexpr struct {
        const char* name;
        uint8_t step;
    } kSteps[] = {{"D", 2}, {"E", 4}, {"F", 5}, {"G", 7}, {"A", 9}, {"B", 11}};
    // Matching is done on the upper-cased text, so "e" gives 4, while "Bb" or "C" match nothing
    // and give 0.
    const std::string upper = AsciiUpper(NoteName);
    for (const auto& s : kSteps) {
        if (upper == s.name)
            return s.step;
    }
    return 0;
}
