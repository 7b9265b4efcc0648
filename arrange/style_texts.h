// The texts the style engine shows, by their numbers in the program's two
// string tables (SR and SR80), in English until those tables carry them.
#pragma once

#include <cstdint>
#include <string>

// A text of the first string table.
std::string StyleSR(int32_t number);
// A text of the second string table: the table's own text when it has one.
std::string StyleSR80(int32_t number);
// The name of a style part for messages: 0 drums, 1 bass, 2 piano, 3 guitar,
// 4 strings.
std::string StylePartName(int32_t part);
