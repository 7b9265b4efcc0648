/*
 * Keeps the per-thread file result and turns errno values into the DOS codes that callers compare
 * against. The file layer sets the result with SetIOResult or SetIOResultFromErrno. A caller's
 * IOResult call both returns it and resets it to 0, so each failure is seen once.
 */
#include "core/files/io_result.h"

#include <cerrno>

namespace {
// thread_local gives each thread its own result, so one thread's check never clears another
// thread's failure.
thread_local int gIOResult = 0;
}  // namespace

int IOResult() {
    const int code = gIOResult;
    gIOResult = 0;
    return code;
}

void SetIOResult(int code) {
    gIOResult = code;
}

int DosErrorOfErrno(int error) {
    // Several errno values share one code, so callers cannot tell them apart afterwards.
    switch (error) {
        case 0:
            return 0;
        case ENOENT:
            return 2;
        case ENOTDIR:
        case ENAMETOOLONG:
            return 3;
        case EMFILE:
        case ENFILE:
            return 4;
        case EACCES:
        case EPERM:
        case EISDIR:
        case EBUSY:
        case ETXTBSY:
            return 5;
        case EBADF:
            return 6;
        case ENOMEM:
            return 8;
        case EXDEV:
            return 17;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return 101;
        case EROFS:
            return 150;
        case ENXIO:
        case ENODEV:
            return 152;
        case ESPIPE:
            return 156;
        case EIO:
            return 162;
        default:
            // Beyond the DOS table: kept apart from its numbers.
            return 1000 + error;
    }
}

void SetIOResultFromErrno() {
    gIOResult = DosErrorOfErrno(errno);
}
