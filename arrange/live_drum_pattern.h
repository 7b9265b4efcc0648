// A drum location that holds a pattern in the comping format (a live-played
// drum part, one or two bars long): the comping writer plays it onto the drum
// track as drum notes, and the song's pushes, shots and rests are then
// applied by editing the events it wrote.
#pragma once

// Writes the pattern at LDNOW from the drum track's current time; two bars
// when the drum loop allows it and the pattern is a two-bar one
// (LDTwoBarsWritten is then set).
void WriteLiveDrumPattern();
