// The one random generator that generation uses, so that a test (or a user
// who wants the same arrangement again) can fix its seed.
#pragma once

#include <cstdint>

// A whole number from 0 to n - 1; 0 when n is 1 or less.
int32_t RandomInt(int32_t n);
void SeedRandom(uint32_t seed);
// True with probability p percent: always for 100 and above, never for 0.
bool ThisTimePercent(uint8_t thePercent);
