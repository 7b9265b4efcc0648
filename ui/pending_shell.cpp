#include "ui/pending_shell.h"

#include "core/main_window_requests.h"
#include "platform/message_dispatch.h"

namespace {
bool gSplashClosed = false;
}

void TSplashJV::runDialog() {
    gSplashClosed = false;
}

void TSplashJV::closeDialog(int) {
    if (gSplashClosed)
        return;
    gSplashClosed = true;
    PostMessage(GWindow, 1325, 0, 0);
}
