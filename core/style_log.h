// The style-generation log: while the arrangement engine writes a song, it can
// record line by line which style patterns it chose, for style makers. The
// preference `JVStyleLog` switches it: 0 off, 1 write a numbered file in the
// data folder at each play, 2 or more also open that file.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/string_list8.h"

// The lines of the current log; created on first use while the log is on.
extern std::unique_ptr<TStringList8> StyleTxtStringList;
// The number of the last log file written, 1 to 100 (0 before the first).
extern int32_t StyleLogCount;

bool StyleTxtEnabled();
bool StyleTxtPopups();
// Appends a line while the log is on; nothing otherwise.
void StyleTxtmessage(std::string_view line);
// Starts the log of one play with its header.
void StyleTxtInit();
// Writes the log as "JVStyleLog<n>.txt" in the data folder and, with popups,
// opens it. A file that could not be written is not opened.
void StyleTxtDone();

// How the written log is shown; the desktop's viewer unless replaced (tests
// replace it to see what would be opened). An empty function restores it.
using StyleLogOpener = std::function<void(const std::string& path)>;
void SetStyleLogOpener(StyleLogOpener opener);
