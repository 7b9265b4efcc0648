// Ordinary file-system work with small result codes in place of exceptions:
// whole-file reads and writes, streams opened after a probe that the file is
// free, copying and moving, folders and folder listings, searching text
// files, the download checksum, the settings store (registry) look-ups, the
// clipboard and opening folders and files in the desktop's programs.
// Paths are the program's path texts (core/native_path.h).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry_store.h"

class FileStream;

// Result codes.
inline constexpr int kFileOk = 0;
inline constexpr int kFolderMissing = 120;
inline constexpr int kFileIoFailure = -36;
inline constexpr int kFileMissing = -43;
inline constexpr int kFileInUse = -45;
inline constexpr int kListMissing = -50;

// --- File streams ---
// True when the file does not exist; false for fmCreate on an existing file;
// else whether the file opens with the mode and nobody holds a lock on it
// that the mode's share rule forbids (mode 2 asks for exclusive use).
bool canOpenFile(std::string_view path, int mode);
// 0 and the stream; -45 when `canOpenFile` says no; -36 when it cannot be
// opened or created. The share flags are not enforced on Linux.
int createFileStream(std::unique_ptr<FileStream>& stream, std::string_view path, int mode,
                     int share);
std::unique_ptr<FileStream> createFileStream(std::string_view path, int mode, int share);
// An existing file for reading and writing, a missing one created.
std::unique_ptr<FileStream> createFileStream(std::string_view path);

// --- Whole files ---
// Replaces the file's content; false when the folder is missing or not every
// byte was written.
bool memToFile(std::string_view path, const void* block, int64_t size);
// Bytes appended, 120 for a missing folder, -36 when it cannot be opened.
int64_t memToFileAppend(std::string_view path, const void* block, int64_t size);
// As `memToFileAppend` without the folder check; -1 when it cannot be opened.
int64_t FileAppendBlock(const void* block, int64_t size, std::string_view path);
// The whole file in a block from `xGetMem` (free it with `xFreeMem`).
bool fileToMem(std::string_view path, void*& block, int64_t& size);
// Reads up to `size` bytes from `offset`; `size` becomes the count read.
bool fileToBuffer(std::string_view path, void* buffer, int64_t& size, int64_t offset,
                  bool sizeMustMatch);
bool fileToBuffer(std::string_view path, void* buffer, int64_t& size, bool sizeMustMatch);
std::string fileToString(std::string_view path);
bool stringToFile(std::string_view path, std::string_view text);
// Size in bytes; -43 for a missing file, the `createFileStream` code when it
// cannot be opened; with `zeroIfError` every negative result is 0.
int64_t GetFileSize(std::string_view path, bool zeroIfError);

// --- Copying, moving, deleting ---
// Copies with the source's modification time.
bool xCopyFile(std::string_view source, std::string_view destination, bool failIfExists);
// 0; -1 missing source, -2 missing destination folder, -3 destination exists
// (no overwrite), -4 it cannot be deleted, -5 the move failed, -6 the copy
// to another file system failed, -7 the source could not be deleted after it.
int xMoveFile(std::string_view source, std::string_view destination, bool overwrite);
bool possiblyDeleteFile(std::string_view path);

// --- Folders ---
// Appends a separator unless there is one; an empty path gives a lone one.
std::string ensureDirSlash(std::string_view path);
// 0 when the folder exists; 120 when missing and not to be created; else
// creates that one level: 0, or -36 when it still does not exist.
int ensureDirectoryExists(std::string_view path, bool create);
// The folder of the running program file, with a trailing separator.
std::string absoluteAppPath();
// The Windows folder: there is none on Linux, so always empty.
std::string getWindowsPath();
// Entries of `root` whose lower-case name ends with one of the comma-
// separated `extensions` ("\" names sub-folders, which get a trailing '/';
// an empty pattern matches all). See the behaviour of each flag in the
// implementation. -50 without a list, else 0.
int GetDirectoryList(std::string_view root, std::string_view extensions, bool relativeResults,
                     bool includeSubFolders, bool includeRelativeFolders, bool includeHidden,
                     std::vector<std::string>* list);
std::vector<std::string> GetDirectoryList(std::string_view root, std::string_view extensions,
                                          bool relativeResults, bool includeSubFolders,
                                          bool includeRelativeFolders, bool includeHidden);
// Entry names of the root alone.
std::vector<std::string> GetDirectoryList(std::string_view root, std::string_view extensions,
                                          bool includeRelativeFolders, bool includeHidden);
// The root and every folder below it (each with a trailing separator): the
// children of a folder stand together, each child's subtree after them all.
std::vector<std::string> GetDirectoryTree(std::string_view root);
void FindDirectories(std::vector<std::string>& list, std::string_view start);
int DirectoryContainsFileTypes(std::string_view folder, std::string_view extensions,
                               bool includeSubFolders);
// The path, or name_1.ext, name_2.ext, ... whichever names no file.
std::string makeUniqueFilePath(std::string_view path);

// --- Searching text files (lines and columns as the UI counts them:
// 0-based lines, 1-based UTF-16 columns) ---
bool findInFile(std::string_view text, std::string_view path, int& line, int& column,
                bool caseSensitive);
bool findInFiles(std::string_view text, const std::vector<std::string>& paths, int& fileIndex,
                 int& line, int& column, bool caseSensitive);

// --- Checksum, version, settings store, clipboard, desktop ---
// The sum of the file's bytes as the update server computes it; 0 when the
// file cannot be read or another holder has it locked.
uint32_t CheckSumFile(std::string_view path);
uint32_t CheckSumFile(const std::function<void(int64_t bytesDone)>& progress,
                      std::string_view path);
// Linux program files carry no version block: false and zeros.
bool getFileVersion(std::string_view path, int16_t* major, int16_t* minor, int16_t* revision,
                    int16_t* build);
// The running program's own version.
bool getApplicationVersion(int16_t* major, int16_t* minor, int16_t* revision, int16_t* build);
// Look-ups in the settings store: the 64-bit view, the 32-bit view, then the
// default view.
bool findRegistryKey64or32(RegistryRoot root, std::string_view key);
// A text value as 8-bit text, a number as its decimal digits, any other kind
// as an empty text (still true).
bool findRegistryValue64or32(RegistryRoot root, std::string_view key, std::string_view name,
                             std::string& value);
bool clipboardHasText();
std::string clipboardGetText();  // UTF-8
bool clipboardSetText(std::string_view utf8);
// Opens the folder that holds the file (or the folder itself) in the
// desktop's file manager; false when there is no such file or folder or
// nothing could be started.
bool OpenFolderSelectFile(std::string_view path);
bool OpenAndShowFolder(std::string_view folder);
// Opens a text file with the desktop's program for it.
void OpenTextEdit(std::string_view path);

void* xGetMem(size_t size);
void xFreeMem(void* block);
