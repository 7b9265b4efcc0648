// The volume every media player frame shares: a 32-bit variable of the
// caller's with the value that means full volume. Until one is bound it lives
// in a cell of this unit that starts at full volume.
#pragma once

#include <cstdint>

extern int32_t* QTMEDIAFRAME_VOLUME_POINTER;
extern int32_t QTMEDIAFRAME_VOLUME_INT_MAX_VAL;

// Binds the shared volume to `variable` with its full-scale value; a null
// pointer leaves the binding as it was.
void TQTMediaFrame_globalVolumeIntPtr(int32_t* variable, int32_t fullScale);
// 0.0 to 1.0 (the variable over its full scale).
float TQTMediaFrame_globalVolume();
// Stores value x full scale, rounded to the nearest whole number.
void TQTMediaFrame_setGlobalVolume(float value);
