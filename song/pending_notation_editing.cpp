#include "song/pending_notation_editing.h"

#include "core/flash_messages.h"

uint32_t NotationDoubleClickTime = 0;

void NotifyNotationRowsChanged() {}

void StripNotationSymbols(uint8_t) {}

int32_t xEventEditScreen(BigEvent&, uint64_t, int32_t, int32_t) {
    FlashMessage("The event editor is not available yet", 3000);
    return 0;
}
