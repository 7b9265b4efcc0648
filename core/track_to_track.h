// The request of the track-to-track copy, move and delete command, kept
// between runs of its dialog.
#pragma once

// Copy the melody's events on all 16 channels to the soloist track, replacing
// what is there.
void TrackToTrackDefaults();
