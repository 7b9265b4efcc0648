#include "song/pending_notation_editing.h"

uint32_t NotationDoubleClickTime = 0;

void NotifyNotationRowsChanged() {}

void StripNotationSymbols(uint8_t) {}

void NotationRiffMarkButton(uint8_t) {}

void WMCommandFromMenuItem(int32_t) {}

void KillNotationHighliting(bool) {}
