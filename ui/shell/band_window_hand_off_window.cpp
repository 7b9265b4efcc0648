/*
 * Hands a copy-data block, passed as lParam, to ReceiveCopyData with this window's handle.
 */
#include "ui/shell/band_window.h"
#include "ui/shell/instance_hand_off.h"

LRESULT TBandWindow::WMCopyData(WPARAM, LPARAM lParam) {
    return ReceiveCopyData(handle(), reinterpret_cast<const COPYDATASTRUCT*>(lParam));
}
