// Stand-ins for the services of command routing that are called before it is built, under their
// final names: queries answer "none" and actions that would show or play something do nothing. The
// commit that builds a real one deletes its stand-in.
#pragma once

// Tells the user that a chord change has no effect on a song rendered to its
// audio track; the freeze state is not reachable from here yet, so nothing
// is shown.
void FrozenMessage();

// Takes the library folder locations from the folder-locations file (first start).
void LoadJVFolderLocations();
