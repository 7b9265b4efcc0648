// Whether the melody or soloist track was written by the soloist, and with
// which soloist number.
#pragma once

#include <cstdint>

// For tracks 5 and 6 written by the soloist with a soloist number above 360
// and below 4000: that number when the track is (LiveLayer) or is not (MML)
// a LiveLayers part; 0 otherwise.
int16_t trackIsSoloistGeneratedLiveLayer(uint8_t tk);
int16_t trackIsSoloistGeneratedMML(uint8_t tk);
