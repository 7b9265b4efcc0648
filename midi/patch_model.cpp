/*
 * Patch look-ups switch on GM2(), which reads GM2Status and gives false when JVWI is null. The
 * slot functions read parallel NewVar4 tables indexed by the same slot: program, bank 0, bank 32
 * and name. GM2Patch runs the other way, from the three bytes back to a slot.
 */
#include "midi/patch_model.h"

#include "core/globals_gen.h"
#include "core/records_gen.h"

bool InternalAllowBankChanges = true;

bool GM2() {
    return JVWI && JVWI->GM2Status != 0;
}

uint8_t NumGMPatches() {
    return GM2() ? 255 : 128;
}

bool GMPatchesCanHaveBankChanges() {
    return GM2() && InternalAllowBankChanges;
}

uint8_t MaybeAdjustGM2Selection(uint8_t slot) {
    return GM2() ? slot : PatchOfGM2(slot);
}

uint8_t PatchOfGM2(uint8_t slot) {
    return NewVar4->GM2PatchNum[slot];
}

uint8_t Bank0OfGM2(uint8_t slot) {
    return NewVar4->GM2BankNum0[slot];
}

uint8_t Bank32OfGM2(uint8_t slot) {
    return NewVar4->GM2BankNum32[slot];
}

std::string PatchNameOfGM2(uint8_t slot) {
    return NewVar4->GM2Names[slot].str();
}

uint8_t GM2Patch(uint8_t patch, uint8_t bank0, uint8_t bank32) {
    const TNewVar4& v = *NewVar4;
    if (GM2()) {
        // A linear scan of all 256 slots, where the first match wins.
        for (int slot = 0; slot <= 255; ++slot) {
            if (v.GM2PatchNum[slot] == patch && v.GM2BankNum0[slot] == bank0 &&
                v.GM2BankNum32[slot] == bank32)
                return static_cast<uint8_t>(slot);
        }
    }
    // This reads GM2PatchNum at the program number itself, in both modes.
    return v.GM2PatchNum[patch];
}
