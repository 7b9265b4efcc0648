// Stand-ins for the services of the recorded-part choosers that are called before it is built,
// under their final names: queries answer "none" and actions that would show or play something do
// nothing. The commit that builds a real one deletes its stand-in.
#pragma once

#include <cstdint>
#include <string>

int32_t GetLiveCharts(int32_t part);

std::string getLLExtraMegaLayerTGSName(int32_t part);

int32_t GetMegaLayerLL(uint8_t track);

std::string LLNAString(int32_t part);

// The LiveLayers settings dialog; not built yet.
void RunLiveLayersSettings();

// Flashes that the LiveLayers folder is missing, when it is; no folder is checked yet.
void ShowMessageForLLFolderNotFound();

// The genre text of a LiveLayers part (untranslated when asked so).
std::string GetGenre(int32_t part, bool translated);

// The part has video (and, when filesMustExist, its video files are installed).
bool LiveLayerIsVideo(int32_t part, bool filesMustExist);

// The set-number text of a LiveLayers part, such as " (Set 12)".
std::string GetSetNumberString(int32_t part);
