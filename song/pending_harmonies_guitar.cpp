/*
 * Harmony and guitar queries answer empty or false, and their actions do nothing.
 */
#include "song/pending_harmonies_guitar.h"

std::string HarmonyTitle(uint8_t) {
    return {};
}

bool IsMultiChannelGuitarTrack(uint8_t) {
    return false;
}

void RetrieveHarmony(uint8_t) {}

bool HarmonyEditorWindowIsOpen() {
    return false;
}

void GuitarTrackSetup() {}

void RecomputeMultiChannelTracks() {}
