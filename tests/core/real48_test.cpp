#include <gtest/gtest.h>

#include <cmath>

#include "core/record_types.h"

TEST(Real48, DecodesWorkedExamples) {
    // Byte 0 is the exponent, with 0x81 giving 1.0 and each step down halving it, so 0x7F is 0.25.
    // The sign sits in the top bit of byte 5, and the fraction bits run below it.
    const struct {
        uint8_t bytes[6];
        double value;
    } cases[] = {
        {{0x7F, 0, 0, 0, 0, 0}, 0.25},      {{0x82, 0, 0, 0, 0, 0}, 2.0},
        {{0x00, 0x12, 0x34, 0, 0, 0}, 0.0},  // exponent 0 is zero whatever follows
        {{0x81, 0, 0, 0, 0, 0x80}, -1.0},    // sign bit
        {{0x81, 0, 0, 0, 0, 0x40}, 1.5},     // top fraction bit
    };
    for (const auto& c : cases) {
        Real48 r;
        std::memcpy(r.bytes, c.bytes, 6);
        EXPECT_DOUBLE_EQ(r.toDouble(), c.value);
    }
}

TEST(Real48, RoundTripsValuesItCanHold) {
    for (double v : {0.0, 0.25, 1.0, -1.0, 2.0, 0.1, 120.0, -3.75, 1e-30, 1e30, 250000.125}) {
        const Real48 r = Real48::fromDouble(v);
        // The tolerance scales with the value, so 0.0 must come back exactly, while 1e30 may drift
        // by up to about 1e19.
        EXPECT_NEAR(r.toDouble(), v, std::abs(v) * 1e-11) << v;
    }
    const Real48 quarter = Real48::fromDouble(0.25);
    // A quarter has an empty fraction, so every byte but the exponent byte is zero.
    EXPECT_EQ(quarter.bytes[0], 0x7F);
    for (int i = 1; i < 6; ++i)
        EXPECT_EQ(quarter.bytes[i], 0);
}

TEST(Real48, OutOfRangeValuesStayFinite) {
    EXPECT_EQ(Real48::fromDouble(1e-60).toDouble(), 0.0);  // below the smallest
    EXPECT_GT(Real48::fromDouble(1e60).toDouble(), 1e37);  // clamped to the largest
    // NaN decodes as zero instead of staying NaN.
    EXPECT_EQ(Real48::fromDouble(std::nan("")).toDouble(), 0.0);
}
