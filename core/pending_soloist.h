// Stand-ins for the services of the soloist and riff databases that are called before it is built,
// under their final names: queries answer "none" and actions that would show or play something do
// nothing. The commit that builds a real one deletes its stand-in.
#pragma once

#include <string>

void MISoloistSetPresets();

// Writes a comment line to the phrase-request log; no log is kept yet.
void PRQComment(const std::string& text);
