// Writes a style source as a compiled style with the program's own storage
// and compression: the flat style image is built slot by slot, checked as the
// style maker checks it before a save, compressed to the .STY, and the
// catalogue settings are saved in the .stx beside it.
#pragma once

#include <string>

#include "arrange/style_file/style_source.h"

// Builds <folder>/<fileName>.STY (and .stx); false with a message on error.
bool BuildStyle(const StyleSource& style, const std::string& folder, std::string& error);
