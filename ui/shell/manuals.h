// The program's PDF manuals: the newest one installed in the documentation
// folder is opened.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The manual file names to try, newest first, for a program version: a
// half-year version is offered the half-year manual of its own year.
std::vector<std::string> ManualCandidates(bool upgrade, uint32_t major, uint32_t minor);
// Opens the newest installed full (or upgrade) manual; true when one opened.
bool RunManual(bool upgrade);
bool RunUpgradeManual();
