// The option bytes that a style keeps in its record (value + 1, 0 = not
// set), written here; and the raw bytes of the style's chained style names.
#pragma once

#include <cstdint>

// Stores amount + 1; 255 clears the byte. Nothing without a loaded style.
void StoreStyleByte(int32_t index, int32_t amount);
// The 108 bytes of the style's chained style names (12 names of a length
// byte and 8 characters); null without a loaded style.
uint8_t* StyleMultiStyleNameBytes();
