// The juke box: plays songs one after another, from a list (a folder's
// songs, the favourite songs or the recent files) or, in the divareza juke
// box, songs the divareza composes one after another.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// The work the juke box asks of the rest of the program. The defaults are
// the program's own; a test puts its recorders in place.
struct JukeBoxServices {
    std::function<void()> loadSong;  // the song named in NewVar.gUserSongNameBig
    std::function<void()> play;
    // Runs the soloist (soloist set) or the divareza for the juke box.
    std::function<void(bool soloist)> selectSoloist;
    std::function<void(uint8_t number)> retrieveDivareza;
    std::function<void()> autoSetTempo;
    std::function<void()> suggestAndInstallSoloist;
    std::function<void(uint32_t ms)> delay;  // waits without handling messages
    std::function<void()> stop;
};
JukeBoxServices DefaultJukeBoxServices();
extern JukeBoxServices gJukeBox;

// The file at list position `index` of the juke-box list.
std::string GetJukeFileName(int32_t index);

// A divareza number from the juke-box range (either order), drawn uniformly.
int16_t RandomJukeDivareza();

// Loads (or composes) and plays the next song; false when the list ended
// without looping or when 20 songs in a row switched the juke box off.
bool LoadAndPlayCurrentJukeSong();

inline constexpr int kJukeAttempts = 20;
