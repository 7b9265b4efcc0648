/*
 * Fixed answers for the style maker's services: each query returns false or an empty string, and
 * each action returns at once.
 */
#include "song/pending_style_maker.h"

bool StyleWindowIsOpen() {
    return false;
}

void ApplyStyleMixSettings() {}

std::string GM2BankString(uint8_t) {
    return {};
}

void SetCustomPanningReverbToneForStyle() {}

void StyleMakerWriteTempo() {}

bool DrumWindowIsOpen() {
    return {};
}

void DrumWindowWriteTempo() {}

void TDrumWindow_AcceleratorPressed(int32_t) {}

void TStyleWindow_AcceleratorPressed(int32_t) {}

void TStyleWindow_SetPaste(bool) {}

void StyleMakerStyleAction(int32_t) {}
