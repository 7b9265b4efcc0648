// Stand-ins for the services of developer diagnostics that are called before it is built, under
// their final names: queries answer "none" and actions that would show or play something do
// nothing. The commit that builds a real one deletes its stand-in.
#pragma once

#include <string>

std::string FastLongStyleName();

// A developer timing message.
void Flashgtime(const std::string& text);
