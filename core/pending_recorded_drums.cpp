#include "core/pending_recorded_drums.h"

void TLKPicker_loadDefaultSettings() {}
