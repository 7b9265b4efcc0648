// The event list of the lyric track as the lyric edit dialog shows and edits
// it: one line per event, and the edit, insert, append and delete of one
// event at a time through the single-event editor.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/records_gen.h"

// The position of the current event in the lyric track.
extern int32_t LyricEditCurrentNum;
extern int32_t LyricEditScrollerTop;
extern int32_t ScrollListNumItems;
extern int32_t ScrollListNumItemsInWindow;

// The single-event editor: 1 OK, -1 delete, 0 cancel. For a lyric event it
// leaves the edited text in NV.JunkString.
using LyricEventEditor = std::function<int32_t(BigEvent& ev, int32_t position)>;

// "12:3:005    text", or "Non-Lyric" for another event, or string 25019 past
// the last event.
std::string ScrollListGetElement(int32_t index);

// The list counters from the track; the current event is the first at or
// after the song position, the list top five above it.
void LyricEditOpen();
// The event count of the lyric track.
int32_t LyricEditCount();

void LyricEditPressed(const LyricEventEditor& editor);
void LyricInsertPressed(const LyricEventEditor& editor);
void LyricAppendPressed(const LyricEventEditor& editor);
// Deletes the event at `selected` (which becomes the current one).
void LyricDeletePressed(int32_t selected);
