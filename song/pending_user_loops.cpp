/*
 * Classifies loop paths by their first folder and gives the loop folder names.
 */
#include "song/pending_user_loops.h"

#include "core/files/folder_locations.h"

// True only when the path starts with the OwnLayers folder in any letter case and a slash or
// backslash follows: "ownlayers/a.wav" passes, while "OwnLayersX/a" and "OwnLayers" alone fail.
bool LoopIsOwnLayers(const std::string& loop) {
    const std::string folder = OwnLayersFolderName();
    if (loop.size() <= folder.size() ||
        (loop[folder.size()] != '\\' && loop[folder.size()] != '/')) {
        return false;
    }
    for (size_t i = 0; i < folder.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(loop[i])) !=
            std::toupper(static_cast<unsigned char>(folder[i]))) {
            return false;
        }
    }
    return true;
}

std::string OwnLayersFolderName() {
    return "OwnLayers";
}

std::string AnyLoopSlash() {
    return DataPathSlash() + "Loops/";
}

void EnsureLoopInfoFiles() {}
