/*
 * Gives the program's DOS- and Windows-style folder and name calls their Linux meaning. The
 * current-folder calls all go through CurrentFolder and ChangeFolder, so they share the process's
 * working folder, and most cut their text to 255 bytes. Name splitting walks a text one character
 * at a time, stepping over the second byte of a double-byte character. FolderEnd and ExtensionDot
 * use this walk to find the folder, name and extension parts that the other name calls build on.
 * Long and short name calls pass names through unchanged, and the Windows version tests give fixed
 * answers.
 */
#include "core/files/path_names.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "core/ansi_text.h"
#include "core/files/file_stream.h"
#include "core/files/folder_lookup.h"
#include "core/files/io_result.h"
#include "core/files/native_path.h"
#include "core/string_lookup.h"

// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

namespace fs = std::filesystem;

namespace {

// The 255-byte limit that most returned texts are cut to.
constexpr size_t kShortString = 255;

std::string Cut(std::string text, size_t max) {
    if (text.size() > max)
        text.resize(max);
    return text;
}

std::string CurrentFolder() {
    std::error_code ec;
    const fs::path cwd = fs::current_path(ec);
    // When the working folder cannot be read, the text is empty, and callers then see an empty
    // folder.
    return ec ? std::string() : ProgramPath(cwd);
}

bool ChangeFolder(std::string_view folder) {
    if (folder.empty())
        return false;
    std::error_code ec;
    // The text goes through NativePath, so "C:\x" changes to /x. An empty text is refused above
    // instead of being passed on.
    fs::current_path(NativePath(folder), ec);
    return !ec;
}

bool IsLead(char c) {
    return IsDBCS(static_cast<uint8_t>(c));
}

// Index just behind the folder part's delimiter (0 when there is none).
size_t FolderEnd(std::string_view path) {
    size_t end = 0;
    if (HasDriveLetter(path))
        end = 2;
    // Stepping two bytes at a lead byte keeps a trail byte equal to '\' from being taken as a
    // separator. "C:\Songs\a.sgu" has its last separator at 8, giving 9. "C:a.sgu" gives 2 from
    // the drive alone.
    for (size_t i = 0; i < path.size(); i += IsLead(path[i]) ? 2 : 1) {
        if (IsPathSeparator(path[i]))
            end = i + 1;
    }
    return std::min(end, path.size());
}

// Index of the extension's dot inside the name part, or npos.
size_t ExtensionDot(std::string_view path) {
    const size_t start = FolderEnd(path);
    size_t dot = std::string_view::npos;
    // Only the last dot after the folder part counts. "a.b.sgu" gives 3, and the dot in a folder
    // such as "v1.2/x" is ignored.
    for (size_t i = start; i < path.size(); i += IsLead(path[i]) ? 2 : 1) {
        if (path[i] == '.')
            dot = i;
    }
    return dot;
}

// True only for a drive followed by one separator, "C:\" or "C:/".
bool IsDriveRoot(std::string_view path) {
    return path.size() == 3 && HasDriveLetter(path) && IsPathSeparator(path[2]);
}

}  // namespace

// --- Current folder ---

void GetCurDir(char* buffer, uint8_t) {
    if (!buffer)
        return;
    // The caller's buffer must hold 256 bytes: at most 255 of text and the NUL. The size argument
    // is not used.
    const std::string folder = Cut(CurrentFolder(), kShortString);
    std::memcpy(buffer, folder.c_str(), folder.size() + 1);
}

void SetCurDir(const char* folder) {
    if (folder)
        ChangeFolder(folder);
}

std::string VTGetCurrentDirectory() {
    return Cut(CurrentFolder(), kShortString);
}

void VTSetCurrentDirectory(std::string_view folder) {
    ChangeFolder(folder);
}

void CurDisk(char& drive) {
    const std::string folder = CurrentFolder();
    // The result is '/' when the working folder cannot be read. Otherwise it is the folder's first
    // character, which for a Linux absolute path is '/'.
    drive = folder.empty() ? '/' : folder[0];
}

void SelectDisk(char) {
    // Linux has no drives, so any drive letter selects the root folder.
    ChangeFolder("/");
}

std::string JVWCurDirN(std::string& out, int maxLength) {
    // A negative maxLength counts as 0 and gives an empty text.
    out = Cut(CurrentFolder(), static_cast<size_t>(std::max(maxLength, 0)));
    return out;
}

std::string JVCurrentDirectory() {
    return Cut(CurrentFolder(), kShortString);
}

std::string JVCurrentFolder() {
    return JVCurrentDirectory();
}

void JVSetCurrentDirectory(std::string_view folder) {
    ChangeFolder(folder);
}

void JVSetCurrentFolder(std::string_view folder) {
    ChangeFolder(folder);
}

std::string LFNJVWCurDIrN() {
    return JVCurrentDirectory();
}

int LFNGetDir(int, std::string& out, int maxLength) {
    std::error_code ec;
    const fs::path cwd = fs::current_path(ec);
    // A failure is returned as DosErrorOfErrno of the error code's value, with out cleared.
    // Success returns 0.
    if (ec) {
        out.clear();
        return DosErrorOfErrno(ec.value());
    }
    out = Cut(ProgramPath(cwd), static_cast<size_t>(std::max(maxLength, 0)));
    return 0;
}

int LFNChDir(std::string_view folder) {
    ChangeFolder(folder);
    // Reading IOResult clears any result left pending.
    IOResult();
    return 0;
}

void JVWChgDirN(std::string_view path) {
    std::string folder(path);
    // Only texts longer than 3 lose a trailing separator. "C:\" and "/" stay as they are, while
    // "/home/u/" becomes "/home/u".
    if (folder.size() > 3 && EndsWithSeparator(folder))
        folder.pop_back();
    // The drive step moves to the root first. ChangeFolder then maps the drive part away through
    // NativePath.
    if (HasDriveLetter(folder))
        SelectDisk(folder[0]);
    ChangeFolder(folder);
}

// --- Path composition ---

bool IsPathSeparator(char c) {
    return c == '/' || c == '\\';
}

char SeparatorOf(std::string_view path) {
    // The result is '\' only for a text that uses back-slashes and no slash. An empty text gets
    // '/'.
    return path.find('\\') != std::string_view::npos && path.find('/') == std::string_view::npos
               ? '\\'
               : '/';
}

bool EndsWithSeparator(std::string_view path) {
    if (path.empty())
        return false;
    // JLastCharStr's 1-based position of the last character must be the final byte. Otherwise a
    // trail byte of a double-byte character could count as a separator.
    const size_t last = static_cast<size_t>(JLastCharStr(path)) - 1;
    return last == path.size() - 1 && IsPathSeparator(path[last]);
}

std::string Wtpjvw::AddBackSlash(std::string_view path) {
    std::string out(path);
    // An empty text stays empty here, whereas Qsdlib::AddBackSlash turns it into "/".
    if (!out.empty() && !EndsWithSeparator(out))
        out += SeparatorOf(path);
    return out;
}

std::unique_ptr<FileStream> Wtpjvw::ResetRead(std::string_view name) {
    return FileStream::Open(name, fmOpenRead);
}

std::string Qsdlib::AddBackSlash(std::string_view path) {
    std::string out(path);
    if (!EndsWithSeparator(out))
        out += SeparatorOf(path);
    // The result, separator included, is cut to 255 bytes.
    return Cut(out, kShortString);
}

void Qsdlib::AddSlash(std::string& path, int capacity) {
    // The separator is added only while the text is shorter than capacity.
    if (!EndsWithSeparator(path) && static_cast<int>(path.size()) < capacity) {
        path += SeparatorOf(path);
    }
}

std::string Qsdlib::CurrentPath() {
    std::string folder = JVCurrentDirectory();
    // The root "/" comes back as an empty text.
    if (EndsWithSeparator(folder))
        folder.pop_back();
    return folder;
}

std::string MaybeRemoveBackSlash(std::string_view path) {
    std::string out(path);
    // A one-character "/" and a drive root such as "C:\" are kept. "/a/b/" becomes "/a/b".
    if (out.size() > 1 && !IsDriveRoot(out) && EndsWithSeparator(out))
        out.pop_back();
    return out;
}

std::string AddFrontPath(std::string_view path) {
    const std::string folder = Wtpjvw::AddBackSlash(CurrentFolder());
    // Texts under 3 bytes are always taken as relative: "a" in /home/u gives "/home/u/a", cut to
    // 250 bytes.
    if (path.size() < 3)
        return Cut(folder + std::string(path), 250);
    // A lead byte first means path[1] is a trail byte and not a drive colon, so the name is taken
    // as relative.
    if (IsLead(path[0]))
        return Cut(folder + std::string(path), 180);
    if (path[1] == ':')
        return std::string(path);  // names a drive
    if (IsPathSeparator(path[0]) && IsPathSeparator(path[1]))
        return std::string(path);  // network
    if (IsPathSeparator(path[0]))
        return Cut(std::string(path), 180);  // rooted
    if (path[0] == ':' && IsPathSeparator(path[1])) {
        return Cut(std::string(path.substr(1)), 180);  // a rooted path whose drive is lost
    }
    // Everything else is relative to the working folder and cut to 180 bytes.
    return Cut(folder + std::string(path), 180);
}

std::string AddPath(std::string_view path) {
    return AddFrontPath(path);
}

std::string ExpandPath(std::string_view path) {
    return AddFrontPath(path);
}

// --- Name parts ---

std::string JVWPathOnly(std::string_view path) {
    // The folder part keeps its trailing separator: "C:\Songs\a.sgu" gives "C:\Songs\".
    return Cut(std::string(path.substr(0, FolderEnd(path))), kShortString);
}

std::string FileOnly(std::string_view path) {
    return std::string(path.substr(FolderEnd(path)));
}

std::string ExtensionOnly(std::string_view path) {
    const size_t dot = ExtensionDot(path);
    if (dot == std::string_view::npos)
        return {};
    // "a." gives ".", so a bare trailing dot is told apart from no extension.
    if (dot + 1 == path.size())
        return ".";
    return std::string(path.substr(dot + 1));
}

std::string StripExtension(std::string_view path) {
    const size_t dot = ExtensionDot(path);
    return std::string(dot == std::string_view::npos ? path : path.substr(0, dot));
}

std::string NamePartOnly(std::string_view path) {
    return StripExtension(FileOnly(path));
}

std::string Qsdlib::ExtractFileNameOnly(std::string_view path) {
    // The scan from the end that the name lookups always used; it gives what
    // `NamePartOnly` gives.
    size_t dot = std::string_view::npos;
    size_t delimiter = std::string_view::npos;
    // Scanning backward, the first dot seen is the last one in the text. The scan stops at the
    // last separator or at the colon of a leading drive, so "C:a.b.sgu" gives "a.b".
    for (size_t i = path.size(); i-- > 0;) {
        if (dot == std::string_view::npos && path[i] == '.')
            dot = i;
        if (IsPathSeparator(path[i]) || (i == 1 && HasDriveLetter(path))) {
            delimiter = i;
            break;
        }
    }
    const size_t start = delimiter == std::string_view::npos ? 0 : delimiter + 1;
    const size_t end = dot == std::string_view::npos || dot < start ? path.size() : dot;
    return Cut(std::string(path.substr(start, end - start)), kShortString);
}

void Qsdlib::Filesplit(const char* path, char* folder, char* name, char* extension) {
    const std::string_view p = path ? std::string_view(path) : std::string_view();
    // Input beyond 255 bytes is dropped, so each part fits a 256-byte buffer. A null buffer skips
    // its part.
    const std::string text(p.substr(0, std::min(p.size(), kShortString)));
    auto put = [](char* buffer, const std::string& part) {
        if (buffer)
            std::memcpy(buffer, part.c_str(), std::min(part.size(), kShortString) + 1);
    };
    const std::string file = FileOnly(text);
    const size_t dot = ExtensionDot(file);
    put(folder, JVWPathOnly(text));
    put(name, file.substr(0, dot == std::string::npos ? file.size() : dot));
    // Unlike ExtensionOnly, this extension keeps its dot: "a.sgu" gives ".sgu".
    put(extension, dot == std::string::npos ? std::string() : file.substr(dot));
}

void JVFileSplit(std::string_view path, std::string& folder, int folderMax, std::string& name,
                 int nameMax, std::string& extension, int extensionMax) {
    // Each buffer is 256 bytes, the most Filesplit writes.
    char f[256];
    char n[256];
    char e[256];
    const std::string text(path.substr(0, std::min(path.size(), kShortString)));
    Qsdlib::Filesplit(text.c_str(), f, n, e);
    folder = Cut(f, static_cast<size_t>(std::max(folderMax, 0)));
    name = Cut(n, static_cast<size_t>(std::max(nameMax, 0)));
    extension = Cut(e, static_cast<size_t>(std::max(extensionMax, 0)));
}

std::string UpExt(std::string_view path) {
    const std::string ext = StrUPCase(ExtensionOnly(path));
    // ExtensionOnly leaves out the dot, so its length is that of the tail to replace: "a.sgu"
    // becomes "a.SGU". For "." the one-byte "." would cover the whole text, so the text is
    // returned as given.
    if (ext.size() >= path.size())
        return std::string(path);
    return std::string(path.substr(0, path.size() - ext.size())) + ext;
}

std::string StrUPCase(std::string_view text) {
    std::string out(text);
    for (size_t i = 0; i < out.size(); ++i) {
        // The byte after a lead byte is skipped, so a trail byte in the a-z range stays unchanged.
        if (IsLead(out[i])) {
            ++i;
        } else if (out[i] >= 'a' && out[i] <= 'z') {
            out[i] = static_cast<char>(out[i] - 'a' + 'A');
        }
    }
    return out;
}

// --- Long and short names ---

bool UsingLFN() {
    return true;
}

std::string LFN1(std::string_view name) {
    return std::string(name);
}

std::string SFN(std::string_view name) {
    return std::string(name);
}

int LFNGetShortPath(bool, std::string_view source, int, std::string& target, int maxLength) {
    // Linux keeps no separate short names, so the source is copied, cut to maxLength, and 0 is
    // returned.
    target = Cut(std::string(source), static_cast<size_t>(std::max(maxLength, 0)));
    return 0;
}

int LFNGetLongPath(bool, std::string_view source, int, std::string& target, int maxLength) {
    target = Cut(std::string(source), static_cast<size_t>(std::max(maxLength, 0)));
    return 0;
}

std::string LongFileName(std::string_view name) {
    if (name.size() >= 2 && IsPathSeparator(name[0]) && IsPathSeparator(name[1])) {
        return std::string(name);  // a network name stays as given
    }
    fs::path full = NativePath(name);
    // Relative names are joined to the working folder and normalised lexically, so "." and ".."
    // are removed before any lookup.
    if (full.is_relative())
        full = NativePath(CurrentFolder()) / full;
    full = full.lexically_normal();
    fs::path resolved = full.root_path();
    const fs::path relative = full.relative_path();
    auto part = relative.begin();
    const auto end = relative.end();
    // Each part is matched in its folder exactly or else ignoring case. Once a part is not found,
    // the rest is appended as given, so "/home/u/songs/new/a.sgu" gives "/home/u/Songs/new/a.sgu"
    // when only Songs exists. The empty part left by a trailing separator is skipped.
    for (; part != end; ++part) {
        if (part->empty())
            continue;
        const auto found = FindNameInFolder(resolved, part->string());
        if (!found)
            break;
        resolved = *found;
    }
    for (; part != end; ++part)
        resolved /= *part;
    return Cut(ProgramPath(resolved), kShortString);
}

std::string MessageStringForUnableToBeUsingLFN() {
    // WindowsNT always returns false here, so gWindowsVersion alone chooses the message.
    if (WindowsNT())
        return SR80(4186);
    return SR80(gWindowsVersion > 349 ? 4188 : 4187);
}

void MakeLFNZeroBytes(std::string_view, bool) {}

void MakeLFNZeroBytes1(std::string_view, bool) {}

// --- Files by name ---

int64_t FnFileSize(const FileStream& file, int recordSize) {
    const int64_t bytes = file.Size();
    // A negative size sets the per-thread result from errno and gives 0.
    if (bytes < 0) {
        SetIOResultFromErrno();
        return 0;
    }
    // With a record size the result counts whole records: 1000 bytes in 128-byte records gives 7.
    return recordSize > 0 ? bytes / recordSize : bytes;
}

int64_t SizeOfClosedFile(std::string_view name) {
    if (name.empty())
        return 0;
    return Qsdlib::SizeOfFile(name);
}

int64_t Qsdlib::SizeOfFile(std::string_view name) {
    const auto file = Wtpjvw::ResetRead(name);
    const int64_t size = file ? file->Size() : 0;
    // Clears whatever result the open left, so a missing file gives 0 with no pending result.
    IOResult();
    return std::max<int64_t>(size, 0);
}

bool Qsdlib::ExistFile(const char* name) {
    std::error_code ec;
    return name && *name && fs::exists(NativePath(name), ec);
}

bool Qsdlib::EraseFile(std::string_view name) {
    if (name.empty())
        return false;
    std::error_code ec;
    const fs::path path = NativePath(name);
    // Folders are never removed here.
    if (fs::is_directory(path, ec))
        return false;
    return fs::remove(path, ec) && !ec;
}

void EraseZeroByteFile(std::string_view name) {
    if (name.empty())
        return;
    std::error_code ec;
    const fs::path path = NativePath(name);
    // Only regular files of size 0 are removed.
    if (fs::is_regular_file(path, ec) && Qsdlib::SizeOfFile(name) == 0)
        fs::remove(path, ec);
}

int LFNRename(std::string_view oldName, std::string_view newName) {
    std::string target(newName);
    // ';' counts as a folder delimiter too. A new name without a folder goes beside the old file:
    // "/s/a.sgu" to "b.sgu" renames to "/s/b.sgu".
    const bool bareNew = newName.find_first_of(";/\\") == std::string_view::npos;
    const bool oldHasFolder = oldName.find_first_of(";/\\") != std::string_view::npos;
    if (bareNew && oldHasFolder)
        target = JVWPathOnly(oldName) + target;  // beside the old file
    const fs::path from = NativePath(oldName);
    const fs::path to = NativePath(target);
    if (oldName.empty() || newName.empty())
        return 1;
    // RENAME_NOREPLACE makes the rename fail when the target exists instead of overwriting it.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EXDEV)
        return 1;
    // Across file systems: copy, then remove the original.
    std::error_code ec;
    // copy_options::none also refuses an existing target. When the original then cannot be
    // removed, the copy is removed, so only one file remains.
    if (!fs::copy_file(from, to, fs::copy_options::none, ec) || ec)
        return 1;
    if (!fs::remove(from, ec)) {
        fs::remove(to, ec);
        return 1;
    }
    return 0;
}

// --- Windows version tests ---

bool WindowsNT() {
    // Each version test returns a constant except xWindows95, which reads gWindowsVersion.
    return false;
}

bool xWindowsXP() {
    return false;
}

bool WindowsXPOrNewer() {
    return true;
}

bool WindowsVistaOrNewer() {
    return true;
}

int WindowsMajorVersion() {
    return 10;
}

double Qsdlib::WindowsVersion() {
    return 10.0;
}

bool xWindows95() {
    // True for gWindowsVersion from 395 through 400.
    return gWindowsVersion >= 395 && gWindowsVersion <= 400;
}

bool xWindows32Bit() {
    return true;
}
