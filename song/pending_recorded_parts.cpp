/*
 * Recorded-part engine queries for LiveLayers, MegaLayers, performance tracks and tempo swaps
 * answer zero, false, null or empty text, and actions do nothing. The shared LLList table and the
 * two global flags start zeroed and are never changed here. Only UserPathLiveLayers builds a real
 * value, from the shipped data folder.
 */
#include "song/pending_recorded_parts.h"

#include "core/files/folder_locations.h"

uint8_t gNormalHalftimeDoubletime = 0;

int16_t StyleMakerGetLiveLayersTICKOffsetOfTk(uint8_t) {
    return 0;
}

int32_t StyleMaker_GetTrack_NoneHalftimeDoubleTime(uint8_t) {
    return 0;
}

bool gPerfTrackExists(uint8_t) {
    return false;
}

int32_t RecordedPartPhraseCount(uint8_t) {
    return 0;
}

int32_t GetLiveLayersNumberOfTk(uint8_t) {
    return 0;
}

int32_t GetLiveorMegaLayersNumberOfTk(uint8_t) {
    return 0;
}

int32_t GetMegaLayersNumberOfTk(uint8_t) {
    return 0;
}

bool MegaLayer(uint8_t) {
    return false;
}

// Value-initialised: every track's Count is 0, so loops over a track's parts run zero times.
TLLList LLList{};

bool LLSilent(int32_t) {
    return false;
}

// Null rather than an empty buffer, so a caller must test the pointer before reading from it.
uint8_t* LLExtraEntryBytes(int32_t) {
    return nullptr;
}

int32_t LLExtraNormalHalfDoubleTime(int32_t) {
    return 0;
}

std::string LiveLayersName(int32_t) {
    return {};
}

std::string LiveLayersFolderNameTranslationLine(int32_t) {
    return {};
}

std::string UserPathLiveLayers() {
    // Built under the shipped data folder, with a forward slash at the end.
    return ShippedDataPathSlash() + "LiveLayers/";
}

void ShowPossibleTempoSwapMessage() {}

// ---- Recorded parts, drums and loops
void StopRenderThread() {}

void EraseUnneededBeatTempoFiles() {}

void ClearRecordedPartLists() {}

bool UsesFourBarEnding() {
    return false;
}

void HandlePerformanceTracks() {}

void NotePerformanceAudio() {}

void CopyPerfFiles(const std::string&) {}

bool LiveLayersPartMissing(uint8_t, MissingRecordedPart&) {
    return false;
}

int32_t StyleLiveLayersNumberOfTk(uint8_t) {
    return 0;
}

bool BrillexTrack(uint8_t) {
    return false;
}

void UpdateForEnding4Bar() {}

std::string TempoSwapChar(int32_t) {
    return {};
}

int32_t SoloistNumberIsLLSpecial_noneLoopOwnlayerMulti(int32_t) {
    return 0;
}

bool SoloistNumberIsLiveSuper(int32_t) {
    return false;
}

bool CurrentlyGeneratingLiveLayerStyleSong = false;
