/*
 * Wraps a POSIX descriptor with its own position pos_. read and write go through pread and pwrite
 * at pos_ and advance it by the bytes moved, so the descriptor's offset is never used; the
 * destructor closes the descriptor.
 */
#include "audio/audio_file_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

// Positioned read or write until all is moved, the end, or an error; retried on EINTR.
template <class Byte, class Io>
int64_t transferAll(Io io, int fd, Byte* p, int64_t count, int64_t pos) {
    // Returns the bytes moved before a zero return (end of file on read) or before an error other
    // than EINTR.
    int64_t done = 0;
    while (done < count) {
        const ssize_t n = io(fd, p + done, size_t(count - done), off_t(pos + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += n;
    }
    return done;
}

}  // namespace

std::unique_ptr<AudioFileStream> AudioFileStream::open(const std::filesystem::path& path,
                                                       Mode mode) {
    int flags = O_CLOEXEC;
    switch (mode) {
        case Mode::Read:
            flags |= O_RDONLY;
            break;
        case Mode::ReadWrite:
            flags |= O_RDWR;
            break;
        case Mode::Create:
            flags |= O_RDWR | O_CREAT | O_TRUNC;
            break;
    }
    // The 0644 mode only matters when O_CREAT is set.
    const int fd = ::open(path.c_str(), flags, 0644);
    if (fd < 0)
        return nullptr;
    struct stat st;
    // Rejects directories and devices, closing the descriptor so it does not leak.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<AudioFileStream>(new AudioFileStream(fd));
}

AudioFileStream::~AudioFileStream() {
    ::close(fd_);
}

int64_t AudioFileStream::size() const {
    struct stat st;
    // Returns 0 when fstat fails, the same as for an empty file.
    return ::fstat(fd_, &st) == 0 ? int64_t(st.st_size) : 0;
}

int64_t AudioFileStream::read(void* buffer, int64_t count) {
    const int64_t done = transferAll(::pread, fd_, static_cast<uint8_t*>(buffer), count, pos_);
    pos_ += done;
    return done;
}

int64_t AudioFileStream::write(const void* buffer, int64_t count) {
    const int64_t done =
        transferAll(::pwrite, fd_, static_cast<const uint8_t*>(buffer), count, pos_);
    pos_ += done;
    return done;
}

bool AudioFileStream::truncate(int64_t length) {
    // The position is unchanged and may end up past the new end.
    return ::ftruncate(fd_, off_t(length)) == 0;
}
