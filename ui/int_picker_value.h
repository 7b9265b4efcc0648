// The value side of the integer picker: a caller's variable of 32, 16 or 8
// bits read and written at its own width, and the clamping of new values.
#pragma once

#include <cstdint>

class BoundInt {
  public:
    BoundInt() = default;
    explicit BoundInt(int32_t* p) : p_(p), size_(4), signed_(true) {}
    explicit BoundInt(int16_t* p) : p_(p), size_(2), signed_(true) {}
    explicit BoundInt(int8_t* p) : p_(p), size_(1), signed_(true) {}
    explicit BoundInt(uint8_t* p) : p_(p), size_(1), signed_(false) {}

    bool bound() const { return p_ != nullptr; }
    int size() const { return size_; }
    // 0 without a variable.
    int32_t read() const;
    // Keeps the low bytes that fit the variable.
    void write(int32_t v) const;

  private:
    void* p_ = nullptr;
    int size_ = 0;
    bool signed_ = true;
};

// Clamped to valMax first, then to valMin, so valMin wins in an empty range.
int32_t clampPickerValue(int32_t v, int32_t valMin, int32_t valMax);
// The step of a click on the up or down box: 1 for the left button, else 5.
int32_t pickerStep(bool leftButton);
