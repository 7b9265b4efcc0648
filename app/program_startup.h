// The program's start-up and shutdown of its records, shared by the programs
// and the tests, so that what is tested is what runs.
#pragma once

#include <string>
#include <vector>

// Allocates the records, reads the configuration and the preferences (a first
// start writes the defaults at once), creates the tracks and the second wave
// of allocations. False, after telling the user, when the tracks cannot be
// created.
bool RunProgramStartUp(const std::vector<std::string>& arguments);

// The same start-up in the program's own steps, between which the program
// body does its own work:
// module initialisation (records, program folder, chord set-up);
void RunModuleInitialisation(const std::vector<std::string>& arguments);
// the early configuration, once the role is known;
void RunBandApplicationInit(const std::vector<std::string>& arguments);
// the tracks and the second wave of allocations, when the main window is
// created. False, after telling the user, when the tracks cannot be created.
bool CreateTracksAndPointers();

// Saves the preferences unless the configuration keeps them from being
// written; a failure is reported to the user (by the preferences writer).
void SavePreferencesAtExit();
