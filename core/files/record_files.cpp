/*
 * Binds, opens, closes and erases record files. Each routine first calls IOResult() to clear the
 * file layer's pending result, so a later check sees only its own error. SafeErase goes through
 * SafeClose, so a written file is flushed before it is removed.
 */
#include "core/files/record_files.h"

#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "core/files/io_result.h"
#include "core/files/native_path.h"

namespace fs = std::filesystem;

bool LFNReWrite(TypedFile& f, std::string_view theName, uint16_t recSize) {
    f.stream.reset();
    IOResult();
    f.name = std::string(theName);
    f.recordSize = recSize;
    f.writing = true;
    std::error_code ec;
    const fs::path path = NativePath(theName);
    // A zero-byte regular file is reopened for reading and writing as it is. A missing file, a
    // non-empty one or a failed size query (ec set) makes it created or emptied.
    const bool emptyFile = fs::is_regular_file(path, ec) && fs::file_size(path, ec) == 0 && !ec;
    f.stream = FileStream::Open(theName, emptyFile ? fmOpenReadWrite : fmCreate);
    const bool failed = IOResult() != 0;
    return f.stream && !failed;
}

bool SafeClose(TypedFile& f) {
    IOResult();
    if (!f.stream)
        return false;
    // A write the system kept back can still fail; the close must say so.
    bool ok = !f.writing || ::fsync(f.stream->Handle()) == 0 || errno == EINVAL;
    // The close is judged by IOResult after the stream is destroyed. An fsync that fails with
    // EINVAL (a handle that cannot be synced) does not count as a failure.
    f.stream.reset();
    return IOResult() == 0 && ok;
}

bool SafeErase(TypedFile& f) {
    SafeClose(f);
    std::error_code ec;
    const fs::path path = NativePath(f.name);
    if (f.name.empty() || !fs::exists(fs::symlink_status(path, ec)) ||
        fs::is_directory(fs::symlink_status(path, ec)))
        return false;
    return fs::remove(path, ec) && !ec;
}
