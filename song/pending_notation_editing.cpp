/*
 * Notation-window calls do nothing, except the event editor and the piano hand split, which only
 * tell the user through a flash message and change nothing.
 */
#include "song/pending_notation_editing.h"

#include "core/flash_messages.h"

#include "core/feature_availability.h"

uint32_t NotationDoubleClickTime = 0;

void NotifyNotationRowsChanged() {}

void StripNotationSymbols(uint8_t) {}

// After a 3000 ms flash, answers 0, the header's cancel result, leaving ev untouched.
int32_t xEventEditScreen(BigEvent&, uint64_t, int32_t, int32_t) {
    FlashMessage("The event editor is not available yet", 3000);
    return 0;
}

void HandSplitThisTrack(int32_t, int32_t, uint8_t) {
    FlashNotAvailableYet("The piano hand split");
}

void NotationRiffMarkButton(uint8_t) {}

void WMCommandFromMenuItem(int32_t) {}

void KillNotationHighliting(bool) {}
