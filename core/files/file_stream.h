// An open file of the program's file layer. Failures set the thread's I/O
// result (core/io_result.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// Open modes, as the program passes them.
inline constexpr int fmOpenRead = 0;
inline constexpr int fmOpenWrite = 1;
inline constexpr int fmOpenReadWrite = 2;
inline constexpr int fmCreate = 0xFF00;  // create the file, or empty it

class FileStream {
  public:
    // Opens `path` (a program path text) with one of the modes above; the
    // share flags of the mode's upper bits are ignored on Linux. None when it
    // cannot be opened.
    static std::unique_ptr<FileStream> Open(std::string_view path, int mode);
    ~FileStream();
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    // Bytes read or written; fewer at the end of the file or on failure.
    int64_t Read(void* buffer, int64_t count);
    int64_t Write(const void* buffer, int64_t count);
    bool Seek(int64_t position);
    bool SeekEnd();
    int64_t Position() const;
    int64_t Size() const;
    bool Truncate(int64_t size);
    int Handle() const { return fd_; }

  private:
    explicit FileStream(int fd) : fd_(fd) {}
    int fd_;
};
