// Fills the logic's links to the desktop that need the toolkit: the screen
// and scroll-bar sizes of the screen layout.
#pragma once

void InstallDesktopLinks();
