/*
 * Keeps one volume as a pointer to an integer plus its full scale; the getter divides and the
 * setter multiplies back, so 50 over 100 reads as 0.5 and setting 0.25 stores 25.
 */
#include "core/media_frame_volume.h"

#include <cmath>

namespace {
int32_t gUnboundVolume = 100;
}

int32_t* QTMEDIAFRAME_VOLUME_POINTER = &gUnboundVolume;
int32_t QTMEDIAFRAME_VOLUME_INT_MAX_VAL = 100;

void TQTMediaFrame_globalVolumeIntPtr(int32_t* variable, int32_t fullScale) {
    if (!variable)
        return;
    QTMEDIAFRAME_VOLUME_POINTER = variable;
    // A full scale of 0 is accepted; the getter then answers 0 and the setter stores 0.
    QTMEDIAFRAME_VOLUME_INT_MAX_VAL = fullScale;
}

float TQTMediaFrame_globalVolume() {
    // A full scale of 0 would divide by zero; it can only mean silence.
    if (QTMEDIAFRAME_VOLUME_INT_MAX_VAL == 0)
        return 0.0f;
    return static_cast<float>(*QTMEDIAFRAME_VOLUME_POINTER) /
           static_cast<float>(QTMEDIAFRAME_VOLUME_INT_MAX_VAL);
}

void TQTMediaFrame_setGlobalVolume(float value) {
    *QTMEDIAFRAME_VOLUME_POINTER = static_cast<int32_t>(
        std::lround(value * static_cast<float>(QTMEDIAFRAME_VOLUME_INT_MAX_VAL)));
}
