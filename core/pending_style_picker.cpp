/*
 * Gives the style defaults setter and the flash copy to the style picker empty bodies, so calling
 * them changes nothing.
 */
#include "core/pending_style_picker.h"

void StylzU_SetStylzToDefaults() {}

void GoSendFlashToStylz(const std::string&) {}
