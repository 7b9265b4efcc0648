/*
 * Gathers the program's file helpers on Linux: whole-file reads and writes, copying, moving and
 * deleting, folder listing and tree walks, text search inside files, a file checksum, version
 * queries, the settings store, the clipboard and the desktop opener. The whole-file functions open
 * their streams through createFileStream, which first asks canOpenFile whether another holder
 * locks an existing file and then calls FileStream::Open. Folder listings read each folder with
 * ReadFolder and filter names with the comma-separated patterns from Patterns. The tree walk
 * shares one set of device and inode pairs, so no folder is entered twice.
 */
#include "core/files/file_tools.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "core/code_page.h"
#include "core/files/file_stream.h"
#include "core/files/io_result.h"
#include "core/files/native_path.h"
#include "core/files/path_names.h"
#include "core/machine_state.h"
#include "platform/clipboard.h"
#include "platform/process_spawn.h"

namespace fs = std::filesystem;

namespace {

// The error_code forms never throw; any error counts as absent, and an empty path never exists.
bool Exists(std::string_view path) {
    std::error_code ec;
    return !path.empty() && fs::exists(NativePath(path), ec);
}

bool IsFolder(std::string_view path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(NativePath(path), ec);
}

// The folder the path lies in exists (a bare name lies in the current one).
bool FolderOfExists(std::string_view path) {
    const std::string folder = JVWPathOnly(path);
    // JVWPathOnly gives an empty text for a bare name such as "a.txt", which stands for the
    // current folder.
    return folder.empty() || IsFolder(folder);
}

// Whether a lock of `type` could be placed on the whole file now, that is,
// whether no other holder has a conflicting record lock.
bool NobodyLocks(int fd, short type) {
    // A zeroed flock with l_start and l_len 0 covers the whole file.
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    if (fcntl(fd, F_OFD_GETLK, &lock) != 0)
        return true;  // no locking here: nothing to see
    return lock.l_type == F_UNLCK;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

bool IsHiddenName(const std::string& name) {
    // Names starting with '.', except "." (too short) and "..".
    return name.size() > 1 && name[0] == '.' && name != "..";
}

struct Entry {
    std::string name;
    bool folder = false;
};

// The folder's entries in the order the file system lists them, "." and ".."
// included.
std::vector<Entry> ReadFolder(const fs::path& folder) {
    std::vector<Entry> entries;
    DIR* dir = opendir(folder.c_str());
    // A folder that cannot be opened lists nothing.
    if (!dir)
        return entries;
    while (const dirent* d = readdir(dir)) {
        Entry e;
        e.name = d->d_name;
        std::error_code ec;
        // is_directory follows symbolic links, so a link to a folder counts as a folder; an error
        // counts as a file.
        e.folder = fs::is_directory(folder / e.name, ec);
        entries.push_back(std::move(e));
    }
    closedir(dir);
    return entries;
}

std::vector<std::string> Patterns(std::string_view extensions) {
    std::vector<std::string> patterns;
    const std::string lower = Lower(extensions);
    // "." selects every name through one empty pattern, which matches as a suffix of any name.
    if (lower == ".")
        return {""};
    size_t start = 0;
    while (true) {
        // Splits at commas after lower-casing, so ".SGU,.mgu" gives ".sgu" and ".mgu"; an empty
        // text or an empty piece between commas also yields an empty pattern.
        const size_t comma = lower.find(',', start);
        patterns.push_back(lower.substr(start, comma == std::string::npos ? comma : comma - start));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return patterns;
}

// The listed name of an entry that one of the patterns matches; empty when
// none does.
std::string MatchedName(const Entry& e, const std::vector<std::string>& patterns) {
    const std::string lower = Lower(e.name);
    for (const std::string& p : patterns) {
        // A pattern of "\" or "/" lists folders with a "/" added, so "." and ".." come out as "./"
        // and "../".
        if ((p == "\\" || p == "/") && e.folder)
            return e.name + "/";
        // Other patterns match the end of the lower-cased name: ".sgu" matches "Song.SGU". The
        // first matching pattern decides.
        if (p.size() <= lower.size() && lower.compare(lower.size() - p.size(), p.size(), p) == 0) {
            return e.name;
        }
    }
    return {};
}

void ListFolder(const std::string& folder, const std::string& prefix,
                const std::vector<std::string>& patterns, bool relativeFolders, bool hidden,
                std::vector<std::string>& list) {
    for (const Entry& e : ReadFolder(NativePath(folder))) {
        const std::string name = MatchedName(e, patterns);
        if (name.empty())
            continue;
        // The dotted entries take this form only when a folder pattern listed them.
        if (!relativeFolders && (name == "./" || name == "../"))
            continue;
        // The hidden test uses the entry's own name, not the form with the slash.
        if (!hidden && IsHiddenName(e.name))
            continue;
        list.push_back(prefix + name);
    }
}

// Sub-folders that the tree walk enters: not ".", "..", hidden ones, nor one
// already seen (a link back up the tree).
std::vector<std::string> ChildFolders(const std::string& folder,
                                      std::set<std::pair<dev_t, ino_t>>& seen) {
    std::vector<std::string> children;
    for (const Entry& e : ReadFolder(NativePath(folder))) {
        if (!e.folder || e.name == "." || e.name == ".." || IsHiddenName(e.name))
            continue;
        // The child path keeps a trailing "/" so that names can be appended to it directly.
        const std::string child = folder + e.name + "/";
        struct stat st {};
        // stat follows links, so a linked folder is known by its target; a folder whose identity
        // is already in the set, or that stat cannot read, is skipped.
        if (stat(NativePath(child).c_str(), &st) != 0 ||
            !seen.insert({st.st_dev, st.st_ino}).second) {
            continue;
        }
        children.push_back(child);
    }
    return children;
}

void AddSubtree(const std::string& folder, std::vector<std::string>& list,
                std::set<std::pair<dev_t, ino_t>>& seen) {
    // All direct children of a folder are appended before any of them is entered: for a root
    // holding a and b the list goes on with a, b, then a's sub-folders and their subtrees, then
    // b's.
    const std::vector<std::string> children = ChildFolders(folder, seen);
    list.insert(list.end(), children.begin(), children.end());
    for (const std::string& child : children)
        AddSubtree(child, list, seen);
}

std::set<std::pair<dev_t, ino_t>> SeenRoot(const std::string& root) {
    std::set<std::pair<dev_t, ino_t>> seen;
    struct stat st {};
    // Marking the root keeps a link back to it from being walked again.
    if (stat(NativePath(root).c_str(), &st) == 0)
        seen.insert({st.st_dev, st.st_ino});
    return seen;
}

void CopyModificationTime(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    const auto time = fs::last_write_time(from, ec);
    // A failure to read or set the time is ignored.
    if (!ec)
        fs::last_write_time(to, time, ec);
}

// Text lines of a file as the UI reads them: a byte-order mark selects UTF-8
// or UTF-16, otherwise the ANSI code page.
std::vector<std::u16string> TextLines(const std::string& bytes) {
    std::u16string text;
    const auto b = [&](size_t i) { return static_cast<uint8_t>(bytes[i]); };
    // With the UTF-8 byte-order mark, its three bytes are dropped and the rest is decoded.
    if (bytes.size() >= 3 && b(0) == 0xEF && b(1) == 0xBB && b(2) == 0xBF) {
        text = Utf8ToUtf16(std::string_view(bytes).substr(3));
    } else if (bytes.size() >= 2 &&
               ((b(0) == 0xFF && b(1) == 0xFE) || (b(0) == 0xFE && b(1) == 0xFF))) {
        // FF FE is little-endian and FE FF big-endian; decoding starts after the two marker bytes
        // and drops an odd last byte.
        const bool little = b(0) == 0xFF;
        for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
            text.push_back(
                static_cast<char16_t>(little ? b(i) | (b(i + 1) << 8) : (b(i) << 8) | b(i + 1)));
        }
    } else {
        text = DecodeCodePage(bytes, SystemAnsiCodePage());
    }
    std::vector<std::u16string> lines;
    size_t start = 0;
    // CR, LF and a CR LF pair each end one line, so "a\r\nb\n\nc" gives "a", "b", "" and "c"; a
    // final line end adds no empty line.
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n')
            continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

std::u16string AsciiUpper(std::u16string text) {
    for (char16_t& c : text) {
        // Only ASCII letters change case, so a search that ignores case still tells other letters'
        // cases apart.
        if (c >= u'a' && c <= u'z')
            c = static_cast<char16_t>(c - u'a' + u'A');
    }
    return text;
}

}  // namespace

// --- File streams ---

bool canOpenFile(std::string_view path, int mode) {
    // A missing file is never in use, so creating it is allowed.
    if (!Exists(path))
        return true;
    // Create mode on an existing file is refused outright, which is why the writers here open
    // existing files in a write mode instead.
    if (mode == fmCreate)
        return false;
    // Any mode other than the two plain ones probes with read-write access.
    const int access = mode == fmOpenRead ? O_RDONLY : mode == fmOpenWrite ? O_WRONLY : O_RDWR;
    const int fd = ::open(NativePath(path).c_str(), access | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Reading or writing is refused while another holder writes (holds a write
    // lock); exclusive use is refused while anybody holds any lock.
    const bool free = NobodyLocks(fd, mode == fmOpenReadWrite ? F_WRLCK : F_RDLCK);
    ::close(fd);
    return free;
}

int createFileStream(std::unique_ptr<FileStream>& stream, std::string_view path, int mode, int) {
    // Cleared first so that any failure leaves the caller without a stream; the fourth parameter
    // is not used.
    stream.reset();
    if (!canOpenFile(path, mode))
        return kFileInUse;
    stream = FileStream::Open(path, mode);
    return stream ? kFileOk : kFileIoFailure;
}

std::unique_ptr<FileStream> createFileStream(std::string_view path, int mode, int share) {
    std::unique_ptr<FileStream> stream;
    // The result code is dropped; callers only see whether a stream came back.
    createFileStream(stream, path, mode, share);
    return stream;
}

std::unique_ptr<FileStream> createFileStream(std::string_view path) {
    // An existing file opens for reading and writing with its contents kept; a missing one is
    // created.
    return createFileStream(path, Exists(path) ? fmOpenReadWrite : fmCreate, 0x40);
}

// --- Whole files ---

bool memToFile(std::string_view path, const void* block, int64_t size) {
    // The destination folder must already exist; it is not created here.
    if (!FolderOfExists(path) || size < 0)
        return false;
    // An existing file opens for writing and is then emptied by Truncate, because canOpenFile
    // refuses create mode on it.
    auto stream = createFileStream(path, Exists(path) ? fmOpenWrite : fmCreate, 0x40);
    if (!stream || !stream->Truncate(0))
        return false;
    // Size 0 leaves an empty file and succeeds; a short write gives false, and the file keeps what
    // was written.
    return size == 0 || (block && stream->Write(block, size) == size);
}

int64_t memToFileAppend(std::string_view path, const void* block, int64_t size) {
    // Returns kFolderMissing, kFileIoFailure or the count written, which may be smaller than size.
    if (!FolderOfExists(path))
        return kFolderMissing;
    const int64_t written = FileAppendBlock(block, size, path);
    return written < 0 ? kFileIoFailure : written;
}

int64_t FileAppendBlock(const void* block, int64_t size, std::string_view path) {
    // A missing file is created; an existing one is kept and written after its end.
    auto stream = createFileStream(path, Exists(path) ? fmOpenReadWrite : fmCreate, 0x40);
    if (!stream || !stream->SeekEnd())
        return -1;
    // A null block or a size of 0 or less writes nothing and gives 0, but only after the file has
    // been opened, and created if it was missing.
    return (block && size > 0) ? stream->Write(block, size) : 0;
}

bool fileToMem(std::string_view path, void*& block, int64_t& size) {
    // Outputs are reset first so that every failure leaves null and 0.
    block = nullptr;
    size = 0;
    if (!Exists(path))
        return false;
    auto stream = createFileStream(path, fmOpenRead, 0x40);
    if (!stream)
        return false;
    const int64_t length = stream->Size();
    // Files larger than INT32_MAX bytes are refused, as is a size fstat could not give.
    if (length < 0 || length > INT32_MAX)
        return false;
    void* data = xGetMem(static_cast<size_t>(length));
    // xGetMem(0) gives null, so an empty file succeeds with a null block and size 0; the caller
    // frees a non-null block with xFreeMem.
    if (length > 0 && (!data || stream->Read(data, length) != length)) {
        xFreeMem(data);
        return false;
    }
    block = data;
    size = length;
    return true;
}

bool fileToBuffer(std::string_view path, void* buffer, int64_t& size, int64_t offset,
                  bool sizeMustMatch) {
    if (!Exists(path) || offset < 0)
        return false;
    auto stream = createFileStream(path, fmOpenRead, 0x40);
    if (!stream)
        return false;
    const int64_t length = stream->Size();
    // An offset at or past the end gives false, so an empty file always fails.
    if (offset >= length)
        return false;
    const int64_t asked = std::max<int64_t>(size, 0);
    // On entry size is the amount wanted (negative counts as 0), cut to what lies after offset. A
    // 100-byte file with offset 90 and size 20 gives size 10, and with sizeMustMatch the call
    // returns false even though those 10 bytes were read into buffer.
    size = std::min(asked, length - offset);
    if (!stream->Seek(offset))
        return false;
    size = stream->Read(buffer, size);
    return !sizeMustMatch || size == asked;
}

bool fileToBuffer(std::string_view path, void* buffer, int64_t& size, bool sizeMustMatch) {
    return fileToBuffer(path, buffer, size, 0, sizeMustMatch);
}

std::string fileToString(std::string_view path) {
    void* block = nullptr;
    int64_t size = 0;
    // A missing file, one that cannot be opened and an empty one all give an empty string.
    if (!fileToMem(path, block, size))
        return {};
    std::string text(static_cast<const char*>(block), static_cast<size_t>(size));
    xFreeMem(block);
    return text;
}

bool stringToFile(std::string_view path, std::string_view text) {
    return memToFile(path, text.data(), static_cast<int64_t>(text.size()));
}

int64_t GetFileSize(std::string_view path, bool zeroIfError) {
    // kFileMissing for a missing file; when the open fails, the code that createFileStream
    // returned.
    int64_t result = kFileMissing;
    if (Exists(path)) {
        std::unique_ptr<FileStream> stream;
        const int code = createFileStream(stream, path, fmOpenRead, 0x40);
        result = stream ? stream->Size() : code;
    }
    // zeroIfError turns any negative result into 0.
    return zeroIfError && result < 0 ? 0 : result;
}

// --- Copying, moving, deleting ---

bool xCopyFile(std::string_view source, std::string_view destination, bool failIfExists) {
    // Only single files are copied; a folder source gives false.
    if (!Exists(source) || IsFolder(source))
        return false;
    const fs::path from = NativePath(source);
    const fs::path to = NativePath(destination);
    std::error_code ec;
    // Without overwrite_existing, copy_file reports an error when the destination exists.
    const auto options =
        failIfExists ? fs::copy_options::none : fs::copy_options::overwrite_existing;
    if (!fs::copy_file(from, to, options, ec) || ec)
        return false;
    // The copy is given the source's modification time.
    CopyModificationTime(from, to);
    return true;
}

int xMoveFile(std::string_view source, std::string_view destination, bool overwrite) {
    // Results: 0 moved; -1 source missing; -2 destination folder missing; -3 destination exists
    // and overwrite is false; -4 it could not be removed; -5 rename failed for a reason other than
    // crossing file systems; -6 the cross-device copy failed; -7 the copy was made but the source
    // could not be removed.
    if (!Exists(source))
        return -1;
    if (!FolderOfExists(destination))
        return -2;
    const fs::path from = NativePath(source);
    const fs::path to = NativePath(destination);
    std::error_code ec;
    if (Exists(destination)) {
        if (!overwrite)
            return -3;
        // The existing destination is removed before the rename is tried.
        if (!fs::remove(to, ec))
            return -4;
    }
    fs::rename(from, to, ec);
    if (!ec)
        return 0;
    if (ec.value() != EXDEV)
        return -5;
    // Another file system: copy, then delete the source.
    if (!fs::copy_file(from, to, fs::copy_options::none, ec) || ec)
        return -6;
    CopyModificationTime(from, to);
    return fs::remove(from, ec) ? 0 : -7;
}

bool possiblyDeleteFile(std::string_view path) {
    if (!Exists(path) || IsFolder(path))
        return false;
    std::error_code ec;
    fs::remove(NativePath(path), ec);
    // True when the file is gone afterwards, whatever remove reported.
    return !Exists(path);
}

// --- Folders ---

std::string ensureDirSlash(std::string_view path) {
    std::string out(path);
    // The separator added matches the one the path already uses, as SeparatorOf gives it.
    if (!EndsWithSeparator(out))
        out += SeparatorOf(path);
    return out;
}

int ensureDirectoryExists(std::string_view path, bool create) {
    if (IsFolder(path))
        return kFileOk;
    if (!create)
        return kFolderMissing;
    std::error_code ec;
    // Only the last level is created, after the trailing separator is removed; when a parent is
    // missing the call returns kFileIoFailure.
    fs::create_directory(NativePath(MaybeRemoveBackSlash(path)), ec);
    return IsFolder(path) ? kFileOk : kFileIoFailure;
}

std::string absoluteAppPath() {
    const std::string program = RunningProgramPath();
    // Empty when the running program's path is unknown; otherwise its folder with a trailing
    // separator.
    return program.empty() ? std::string() : ensureDirSlash(JVWPathOnly(program));
}

std::string getWindowsPath() {
    // Always empty on this platform.
    return {};
}

int GetDirectoryList(std::string_view root, std::string_view extensions, bool relativeResults,
                     bool includeSubFolders, bool includeRelativeFolders, bool includeHidden,
                     std::vector<std::string>* list) {
    // Results are appended to list, which is not cleared first.
    if (!list)
        return kListMissing;
    const std::vector<std::string> patterns = Patterns(extensions);
    const std::string base = ensureDirSlash(root);
    if (!includeSubFolders) {
        ListFolder(base, relativeResults ? "" : base, patterns, includeRelativeFolders,
                   includeHidden, *list);
        return kFileOk;
    }
    for (const std::string& folder : GetDirectoryTree(base)) {
        // With relativeResults the prefix is the folder relative to base: base "/m/" and folder
        // "/m/a/b/" give "a/b/", and base itself gives "".
        const std::string prefix = relativeResults ? folder.substr(base.size()) : folder;
        ListFolder(folder, prefix, patterns, includeRelativeFolders, includeHidden, *list);
    }
    return kFileOk;
}

std::vector<std::string> GetDirectoryList(std::string_view root, std::string_view extensions,
                                          bool relativeResults, bool includeSubFolders,
                                          bool includeRelativeFolders, bool includeHidden) {
    std::vector<std::string> list;
    GetDirectoryList(root, extensions, relativeResults, includeSubFolders, includeRelativeFolders,
                     includeHidden, &list);
    return list;
}

std::vector<std::string> GetDirectoryList(std::string_view root, std::string_view extensions,
                                          bool includeRelativeFolders, bool includeHidden) {
    // Lists only this folder, with names relative to it.
    return GetDirectoryList(root, extensions, true, false, includeRelativeFolders, includeHidden);
}

std::vector<std::string> GetDirectoryTree(std::string_view root) {
    const std::string base = ensureDirSlash(root);
    // The root comes first, always with a trailing separator, even when it does not exist.
    std::vector<std::string> list{base};
    auto seen = SeenRoot(base);
    AddSubtree(base, list, seen);
    return list;
}

void FindDirectories(std::vector<std::string>& list, std::string_view start) {
    // Appends the sub-folders below start, but not start itself, to whatever list already holds.
    const std::string base = ensureDirSlash(start);
    auto seen = SeenRoot(base);
    AddSubtree(base, list, seen);
}

int DirectoryContainsFileTypes(std::string_view folder, std::string_view extensions,
                               bool includeSubFolders) {
    // Counts the matches, leaving out "./", "../" and hidden entries.
    return static_cast<int>(
        GetDirectoryList(folder, extensions, true, includeSubFolders, false, false).size());
}

std::string makeUniqueFilePath(std::string_view path) {
    if (!Exists(path))
        return std::string(path);
    // The extension is the part StripExtension took off, read from the original path, so
    // "song.SGU" becomes "song_1.SGU", then "song_2.SGU" if that exists too.
    const std::string stem = StripExtension(path);
    const size_t dot = stem.size();
    const std::string extension(path.substr(dot));
    // The count has no upper bound; the loop ends at the first free name.
    for (int n = 1;; ++n) {
        std::string candidate = stem + "_" + std::to_string(n) + extension;
        if (!Exists(candidate))
            return candidate;
    }
}

// --- Searching text files ---

bool findInFile(std::string_view text, std::string_view path, int& line, int& column,
                bool caseSensitive) {
    if (!Exists(path))
        return false;
    const std::vector<std::u16string> lines = TextLines(fileToString(path));
    // line is a 0-based index clamped into the file, and column is 1-based and at least 1; both
    // keep the clamped values when nothing is found.
    line = std::clamp(line, 0, std::max(static_cast<int>(lines.size()) - 1, 0));
    column = std::max(column, 1);
    std::u16string needle = Utf8ToUtf16(text);
    // An empty needle finds nothing.
    if (needle.empty())
        return false;
    if (!caseSensitive)
        needle = AsciiUpper(needle);
    for (int i = line; i < static_cast<int>(lines.size()); ++i) {
        const std::u16string hay = caseSensitive ? lines[i] : AsciiUpper(lines[i]);
        // The same start column applies on every later line, and lines shorter than it are
        // skipped.
        if (static_cast<size_t>(column - 1) > hay.size())
            continue;
        const size_t at = hay.find(needle, static_cast<size_t>(column - 1));
        if (at == std::u16string::npos)
            continue;
        line = i;
        // A hit is reported 1-based: searching "Hello world" for "WORLD" without case from column
        // 1 gives column 7.
        column = static_cast<int>(at) + 1;
        return true;
    }
    return false;
}

bool findInFiles(std::string_view text, const std::vector<std::string>& paths, int& fileIndex,
                 int& line, int& column, bool caseSensitive) {
    if (paths.empty())
        return false;
    // fileIndex is clamped into the list. line and column pass by reference through each
    // findInFile, so later files start at the position the earlier ones left after clamping.
    fileIndex = std::clamp(fileIndex, 0, static_cast<int>(paths.size()) - 1);
    for (int i = fileIndex; i < static_cast<int>(paths.size()); ++i) {
        if (findInFile(text, paths[i], line, column, caseSensitive)) {
            fileIndex = i;
            return true;
        }
    }
    return false;
}

// --- Checksum, version, settings store, clipboard, desktop ---

uint32_t CheckSumFile(std::string_view path) {
    // The same sum without progress reports.
    return CheckSumFile(nullptr, path);
}

uint32_t CheckSumFile(const std::function<void(int64_t)>& progress, std::string_view path) {
    // The file is only read, so a read-only file sums as well; the probe for
    // exclusive use stays, so a file that another holder locks gives 0.
    if (!Exists(path))
        return 0;
    // Opened directly, not through createFileStream, so canOpenFile's test does not apply.
    auto stream = FileStream::Open(path, fmOpenRead);
    // An F_WRLCK probe conflicts with any lock, read or write. A missing or empty file also gives
    // 0.
    if (!stream || !NobodyLocks(stream->Handle(), F_WRLCK))
        return 0;
    constexpr int64_t kBlock = 1000000;
    std::vector<uint8_t> buffer(kBlock);
    uint32_t sum = 0;
    int64_t done = 0;
    while (true) {
        const int64_t n = stream->Read(buffer.data(), kBlock);
        if (n <= 0)
            break;
        for (int64_t i = 0; i < n; ++i) {
            // The running sum never holds 0xFFFFFFFF: reaching it restarts at 0, so 0xFFFFFFFE
            // plus 1 gives 0.
            sum += buffer[i];  // wraps at 2^32
            if (sum == 0xFFFFFFFFu)
                sum = 0;
        }
        done += n;
        // After each block of up to 1,000,000 bytes, progress gets the total number of bytes read
        // so far.
        if (progress)
            progress(done);
    }
    return sum;
}

bool getFileVersion(std::string_view, int16_t* major, int16_t* minor, int16_t* revision,
                    int16_t* build) {
    // Each given part is set to 0 and the result is always false.
    for (int16_t* part : {major, minor, revision, build}) {
        if (part)
            *part = 0;
    }
    return false;
}

bool getApplicationVersion(int16_t* major, int16_t* minor, int16_t* revision, int16_t* build) {
    const ProgramVersion v = JamveraVersion();
    if (major)
        *major = static_cast<int16_t>(v.major);
    if (minor)
        *minor = static_cast<int16_t>(v.minor);
    // The revision is always 0.
    if (revision)
        *revision = 0;
    if (build)
        *build = static_cast<int16_t>(v.build);
    return true;
}

namespace {
// Views are tried 64-bit first, then 32-bit, then the default view.
constexpr RegistryView kLookupOrder[] = {RegistryView::Bits64, RegistryView::Bits32,
                                         RegistryView::Default};
}  // namespace

bool findRegistryKey64or32(RegistryRoot root, std::string_view key) {
    const RegistryStore& store = UserRegistry();
    return std::any_of(std::begin(kLookupOrder), std::end(kLookupOrder),
                       [&](RegistryView view) { return store.KeyExists(root, view, key); });
}

bool findRegistryValue64or32(RegistryRoot root, std::string_view key, std::string_view name,
                             std::string& value) {
    for (RegistryView view : kLookupOrder) {
        const auto found = UserRegistry().Value(root, view, key, name);
        // The first view that holds the value decides; later views are not asked.
        if (!found)
            continue;
        switch (found->type) {
            case RegistryValue::Type::String:
            case RegistryValue::Type::ExpandString:
                // Text values are converted from UTF-8 to the ANSI code page.
                value = Utf8ToAnsi(found->text);
                break;
            case RegistryValue::Type::DWord:
            case RegistryValue::Type::QWord:
                value = std::to_string(found->number);
                break;
            default:
                // Other value types still give true, with an empty value.
                value.clear();
        }
        return true;
    }
    return false;
}

bool clipboardHasText() {
    return Clipboard().hasText();
}

std::string clipboardGetText() {
    return Clipboard().text();
}

bool clipboardSetText(std::string_view utf8) {
    Clipboard().setText(utf8);
    // True when the clipboard reports text afterwards; this does not check that the text equals
    // utf8.
    return Clipboard().hasText();
}

bool OpenFolderSelectFile(std::string_view path) {
    if (!Exists(path))
        return false;
    const std::string folder = IsFolder(path) ? std::string(path) : JVWPathOnly(path);
    // The folder itself is opened, and a bare file name falls back to the current folder; the
    // result is whether the desktop opener started.
    const std::string target = folder.empty() ? JVCurrentDirectory() : folder;
    return OpenWithDesktop(ProgramPath(NativePath(target))).started;
}

bool OpenAndShowFolder(std::string_view folder) {
    if (!IsFolder(folder))
        return false;
    return OpenWithDesktop(ProgramPath(NativePath(folder))).started;
}

void OpenTextEdit(std::string_view path) {
    // There is no existence check, and the result is ignored.
    OpenWithDesktop(ProgramPath(NativePath(path)));
}

void* xGetMem(size_t size) {
    // Size 0 gives null rather than a zero-sized block.
    return size == 0 ? nullptr : std::malloc(size);
}

void xFreeMem(void* block) {
    std::free(block);
}
