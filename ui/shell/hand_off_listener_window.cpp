/*
 * Keeps the one listener for later starts in a function-local static and forwards what it receives
 * to the main window. Starting replaces any earlier listener; the callback hands the arguments on
 * as WM_COPYDATA messages and then raises the band window.
 */
#include "ui/shell/hand_off_listener_window.h"

#include <memory>

#include "core/instance_control.h"
#include "platform/single_instance.h"
#include "ui/shell/band_window.h"
#include "ui/shell/instance_hand_off.h"

namespace {

std::unique_ptr<InstanceListener>& TheListener() {
    static std::unique_ptr<InstanceListener> listener;
    return listener;
}

// The later start cannot raise another process's window on every desktop, so
// the running instance raises its own.
void BringForward(HWND mainWindow) {
    // Acts only when the handle is the band window's own.
    if (BandWindow == nullptr || BandWindow->handle() != mainWindow)
        return;
    if (BandWindow->isMinimized() || !BandWindow->isVisible())
        BandWindow->showMaximized();
    BandWindow->raise();
    BandWindow->activateWindow();
    BandWindow->setFocus();
}

}  // namespace

void StartHandOffListener(HWND mainWindow) {
    StopHandOffListener();
    const std::string socket = InstanceSocketPath();
    if (socket.empty())
        return;
    // Kept only when listen succeeds; otherwise it is destroyed on return.
    auto listener = std::make_unique<InstanceListener>();
    const bool listening =
        listener->listen(socket, JMVR_UNIQUE_ID, [mainWindow](const std::vector<std::string>& a) {
            SendCopyDataToPriorInstance(mainWindow, a);
            BringForward(mainWindow);
        });
    if (listening)
        TheListener() = std::move(listener);
}

void StopHandOffListener() {
    if (TheListener())
        TheListener()->close();
    TheListener().reset();
}
