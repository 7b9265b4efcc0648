/*
 * Places the drums folder at "Drums/" below the program folder; the picker defaults and the
 * notepad call do nothing.
 */
#include "core/pending_recorded_drums.h"

#include "core/files/folder_locations.h"

void TLKPicker_loadDefaultSettings() {}

std::string UserPathDrums(bool) {
    return JVWBootPathSlash() + "Drums/";
}

void NotePadTStringList(const TStringList8&) {}
