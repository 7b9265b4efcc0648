/*
 * Recorded-part chooser queries answer zero live charts, empty texts and no video, and the dialogs
 * and folder messages do nothing.
 */
#include "song/pending_recorded_part_choosers.h"

int32_t GetLiveCharts(int32_t) {
    return 0;
}

std::string getLLExtraMegaLayerTGSName(int32_t) {
    return {};
}

// -1 rather than 0, so no track reports a MegaLayers part.
int32_t GetMegaLayerLL(uint8_t) {
    return -1;
}

std::string LLNAString(int32_t) {
    return {};
}

void RunLiveLayersSettings() {}

void ShowMessageForLLFolderNotFound() {}

std::string GetGenre(int32_t, bool) {
    return {};
}

bool LiveLayerIsVideo(int32_t, bool) {
    return false;
}

std::string GetSetNumberString(int32_t) {
    return {};
}
