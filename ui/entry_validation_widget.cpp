/*
 * EntryOK and EntryValid share FocusBadEntry, which reads the global BadEntry and focuses the
 * control with that id; they differ only in whether BadEntry is cleared afterwards.
 */
#include "ui/entry_validation_widget.h"

#include <QWidget>

#include "core/globals_gen.h"
#include "core/number_entry.h"
#include "ui/control_access_widget.h"

namespace {

// A null window or an id that FindId cannot find still answers false, only without moving the
// focus.
bool FocusBadEntry(QWidget* window) {
    if (BadEntry == 0)
        return true;
    if (QWidget* bad = window ? FindId(window, BadEntry) : nullptr)
        bad->setFocus();
    return false;
}

}  // namespace

bool EntryOK(QWidget* window) {
    if (FocusBadEntry(window))
        return true;
    BadEntry = 0;
    return false;
}

bool EntryValid(QWidget* window) {
    return FocusBadEntry(window);
}

int32_t DValidateNumeric(QWidget* control, int32_t minimum, int32_t maximum, int32_t& code,
                         int32_t oldValue) {
    const int32_t value =
        DValidateNumericText(ControlText(control), minimum, maximum, code, oldValue);
    if (code != 0)
        control->setFocus();
    return value;
}
