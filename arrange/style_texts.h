// Names of the style parts in the style engine's messages.
#pragma once

#include <cstdint>
#include <string>

// The name of a style part for messages: 0 drums, 1 bass, 2 piano, 3 guitar,
// 4 strings.
std::string StylePartName(int32_t part);
