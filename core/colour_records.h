// The colour records kept in the preferences and, as skins, in files of
// their own ("gui-colors.clr", "audio-edit-colors.clr"), and the audio
// editor's settings record.
#pragma once

#include <string>

struct TGUIcolors;
struct TAEcolors;
struct TAESettings;

void TGUIcolors_initHeader(TGUIcolors& c);
void TGUIcolors_setDefaults(TGUIcolors& c);
// Takes the colours of another copy (possibly `c` itself); colours the copy's
// header does not cover keep their defaults.
void TGUIcolors_loadFromMemory(TGUIcolors& c, const TGUIcolors& source);
// Applies a file of exactly the record's size; false leaves `c` unchanged.
bool TGUIcolors_loadFromFile(TGUIcolors& c, const std::string& path);
bool TGUIcolors_saveToFile(TGUIcolors& c, const std::string& path);

void TAEcolors_initHeader(TAEcolors& c);
void TAEcolors_setDefaults(TAEcolors& c);
void TAEcolors_loadFromMemory(TAEcolors& c, const TAEcolors& source);
bool TAEcolors_loadFromFile(TAEcolors& c, const std::string& path);
bool TAEcolors_saveToFile(TAEcolors& c, const std::string& path);

void TAESettings_setDefaults(TAESettings& s);
