/*
 * Reads small text files from the program's folders. ReadTextLines loads a size-bounded file as
 * lines, and DataFile finds a bare name in the user data folder before the shipped one. FileString
 * and StyleCountExcludeList parse those lines, the exclude list being cached for the process. The
 * waiting display keeps one static dot counter and last message, which ResetWaitingDurationUnknown
 * clears.
 */
#include "core/text_file_helpers.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <optional>

#include "core/dialog_helpers.h"
#include "core/files/file_lookup.h"
#include "core/files/folder_locations.h"
#include "core/files/folder_lookup.h"
#include "core/files/path_names.h"
#include "core/flash_messages.h"
#include "core/small_utilities.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kExcludeListName = "StyleCountExcludeList.txt";
// The dot counter wraps to 0 above this value; 2048 / 256 = 8 is the last valid index into the
// nine dot strings.
constexpr int32_t kWaitingWrap = 2048;

// The lines of a text file of at most kMaxSettingsTextFile bytes; line ends
// LF or CR LF, a UTF-8 byte-order mark dropped. Nothing for a missing,
// unreadable or too large file.
std::optional<std::vector<std::string>> ReadTextLines(const fs::path& path) {
    std::error_code error;
    // The error_code overloads keep filesystem failures from throwing; a missing path is simply
    // not a regular file.
    if (!fs::is_regular_file(path, error)) {
        return std::nullopt;
    }
    // The size is checked before any buffer is allocated, so an oversized file is never read.
    const uintmax_t size = fs::file_size(path, error);
    if (error || size > kMaxSettingsTextFile) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::string bytes(static_cast<size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    // gcount shrinks the buffer if fewer bytes arrived than the size query promised.
    bytes.resize(static_cast<size_t>(in.gcount()));
    // rfind at position 0 only tests for the mark as a prefix.
    if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) {
        bytes.erase(0, 3);
    }
    std::vector<std::string> lines;
    size_t start = 0;
    // A final line end adds no empty line: "a\nb\n" gives "a" and "b". An empty file gives an
    // empty list rather than nothing.
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos) {
            end = bytes.size();
        }
        std::string line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

std::optional<fs::path> DataFile(std::string_view name) {
    // The user data folder is searched first; a resolved name is accepted only if it is a regular
    // file.
    for (const std::string& folder : {DataPathSlash(), ShippedDataPathSlash()}) {
        if (auto found = ResolveBareName(folder, name)) {
            std::error_code error;
            if (fs::is_regular_file(*found, error)) {
                return found;
            }
        }
    }
    return std::nullopt;
}

// After Trim, a single leading '+' is dropped because from_chars accepts '-' but not '+'. An empty
// text, trailing characters or a value outside int32_t give nothing: " +42 " gives 42, "4x"
// nothing.
std::optional<int32_t> DecimalInteger(std::string_view text) {
    const std::string trimmed = Trim(text);
    std::string_view digits = trimmed;
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
    }
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return value;
}

// dotsIndex advances in steps and selects a dot string every 256 steps; lastMessage is the text
// shown in front of the dots.
struct WaitingState {
    uint32_t dotsIndex = 0;
    std::string lastMessage;
};

WaitingState& Waits() {
    static WaitingState state;
    return state;
}

}  // namespace

bool FileExistsInJVDirs(std::string_view fileName) {
    if (fileName.empty()) {
        return false;
    }
    return FileExistsinJV(fileName) || DataFile(fileName).has_value();
}

bool FileString(std::string_view fileName, std::string_view paramName, std::string& value) {
    if (fileName.empty()) {
        return false;
    }
    const fs::path given{std::string(fileName)};
    // A relative name is resolved against the boot path.
    const fs::path path = given.is_absolute() ? given : fs::path(JVWBootPathSlash()) / given;
    const auto lines = ReadTextLines(path);
    if (!lines) {
        return false;
    }
    const std::string wanted = StrUPCase(paramName);
    for (const std::string& line : *lines) {
        const size_t eq = line.find('=');
        // Without '=' the whole line is the name, so a matching bare line returns true with an
        // empty value.
        const std::string name = line.substr(0, eq);
        if (StrUPCase(name) != wanted) {
            continue;
        }
        value = eq == std::string::npos ? std::string() : Trim(line.substr(eq + 1)).substr(0, 255);
        return true;
    }
    return false;
}

const std::vector<int32_t>& StyleCountExcludeList(bool forceReload) {
    // The list lives for the whole process; resetting it on forceReload makes the code below read
    // the file again.
    static std::optional<std::vector<int32_t>> cached;
    if (forceReload) {
        cached.reset();
    }
    if (cached) {
        return *cached;
    }
    // Emplacing before reading means a missing or unreadable file caches an empty list that is not
    // looked for again until forceReload.
    cached.emplace();
    if (const auto path = DataFile(kExcludeListName)) {
        for (const std::string& line : ReadTextLines(*path).value_or(std::vector<std::string>{})) {
            // Text from ';' on is a comment; blank or non-numeric lines are skipped, and "12 ;
            // old" gives 12.
            if (const auto number = DecimalInteger(line.substr(0, line.find(';')))) {
                cached->push_back(*number);
            }
        }
    }
    return *cached;
}

void waitingDurationUnknown(std::string_view message) {
    static const std::string kDots[9] = {"          ", ".         ", "..        ",
                                         "...       ", "....      ", ".....     ",
                                         "......    ", ".......   ", "........  "};
    WaitingState& state = Waits();
    // Every call advances at least one step, a clearing call included. In total a named message
    // adds 1, "." adds 9, ".." 5 and "..." 2.
    state.dotsIndex += 1;
    if (message.empty()) {
        // Clearing keeps lastMessage, so a later "." shows the earlier text again.
        Waiting("");
        return;
    }
    if (message == ".") {
        state.dotsIndex += 8;
    } else if (message == "..") {
        state.dotsIndex += 4;
    } else if (message == "...") {
        state.dotsIndex += 1;
    } else {
        state.lastMessage = std::string(message);
    }
    if (state.dotsIndex > kWaitingWrap) {
        state.dotsIndex = 0;
    }
    // From a reset, 57 calls with "." reach 513, and 513 / 256 = 2 selects the two-dot string.
    Waiting(state.lastMessage + kDots[state.dotsIndex / 256]);
}

void ResetWaitingDurationUnknown() {
    Waits() = {};
}

void abcErrorCallbackJMVR(const char* message) {
    // A null message shows an empty text; a longer one is cut to 255 characters before being
    // flashed with the duration 10000.
    const std::string text = message ? std::string(message).substr(0, 255) : std::string();
    FlashMessageImportant(text, 10000);
}
