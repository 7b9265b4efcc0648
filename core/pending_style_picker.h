// Stand-ins for the services of the style picker and style lists that are called before it is
// built, under their final names: queries answer "none" and actions that would show or play
// something do nothing. The commit that builds a real one deletes its stand-in.
#pragma once

#include <string>

void StylzU_SetStylzToDefaults();

// Shows a copy of a flashed text in the style picker's status line.
void GoSendFlashToStylz(const std::string& text);
