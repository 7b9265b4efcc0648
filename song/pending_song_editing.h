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

// Sets the patch of a part's track.
void StripPatch(uint8_t track, uint8_t patch, int32_t bank);

// The bar style-change dialog shows a new bar.
void BarStyleChangeDlgUpdate(int32_t data);

// The chord builder refreshes when it is open.
void ChordBuilderRefresh();

// The part/whole-song range dialog over entry 0 of the JVWI range settings; false when cancelled.
bool RunPartWholeRangeDialog(const std::string& text);

// The start and end ticks of the range in entry 0 of the JVWI range settings.
void SetStartEndTickForRange(int32_t& startTick, int32_t& endTick);

// The bar style-change dialog: shown (its handle) and hidden.
uint64_t ShowBarStyleChangeDlg();

void HideBarStyleChangeDlg();

// Shows the summary of the song's per-bar settings.
void DisplayBarSettingsSummary(bool showAll);
