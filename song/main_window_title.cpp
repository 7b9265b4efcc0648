/*
 * Forwards the title update to the hook and discards its result; nothing happens while the hook is
 * null.
 */
#include "song/main_window_title.h"

bool (*PossiblySetApplicationTitleHook)() = nullptr;

void SetApplicationTitle() {
    if (PossiblySetApplicationTitleHook)
        PossiblySetApplicationTitleHook();
}
