// The single entry for taking undo snapshots before a command changes the
// song. Until the undo ring exists a snapshot only records its description
// (what the Undo menu item would show); nothing is copied, so nothing can be
// undone yet.
#pragma once

#include <cstdint>
#include <string_view>

// Snapshots are taken only while this is above 0 (1 at start).
extern int16_t AllowUndo;

// An empty text clears the undo history instead.
void SetUndo(std::string_view text, bool doSong, bool doMel, bool doMel2, bool doFactory);
void DisableUndo();
void EnableUndo();
