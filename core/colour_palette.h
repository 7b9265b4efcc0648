// The palette of the program's drawn windows (`Col`).
#pragma once

// Installs the factory scheme file over stock schemes 1 and 0 and the
// current colours; a missing file leaves the palette unchanged.
void FixUpColors();
