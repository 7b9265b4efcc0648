/*
 * Wraps a POSIX file descriptor in a FileStream owned through a unique_ptr. Open maps the
 * program's mode numbers to open flags. Every other method works on that one descriptor, and Read,
 * Write, Seek and SeekEnd share its file position. Failures set the thread's I/O result instead of
 * throwing, and the destructor closes the descriptor.
 */
#include "core/files/file_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/files/io_result.h"
#include "core/files/native_path.h"

std::unique_ptr<FileStream> FileStream::Open(std::string_view path, int mode) {
    int flags = O_CLOEXEC;
    // Create mode is recognised alone or with its upper byte set beside other bits; it opens for
    // reading and writing and empties an existing file.
    if (mode == fmCreate || (mode & 0xFF00) == fmCreate) {
        flags |= O_RDWR | O_CREAT | O_TRUNC;
    } else {
        // Only the low four bits choose the access: 0 reads, 1 writes, and any other value reads
        // and writes.
        switch (mode & 0x0F) {
            case fmOpenRead:
                flags |= O_RDONLY;
                break;
            case fmOpenWrite:
                flags |= O_WRONLY;
                break;
            default:
                flags |= O_RDWR;
                break;
        }
    }
    if (path.empty()) {
        // An empty path fails without calling open.
        SetIOResult(2);
        return nullptr;
    }
    // New files get mode 0666, reduced by the process umask.
    const int fd = ::open(NativePath(path).c_str(), flags, 0666);
    if (fd < 0) {
        SetIOResultFromErrno();
        return nullptr;
    }
    struct stat st {};
    // Opening a folder read-only succeeds on Linux, so the descriptor is checked and closed again
    // when it names a folder.
    if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        SetIOResult(5);
        return nullptr;
    }
    return std::unique_ptr<FileStream>(new FileStream(fd));
}

FileStream::~FileStream() {
    ::close(fd_);
}

int64_t FileStream::Read(void* buffer, int64_t count) {
    int64_t done = 0;
    auto* out = static_cast<char*>(buffer);
    // Loops because read may return fewer bytes than asked; an interrupted call is retried, and 0
    // (end of file) stops early with the bytes read so far.
    while (done < count) {
        const ssize_t n = ::read(fd_, out + done, static_cast<size_t>(count - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            SetIOResultFromErrno();
            break;
        }
        if (n == 0)
            break;
        done += n;
    }
    return done;
}

int64_t FileStream::Write(const void* buffer, int64_t count) {
    int64_t done = 0;
    const auto* in = static_cast<const char*>(buffer);
    while (done < count) {
        const ssize_t n = ::write(fd_, in + done, static_cast<size_t>(count - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            SetIOResultFromErrno();
            break;
        }
        done += n;
    }
    return done;
}

bool FileStream::Seek(int64_t position) {
    if (position < 0 || ::lseek(fd_, position, SEEK_SET) < 0) {
        // A negative position is refused before lseek is called.
        SetIOResult(position < 0 ? 156 : DosErrorOfErrno(errno));
        return false;
    }
    return true;
}

bool FileStream::SeekEnd() {
    if (::lseek(fd_, 0, SEEK_END) < 0) {
        SetIOResultFromErrno();
        return false;
    }
    return true;
}

int64_t FileStream::Position() const {
    // On failure lseek's -1 is returned unchanged.
    return ::lseek(fd_, 0, SEEK_CUR);
}

int64_t FileStream::Size() const {
    struct stat st {};
    // -1 when fstat fails.
    return fstat(fd_, &st) == 0 ? static_cast<int64_t>(st.st_size) : -1;
}

bool FileStream::Truncate(int64_t size) {
    if (::ftruncate(fd_, size) != 0) {
        SetIOResultFromErrno();
        return false;
    }
    return true;
}
