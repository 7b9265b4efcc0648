#include "core/pending_soloist.h"

void MISoloistSetPresets() {}
