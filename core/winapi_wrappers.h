// The one place where 8-bit program text is handed to the system. On Linux
// there are no separate 8-bit and UTF-16 system calls: each wrapper is the
// corresponding operation with its 8-bit text taken as a program path or
// text (core/native_path.h). Beside them: zero-terminated text routines, the
// floating-point guard, message boxes and the remembered current folder.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/window_messages.h"

// Message-box flags and answers, as the program passes and reads them.
inline constexpr uint32_t MB_OK = 0;
inline constexpr uint32_t MB_OKCANCEL = 1;
inline constexpr uint32_t MB_YESNOCANCEL = 3;
inline constexpr uint32_t MB_YESNO = 4;
inline constexpr int32_t IDOK = 1;
inline constexpr int32_t IDCANCEL = 2;
inline constexpr int32_t IDYES = 6;
inline constexpr int32_t IDNO = 7;

// The folder last set by `SetCurrentDirWX` or read by `GetCurrentDirWX`.
extern std::string CURRENT_DIR_WX;

bool CreateDirectoryWX(const char* path, const void* securityAttributes);
bool CopyFileWX(const char* existingName, const char* newName, bool failIfExists);
// There is no Windows folder: 0 (failure), the buffer is left empty.
uint32_t GetWindowsDirectoryWX(char* buffer, uint32_t size);
uint32_t GetSystemDirectoryWX(char* buffer, uint32_t size);
// The user's folder for a CSIDL number (application data, documents, music,
// desktop, programs); false for any other number. `path` holds 260 bytes.
bool SHGetSpecialFolderPathWX(HWND owner, char* path, int32_t folder, bool create);
// The shell's known-folder function does not exist here: 1, `path` null.
int32_t SHGetKnownFolderPathWX(const void* folderId, uint32_t flags, void* token, char16_t** path);
// Loads a shared library; null when it cannot.
void* LoadLibraryWX(const char* path);
LRESULT SendMessageWX(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
bool PostMessageWX(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

char* StrAllocWX(size_t size);
void StrDisposeWX(char* text);
size_t StrLenWX(const char* text);
// The first occurrence of the needle (converted to the ANSI code page); null
// when absent or empty.
const char* StrPosWX(const char* text, std::u16string_view needle);
char* StrCopy(char* destination, const char* source);
std::string StrPas(const char* text);
// Renames a file, never over an existing one; std::system_error on failure.
void RenameWX(std::string_view oldName, std::string_view newName);
std::string GetCurrentDirWX();
bool SetCurrentDirWX(std::string_view folder);

// Shows a message box (owned by the main window) and answers the button
// pressed: IDOK, or IDYES/IDNO (IDOK/IDCANCEL) for the question forms.
int32_t AppMessageBoxWX(std::string_view text, std::string_view caption, uint32_t flags);
int32_t MessageBoxWX(HWND owner, const char* text, const char* caption, uint32_t flags);
int32_t MessageBoxWX(HWND owner, std::u16string_view text, std::u16string_view caption,
                     uint32_t flags);

void clearPendingFPUExceptions();
// Masks every floating-point exception of the calling thread (division by
// zero gives infinity); with `reset` the default control words come back,
// which mask them as well.
void preventDivZeroError(bool reset);
