#include "song/pending_style_maker.h"

bool StyleWindowIsOpen() {
    return false;
}

void ApplyStyleMixSettings() {}

std::string GM2BankString(uint8_t) {
    return {};
}

void SetCustomPanningReverbToneForStyle() {}
