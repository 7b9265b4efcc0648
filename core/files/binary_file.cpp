/*
 * Reads files into raw buffers, either as much as fits or only when the file's size matches
 * exactly.
 */
#include "core/files/binary_file.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

long ReadFileUpTo(const std::string& path, void* buffer, size_t capacity) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return -1;
    in.read(static_cast<char*>(buffer), static_cast<std::streamsize>(capacity));
    return static_cast<long>(in.gcount());
}

bool ReadExactFile(const std::string& path, void* buffer, size_t size) {
    std::error_code ec;
    // The size check comes first, so a shorter or longer file is rejected without the buffer being
    // touched.
    if (!fs::is_regular_file(path, ec) || fs::file_size(path, ec) != size || ec)
        return false;
    return ReadFileUpTo(path, buffer, size) == static_cast<long>(size);
}
