#include "core/files/native_path.h"

#include <algorithm>
#include <utility>

#include "core/code_page.h"

bool HasDriveLetter(std::string_view path) {
    if (path.size() < 2 || path[1] != ':')
        return false;
    const char c = path[0];
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::filesystem::path NativePath(std::string_view programPath) {
    std::string text =
        IsValidUtf8(programPath) ? std::string(programPath) : AnsiToUtf8(programPath);
    std::replace(text.begin(), text.end(), '\\', '/');
    if (HasDriveLetter(text)) {
        // "C:/x" is rooted; "C:x" is relative to the drive's folder, which on
        // Linux is the current folder.
        std::string rest = text.substr(2);
        text = rest.empty() ? std::string(1, '/') : std::move(rest);
    }
    return std::filesystem::path(text);
}

std::string ProgramPath(const std::filesystem::path& path) {
    return path.string();
}
