/*
 * Replaces a file on POSIX through a temporary file and rename(). CheckTarget resolves symbolic
 * links to the final name and refuses folders, devices and files without write bits.
 * SaveFileSafely then removes stale temporaries of that name, writes the bytes to an mkostemp file
 * beside the target with the old mode and owner, fsyncs it, renames it over the target and fsyncs
 * the folder. ReplaceFileWith applies the same check, mode, flush and rename to a file the caller
 * has already written. The first errno, or a negative code of this program, is returned in
 * SaveOutcome.
 */
#include "core/files/safe_save.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <optional>
#include <string_view>

namespace {

// Writes go in pieces of at most 1 MiB, and the hook runs after each one. A 2.5 MiB save made of
// full writes calls it three times.
constexpr size_t kPiece = 1 << 20;
// Bound on the names FinalTarget examines: a chain of 40 or more links gives ELOOP.
constexpr int kMaxLinks = 40;
// Marks this program's temporaries: "." + name + mark + pid + "-" + the six characters mkostemp
// fills in.
constexpr std::string_view kOurMark = ".jvsave-";

// Set by SetSaveHook; while null, CallHook does nothing.
SaveHook gHook = nullptr;

void CallHook(SaveStage stage, size_t written) {
    if (gHook)
        gHook(stage, written);
}

// "a/b" gives "a", "/b" gives "/" and "b" gives ".", so the result can always be joined with "/" +
// name.
std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a path finally names: symbolic links are followed (also a link
// whose target does not exist yet, which the save then creates).
std::optional<std::string> FinalTarget(std::string path, int& error) {
    for (int i = 0; i < kMaxLinks; ++i) {
        struct stat st {};
        // A failed lstat also returns the path, so a missing name or a dangling link's missing
        // target becomes the file to create. Any real error is left to CheckTarget's stat.
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return path;
        // readlink does not zero-terminate, so the buffer is cut to the n bytes it reports.
        std::string target(PATH_MAX, '\0');
        const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n < 0) {
            error = errno;
            return std::nullopt;
        }
        target.resize(size_t(n));
        // A relative target is resolved against the link's own folder, not the current one: link
        // "/a/l" pointing to "x/f" becomes "/a/x/f".
        path = target.front() == '/' ? target : FolderOf(path) + "/" + target;
    }
    error = ELOOP;
    return std::nullopt;
}

bool AllDigits(std::string_view s) {
    if (s.empty())
        return false;
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// A process id in a temporary name that still runs is another save in
// progress; its file is left alone.
bool ProcessRuns(std::string_view digits) {
    // More than nine digits counts as not running. This keeps std::stol and the pid_t cast in
    // range.
    if (digits.size() > 9)
        return false;
    const pid_t pid = static_cast<pid_t>(std::stol(std::string(digits)));
    // This process's own pid counts as not running, so its own leftovers are removed.
    if (pid <= 0 || pid == ::getpid())
        return false;
    // Signal 0 only tests whether the process exists. EPERM means it exists under another user, so
    // it also counts as running.
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

// The temporary names this program and its earlier versions used for `name`:
// ".<name>.jvsave-<pid>-XXXXXX", "<name>.tmp-<pid>" and "<name>.tmp".
bool IsStaleTemporary(std::string_view entry, const std::string& name) {
    // For "song.txt" the prefix is ".song.txt.jvsave-". A name "…-1234-aB3xYz" is stale when 1234
    // is all digits and no longer runs. Only the length of the six characters is checked, not
    // their content.
    const std::string ours = "." + name + std::string(kOurMark);
    if (entry.substr(0, ours.size()) == ours) {
        const std::string_view rest = entry.substr(ours.size());
        const size_t dash = rest.find('-');
        return dash != std::string_view::npos && rest.size() - dash - 1 == 6 &&
               AllDigits(rest.substr(0, dash)) && !ProcessRuns(rest.substr(0, dash));
    }
    // "song.txt.tmp" is always stale, and "song.txt.tmp-1234" only when 1234 no longer runs. Any
    // other suffix, such as "song.txt.tmpx", is kept.
    const std::string old = name + ".tmp";
    if (entry.substr(0, old.size()) != old)
        return false;
    const std::string_view rest = entry.substr(old.size());
    if (rest.empty())
        return true;
    return rest.front() == '-' && AllDigits(rest.substr(1)) && !ProcessRuns(rest.substr(1));
}

// A matching entry that is not a regular file (a link or a folder) is never unlinked. A folder
// that cannot be opened silently skips the cleanup.
void RemoveStaleTemporaries(const std::string& folder, const std::string& name) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    while (const dirent* e = ::readdir(dir)) {
        if (!IsStaleTemporary(e->d_name, name))
            continue;
        const std::string path = folder + "/" + e->d_name;
        struct stat st {};
        if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
            ::unlink(path.c_str());
    }
    ::closedir(dir);
}

mode_t NewFileMode() {
    // The umask can only be read by setting it, so it is set to 0 and restored at once. With umask
    // 022 the mode is 0666 & ~022 = 0644, as open() with 0666 would give.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool WriteAll(int fd, const char* p, size_t size, int& error) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, p + done, std::min(kPiece, size - done));
        // A write interrupted by a signal retries the same piece.
        if (n < 0 && errno == EINTR)
            continue;
        // A write returning 0 would loop forever, so it is reported as ENOSPC.
        if (n <= 0) {
            error = n < 0 ? errno : ENOSPC;
            return false;
        }
        done += size_t(n);
        CallHook(SaveStage::Writing, done);
    }
    return true;
}

// The rename is only lasting once the folder's entry is on the disk too.
void SyncFolder(const std::string& folder) {
    // A failure to open or fsync the folder is not reported, because the rename has already
    // happened by then.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// Writes the bytes to a new temporary file beside `target` with the mode and
// owner given; its name in `temp`.
int WriteTemporary(const std::string& target, const struct stat* old, const void* data, size_t size,
                   std::string& temp) {
    // The temporary sits in the target's folder so rename() stays on one file system.
    // "/d/song.txt" in process 4321 gives "/d/.song.txt.jvsave-4321-XXXXXX", whose X's mkostemp
    // replaces.
    temp = FolderOf(target) + "/." + NameOf(target) + std::string(kOurMark) +
           std::to_string(::getpid()) + "-XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        temp.clear();
        return errno;
    }
    int error = 0;
    // An existing file keeps all its permission bits, setuid, setgid and sticky included (07777);
    // a new file gets the umask-based mode.
    const mode_t mode = old ? (old->st_mode & 07777) : NewFileMode();
    // The result of fchown is ignored, so when the owner cannot be kept the save still goes on
    // under the user's ownership.
    if (old && (old->st_uid != ::geteuid() || old->st_gid != ::getegid()))
        (void)::fchown(fd, old->st_uid, old->st_gid);  // kept where we may
    // fchmod comes after fchown because a change of owner can clear the setuid and setgid bits.
    if (::fchmod(fd, mode) != 0)
        error = errno;
    if (error == 0)
        WriteAll(fd, static_cast<const char*>(data), size, error);
    // The data is flushed before the rename, so the target name never points at data still only in
    // memory.
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    // close can report a delayed write error; that error is kept only when nothing failed earlier.
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return error;
}

// The file a save replaces, checked: its final name, and whether it exists
// with its mode. 0, or why it may not be replaced.
int CheckTarget(const std::string& path, std::string& target, struct stat& old, bool& exists) {
    int error = 0;
    const std::optional<std::string> final = FinalTarget(path, error);
    if (!final)
        return error;
    target = *final;
    // This uses stat, not lstat, because FinalTarget has already followed the links.
    exists = ::stat(target.c_str(), &old) == 0;
    if (!exists)
        return errno == ENOENT ? 0 : errno;
    if (!S_ISREG(old.st_mode))
        return kSaveNotAFile;
    // Checked by the mode bits, not access(): a user with every right (root)
    // would otherwise overwrite a file its owner locked.
    if ((old.st_mode & 0222) == 0)
        return kSaveReadOnlyFile;
    // EACCES becomes the read-only code; other errors, such as EROFS, pass through as errno.
    if (::access(target.c_str(), W_OK) != 0)
        return errno == EACCES ? kSaveReadOnlyFile : errno;
    return 0;
}

}  // namespace

SaveOutcome SaveFileSafely(const std::string& path, const void* data, size_t size) {
    SaveOutcome outcome;
    std::string target;
    struct stat old {};
    bool exists = false;
    outcome.error = CheckTarget(path, target, old, exists);
    if (!outcome.ok())
        return outcome;
    const std::string folder = FolderOf(target);
    // The cleanup runs before this save's temporary exists, so that temporary is never one of its
    // candidates.
    RemoveStaleTemporaries(folder, NameOf(target));
    std::string temp;
    // For a new file, null makes WriteTemporary use the default mode and leave the owner alone.
    outcome.error = WriteTemporary(target, exists ? &old : nullptr, data, size, temp);
    if (outcome.error == 0) {
        CallHook(SaveStage::BeforeRename, size);
        // rename swaps the target in one step, so readers see either the whole old file or the
        // whole new one.
        if (::rename(temp.c_str(), target.c_str()) != 0)
            outcome.error = errno;
    }
    if (outcome.error != 0) {
        // temp is empty when mkostemp failed, and then there is nothing to unlink.
        if (!temp.empty())
            ::unlink(temp.c_str());
        return outcome;
    }
    SyncFolder(folder);
    return outcome;
}

SaveOutcome ReplaceFileWith(const std::string& path, const std::string& finished) {
    SaveOutcome outcome;
    std::string target;
    struct stat old {};
    bool exists = false;
    outcome.error = CheckTarget(path, target, old, exists);
    if (!outcome.ok())
        return outcome;
    // The finished file is opened only to set its mode and flush it. Unlike WriteTemporary, its
    // owner is not changed.
    const int fd = ::open(finished.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        outcome.error = errno;
        return outcome;
    }
    // When there is no old file, the finished file keeps the mode it was created with.
    if (exists && ::fchmod(fd, old.st_mode & 07777) != 0)
        outcome.error = errno;
    if (outcome.ok() && ::fsync(fd) != 0)
        outcome.error = errno;
    if (::close(fd) != 0 && outcome.ok())
        outcome.error = errno;
    // Each step runs only if every earlier one succeeded, so a failure leaves the finished file
    // under its own name and the target untouched.
    if (outcome.ok() && ::rename(finished.c_str(), target.c_str()) != 0)
        outcome.error = errno;
    if (outcome.ok())
        SyncFolder(FolderOf(target));
    return outcome;
}

// The program's own negative codes and common errno values get the program's words; any other
// errno falls back to strerror's text.
std::string SaveErrorText(int error) {
    switch (error) {
        case 0:
            return "no error";
        case kSaveReadOnlyFile:
            return "the file is read-only";
        case kSaveNotAFile:
            return "that name belongs to a folder or device, not a file";
        case ENOSPC:
        case EDQUOT:
            return "the disk is full";
        case EFBIG:
            return "the file is too large (a file-size limit was reached)";
        case EROFS:
            return "the disk is read-only";
        case EACCES:
        case EPERM:
            return "permission denied (the folder cannot be written to)";
        case ENOENT:
        case ENOTDIR:
            return "the folder does not exist";
        case ENAMETOOLONG:
            return "the file name is too long";
        case ELOOP:
            return "the name leads through too many symbolic links";
        case EIO:
            return "the disk reported an input/output error";
        case EXDEV:
            return "the link leads to another disk, where the new file cannot be moved";
        default:
            return std::strerror(error);
    }
}

std::string SaveFailureMessage(const std::string& path, const SaveOutcome& outcome) {
    return "Could not save " + path + ": " + SaveErrorText(outcome.error) +
           ". The file on the disk was left as it was.";
}

void IgnoreFileSizeSignal() {
    ::signal(SIGXFSZ, SIG_IGN);
}

void SetSaveHook(SaveHook hook) {
    gHook = hook;
}
