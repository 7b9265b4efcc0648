// Rounding to the nearest integer with ties to the even one (100.5 gives
// 100, 101.5 gives 102), as the program rounds everywhere.
#pragma once

#include <cmath>
#include <cstdint>

inline int64_t RoundHalfEven(double value) {
    const double floor = std::floor(value);
    const double diff = value - floor;
    if (diff > 0.5) {
        return static_cast<int64_t>(floor) + 1;
    }
    if (diff < 0.5) {
        return static_cast<int64_t>(floor);
    }
    const auto f = static_cast<int64_t>(floor);
    return f % 2 == 0 ? f : f + 1;
}
