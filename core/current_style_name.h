// The current style's file name as songs and displays use it.
#pragma once

#include <string>

// The first 12 characters of the current style's file name without folder
// (NV.gUserSTYNameBig); empty when no style is current.
std::string gUserSTYName12();
