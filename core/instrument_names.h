// The instrument list the pickers show: slot 0 "no patch change", slots
// 1..128 the General MIDI programs, slots 129..255 the General MIDI 2
// variations with the bank numbers to send. It lives in NewVar4 (GM2Names,
// GM2PatchNum, GM2BankNum0, GM2BankNum32).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// Slots 129..255 hold 127 variations.
inline constexpr int kGM2VariationCount = 127;

// Splits "name=program=bank": Name is the text before the first "=" (all of
// it without one), cut to maxlen; Patch the number before the next "=" of the
// rest; Bank the number after it. A part that is not a number 0..255 gives 0.
void GetNamePatchBank(std::string_view aString, std::string& Name, int32_t maxlen, uint8_t& Patch,
                      uint8_t& Bank);

// Text of variation i (0..126) in the form "name=program=bank", or empty when
// it is not known. The English variation texts are not in the program yet, so
// the source installed at start answers empty for all of them.
using GM2VariationSource = std::function<std::string(int32_t i)>;
void SetGM2VariationSource(GM2VariationSource source);

// Fills the list from the program names and the variation source, by the
// preferences GM2Status (2: bank on controller 0 = 8 x variation, else 121 and
// the variation on controller 32) and ShowGMNumbers. A variation with no text
// leaves its slot empty (no name, patch 0, banks 0).
void InitGM2Names();
// Rebuilds the list after the MIDI driver settings changed.
void RefillGM2();
