// The application title names the current song; the main window sets it and
// fills in the hook when it exists.
#pragma once

// Sets the title from the current song; true when it changed. None until the
// main window exists.
extern bool (*PossiblySetApplicationTitleHook)();

// The song-opened hook's call: the title follows the song just loaded.
void SetApplicationTitle();
