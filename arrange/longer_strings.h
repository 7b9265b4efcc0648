// Held ensembles: on a string, choir or pad patch, repeated notes of one
// pitch that follow each other closely are joined into one long note, so the
// part sounds sustained instead of re-attacked.
#pragma once

#include <cstdint>

bool MaybeLongerStrings(uint8_t tk);
void DoLongerStrings(uint8_t tk);
// The number of notes joined.
int32_t LongerStringsCreate(uint8_t tk);
