// The main window's modeless message box, as code below the UI sees it:
// whether it is open and whether its next message shows an OK button.
#pragma once

#include <cstdint>

// Handle of the modeless message box while it is shown; 0 when hidden.
extern uint64_t ModalMessageWIndow;
// The ear-training window clears it so its messages come without OK; hiding
// the box sets it back.
extern bool ModalMessageShowOKButton;

// The box's outer height: room below the OK button while OK shows, else cut
// just above it.
inline constexpr int kModalMessageOkTop = 151;
inline constexpr int kModalMessageOkHeight = 25;
inline constexpr int ModalMessageFormHeight(bool showOkButton) {
    return showOkButton ? kModalMessageOkTop + kModalMessageOkHeight + 35 : kModalMessageOkTop - 2;
}
