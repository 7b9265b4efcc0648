// Stand-ins for the services of the application core that are called before it is built, under
// their final names: queries answer "none" and actions that would show or play something do
// nothing. The commit that builds a real one deletes its stand-in.
#pragma once

#include <cstdint>
#include <string>

// The warning beep when the preferences allow it. No sound device is reached
// from here yet: the beep is only counted.
void softbeep();

int32_t SoftBeepCount();

// The number in decimal with a comma between groups of three digits.
std::string LongIntToStrWithCommas(int64_t value);

// Asks for a number within low..high; no box is shown yet, so the answer is
// "cancelled".
bool JVWPopInteger(uint64_t window, const std::string& prompt, int32_t& value, int32_t low,
                   int32_t high);
