// The quality modes of the time-stretcher. The preferences keep the mode as a
// number, so its values are fixed here where both the preferences and the
// audio code can reach them.
#pragma once

#include <cstdint>

constexpr int32_t elastiqueQualityHigh() {
    return 0;
}
constexpr int32_t elastiqueQualityMedium() {
    return 1;
}
constexpr int32_t elastiqueQualityLow() {
    return 2;
}
