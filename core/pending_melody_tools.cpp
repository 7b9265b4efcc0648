/*
 * Gives the vocal wizard and loosen default hooks empty bodies, so calling them changes no field.
 */
#include "core/pending_melody_tools.h"

void SetVocalWizardToDefaults() {}

void SetLoosenToDefaults() {}
