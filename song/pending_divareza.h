// Stand-ins for the services of the melody and chord-progression generator that are called before
// it is built, under their final names: queries answer "none" and actions that would show or play
// something do nothing. The commit that builds a real one deletes its stand-in.
#pragma once

// A 64-bar song form is being created (quantizing waits meanwhile).
bool Creatinga64BarForm();

// A tempo suited to the composed song; not built yet.
void AutoSetTempo();
