/*
 * Builds the instrument picker list in NewVar4. Slots 0..128 come from the fixed program-name
 * table; slots 129..255 come from texts supplied by the installable variation source and split by
 * GetNamePatchBank. JVWI and NewVar4 are both dereferenced, so they must exist before InitGM2Names
 * runs, and the variation slots stay empty until a source is installed.
 */
#include "core/instrument_names.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

#include "core/globals_gen.h"
#include "core/records_gen.h"
#include "core/text_cuts.h"

namespace {

constexpr size_t kNameLength = 40;
constexpr int32_t kVariationNameLength = 255;
constexpr int kFirstVariationSlot = 129;

// Slot 0 and the General MIDI 1 programs 1..128.
// clang-format off
constexpr std::array<const char*, 129> kProgramNames = {
    "< No Patch Change >",
    "Acoustic Piano", "Bright Acoustic Piano", "Electric Grand Piano", "Honky-tonk Piano",
    "Electric Piano 1", "Electric Piano 2", "Harpsichord", "Clavi",
    "Celesta", "Glockenspiel", "Music Box", "Vibraphone",
    "Marimba", "Xylophone", "Tubular Bells", "Dulcimer",
    "Drawbar Organ", "Percussive Organ", "Rock Organ", "Church Organ",
    "Reed Organ", "Accordion", "Harmonica", "Tango Accordion",
    "Acoustic Guitar (nylon)", "Acoustic Guitar (steel)", "Electric Guitar (jazz)",
    "Electric Guitar (clean)", "Electric Guitar (muted)", "Overdriven Guitar",
    "Distortion Guitar", "Guitar Harmonics",
    "Acoustic Bass", "Electric Bass (finger)", "Electric Bass (pick)", "Fretless Bass",
    "Slap Bass 1", "Slap Bass 2", "Synth Bass 1", "Synth Bass 2",
    "Violin", "Viola", "Cello", "Contrabass",
    "Tremolo Strings", "Pizzicato Strings", "Orchestral Harp", "Timpani",
    "String Ensemble 1", "String Ensemble 2", "SynthStrings 1", "SynthStrings 2",
    "Choir Aahs", "Voice Oohs", "Synth Voice", "Orchestra Hit",
    "Trumpet", "Trombone", "Tuba", "Muted Trumpet",
    "French Horn", "Brass Section", "SynthBrass 1", "SynthBrass 2",
    "Soprano Sax", "Alto Sax", "Tenor Sax", "Baritone Sax",
    "Oboe", "English Horn", "Bassoon", "Clarinet",
    "Piccolo", "Flute", "Recorder", "Pan Flute",
    "Blown Bottle", "Shakuhachi", "Whistle", "Ocarina",
    "Lead 1 (square)", "Lead 2 (sawtooth)", "Lead 3 (calliope)", "Lead 4 (chiff)",
    "Lead 5 (charang)", "Lead 6 (voice)", "Lead 7 (fifths)", "Lead 8 (bass + lead)",
    "Pad 1 (new age)", "Pad 2 (warm)", "Pad 3 (polysynth)", "Pad 4 (choir)",
    "Pad 5 (bowed)", "Pad 6 (metallic)", "Pad 7 (halo)", "Pad 8 (sweep)",
    "FX 1 (rain)", "FX 2 (soundtrack)", "FX 3 (crystal)", "FX 4 (atmosphere)",
    "FX 5 (brightness)", "FX 6 (goblins)", "FX 7 (echoes)", "FX 8 (sci-fi)",
    "Sitar", "Banjo", "Shamisen", "Koto",
    "Kalimba", "Bag pipe", "Fiddle", "Shanai",
    "Tinkle Bell", "Agogo", "Steel Drums", "Woodblock",
    "Taiko Drum", "Melodic Tom", "Synth Drum", "Reverse Cymbal",
    "Guitar Fret Noise", "Breath Noise", "Seashore", "Bird Tweet",
    "Telephone Ring", "Helicopter", "Applause", "Gun Shot",
};
// clang-format on

GM2VariationSource& VariationSource() {
    // A function-local static, so the source exists before the first call; while it holds no
    // function, every variation text is empty.
    static GM2VariationSource source;
    return source;
}

// A whole text read as a number 0..255; anything else is 0.
uint8_t ByteOrZero(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    const bool whole = error == std::errc() && end == text.data() + text.size();
    // from_chars must consume the whole text: "12" gives 12, while "12a", "300", "-1" and an empty
    // text all give 0.
    return whole && value >= 0 && value <= 255 ? static_cast<uint8_t>(value) : 0;
}

void ClearSlot(int slot) {
    TNewVar4& v = *NewVar4;
    v.GM2Names[slot].clear();
    v.GM2PatchNum[slot] = v.GM2BankNum0[slot] = v.GM2BankNum32[slot] = 0;
}

void FillProgramSlots(bool showNumbers) {
    TNewVar4& v = *NewVar4;
    for (int slot = 0; slot <= 128; ++slot) {
        // With numbers, slot 5 reads "5 Electric Piano 1"; the cut to kNameLength applies after
        // the number is added.
        const std::string number = showNumbers ? std::to_string(slot) + " " : std::string();
        v.GM2Names[slot] = (number + kProgramNames[slot]).substr(0, kNameLength);
        v.GM2PatchNum[slot] = static_cast<uint8_t>(slot);
        v.GM2BankNum0[slot] = v.GM2BankNum32[slot] = 0;
    }
}

void FillVariationSlot(int slot, const std::string& text, bool bankOnController0,
                       bool showNumbers) {
    std::string name;
    uint8_t program = 0, bank = 0;
    // The name may be up to kVariationNameLength long here, but it is cut to kNameLength when
    // stored.
    GetNamePatchBank(text, name, kVariationNameLength, program, bank);
    TNewVar4& v = *NewVar4;
    // Under GM2Status 2, bank 3 goes out as controller 0 = 24 and controller 32 = 0; otherwise
    // controller 0 = 121 and controller 32 = 3.
    v.GM2BankNum0[slot] = bankOnController0 ? static_cast<uint8_t>(8 * bank) : 121;
    v.GM2BankNum32[slot] = bankOnController0 ? 0 : bank;
    const uint8_t shownBank = bankOnController0 ? v.GM2BankNum0[slot] : v.GM2BankNum32[slot];
    // The number shown is the one on the controller that carries the variation: "Warm=90=3" with
    // numbers reads "90/24 Warm" under GM2Status 2, else "90/3 Warm".
    if (showNumbers)
        name = std::to_string(program) + "/" + std::to_string(shownBank) + " " + name;
    v.GM2Names[slot] = std::string_view(name).substr(0, kNameLength);
    v.GM2PatchNum[slot] = program;
}

}  // namespace

void GetNamePatchBank(std::string_view aString, std::string& Name, int32_t maxlen, uint8_t& Patch,
                      uint8_t& Bank) {
    // A negative maxlen is treated as 0, which leaves Name empty.
    Name = Before('=', aString).substr(0, static_cast<size_t>(std::max(maxlen, 0)));
    const std::string rest = After('=', aString);
    Patch = ByteOrZero(Before('=', rest));
    // Trace "Piano=5=2": Name "Piano", rest "5=2", Patch 5, Bank 2. With "Piano=5" the rest holds
    // no second "=", so Bank is 0.
    Bank = rest.find('=') == std::string::npos ? 0 : ByteOrZero(After('=', rest));
}

void SetGM2VariationSource(GM2VariationSource source) {
    VariationSource() = std::move(source);
}

void InitGM2Names() {
    const bool showNumbers = JVWI->ShowGMNumbers;
    const bool bankOnController0 = JVWI->GM2Status == 2;
    FillProgramSlots(showNumbers);
    for (int i = 0; i < kGM2VariationCount; ++i) {
        // i runs 0..126, which fills slots 129..255.
        const int slot = kFirstVariationSlot + i;
        const std::string text = VariationSource() ? VariationSource()(i) : std::string();
        // An empty text clears the slot, so values from an earlier fill do not survive.
        if (text.empty())
            ClearSlot(slot);
        else
            FillVariationSlot(slot, text, bankOnController0, showNumbers);
    }
}

void RefillGM2() {
    InitGM2Names();
}
