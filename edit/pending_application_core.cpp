/*
 * Defines the right-button selection flag, which starts as false.
 */
#include "edit/pending_application_core.h"

bool ScrapSelectionRightMouseWasMade = false;
