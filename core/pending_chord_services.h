// Services that chord entry calls and that other parts of the program own,
// under their final names, until their owners exist.
#pragma once

#include <cstdint>

// The warning beep when the preferences allow it. No sound device is reached
// from here yet: the beep is only counted.
void softbeep();
int32_t SoftBeepCount();
// Tells the user that a chord change has no effect on a song rendered to its
// audio track; the freeze state is not reachable from here yet, so nothing
// is shown.
void FrozenMessage();
