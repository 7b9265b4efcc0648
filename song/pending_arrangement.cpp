/*
 * Answers style queries: a style counts as loaded whenever SV is set, while the style bytes and
 * patch names come back null or empty, and the install, play and per-beat actions do nothing.
 */
#include "song/pending_arrangement.h"

#include "core/globals_gen.h"

uint8_t* StyleXBytes() {
    return nullptr;
}

std::string HigherBankStylePatchName(int32_t) {
    return {};
}

bool StyleHasBeenLoadedIn() {
    return SV != nullptr;
}

void InstallTGSFileToTrack(uint8_t, const std::string&) {}

void PlayFromAnyWhere() {}

// ---- Style engine, picker and style maker
PArray<PString<63>, 0, 32> StyleMultiStylePartNames{};

void WriteInfoForEachBeat(int32_t) {}
