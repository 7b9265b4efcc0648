// Stand-ins for the services of the automation requests that are called before they are built,
// under their final names. The commit that builds a real one deletes its stand-in.
#pragma once

#include <string>

// Plays the song the remote-control server loaded (or the given one); not built yet.
void RunGlobalSong(const std::string& song);

// Rendering the song to an audio file.
struct TRenderDlg {
    static void RunDialog();
};
