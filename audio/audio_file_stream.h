// A plain binary file stream with an explicit position, for the chunk readers
// and writers. Every operation reports short reads and writes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

class AudioFileStream {
  public:
    enum class Mode { Read, ReadWrite, Create };

    // Null when the file cannot be opened in that mode. Create makes a new,
    // empty file (replacing one that exists).
    static std::unique_ptr<AudioFileStream> open(const std::filesystem::path& path, Mode mode);
    ~AudioFileStream();
    AudioFileStream(const AudioFileStream&) = delete;
    AudioFileStream& operator=(const AudioFileStream&) = delete;

    int64_t size() const;
    int64_t position() const { return pos_; }
    void seek(int64_t pos) { pos_ = pos < 0 ? 0 : pos; }
    // Bytes actually read or written; the position moves by that much.
    int64_t read(void* buffer, int64_t count);
    int64_t write(const void* buffer, int64_t count);
    bool truncate(int64_t length);

  private:
    explicit AudioFileStream(int fd) : fd_(fd) {}
    int fd_;
    int64_t pos_ = 0;
};
