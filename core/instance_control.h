// Whether several program instances may run (the marker file "JVMany.txt" in
// the data folder), and the tag by which instances recognise each other's
// windows and hand-off sockets.
#pragma once

#include <cstdint>
#include <string>

#include "platform/window_messages.h"

inline constexpr uint32_t JMVR_UNIQUE_ID = 0x52564D4A;

// False while running as the hidden helper of the sibling program.
bool jvAllowMultipleInstances();
// Creates the marker file (allow) or deletes it (not allow).
void jvAllowMultipleInstances(bool allow);

// Tags the window; true when the tag reads back.
bool jvAllowMultipleInstancesWindowIDset(HWND window);
bool jvAllowMultipleInstancesWindowIDmatches(HWND window);

// Where the running instance listens for the arguments of later ones; empty
// when the user has no private folder for it.
std::string InstanceSocketPath();
