// Which of the add-on style disks, soloist disks, LiveKits sets and
// LiveLayers sets are installed: each disk is proved by one probe file, each
// set by its folder (or file) named in a set list of the data folder.
#pragma once

#include <string>

inline constexpr int kLastStyleDisk = 77;
inline constexpr int kLastSoloistDisk = 20;

// Whether style disk n (0 to 77) or soloist disk n (1 to 20) is present.
bool StyleOrSoloistDiskFound(bool isStyle, int number);
// The text of one disk memo: the found (or missing) disks of a kind.
std::string AddOnsFound(bool isStyle, bool isFound);

// The set lists, loaded on the first call after ResetAddOnSetLists.
std::string LiveKitsFound(bool isFound);
std::string LiveLayersFound(bool isFound);
// The next set-memo call reloads its list (the dialog does so when shown).
void ResetAddOnSetLists();
