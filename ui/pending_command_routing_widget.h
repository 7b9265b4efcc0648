// Stand-ins for the command router's services that the main window needs
// before the router is built, under their final names; the commit that builds
// a real one deletes its stand-in here.
#pragma once

#include <cstdint>

// The start-up command (450): the slow start-up work after the first paint,
// then the windows fitted to the settled main window. Loading the last song
// and the file-association question come with the router.
void Menu450();

// The router's second stage for the commands whose windows exist already;
// false for the others.
bool JVW2HandleBuiltMenuCommand(uint16_t id);
