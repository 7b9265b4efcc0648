/*
 * Recorded-drum and LiveKits queries answer no drum audio, no style name, no live chart, no video
 * and no missing folder, and actions do nothing. Only the audiophile check reads a real marker
 * file.
 */
#include "song/pending_recorded_drums.h"

#include "core/files/file_lookup.h"

void WriteDrumAudioLeadIn() {}

bool RenderDrumAudioToFile(const std::string&) {
    return false;
}

void ClearSourceIsDrumColor() {}

bool UsingDrumAudio() {
    return false;
}

bool OriginallyUsingDrumAudio() {
    return false;
}

std::string GetAudioDrumStyleName() {
    return {};
}

// Hands drumStyle back as given; the flag is ignored.
std::string BiggerDrumAudioName(const std::string& drumStyle, bool) {
    return drumStyle;
}

int32_t DrumTrackHasLiveChartAvailable_NoneSomeAll() {
    return 0;
}

void SetSongMultipleLiveKitsFromFolder(const std::string&) {}

void ClearLockedLiveKitsGenerated() {}

void ClearRenderInstructionsAndLockedDrumStyle() {}

bool LiveKitsStyleFolderMissing() {
    return false;
}

void FetchActiveMultipleLiveKits() {}

bool InPrepareTheLKList = false;

bool LiveKitsIsVideo(const std::string&, bool) {
    return false;
}

// 9999 is the header's "no tempo in the name" answer, and it is given for every name.
int32_t TempoOfFileName(const std::string&) {
    return 9999;
}

void RunLiveKitSettings() {}

void ShowMessageForLiveKitsFolderNotFound() {}

// True only when FileBoolean finds the marker file by this name.
bool FnAudioPhileVersion() {
    return FileBoolean("AudioPhileVersion.txt");
}

int32_t ProcessArchiver(uint64_t, const std::string&, int32_t) {
    return 0;
}
