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

// The StyleMaker and its drum window show a new style tempo.
void StyleMakerWriteTempo();

bool DrumWindowIsOpen();

void DrumWindowWriteTempo();

// A key pressed while the StyleMaker is open: the drum window takes it when open, else the
// StyleMaker.
void TDrumWindow_AcceleratorPressed(int32_t accel);

void TStyleWindow_AcceleratorPressed(int32_t accel);

void TStyleWindow_SetPaste(bool enabled);

// StyleMaker style action by number.
void StyleMakerStyleAction(int32_t action);
