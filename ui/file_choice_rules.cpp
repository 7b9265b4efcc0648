/*
 * Pure helpers the file dialogs call before and after showing the toolkit dialog, covering the
 * start folder, folder-versus-file choice, filter conversion, the saved extension and an int32
 * read from control text. None of them touches a dialog.
 */
#include "ui/file_choice_rules.h"

#include <charconv>
#include <filesystem>
#include <limits>

#include "core/text_routines.h"

namespace fs = std::filesystem;

std::string startFolderOrCurrent(const std::string& initialDir) {
    std::error_code ec;
    if (!initialDir.empty() && fs::is_directory(initialDir, ec))
        return initialDir;
    // If current_path itself fails, ec is set and an empty path comes back, so the result can be
    // empty.
    return fs::current_path(ec).string();
}

bool filterAsksForFolder(std::string_view filter) {
    return filter.empty() || filter == "\\";
}

std::vector<std::string> toolkitNameFilters(std::string_view filter) {
    const auto names = extractFileExtsFromFileDialogFilter(filter, true);
    const auto exts = extractFileExtsFromFileDialogFilter(filter, false);
    std::vector<std::string> out;
    // Names and extensions come from the same filter with the flag flipped. For "Wave files|*.wav"
    // they give "Wave files" and ".wav", hence "Wave files (*.wav)". Pairing stops at the shorter
    // list.
    for (size_t i = 0; i < names.size() && i < exts.size(); ++i) {
        // "*.*" matches only dotted names in the toolkit; the platform means all.
        const std::string pattern = exts[i] == ".*" ? "*" : "*" + exts[i];
        out.push_back(names[i] + " (" + pattern + ")");
    }
    return out;
}

namespace {

// ASCII-only upper case, so extensions compare without regard to case or locale.
std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

}  // namespace

std::string withFilterExtension(const std::string& path, std::string_view filter, int filterIndex) {
    const std::string ext = extractFileExtFromFileDialogFilter(filter, false, filterIndex);
    // A wildcard entry names no extension; writing ".*" into a name would be wrong.
    if (ext.empty() || ext.find_first_of("*?;") != std::string::npos)
        return path;
    const fs::path p(path);
    // "song.WAV" with ".wav" stays as typed. "song" or "song.txt" becomes "song.wav", because
    // replace_extension swaps only the last extension.
    if (upper(p.extension().string()) == upper(ext))
        return path;
    fs::path fixed = p;
    fixed.replace_extension(ext);
    return fixed.string();
}

int32_t readInt32Entry(std::string_view text, bool& valid) {
    int32_t number = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    const auto [end, ec] = std::from_chars(first, last, number);
    // Valid only when the whole text is one number. "12" and "-5" pass; "12a", " 12", "+5", "" and
    // values beyond int32 fail.
    valid = !text.empty() && ec == std::errc() && end == last;
    return valid ? number : std::numeric_limits<int32_t>::min();
}
