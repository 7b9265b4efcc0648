// The list of song files that the command for printing several songs prints:
// the songs of the current folder, filtered by the name range and kinds of
// the preferences and sorted by name ignoring letter case.
#pragma once

#include <cstdint>
#include <string>

inline constexpr int32_t kMaxPrintSetEntries = 25000;

// Fills the list; the count (also in JukeSetCount), 0 with a message when
// memory is short or no song file is in the folder.
int32_t BuildPrintJukeSet();
// Entry i (0-based) of the list; empty outside it.
std::string PrintJukeSetEntry(int32_t i);
// -1, 0 or +1: the names compared by character code over at most 21
// characters, a "." ending a name.
int32_t ComparePrintRangeNames(const std::string& a, const std::string& b);
