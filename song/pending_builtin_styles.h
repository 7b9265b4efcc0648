// Stand-ins for the services of the built-in style table that are called before it is built, under
// their final names: queries answer "none" and actions that would show or play something do
// nothing. The commit that builds a real one deletes its stand-in.
#pragma once

#include <cstdint>
#include <string>

std::string BuiltInStyleDisplayName(int32_t style);
