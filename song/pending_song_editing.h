// Stand-ins for the services of the song editing tools that are called before it is built, under
// their final names: queries answer "none" and actions that would show or play something do
// nothing. The commit that builds a real one deletes its stand-in.
#pragma once

#include <cstdint>
#include <string>

void SetBarPickerRequestedBar(int32_t bar);

bool TrackHasEmbeddedPatches(uint8_t track, int& patch, int& bar);

bool InFreeze();

void UnfreezeSong();

void RemoveEmbellishedMelodyCopy();

void ClearUndoList();

void BlankSongForm();

void FoldDefaults();

// The OwnLayers settings set at the bar (chorus 99: any of 0..40), as text;
// empty when none.
std::string GetOLSettingsStringForBarChorus(int32_t bar, int32_t chorus);

// Erases every file of the folder (not its sub-folders), to the desktop's
// trash when recycle is set; the number of files erased.
int32_t EraseAllFilesInFolder(const std::string& folder, bool recycle);

// The part-marker text of a bar for the title.
std::string PartMarkerString(int32_t bar);

// Loop and bar-end handling during playback; not built yet.
void HandleBarEndEarlyMessageStartOfLatency(int32_t tick);
void LoopBarUpdate(int32_t bar);
void BarEndAboutToHappen();
