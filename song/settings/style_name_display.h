// The song's style name as the title area shows it, with marks for an alias
// ("->"), a style file not found (">") and a style switched off ("X ").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

std::string xAppropriateStyleName();
// Stores the name shown and refreshes the window title.
void WriteSongStyleName();
// The first built-in style (1..24) whose short name the name contains; 1
// when none does.
uint8_t StyleNameToSongStyleNum(std::string_view TheSTYName80);
