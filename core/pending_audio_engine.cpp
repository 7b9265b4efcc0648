/*
 * Gives the audio engine's default-setting and old-port hooks empty bodies, so calling them
 * changes nothing.
 */
#include "core/pending_audio_engine.h"

void wasapi_setDefaultSettings() {}

void SetMIDIFileImportVariablesToDefaults() {}

void possiblyReadOldPortValues() {}
