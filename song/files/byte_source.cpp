/*
 * Implements positioned reads over a block of memory or an opened file. Both clamp each read to
 * the size known when the source was created. Both return 0, rather than failing, for an empty
 * read, a negative offset or an offset at or past the end.
 */
#include "song/files/byte_source.h"

#include <algorithm>
#include <cstring>

#include "core/files/file_stream.h"

size_t MemoryByteSource::ReadAt(int64_t offset, void* destination, size_t count) const {
    // An empty read may come with no buffer at all (a track of no events).
    if (count == 0 || offset < 0 || static_cast<uint64_t>(offset) >= size_)
        return 0;
    // For example, size 10, offset 8 and count 5 copy 2 bytes.
    const size_t n = std::min(count, size_ - static_cast<size_t>(offset));
    std::memcpy(destination, data_ + offset, n);
    return n;
}

// The size is taken once, when the file is opened, and a negative size counts as failure. The
// constructor is private, so Open is the only way to make one.
std::unique_ptr<FileByteSource> FileByteSource::Open(std::string_view path) {
    auto file = FileStream::Open(path, fmOpenRead);
    if (!file)
        return nullptr;
    const int64_t size = file->Size();
    if (size < 0)
        return nullptr;
    return std::unique_ptr<FileByteSource>(new FileByteSource(std::move(file), size));
}

FileByteSource::FileByteSource(std::unique_ptr<FileStream> file, int64_t size)
    : file_(std::move(file)), size_(size) {}

FileByteSource::~FileByteSource() = default;

size_t FileByteSource::ReadAt(int64_t offset, void* destination, size_t count) const {
    // A failed seek gives 0. A short read, such as one near the end, gives its own count, and a
    // negative read result gives 0.
    if (count == 0 || offset < 0 || offset >= size_ || !file_->Seek(offset))
        return 0;
    const int64_t n = file_->Read(destination, static_cast<int64_t>(count));
    return n > 0 ? static_cast<size_t>(n) : 0;
}
