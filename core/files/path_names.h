// Building and taking apart path texts, the process's current folder, files
// by name and the version tests. Path texts may use '/' or the older '\' as
// separator; the folder part ends at the last separator or at a drive's
// colon. On Linux a drive maps to the root (core/native_path.h), short names
// are the long names, and the program runs on "Windows 10".
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class FileStream;

// --- Current folder ---
// Writes the current folder (at most 255 bytes, zero-terminated) into a
// buffer of at least 256 bytes; the drive number is ignored.
void GetCurDir(char* buffer, uint8_t drive);
void SetCurDir(const char* folder);
std::string VTGetCurrentDirectory();
void VTSetCurrentDirectory(std::string_view folder);
// The first character of the current folder (its drive).
void CurDisk(char& drive);
// Makes the root current.
void SelectDisk(char drive);
std::string JVWCurDirN(std::string& out, int maxLength);
std::string JVCurrentDirectory();
std::string JVCurrentFolder();
void JVSetCurrentDirectory(std::string_view folder);
void JVSetCurrentFolder(std::string_view folder);
std::string LFNJVWCurDIrN();
// 0, or the DOS error of the query.
int LFNGetDir(int drive, std::string& out, int maxLength);
int LFNChDir(std::string_view folder);
// Changes to the folder (after its drive); failures leave the folder as is.
void JVWChgDirN(std::string_view path);

// --- Path composition ---
namespace Wtpjvw {
// Appends a separator unless the text is empty or already ends in one.
std::string AddBackSlash(std::string_view path);
// Opens an existing file for reading only.
std::unique_ptr<FileStream> ResetRead(std::string_view name);
}  // namespace Wtpjvw

namespace Qsdlib {
// As `Wtpjvw::AddBackSlash`, but an empty text becomes a lone separator and
// the result is cut at 255.
std::string AddBackSlash(std::string_view path);
void AddSlash(std::string& path, int capacity);
// The current folder without one trailing separator ("/" gives "").
std::string CurrentPath();
std::string ExtractFileNameOnly(std::string_view path);
// Splits a path into folder (with its delimiter), name and extension (with
// its dot); each buffer holds at least 256 bytes and may be null.
void Filesplit(const char* path, char* folder, char* name, char* extension);
// File size of a closed file; 0 when it cannot be opened.
int64_t SizeOfFile(std::string_view name);
bool ExistFile(const char* name);
bool EraseFile(std::string_view name);
double WindowsVersion();
}  // namespace Qsdlib

// The separator a path already uses: '\' for a path written only with '\',
// else '/'.
char SeparatorOf(std::string_view path);
bool IsPathSeparator(char c);
// True when the last character is a one-byte separator.
bool EndsWithSeparator(std::string_view path);
// Drops one trailing separator unless the path is a root ("/", "C:\").
std::string MaybeRemoveBackSlash(std::string_view path);
// Makes a relative path absolute against the current folder.
std::string AddFrontPath(std::string_view path);
std::string AddPath(std::string_view path);
std::string ExpandPath(std::string_view path);

// --- Name parts ---
std::string JVWPathOnly(std::string_view path);
std::string FileOnly(std::string_view path);
// Without the dot; "." for a name ending in a dot; empty without extension.
std::string ExtensionOnly(std::string_view path);
std::string StripExtension(std::string_view path);
std::string NamePartOnly(std::string_view path);
void JVFileSplit(std::string_view path, std::string& folder, int folderMax, std::string& name,
                 int nameMax, std::string& extension, int extensionMax);
// Upper-cases the extension (a-z only).
std::string UpExt(std::string_view path);
// Upper-cases a-z; double-byte characters stay as they are.
std::string StrUPCase(std::string_view text);

// --- Long and short names ---
bool UsingLFN();
std::string LFN1(std::string_view name);
std::string SFN(std::string_view name);
int LFNGetShortPath(bool flag, std::string_view source, int ignored, std::string& target,
                    int maxLength);
int LFNGetLongPath(bool flag, std::string_view source, int ignored, std::string& target,
                   int maxLength);
// The absolute path with each existing component spelled as on disk (found
// ignoring case); the part that does not exist stays as given.
std::string LongFileName(std::string_view name);
// Why a long-name function is not available (text 4186, 4188 or 4187).
std::string MessageStringForUnableToBeUsingLFN();
void MakeLFNZeroBytes(std::string_view name, bool erase);
void MakeLFNZeroBytes1(std::string_view name, bool erase);

// --- Files by name ---
// Size in records of an open file.
int64_t FnFileSize(const FileStream& file, int recordSize);
// Size in bytes of a file that is not open; 0 for an empty name, a missing
// or an unreadable file.
int64_t SizeOfClosedFile(std::string_view name);
// Deletes the file when it exists and is empty.
void EraseZeroByteFile(std::string_view name);
// Renames or moves a file, never over an existing one; a bare new name lands
// beside the old file. 0 on success, 1 on failure.
int LFNRename(std::string_view oldName, std::string_view newName);

// --- Windows version tests (Linux counts as Windows 10) ---
bool WindowsNT();
bool xWindowsXP();
bool WindowsXPOrNewer();
bool WindowsVistaOrNewer();
int WindowsMajorVersion();
bool xWindows95();
bool xWindows32Bit();
