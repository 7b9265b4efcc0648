/*
 * Reads and writes small settings files and checks before rewriting one. VTFileString scans
 * "key=value" lines after Cleaned has removed comments and blanks. The two SetFileBoolean forms
 * create or delete a marker file. FileisreadonlyMessage repeats FileIsReadOnly around prompts to
 * the user.
 */
#include "core/files/key_files.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "core/questions.h"

namespace {

namespace fs = std::filesystem;

bool Exists(const std::string& fileName) {
    std::error_code ec;
    return fs::exists(fs::path(fileName), ec);
}

std::string Upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

// The line without its comment, tabs as blanks, trimmed.
std::string Cleaned(std::string line) {
    // The comment is cut first, so a value can never hold ';'. The trailing '\r' of CRLF lines is
    // dropped afterwards.
    line = line.substr(0, line.find(';'));
    std::replace(line.begin(), line.end(), '\t', ' ');
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.pop_back();
    const size_t first = line.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    // "  Style=Jazz.sty ; x" gives "Style=Jazz.sty".
    return line.substr(first, line.find_last_not_of(' ') - first + 1);
}

bool WriteOneLine(const std::string& fileName, const std::string& text) {
    std::ofstream out(fs::path(fileName), std::ios::binary | std::ios::trunc);
    out << text << "\r\n";
    return static_cast<bool>(out);
}

}  // namespace

bool VTFileString(const std::string& fileName, const std::string& key, std::string& value,
                  size_t maxLength) {
    value.clear();
    std::ifstream in(fs::path(fileName), std::ios::binary);
    if (!in)
        return false;
    // The key must be followed directly by '=', so the line "Style = x" does not match "Style".
    // The first matching line wins.
    const std::string prefix = Upper(key) + "=";
    std::string line;
    while (std::getline(in, line)) {
        const std::string cleaned = Cleaned(line);
        if (Upper(cleaned).compare(0, prefix.size(), prefix) == 0) {
            // The value is everything after the first '=', with its original case kept.
            value = cleaned.substr(cleaned.find('=') + 1).substr(0, maxLength);
            return true;
        }
    }
    return false;
}

void SetFileBoolean(const std::string& fileName, bool b) {
    // When the file's existence already matches b, nothing is written, so an existing marker keeps
    // its contents.
    if (Exists(fileName) == b)
        return;
    if (b) {
        WriteOneLine(fileName, fs::path(fileName).filename().string());
    } else {
        std::error_code ec;
        fs::remove(fs::path(fileName), ec);
    }
}

void SetFileBoolean(const std::string& fileName, bool b, const std::string& text) {
    std::error_code ec;
    // This form always rewrites the file, unlike the one above.
    fs::remove(fs::path(fileName), ec);
    if (b)
        WriteOneLine(fileName, text);
}

bool FileIsReadOnly(const std::string& fileName) {
    std::error_code ec;
    const fs::file_status status = fs::status(fs::path(fileName), ec);
    if (ec || !fs::exists(status))
        return false;
    constexpr fs::perms kWrite =
        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    // Only the permission bits are checked: write permission for any of owner, group or others
    // counts as writable. A missing file gives false through the check above.
    return (status.permissions() & kWrite) == fs::perms::none;
}

bool FileisreadonlyMessage(const std::string& fileName) {
    // The file is checked again before each of the two prompts. A final check after the second
    // prompt gives the answer.
    for (int asked = 0; asked < 2; ++asked) {
        if (!FileIsReadOnly(fileName))
            return false;
        PauseMessage(fileName +
                     " file cannot be opened. it is likely open in another program like excel or "
                     "notepad. close the file and then press ok here");
    }
    return FileIsReadOnly(fileName);
}
