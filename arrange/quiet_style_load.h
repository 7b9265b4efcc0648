// Loading a style quietly, as the generators that need their own style do.
#pragma once

#include <string>

// Loads the style file S of the styles folder unless it is the current style
// or missing.
void JustLoadStyle(const std::string& styleFile);
