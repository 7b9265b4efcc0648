/*
 * Automation requests are ignored, and the helper-mode flag starts off.
 */
#include "song/pending_automation.h"

void Process_TH_Input() {}

bool x4ModeToSimulativeTHActive = false;
