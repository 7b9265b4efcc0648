// Stand-ins for the services of the notation window that are called before it is built, under their
// final names: queries answer "none" and actions that would show or play something do nothing. The
// commit that builds a real one deletes its stand-in.
#pragma once

#include <cstdint>

extern uint32_t NotationDoubleClickTime;

void NotifyNotationRowsChanged();

void StripNotationSymbols(uint8_t track);

// The notation window's riff-marking button, and a menu command passed to it.
void NotationRiffMarkButton(uint8_t which);

void WMCommandFromMenuItem(int32_t command);

void KillNotationHighliting(bool redraw);
