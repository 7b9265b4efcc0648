// Runs a piece of a test in a forked child, for what would harm the test
// program itself: a file-size limit, or a kill in the middle of a save.
#pragma once

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "core/files/safe_save.h"

// The child's exit code, or 128 + the signal that ended it (-1 when the
// fork failed). The body runs with the parent's state and must not use
// gtest assertions; its return value is the exit code.
inline int RunInChild(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid < 0)
        return -1;
    if (pid == 0)
        ::_exit(body());
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
    }
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

// In a child: the start-up's handling of SIGXFSZ, then no file may grow
// past `bytes` (a disk that is as good as full).
inline void LimitFileSizeInChild(rlim_t bytes) {
    IgnoreFileSizeSignal();
    const rlimit limit{bytes, bytes};
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

// A save hook for children: the process is killed once the temporary file
// holds some bytes, before it is renamed over the old file.
inline void KillDuringSave(SaveStage stage, size_t) {
    if (stage == SaveStage::Writing || stage == SaveStage::BeforeRename)
        ::raise(SIGKILL);
}
