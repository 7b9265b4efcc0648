// The steps of the main window's shutdown that need no window.
#pragma once

// Local control on (controller 122, value 127) to the 16 MIDI channels, so
// that a keyboard played through the program sounds again on its own.
void SendLocalControlOn();
// Asks the audio helper program's window ("f32 App") to close; this desktop
// runs no such helper, so there is nothing to ask. Always true.
bool ShutDownTheD32();
// The soft-synth callback of the engine is cleared before the plug-in host
// it points into is freed.
void ClearSoftSynthCallback();
