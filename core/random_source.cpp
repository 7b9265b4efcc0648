/*
 * One shared Mersenne Twister, started from a fixed seed until SeedRandom reseeds it, feeds every
 * draw here.
 */
#include "core/random_source.h"

#include <random>

namespace {

std::mt19937& Generator() {
    static std::mt19937 generator(12345);
    return generator;
}

}  // namespace

int32_t RandomInt(int32_t n) {
    return n <= 1 ? 0 : std::uniform_int_distribution<int32_t>(0, n - 1)(Generator());
}

void SeedRandom(uint32_t seed) {
    Generator().seed(seed);
}

bool ThisTimePercent(uint8_t thePercent) {
    if (thePercent >= 100)
        return true;
    // RandomInt(100) gives 0..99, so 30 succeeds for 30 of the 100 values.
    return RandomInt(100) < thePercent;
}
