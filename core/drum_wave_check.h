// A developer check of the LiveKits drum styles: which style files name an
// audio file that is not there (main-window command 1250).
#pragma once

#include <string>
#include <vector>

// The report lines for the drum style files (".txt") below drumsFolder.
std::vector<std::string> MissingDrumWAVReport(const std::string& drumsFolder);
// The report for the drums folder, shown in the text editor.
void CheckForMissingDrumWAVFiles();
