// The checks a dialog runs before it closes with OK: a validation routine
// records the id of the first bad field in BadEntry (and tells the user);
// the dialog then stays open with the focus on that field.
#pragma once

#include <cstdint>

class QWidget;

// True when BadEntry is 0; otherwise focuses the control of that id in
// `window`, clears BadEntry and answers false.
bool EntryOK(QWidget* window);
// As EntryOK, but BadEntry stays set.
bool EntryValid(QWidget* window);

// Checks the text of an edit control (or any text-bearing control) as a
// whole number within minimum..maximum: answers the value to keep, with
// `code` 0 accepted, 1 a character that is not allowed, 2 out of range, 3 no
// digits. A rejection is told to the user and the focus goes to the control.
int32_t DValidateNumeric(QWidget* control, int32_t minimum, int32_t maximum, int32_t& code,
                         int32_t oldValue);
