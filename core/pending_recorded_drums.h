// Stand-ins for the services of the recorded drums that are called before it is built, under their
// final names: queries answer "none" and actions that would show or play something do nothing. The
// commit that builds a real one deletes its stand-in.
#pragma once

#include <string>

class TStringList8;

void TLKPicker_loadDefaultSettings();

// The LiveKits drums folder; the program folder's "Drums/" until the
// recorded drums are built.
std::string UserPathDrums(bool showWarning);

// Saves the list to the data folder's temp.txt and opens it in the text
// editor; nothing is opened yet.
void NotePadTStringList(const TStringList8& list);
