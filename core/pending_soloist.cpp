/*
 * Gives the soloist presets setter and the phrase-request comment empty bodies, so neither call
 * has any effect.
 */
#include "core/pending_soloist.h"

void MISoloistSetPresets() {}

void PRQComment(const std::string&) {}
