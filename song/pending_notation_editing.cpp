#include "song/pending_notation_editing.h"

uint32_t NotationDoubleClickTime = 0;

void NotifyNotationRowsChanged() {}

void StripNotationSymbols(uint8_t) {}
