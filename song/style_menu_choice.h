// Choosing one of the 24 built-in styles from the style menu: as the song's
// style, or as a style change at the cursor bar while the bar style-change
// dialog is open.
#pragma once

#include <cstdint>

void DoTheStylesChosen(int32_t MenuNum);
