// Stand-ins for the services of the application facade that are called before it is built, under
// their final names: queries answer "none" and actions that would show or play something do
// nothing. The commit that builds a real one deletes its stand-in.
#pragma once

#include <cstdint>

// The main window's areas: the tool panel's top and height, and the chord sheet's top and height.
extern int32_t W7Y;

extern int32_t W7H;

extern int32_t SSY;

extern int32_t SSH;
