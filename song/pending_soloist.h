// Stand-ins for the services of the soloist and riff databases that are called before it is built,
// under their final names: queries answer "none" and actions that would show or play something do
// nothing. The commit that builds a real one deletes its stand-in.
#pragma once

#include <cstdint>

#include <string>
#include "core/records_gen.h"

std::string SoloistTitle(int32_t number);

uint8_t SoloistSGPatchNumber(int32_t number);

void SetMelodyAndSoloistPatches();

void NewRiffFile();

void LoadRiffFileForSong(const std::string& riffFile);

bool AllRiffsMarked();

void SaveZQRiffFile(const std::string& riffFile);

void RetrieveSoloist(int32_t number);

// The soloist's LiveLayers mode (2: a LiveLayers soloist).
int32_t LiveLayers();

// The phrase-request file; none is written yet (empty).
std::string PRQFileNAme();

// Runs the soloist (isSoloist) or the divareza; not built yet.
void SelectSoloist(bool jukeBoxSource, bool isSoloist, bool liveLayersSource);
// Loads divareza `number` into the record; not built yet.
void RetrieveDivareza(TSoloist& soloist, uint8_t number);
