// Files of fixed-size records opened by name, whose operations report
// failure as a boolean and never let an input/output error escape: each
// reads and clears the file layer's last result.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/files/file_stream.h"

// A file variable: the name it is bound to, its record size and, while
// open, the open file.
struct TypedFile {
    std::string name;
    uint16_t recordSize = 128;
    bool writing = false;
    std::unique_ptr<FileStream> stream;
};

// Opens `f` on `theName` for writing records of `recSize` bytes: an
// existing empty file is opened for reading and writing as it is, anything
// else is created or emptied. True when it is open.
bool LFNReWrite(TypedFile& f, std::string_view theName, uint16_t recSize);
// Closes the file; true when the close (and, for a written file, getting its
// data to the disk) raised no error. A file that is not open gives false.
bool SafeClose(TypedFile& f);
// Closes the file (whatever that gives) and erases it; true when the erase
// raised no error, so false when the file does not exist.
bool SafeErase(TypedFile& f);
