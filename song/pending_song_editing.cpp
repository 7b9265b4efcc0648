/*
 * Song-editing services that answer false or empty and do nothing, except EraseAllFilesInFolder,
 * which deletes or trashes the plain files of one folder and counts how many went.
 */
#include "song/pending_song_editing.h"

#include <filesystem>
#include <vector>

#include "platform/desktop_trash.h"

void SetBarPickerRequestedBar(int32_t) {}

// Reports no embedded patches and leaves patch and bar exactly as the caller set them.
bool TrackHasEmbeddedPatches(uint8_t, int&, int&) {
    return false;
}

bool InFreeze() {
    return false;
}

void UnfreezeSong() {}

void RemoveEmbellishedMelodyCopy() {}

// ---- Song editing tools
void ClearUndoList() {}

void BlankSongForm() {}

void FoldDefaults() {}

std::string GetOLSettingsStringForBarChorus(int32_t, int32_t) {
    return {};
}

int32_t EraseAllFilesInFolder(const std::string& folder, bool recycle) {
    std::error_code ec;
    // Names are collected first, so nothing is erased while the directory is still being iterated;
    // regular files and symlinks qualify, sub-folders do not.
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file(ec) || entry.is_symlink(ec))
            files.push_back(entry.path());
    int32_t erased = 0;
    for (const auto& file : files) {
        // A file that fails to go is skipped and not counted, e.g. five files with one that cannot
        // be removed returns 4.
        const bool gone = recycle ? MoveToTrash(file.string()) : std::filesystem::remove(file, ec);
        if (gone)
            ++erased;
    }
    return erased;
}

std::string PartMarkerString(int32_t) {
    return {};
}

void HandleBarEndEarlyMessageStartOfLatency(int32_t) {}
void LoopBarUpdate(int32_t) {}
void BarEndAboutToHappen() {}
