// Edit-Copy: the windows that own a selection copy it first; otherwise the
// chord sheet's current cell, or its marked bars with all their settings, go
// into the program's chord scrap.
#pragma once

#include <cstdint>

// The most bars the range scrap holds; a longer marked range is cut.
inline constexpr int32_t kScrapBars = 255;

void JVWCopyChosen();
