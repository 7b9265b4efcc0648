// Stand-ins for the services of the UI toolkit that are called before it is built, under their
// final names: queries answer "none" and actions that would show or play something do nothing. The
// commit that builds a real one deletes its stand-in.
#pragma once

#include <cstdint>

// The chord-set choice; 0 when cancelled (and until the dialog exists).
int32_t RunChordSetChoiceDialog(int32_t choices, int32_t current, int32_t helpItem);
