/*
 * Gives the MIDI guitar default-settings hook an empty body, so calling it changes no field.
 */
#include "core/pending_harmonies_guitar.h"

void SetMIDIGuitarSettingsToDefault() {}
