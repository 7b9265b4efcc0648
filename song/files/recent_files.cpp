/*
 * Keeps the recent-file lists for songs and styles in the preferences. xRecentFilesAdd moves a
 * name to the front, RemoveFromRecentFiles takes one out and closes the gap, and RecentFilesChosen
 * opens an entry, dropping it when its file is gone. gThisIsSongsStyles picks the list each call
 * works on, and RemoveFromRecentFiles sets it. Only adding a song refreshes the File-menu items
 * and offers the song's folder to the favourite folders.
 */
#include "song/files/recent_files.h"

#include <filesystem>

#include "core/files/favourite_folders.h"
#include "core/files/file_dialog_names.h"
#include "core/files/path_names.h"
#include "core/globals_gen.h"
#include "core/main_window_requests.h"
#include "core/questions.h"
#include "core/string_lookup.h"
#include "core/text_cuts.h"
#include "core/title_texts.h"
#include "platform/message_dispatch.h"
#include "platform/user_notices.h"
#include "song/files/song_loading.h"
#include "song/pending_application_core.h"
#include "song/pending_command_routing.h"
#include "song/pending_shell.h"
#include "song/pending_strips_menus.h"
#include "song/pending_style_picker.h"
#include "song/style/style_substitutes.h"

std::string ForceRecentFilesChosenName;

namespace {

constexpr int32_t kCantFindFile = 2083;
constexpr int32_t kLoadStyleHook = 9;
constexpr int kMenuNameMax = 70;

using RecentList = PArray<PString<255>, 0, kRecentFiles - 1>;

RecentList& List(uint8_t which) {
    // Any value above 1 is treated as 1, the style list.
    return JVWI->RecentFiles[which > 1 ? 1 : which];
}

RecentList& CurrentList() {
    return List(gThisIsSongsStyles);
}

bool EndsWithSty(const std::string& name) {
    return name.size() >= 4 && AsciiUpper(name.substr(name.size() - 4)) == ".STY";
}

bool ContainsSty(const std::string& name) {
    return AsciiUpper(name).find(".STY") != std::string::npos;
}

bool HasFolder(const std::string& name) {
    return name.find_first_of("/\\:") != std::string::npos;
}

bool FileExists(const std::string& name) {
    std::error_code ec;
    return std::filesystem::is_regular_file(name, ec);
}

std::string FolderWithSeparator(const std::string& name) {
    return JVWPathOnly(name);
}

}  // namespace

void xRecentFilesAdd(const std::string& name) {
    if (InPlusMinus() || InReBuildBinaryNowFound())
        return;
    // The song list refuses names ending in .STY. The style list takes only names containing .STY,
    // and nothing at all while the style is temporary. A style name ending in .STY is recorded as
    // the last style loaded even when later checks reject it.
    const bool songs = gThisIsSongsStyles == 0;
    if (EndsWithSty(name) && songs)
        return;
    if (NewVar->StyleIsTemporary && !songs)
        return;
    if (EndsWithSty(name) && !songs)
        JVWI->LastStyleLoaded.assign(name);
    if (!ContainsSty(name) && !songs)
        return;
    RecentList& list = CurrentList();
    // A name already at the front is left alone.
    if (name.empty() || name == list[0].view())
        return;
    if (!JVWI->xOKToAutoAddRecentFiles || DoingJukeBoxPlay)
        return;
    // A name is kept only when it has a folder, a dot in its file part and an existing regular
    // file.
    if (!HasFolder(name) || FileOnly(name).find('.') == std::string::npos || !FileExists(name)) {
        return;
    }
    // A name that is not found counts as sitting in the last slot, so the shift drops the oldest
    // entry. A name found at k has entries 0..k-1 move down one, overwriting its old copy. For
    // example, found at 3, entries 2, 1 and 0 move to 3, 2 and 1, and the name goes to 0.
    int found = kRecentFiles - 1;
    for (int k = 0; k < kRecentFiles; ++k) {
        if (list[k].view() == name) {
            found = k;
            break;
        }
    }
    for (int k = found; k >= 1; --k)
        list[k] = list[k - 1];
    list[0].assign(name);
    // Styles stop here, so only songs refresh the menu and the favourite folders.
    if (!songs)
        return;
    xRecentFilesSetupMenu();
    InitSCPI();
    PossiblyAddToFavoriteFolders(FolderWithSeparator(name));
    SaveSCPI();
    Dispose_SCPI();
}

void RemoveFromRecentFiles(const std::string& theName, uint8_t isStyles) {
    // The current list is set even when the name is empty, so later calls work on this list.
    gThisIsSongsStyles = isStyles;
    if (theName.empty())
        return;
    RecentList& list = CurrentList();
    // Only the first equal entry is removed; the entries after it shift up one and the last slot
    // is emptied.
    for (int k = 0; k < kRecentFiles; ++k) {
        if (list[k].view() != theName)
            continue;
        for (int m = k; m < kRecentFiles - 1; ++m)
            list[m] = list[m + 1];
        list[kRecentFiles - 1].clear();
        return;
    }
}

void RecentFilesChosen(uint8_t thechoice) {
    const uint8_t which = gThisIsSongsStyles;
    // A choice past the end of the list gives an empty name, which the forced name can still
    // replace.
    std::string name = thechoice < kRecentFiles ? CurrentList()[thechoice].str() : std::string();
    if (!ForceRecentFilesChosenName.empty()) {
        name = ForceRecentFilesChosenName;
        ForceRecentFilesChosenName.clear();
    }
    const bool styles = which == 1;
    // A missing style is looked up by its file part through FullStyleName, and the name changes
    // only when that lookup finds something.
    if (styles && !FileExists(name)) {
        const std::string moved = FullStyleName(FileOnly(name));
        if (!moved.empty())
            name = moved;
    }
    if (!FileExists(name)) {
        // The message is skipped only for choice 0 with an empty name. Either way the name is
        // removed from the list this call started on.
        if (thechoice != 0 || !name.empty()) {
            PauseMessage(SR80(kCantFindFile) + " " + name);
        }
        RemoveFromRecentFiles(name, which);
        return;
    }
    if (styles) {
        xRecentFilesAdd(name);
        RepaintMainWindow();
        Shared->LoadThisSpecificStyle.assign(name);
        if (ValidStyleName(name))
            JVWHook(kLoadStyleHook, true, 0);
        // After the hook runs, gThisIsSongsStyles is set back to the list this call started with.
        gThisIsSongsStyles = which;
        Shared->LoadThisSpecificStyle.clear();
        return;
    }
    // A song goes ahead only when JVW2OKToProceedWithNewFile agrees. The name then becomes the
    // song name and the global path before it is added and the load message is sent.
    if (!JVW2OKToProceedWithNewFile())
        return;
    NewVar->gUserSongNameBig.assign(name);
    ChangeGlobalPath(name);
    xRecentFilesAdd(name);
    RepaintMainWindow();
    SendLoadSongMessage();
}

// Always built from the song list (0), whatever gThisIsSongsStyles holds. Entry k gets access key
// k, as in "&0 name".
std::array<RecentMenuItem, kRecentMenuItems> RecentFilesMenuItems() {
    std::array<RecentMenuItem, kRecentMenuItems> items;
    for (int k = 0; k < kRecentMenuItems; ++k) {
        const std::string entry = List(0)[k].str();
        items[size_t(k)].visible = !entry.empty();
        if (!entry.empty()) {
            items[size_t(k)].caption =
                "&" + std::to_string(k) + " " + FileDisplayName(entry, kMenuNameMax, true, false);
        }
    }
    return items;
}

void xRecentFilesSetupMenu() {
    const auto items = RecentFilesMenuItems();
    for (int k = 0; k < kRecentMenuItems; ++k) {
        // Menu items are numbered from 1, so list entry k goes to item k + 1.
        SetFileMenuItem(k + 1, items[size_t(k)].visible, items[size_t(k)].caption);
    }
}
