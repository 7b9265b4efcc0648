// The readable source of the guitar phrase library (data/guitar/phrases.txt,
// format in data/guitar/README.md): databases of phrases, each a chord class
// with its options and one chord shape per beat.
#pragma once

#include <string>

struct GuitarPhraseBuffers;

// Reads the source into zero-filled buffers; false with a message naming the
// line on an error.
bool ParseGuitarPhraseSource(const std::string& text, GuitarPhraseBuffers& buffers,
                             std::string& error);

// The chord class (0..8) of a class name such as "major" or "dom7"; -1 when
// unknown.
int GuitarChordClassOfName(const std::string& name);
