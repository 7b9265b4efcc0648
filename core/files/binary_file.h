// Whole-file reads and safe whole-file writes of byte images (records).
#pragma once

#include <cstddef>
#include <string>

// Reads up to `capacity` bytes from the start of the file; -1 when it cannot
// be opened. The rest of `buffer` is left as it was.
long ReadFileUpTo(const std::string& path, void* buffer, size_t capacity);
// True only when the file is exactly `size` bytes and was read whole.
bool ReadExactFile(const std::string& path, void* buffer, size_t size);
// Writes the bytes to a temporary file beside `path` and renames it over
// `path`, so that a failure half-way never destroys the old file. The folder
// must exist; false when anything fails (the old file is then untouched).
bool WriteFileReplacing(const std::string& path, const void* data, size_t size);
