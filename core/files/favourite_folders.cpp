/*
 * Holds one packed TSCPI record in memory and moves it to and from F32I.BIN as a raw byte image.
 * InitSCPI erases the record, moves a file from the old location once per run, then loads and
 * deduplicates. PossiblyAddToFavoriteFolders edits the list in place, and SaveSCPI writes the
 * whole record back.
 */
#include "core/files/favourite_folders.h"

#include <algorithm>
#include <cstring>

#include "core/files/dos_errors.h"
#include "core/files/file_tools.h"
#include "core/files/folder_locations.h"
#include "core/files/path_names.h"
#include "core/text_routines.h"

namespace {

TSCPI CONST_SCPI{};
bool gFirstCall = true;
bool gOldLocationChecked = false;

// "F32I.BIN" in the preferences folder, or in the program folder (the
// older place).
std::string FavFoldersFile(bool oldPath) {
    return (oldPath ? JVWBootPathSlash() : PreferencesPathSlash()) + "F32I.BIN";
}

int Count() {
    // NumFavFolders comes from the file, so it is capped at 25 before it is used to index the
    // 1-based array.
    return std::min<int>(CONST_SCPI.NumFavFolders, kMaxFavouriteFolders);
}

}  // namespace

TSCPI& SCPI(bool forceErase) {
    // forceErase wipes the record even after the first call; InitSCPI uses it to drop stale data
    // before loading.
    if (gFirstCall || forceErase)
        std::memset(&CONST_SCPI, 0, sizeof CONST_SCPI);
    gFirstCall = false;
    return CONST_SCPI;
}

void ResetSCPIState() {
    gFirstCall = true;
    gOldLocationChecked = false;
    Dispose_SCPI();
}

void Dispose_SCPI() {
    std::memset(&CONST_SCPI, 0, sizeof CONST_SCPI);
}

void InitSCPI() {
    SCPI(true);
    const std::string current = FavFoldersFile(false);
    if (!gOldLocationChecked) {
        gOldLocationChecked = true;
        const std::string old = FavFoldersFile(true);
        // The two places are one when the preferences folder is missing.
        if (old != current && ThisFIleExists(old))
            xMoveFile(old, current, true);
    }
    int64_t size = sizeof CONST_SCPI;
    fileToBuffer(current, &CONST_SCPI, size, false);
    // The count is written back capped, so a bad count from the file cannot reach past the array
    // later.
    CONST_SCPI.NumFavFolders = static_cast<uint8_t>(Count());
    CleanUpStringListForDuplicates();
}

void CleanUpStringListForDuplicates() {
    // The first occurrence of each folder is kept, in order. The result overwrites all 25 slots,
    // which empties those past the new count.
    PArray<PString<255>, 1, 25> kept{};
    int keptCount = 0;
    for (int i = 1; i <= Count(); ++i) {
        const std::string_view entry = CONST_SCPI.FavFoldersArray[i].view();
        bool repeated = false;
        for (int k = 1; k <= keptCount && !repeated; ++k) {
            repeated = sameString(kept[k].view(), entry, false);
        }
        if (!repeated)
            kept[++keptCount] = CONST_SCPI.FavFoldersArray[i];
    }
    CONST_SCPI.FavFoldersArray = kept;
    CONST_SCPI.NumFavFolders = static_cast<uint8_t>(keptCount);
}

void PossiblyAddToFavoriteFolders(std::string_view path) {
    if (path.empty())
        return;
    const std::string folder = Wtpjvw::AddBackSlash(path);
    auto& list = CONST_SCPI.FavFoldersArray;
    int count = Count();
    for (int i = 1; i <= count; ++i) {
        if (!sameString(list[i].view(), folder, false))
            continue;
        // Removing the existing entry closes the gap and empties slot 25, so re-adding a folder
        // moves it to the front instead of repeating it.
        for (int k = i; k < kMaxFavouriteFolders; ++k)
            list[k] = list[k + 1];
        list[kMaxFavouriteFolders].clear();
        --count;
        break;
    }
    if (count > 0) {
        // Shifting from slot 25 downward drops the last entry when the list is full: with 25
        // entries and a new folder, the 25th is lost and the count stays 25.
        for (int k = kMaxFavouriteFolders; k > 1; --k)
            list[k] = list[k - 1];
    }
    list[1] = std::string_view(folder).substr(0, 255);
    CONST_SCPI.NumFavFolders = static_cast<uint8_t>(std::min(count + 1, kMaxFavouriteFolders));
}

void SaveSCPI() {
    CONST_SCPI.Initialized = true;
    memToFile(FavFoldersFile(false), &CONST_SCPI, sizeof CONST_SCPI);
}
