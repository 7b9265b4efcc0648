// Positioned reads from a song file or from bytes in memory, so that the
// song readers work the same on disk and in tests and fuzzing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

class FileStream;

class ByteSource {
  public:
    virtual ~ByteSource() = default;
    virtual int64_t Size() const = 0;
    // Copies up to `count` bytes from `offset`; the number copied (fewer at
    // the end, 0 past it or for a negative offset).
    virtual size_t ReadAt(int64_t offset, void* destination, size_t count) const = 0;
};

class MemoryByteSource : public ByteSource {
  public:
    MemoryByteSource(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    int64_t Size() const override { return static_cast<int64_t>(size_); }
    size_t ReadAt(int64_t offset, void* destination, size_t count) const override;

  private:
    const uint8_t* data_;
    size_t size_;
};

class FileByteSource : public ByteSource {
  public:
    // None when the file cannot be opened for reading.
    static std::unique_ptr<FileByteSource> Open(std::string_view path);
    ~FileByteSource() override;
    int64_t Size() const override { return size_; }
    size_t ReadAt(int64_t offset, void* destination, size_t count) const override;

  private:
    FileByteSource(std::unique_ptr<FileStream> file, int64_t size);
    std::unique_ptr<FileStream> file_;
    int64_t size_;
};
