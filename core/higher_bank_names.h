// Names of the patches of a synth's higher banks (bank select MSB and LSB),
// from the list the MIDI set-up loads, with a one-entry cache of the last
// name found.
#pragma once

#include <cstdint>
#include <string>

#include "core/record_types.h"

inline constexpr int kHigherBankEntries = 10000;

#pragma pack(push, 1)
struct THigherBank {
    PArray<uint8_t, 0, kHigherBankEntries - 1> Patch;
    PArray<uint8_t, 0, kHigherBankEntries - 1> MSB;
    PArray<uint8_t, 0, kHigherBankEntries - 1> LSB;
    PArray<uint16_t, 0, kHigherBankEntries - 1> ListToPatchIndex;
    PBool OneBasedPatches;
    uint16_t NumPatchesInList;
    uint16_t NumDisplayedPatchesInList;
};
struct THigherBankNames {
    PArray<PString<32>, 0, kHigherBankEntries - 1> Name;
};
#pragma pack(pop)

// Both null while no higher-bank list is loaded.
extern THigherBank* HigherBank;
extern THigherBankNames* HigherBankNames;

// The name of the first list entry with this patch and banks; theIndex -1
// and an empty name when there is none.
std::string FindName(uint8_t patchNum, uint8_t theBank0, uint8_t theBank32, int32_t& theIndex);
// "25: ", "25/8: " or "25/0/2: ": the banks appear only when not 0.
std::string PatchNumberName(uint8_t patchNum, uint8_t theBank0, uint8_t theBank32);
// The higher-bank name of a patch 1..128 with a bank other than 0, prefixed
// with its numbers when addNumbers; empty otherwise.
std::string MaybeFindHigherBankName(uint8_t patchNum, uint8_t theBank0, uint8_t theBank32,
                                    int32_t& theIndex, bool addNumbers);
// Forgets the last name found (a new list was loaded).
void ResetHigherBankNameCache();
