// Whole-file reads of byte images (records); core/safe_save.h writes them.
#pragma once

#include <cstddef>
#include <string>

// Reads up to `capacity` bytes from the start of the file; -1 when it cannot
// be opened. The rest of `buffer` is left as it was.
long ReadFileUpTo(const std::string& path, void* buffer, size_t capacity);
// True only when the file is exactly `size` bytes and was read whole.
bool ReadExactFile(const std::string& path, void* buffer, size_t size);
