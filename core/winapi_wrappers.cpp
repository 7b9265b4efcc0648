/*
 * Maps the program's Windows-style calls for files, folders, libraries, window messages, text
 * buffers and message boxes onto the C++ filesystem library, POSIX calls and the platform's notice
 * and message services. Each 8-bit path goes through NativePath first. Failures come back as
 * false, null or zero through the std::error_code overloads, except in RenameWX, which throws. The
 * current-folder pair keeps CURRENT_DIR_WX in step with the process's working folder, and the
 * floating-point guard sets the calling thread's control words.
 */
#include "core/winapi_wrappers.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>

#include <cerrno>
#include <cfenv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#if defined(__x86_64__) || defined(__i386__)
#include <fpu_control.h>
#include <xmmintrin.h>
#endif

#include "core/ansi_text.h"
#include "core/code_page.h"
#include "core/files/native_path.h"
#include "core/files/path_names.h"
#include "platform/message_dispatch.h"
#include "platform/user_notices.h"

namespace fs = std::filesystem;

// GetCurrentDirWX and SetCurrentDirWX both write this; SetCurrentDirWX stores the folder text as
// given, whether or not the change succeeds.
std::string CURRENT_DIR_WX;

namespace {

// Falls back to /tmp when HOME is unset or empty, so every folder built from it has a non-empty
// root.
fs::path Home() {
    const char* home = std::getenv("HOME");
    return home && *home ? fs::path(home) : fs::path("/tmp");
}

// An empty value counts as unset, the same as a missing one.
fs::path EnvOr(const char* name, const fs::path& fallback) {
    const char* value = std::getenv(name);
    return value && *value ? fs::path(value) : fallback;
}

// The low four bits of flags pick the button set. Both question forms answer only yes or no, so
// MB_YESNOCANCEL never yields IDCANCEL. Every other set, MB_OK included, just shows the message
// and answers IDOK.
int32_t Ask(const std::string& text, const std::string& caption, uint32_t flags) {
    switch (flags & 0x0F) {
        case MB_YESNO:
        case MB_YESNOCANCEL:
            return Notices().askYesNo(text, caption) ? IDYES : IDNO;
        case MB_OKCANCEL:
            return Notices().askYesNo(text, caption) ? IDOK : IDCANCEL;
        default:
            Notices().showMessage(text, caption);
            return IDOK;
    }
}

}  // namespace

// The security attributes are ignored. The result is false when the folder already exists, because
// create_directory then reports that nothing was created, and also when a parent folder is
// missing.
bool CreateDirectoryWX(const char* path, const void*) {
    if (!path || !*path)
        return false;
    std::error_code ec;
    return fs::create_directory(NativePath(path), ec) && !ec;
}

bool CopyFileWX(const char* existingName, const char* newName, bool failIfExists) {
    if (!existingName || !newName)
        return false;
    std::error_code ec;
    // With failIfExists, an existing target makes copy_file fail and set ec, so the result is
    // false.
    const auto options =
        failIfExists ? fs::copy_options::none : fs::copy_options::overwrite_existing;
    return fs::copy_file(NativePath(existingName), NativePath(newName), options, ec) && !ec;
}

// Clears the buffer only when it has room for the terminator.
uint32_t GetWindowsDirectoryWX(char* buffer, uint32_t size) {
    if (buffer && size > 0)
        buffer[0] = '\0';
    return 0;
}

uint32_t GetSystemDirectoryWX(char* buffer, uint32_t size) {
    return GetWindowsDirectoryWX(buffer, size);
}

// The owner window is ignored. The folder is built as a path and created if asked, with a creation
// failure ignored. It is then copied into path together with its terminator.
bool SHGetSpecialFolderPathWX(HWND, char* path, int32_t folder, bool create) {
    if (!path)
        return false;
    fs::path place;
    switch (folder) {
        case 0x05:  // documents
            place = Home() / "Documents";
            break;
        case 0x0D:  // music
            place = Home() / "Music";
            break;
        case 0x10:  // desktop
            place = Home() / "Desktop";
            break;
        case 0x1A:  // application data (roaming)
            // A non-empty XDG variable wins; otherwise the folder is ~/.config under the home that
            // Home finds.
            place = EnvOr("XDG_CONFIG_HOME", Home() / ".config");
            break;
        case 0x1C:  // local application data
            place = EnvOr("XDG_DATA_HOME", Home() / ".local/share");
            break;
        case 0x26:  // programs
        case 0x2A:
            place = "/usr/lib";
            break;
        default:
            return false;
    }
    std::error_code ec;
    if (create)
        fs::create_directories(place, ec);
    const std::string text = place.string();
    // A path of 260 characters or more would not fit with its terminator in the 260-byte buffer,
    // so it is refused and path is left as it was.
    if (text.size() >= 260)
        return false;
    std::memcpy(path, text.c_str(), text.size() + 1);
    return true;
}

int32_t SHGetKnownFolderPathWX(const void*, uint32_t, void*, char16_t** path) {
    (void)path;  // left untouched, as without the shell function
    return 1;
}

void* LoadLibraryWX(const char* path) {
    if (!path || !*path)
        return nullptr;
    // RTLD_NOW resolves every symbol at load, so a library with unresolved symbols fails here
    // rather than at first use. RTLD_LOCAL keeps its symbols from resolving libraries loaded
    // later.
    return dlopen(NativePath(path).c_str(), RTLD_NOW | RTLD_LOCAL);
}

LRESULT SendMessageWX(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return SendMessage(window, message, wParam, lParam);
}

bool PostMessageWX(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return PostMessage(window, message, wParam, lParam);
}

char* StrAllocWX(size_t size) {
    // A zero size still allocates one byte, and the trailing () zero-fills, so the result is
    // always a terminated empty string. Release it with StrDisposeWX, which matches with delete[].
    return new char[size == 0 ? 1 : size]();
}

void StrDisposeWX(char* text) {
    delete[] text;
}

size_t StrLenWX(const char* text) {
    return text ? std::strlen(text) : 0;
}

const char* StrPosWX(const char* text, std::u16string_view needle) {
    if (!text || needle.empty())
        return nullptr;
    // The needle is converted to the ANSI code page first. A needle that converts to no bytes also
    // gives null, since strstr would otherwise match it at the start.
    const std::string bytes = strANSI(needle);
    return bytes.empty() ? nullptr : std::strstr(text, bytes.c_str());
}

char* StrCopy(char* destination, const char* source) {
    if (!destination)
        return destination;
    if (!source) {
        destination[0] = '\0';
        return destination;
    }
    // memmove copies the terminator too and lets the two buffers overlap; destination must hold
    // strlen(source) + 1 bytes.
    std::memmove(destination, source, std::strlen(source) + 1);
    return destination;
}

std::string StrPas(const char* text) {
    return text ? std::string(text) : std::string();
}

void RenameWX(std::string_view oldName, std::string_view newName) {
    const fs::path from = NativePath(oldName);
    const fs::path to = NativePath(newName);
    // RENAME_NOREPLACE makes the kernel refuse an existing target with EEXIST instead of replacing
    // it, with the check and the rename done as one step.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0) {
        throw std::system_error(errno, std::generic_category(),
                                "Cannot rename " + std::string(oldName));
    }
}

std::string GetCurrentDirWX() {
    std::error_code ec;
    // If the working folder cannot be read, current_path gives an empty path, and that empty text
    // is what gets stored and returned.
    CURRENT_DIR_WX = ProgramPath(fs::current_path(ec));
    return CURRENT_DIR_WX;
}

bool SetCurrentDirWX(std::string_view folder) {
    CURRENT_DIR_WX = std::string(folder);
    std::error_code ec;
    fs::current_path(NativePath(folder), ec);
    // An empty folder always answers false.
    return !ec && !folder.empty();
}

int32_t AppMessageBoxWX(std::string_view text, std::string_view caption, uint32_t flags) {
    return Ask(ShownText(text), ShownText(caption), flags);
}

int32_t MessageBoxWX(HWND, const char* text, const char* caption, uint32_t flags) {
    // A null text or caption is shown as empty.
    return Ask(ShownText(text ? text : ""), ShownText(caption ? caption : ""), flags);
}

int32_t MessageBoxWX(HWND, std::u16string_view text, std::u16string_view caption, uint32_t flags) {
    // UTF-16 text is converted straight to UTF-8, without the ShownText step of the 8-bit forms.
    return Ask(Utf16ToUtf8(text), Utf16ToUtf8(caption), flags);
}

void clearPendingFPUExceptions() {
    std::feclearexcept(FE_ALL_EXCEPT);
}

void preventDivZeroError(bool reset) {
    // Pending exception flags are cleared first, so a flag raised before the call does not carry
    // over into the new settings.
    clearPendingFPUExceptions();
#if defined(__x86_64__) || defined(__i386__)
    // x87: all six exceptions masked, 64-bit precision, round to nearest; SSE:
    // all six masked. The defaults of this platform mask them too.
    fpu_control_t word = reset ? _FPU_DEFAULT : 0x133F;
    _FPU_SETCW(word);
    // Only the six mask bits of MXCSR are set; the rounding mode, flush-to-zero and status flags
    // keep their current values.
    _mm_setcsr((_mm_getcsr() & ~0x1F80u) | 0x1F80u);
#else
    // On other processors both values of reset restore the default environment.
    std::fesetenv(FE_DFL_ENV);
#endif
}
