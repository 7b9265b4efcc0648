/*
 * Holds the all-anomalies flag, which starts false; no code shown here changes it.
 */
#include "core/pending_diagnostics.h"

bool AllAnomaliesMode = false;
