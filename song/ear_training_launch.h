// Starting the two ear-training companion programs that are installed with
// the program's data, and stopping playback before another program takes
// the user's attention.
#pragma once

#include <cstdint>
#include <string>

// Stops playback when it is running.
void OLDMaybeStop();
// The ear-training game and the replay program; true when started or found
// running. A failed start shows one message (a missing file is named as
// such) and gives false.
bool RunTonestorm(uint64_t window);
bool RunEchotrace(uint64_t window);
// Where the two programs are installed.
std::string TonestormPath();
std::string EchotracePath();
