/*
 * Soloist and riff services with fixed answers: titles and file names come back empty, numbers
 * zero, AllRiffsMarked false, and every action ignores its arguments and does nothing.
 */
#include "song/pending_soloist.h"

std::string SoloistTitle(int32_t) {
    return {};
}

uint8_t SoloistSGPatchNumber(int32_t) {
    return 0;
}

void SetMelodyAndSoloistPatches() {}

// ---- Soloist, harmonies, notation, melody tools
void NewRiffFile() {}

void LoadRiffFileForSong(const std::string&) {}

bool AllRiffsMarked() {
    return false;
}

void SaveZQRiffFile(const std::string&) {}

void RetrieveSoloist(int32_t) {}

int32_t LiveLayers() {
    return 0;
}

std::string PRQFileNAme() {
    return {};
}

void SelectSoloist(bool, bool, bool) {}
void RetrieveDivareza(TSoloist&, uint8_t) {}
