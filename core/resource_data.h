// Raw-data resources (resource type 10) of the program, kept in the compiled
// resource file "jamvera.res" of the data folder.
#pragma once

#include <cstdint>
#include <vector>

// Zero-fills the first size bytes of block, then copies the resource of that
// number into it, at most size bytes. A resource that cannot be found sounds
// the short beep three times (find, load, lock) and leaves the zeros.
void xLoadResourceToVariable(void* block, uint16_t size, int32_t resourceNumber);

// The raw-data resource of that number in a compiled resource file's image;
// false when the image holds none.
bool FindRawResource(const std::vector<uint8_t>& image, int32_t resourceNumber,
                     std::vector<uint8_t>& data);
