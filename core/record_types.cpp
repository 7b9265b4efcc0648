#include "core/record_types.h"

#include <cmath>

namespace {
constexpr int kBias = 129;
constexpr int kFractionBits = 39;
constexpr uint64_t kFractionMask = (uint64_t{1} << kFractionBits) - 1;
}  // namespace

double Real48::toDouble() const {
    if (bytes[0] == 0) {
        return 0.0;
    }
    uint64_t mantissa = 0;
    for (int i = 5; i >= 1; --i) {
        mantissa = (mantissa << 8) | bytes[i];
    }
    const bool negative = (mantissa >> kFractionBits) & 1;
    const double fraction =
        static_cast<double>(mantissa & kFractionMask) / static_cast<double>(uint64_t{1} << 39);
    const double value = std::ldexp(1.0 + fraction, bytes[0] - kBias);
    return negative ? -value : value;
}

Real48 Real48::fromDouble(double value) {
    Real48 r{};
    if (value == 0.0 || !std::isfinite(value)) {
        return r;  // the format has no infinity or NaN: they store as 0
    }
    const bool negative = value < 0;
    int exp2 = 0;
    // frexp gives m in [0.5, 1): value = m * 2^exp2 = (2m) * 2^(exp2 - 1).
    const double m = std::frexp(std::fabs(value), &exp2);
    int exponent = exp2 - 1 + kBias;
    uint64_t fraction = static_cast<uint64_t>(std::llround((2.0 * m - 1.0) * 549755813888.0));
    if (fraction > kFractionMask) {  // rounding carried into the next power of two
        fraction = 0;
        ++exponent;
    }
    if (exponent <= 0) {
        return r;  // below the smallest value: 0
    }
    if (exponent > 255) {  // above the largest value: clamp to it
        exponent = 255;
        fraction = kFractionMask;
    }
    const uint64_t mantissa = fraction | (negative ? uint64_t{1} << kFractionBits : 0);
    r.bytes[0] = static_cast<uint8_t>(exponent);
    for (int i = 1; i <= 5; ++i) {
        r.bytes[i] = static_cast<uint8_t>(mantissa >> (8 * (i - 1)));
    }
    return r;
}
