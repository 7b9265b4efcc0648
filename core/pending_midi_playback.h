// Stand-ins for the services of MIDI playback and MIDI devices that core code
// calls before they are built, under their final names. The commit that
// builds a real one deletes its stand-in.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The common open/save file picker; no picker is shown yet (empty: cancelled).
std::string ChooseAFileName(uint64_t window, const std::string& mask, const std::string& filter,
                            bool save);

// Sends a file of System Exclusive messages; 1 on success, else an error
// code: 2 the file cannot be read, 3 it holds no well-formed message (every
// message runs from F0 to F7 with data bytes below 128 between). No MIDI
// port is reached yet: the messages are kept in SysExOutCapture.
int32_t SendSysExFile(const std::string& path);

// Every message SendSysExFile sent, F0 to F7 each, for tests.
std::vector<std::vector<uint8_t>>& SysExOutCapture();
