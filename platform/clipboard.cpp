/*
 * Holds the installed clipboard; while none is installed, a static in-process clipboard serves
 * instead.
 */
#include "platform/clipboard.h"

namespace {
ClipboardAccess* gInstalled = nullptr;
}  // namespace

ClipboardAccess& Clipboard() {
    static InProcessClipboard inProcess;
    return gInstalled ? *gInstalled : inProcess;
}

void SetClipboard(ClipboardAccess* clipboard) {
    gInstalled = clipboard;
}
