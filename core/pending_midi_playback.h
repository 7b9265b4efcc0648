// Stand-ins for the services of MIDI playback and MIDI devices that core code
// calls before they are built, under their final names. The commit that
// builds a real one deletes its stand-in.
#pragma once

#include <cstdint>
#include <string>

// The common open/save file picker; no picker is shown yet (empty: cancelled).
std::string ChooseAFileName(uint64_t window, const std::string& mask, const std::string& filter,
                            bool save);
