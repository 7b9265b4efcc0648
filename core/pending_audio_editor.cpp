/*
 * Fills the audio editor's colour and settings records inside the shared JVWI record with their
 * defaults.
 */
#include "core/pending_audio_editor.h"

#include "core/colour_records.h"
#include "core/globals_gen.h"

void TAudioEdit_loadDefaultSettings() {
    TAEcolors_setDefaults(JVWI->audioEditColors);
    TAESettings_setDefaults(JVWI->audioEditSettings);
}
