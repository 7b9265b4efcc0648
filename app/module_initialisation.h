// Module initialisation: what runs before the program body.
#pragma once

// The song and run-time records with their starting values, then the early
// configuration. A second call does nothing.
void Init1();
