// Stand-ins for the services of the recorded drums that are called before it is built, under their
// final names: queries answer "none" and actions that would show or play something do nothing. The
// commit that builds a real one deletes its stand-in.
#pragma once

#include <cstdint>
#include <string>

void WriteDrumAudioLeadIn();

// Renders the song's drum audio into a WAV file; false when it cannot.
bool RenderDrumAudioToFile(const std::string& path);

void ClearSourceIsDrumColor();

bool UsingDrumAudio();

bool OriginallyUsingDrumAudio();

std::string GetAudioDrumStyleName();

std::string BiggerDrumAudioName(const std::string& drumStyle, bool flag);

int32_t DrumTrackHasLiveChartAvailable_NoneSomeAll();

void SetSongMultipleLiveKitsFromFolder(const std::string& name);

void ClearLockedLiveKitsGenerated();

void ClearRenderInstructionsAndLockedDrumStyle();

bool LiveKitsStyleFolderMissing();

void FetchActiveMultipleLiveKits();

extern bool InPrepareTheLKList;

// The LiveKits family has video (and, when filesMustExist, its files are installed).
bool LiveKitsIsVideo(const std::string& family, bool filesMustExist);

// The tempo in a recorded-drum style's name; 9999 when it names none.
int32_t TempoOfFileName(const std::string& name);

// The LiveKits settings dialog over the main form; not built yet.
void RunLiveKitSettings();

// Flashes that the LiveKits folder is missing, when it is; no folder is checked yet.
void ShowMessageForLiveKitsFolderNotFound();

// The audiophile edition: the marker "AudioPhileVersion.txt" exists among the
// program's folders.
bool FnAudioPhileVersion();

// Archives the recorded-part files of a folder; nothing is archived yet (0).
int32_t ProcessArchiver(uint64_t owner, const std::string& folder, int32_t messageMode);
