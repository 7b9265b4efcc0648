/*
 * Starts child programs through posix_spawn with an argument vector, after FindProgramInPath has
 * resolved the program to an executable file. SpawnProgram builds argv with the name as given
 * first, sets the working folder and an empty signal mask, and then either waits for the child or
 * leaves it to a detached thread that reaps it. OpenWithDesktop and RunningProgramPath are small
 * helpers on top of this and of /proc.
 */
#include "platform/process_spawn.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <thread>

extern char** environ;

namespace fs = std::filesystem;

namespace {

int WaitFor(pid_t pid) {
    int status = 0;
    // The wait is retried when a signal interrupts it. Any other failure answers -1, and so does a
    // child that ended without a normal exit.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

std::string FindProgramInPath(const std::string& name) {
    if (name.empty())
        return {};
    // A name containing a slash is used as a path without any search, and it must itself be
    // executable.
    if (name.find('/') != std::string::npos)
        return access(name.c_str(), X_OK) == 0 ? name : "";
    const char* path = std::getenv("PATH");
    // Without PATH, this fixed list of folders is searched.
    std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    // The <= lets a trailing colon yield one last empty entry, which means the current folder. For
    // example, "/bin:" checks /bin first and then ./name.
    while (start <= dirs.size()) {
        const size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::string dir = dirs.substr(start, end - start);
        const std::string candidate = (dir.empty() ? std::string(".") : dir) + "/" + name;
        std::error_code ec;
        // Folders pass the X_OK test too, since that bit means searchable for them, so they are
        // excluded explicitly.
        if (access(candidate.c_str(), X_OK) == 0 && !fs::is_directory(candidate, ec)) {
            return candidate;
        }
        start = end + 1;
    }
    return {};
}

SpawnResult SpawnProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& workingFolder, bool wait) {
    SpawnResult result;
    const std::string file = FindProgramInPath(program);
    if (file.empty()) {
        result.error = ENOENT;
        return result;
    }
    std::vector<std::string> argvText;
    // argv[0] is the name as the caller gave it, not the resolved path.
    argvText.push_back(program);
    argvText.insert(argvText.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // The argv entries point into argvText, which must stay unchanged until posix_spawn has
    // returned.
    for (std::string& a : argvText)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!workingFolder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // The child starts with the default signal mask, whatever this thread has.
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK);
    pid_t pid = 0;
    // posix_spawn returns an error number instead of setting errno. The child inherits this
    // process's environment.
    const int rc = posix_spawn(&pid, file.c_str(), &actions, &attr, argv.data(), environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        result.error = rc;
        return result;
    }
    result.started = true;
    if (wait) {
        result.exitCode = WaitFor(pid);
    } else {
        // The thread captures only the pid and throws the exit status away; reaping it keeps no
        // zombie process behind.
        std::thread([pid] { WaitFor(pid); }).detach();
    }
    return result;
}

SpawnResult OpenWithDesktop(const std::string& target) {
    // A name starting with '-' must not read as an option.
    return SpawnProgram("xdg-open", {target.starts_with('-') ? "./" + target : target});
}

std::string RunningProgramPath() {
    std::error_code ec;
    // On Linux this link names the running executable. Any error gives an empty string.
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : self.string();
}
