/*
 * Holds the main window's area positions and heights, all starting at zero.
 */
#include "song/pending_application_facade.h"

int32_t W7Y = 0;
int32_t W7H = 0;
int32_t SSY = 0;
int32_t SSH = 0;
