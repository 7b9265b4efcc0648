// The advanced data of a MIDI set-up (the drum-kit record): a text of
// commands separated by ";" kept inside the record with a SysEx wait, and
// the sending of the ".SYX" files those commands name.
#pragma once

#include <cstdint>
#include <string>

// The advanced data text, cut to MaxLen; empty unless its present byte is 1.
// The text ends at its zero byte or at the end of its 251-byte area.
void GetDKNewDataAdvancedDataString(std::string& Text, int32_t MaxLen);
// Stores at most 250 characters and a zero byte; the present byte stays.
void SetDKNewDataAdvancedDataString(const std::string& Text);
uint16_t GetDKSysExWaitInteger();
// Stores the low 16 bits.
void SetDKSysExWaitInteger(int32_t Value);
// Splits the upper-cased text into NewVar.DKCommandString (at most 40
// commands of at most 32 characters).
void GetDKCommandStrings();
// Sends the SysEx files the commands name from the program folder, asking
// first unless the set-up is the user's own. Escape ends the loop.
void ProcessDKCommandStrings(bool IsMySetup);
