#include "core/files/binary_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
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
    if (!fs::is_regular_file(path, ec) || fs::file_size(path, ec) != size || ec)
        return false;
    return ReadFileUpTo(path, buffer, size) == static_cast<long>(size);
}

bool WriteFileReplacing(const std::string& path, const void* data, size_t size) {
    const std::string temp = path + ".tmp-" + std::to_string(::getpid());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const char* p = static_cast<const char*>(data);
    size_t left = size;
    bool ok = true;
    while (left > 0 && ok) {
        const ssize_t n = ::write(fd, p, left);
        ok = n > 0;
        if (ok) {
            p += n;
            left -= static_cast<size_t>(n);
        }
    }
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (ok && std::rename(temp.c_str(), path.c_str()) == 0)
        return true;
    std::remove(temp.c_str());
    return false;
}
