/*
 * The one shared PlaybackDisplayLink, empty until windows fill it.
 */
#include "song/playback_display_link.h"

PlaybackDisplayLink gPlaybackDisplay;
