/*
 * Reads and writes a caller's variable at the width and signedness chosen by its constructor, and
 * holds the clamp and step rules that the picker widget applies to every new value.
 */
#include "ui/int_picker_value.h"

#include <algorithm>

int32_t BoundInt::read() const {
    if (!p_) {
        return 0;
    }
    switch (size_) {
        case 4:
            return *static_cast<int32_t*>(p_);
        case 2:
            return *static_cast<int16_t*>(p_);
        default:
            // A one-byte variable widens by its signedness, so the same byte reads as 200 through
            // a uint8_t pointer and as -56 through an int8_t pointer.
            return signed_ ? int32_t(*static_cast<int8_t*>(p_))
                           : int32_t(*static_cast<uint8_t*>(p_));
    }
}

void BoundInt::write(int32_t v) const {
    if (!p_) {
        return;
    }
    switch (size_) {
        case 4:
            *static_cast<int32_t*>(p_) = v;
            break;
        case 2:
            *static_cast<int16_t*>(p_) = int16_t(v);
            break;
        default:
            *static_cast<uint8_t*>(p_) = uint8_t(v);
    }
}

int32_t clampPickerValue(int32_t v, int32_t valMin, int32_t valMax) {
    return std::max(std::min(v, valMax), valMin);
}

int32_t pickerStep(bool leftButton) {
    return leftButton ? 1 : 5;
}
