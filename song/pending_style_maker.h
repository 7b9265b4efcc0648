// Stand-ins for the services of the style maker that are called before it is built, under their
// final names: queries answer "none" and actions that would show or play something do nothing. The
// commit that builds a real one deletes its stand-in.
#pragma once

#include <cstdint>
#include <string>

bool StyleWindowIsOpen();

// Applies the style's own panning, reverb and tone to the song's parts.
void ApplyStyleMixSettings();

std::string GM2BankString(uint8_t number);

void SetCustomPanningReverbToneForStyle();
