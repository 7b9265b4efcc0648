#include "core/pending_chord_sheet.h"

// The owners of these groups replace them.
void TCSPrefs_loadDefaultSettings(bool) {}
