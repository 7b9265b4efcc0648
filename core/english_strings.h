// The English texts of the string numbers below the second string table
// (39,907 and up, read from its files), until the translated string tables
// are shipped.
#pragma once

#include <cstdint>
#include <string>

// The text of a string number; empty when it has none.
std::string EnglishSR(int32_t number);
