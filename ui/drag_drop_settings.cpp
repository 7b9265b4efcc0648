/*
 * Holds the drag-and-drop settings rules apart from their dialog. Format names come from
 * consecutive string-table entries, and a custom folder is checked for existence before it is
 * stored. The folder in use is read afresh from DragDropSlash for each recycle or show.
 */
#include "ui/drag_drop_settings.h"

#include <filesystem>

#include "core/files/file_tools.h"
#include "core/files/folder_locations.h"
#include "core/flash_messages.h"
#include "core/globals_gen.h"
#include "core/questions.h"
#include "core/string_lookup.h"
#include "song/pending_application_core.h"
#include "song/pending_song_editing.h"
#include "song/second_string_table.h"

std::vector<std::string> DragDropAudioFormatNames() {
    std::vector<std::string> names;
    // Six consecutive string-table entries, so a name's position in the vector is the stored
    // format index.
    for (int32_t n = 212; n <= 217; ++n)
        names.push_back(srx(n));
    return names;
}

std::string WithFolderSeparator(std::string text) {
    if (!text.empty() && text.back() != '/')
        text += '/';
    return text;
}

bool StoreCustomDragDropFolder(const std::string& text) {
    std::error_code ec;
    // The error_code overload keeps a filesystem failure from throwing; the folder then simply
    // counts as missing.
    if (!text.empty() && std::filesystem::is_directory(text, ec)) {
        JVWI->CustomDragDropSlashName = text.substr(0, 255);
        return true;
    }
    if (!text.empty())
        PauseMessage(text + SR80(31031));
    return false;
}

int32_t RecycleDragDropFilesNow() {
    const std::string folder = DragDropSlash();
    int32_t code = 0;
    // A false answer and a nonzero code both count as declined, and nothing is erased.
    if (!PopBoolean(SR80(31757) + folder + SR80(31758), false, code) || code != 0)
        return -1;
    const int32_t recycled = EraseAllFilesInFolder(folder, true);
    FlashMessage(std::to_string(recycled) + SR80(31759), 15000);
    return recycled;
}

bool ShowDragDropFiles() {
    std::string folder = DragDropSlash();
    // Trailing separators are removed before opening, but a lone "/" stays because the loop stops
    // at one character.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return OpenAndShowFolder(folder);
}
