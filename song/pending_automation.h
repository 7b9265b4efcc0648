// Stand-ins for the services of the automation requests that are called before they are built,
// under their final names. The commit that builds a real one deletes its stand-in.
#pragma once

#include <string>

// Processes an automation request of the sibling program.
void Process_TH_Input();

// The program simulates the sibling program's helper mode.
extern bool x4ModeToSimulativeTHActive;
