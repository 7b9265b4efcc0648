// The live display of a chord while it is typed into a cell: the entry text
// split into one element per character (root letters and their accidentals
// full size, extensions and slash basses superscript, rest and push marks as
// punctuation), with root letters upper-cased and a "3" after a root read as
// "#" in the entry itself. And the section-letter strings of the part-marker
// column.
#pragma once

#include <string>

#include "chordsheet/chord_string.h"

// maxLength is not used; convertToUTF8 is always false (every character is
// kept as its byte).
void parseEntryString(TChordString& cstr, std::string& entry, int maxLength, bool convertToUTF8);
// "A".."Z" for 1..26, "1".."9" for 27..35, the frame character for 0,
// empty otherwise.
std::u16string slString(int n);
