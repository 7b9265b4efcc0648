// The rules of the drag-and-drop settings apart from their dialog: the
// custom folder, emptying the folder in use and showing it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The six audio formats of dragged tracks, in the order of the stored index.
std::vector<std::string> DragDropAudioFormatNames();

// The text with a folder separator appended, unless it is empty or has one.
std::string WithFolderSeparator(std::string text);

// Stores text (cut to 255 characters) as the custom folder when that folder
// exists; a missing one is reported and the stored name stays. An empty text
// does neither. True when stored.
bool StoreCustomDragDropFolder(const std::string& text);

// Asks first; on yes moves every file of the folder in use to the trash and
// flashes how many. The number recycled, or -1 when the user declined.
int32_t RecycleDragDropFilesNow();

// Opens the folder in use in the file manager.
bool ShowDragDropFiles();
