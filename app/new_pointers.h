// The second wave of start-up allocation, run when the main window is
// created: Shared2, the chord-sheet and timeline arrays, the playback tables
// and their starting values.
#pragma once

// Always true; the platform ends the program when memory runs out.
bool NewPointers();
