#include "song/pending_notation_editing.h"

#include "core/feature_availability.h"

uint32_t NotationDoubleClickTime = 0;

void NotifyNotationRowsChanged() {}

void StripNotationSymbols(uint8_t) {}

void HandSplitThisTrack(int32_t, int32_t, uint8_t) {
    FlashNotAvailableYet("The piano hand split");
}
