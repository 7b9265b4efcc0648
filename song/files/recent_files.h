// The recently opened songs and styles, most recent first, kept in the
// preferences (JVWI.RecentFiles: list 0 songs, list 1 styles, 75 entries
// each, an empty entry ends a list). gThisIsSongsStyles selects the list the
// operations work on.
//
// Paths are Linux paths: a name has a folder when it holds a separator, and
// names are kept and compared exactly as the file system spells them, since
// two names that differ only in case are two files.
#pragma once

#include <array>
#include <cstdint>
#include <string>

constexpr int kRecentFiles = 75;
constexpr int kRecentMenuItems = 5;

// When not empty, RecentFilesChosen opens this name instead (and clears it).
extern std::string ForceRecentFilesChosenName;

void xRecentFilesAdd(const std::string& name);
void RemoveFromRecentFiles(const std::string& theName, uint8_t isStyles);
// Opens the file of entry `thechoice` of the current list.
void RecentFilesChosen(uint8_t thechoice);

struct RecentMenuItem {
    bool visible = false;
    std::string caption;
};
// The five File-menu items of the song list ("&k name").
std::array<RecentMenuItem, kRecentMenuItems> RecentFilesMenuItems();
// Refreshes the five File-menu items.
void xRecentFilesSetupMenu();
