// Stand-ins for the services of the notation window that are called before it is built, under their
// final names: queries answer "none" and actions that would show or play something do nothing. The
// commit that builds a real one deletes its stand-in.
#pragma once

#include <cstdint>

extern uint32_t NotationDoubleClickTime;

void NotifyNotationRowsChanged();

void StripNotationSymbols(uint8_t track);

struct BigEvent;

// The single-event editor: 1 OK, -1 delete, 0 cancel. Not built yet: says so
// in a flash message and answers 0.
int32_t xEventEditScreen(BigEvent& ev, uint64_t dialog, int32_t helpId, int32_t position);
