// The arrangement engine's lines in the style log: which pattern each part
// took at a chunk, from which row and column of the style, over which chord.
// Callers build a line only while the log is on (`StyleTxtEnabled`).
#pragma once

#include <cstdint>
#include <string>

// ",  Chord= " and the chord in force at played bar `bar`, beat `beat`.
std::string ChordSTring(int32_t bar, int32_t beat);
void BassStyleTxtMessage();
// `comp`: 0 piano, 1 guitar, 2 strings.
void KompStyleTxtMessage(int32_t comp);
