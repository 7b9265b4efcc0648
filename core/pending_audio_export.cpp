/*
 * Gives the vocal synth default-settings hook an empty body, so calling it changes no field.
 */
#include "core/pending_audio_export.h"

void DefaultjvwiVocalSynthSettings() {}
