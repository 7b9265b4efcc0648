// Stand-ins for the services of developer diagnostics that are called before it is built, under
// their final names: queries answer "none" and actions that would show or play something do
// nothing. The commit that builds a real one deletes its stand-in.
#pragma once

#include <string>

#include "core/records_gen.h"

std::string FastLongStyleName();

// A style list line "@FILE.STY long name" as a style pick: the file name up to
// the first blank, the rest as the long name.
TStylePick StyleStringToStylePick(const std::string& line);
