/*
 * Implements the small string, file-name, file and buffer helpers, mostly as thin wrappers over
 * JPos, StrUPCase, LeftPadCh, the folder functions and PauseMessage. Several are fixed answers or
 * empty bodies. StringPresent builds on Pos.
 */
#include "core/small_utilities.h"
#include "core/number_text.h"

#include <cstring>
#include <filesystem>

#include "core/ansi_text.h"
#include "core/files/file_dialog_names.h"
#include "core/files/folder_locations.h"
#include "core/files/path_names.h"
#include "core/machine_state.h"
#include "core/questions.h"

int32_t Pos(std::string_view substr, std::string_view s) {
    // An empty substring counts as absent before JPos is asked.
    if (substr.empty()) {
        return 0;
    }
    return JPos(substr, s);
}

std::string PadNumber(int32_t x, int32_t width, char ch) {
    return LeftPadCh(std::to_string(x), ch, width);
}

std::string Trim(std::string_view s) {
    // The unsigned cast keeps bytes of 128 and above, which a signed char would make negative and
    // so treat as blank.
    const auto blank = [](char c) { return static_cast<uint8_t>(c) < 33; };
    while (!s.empty() && blank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && blank(s.back())) {
        s.remove_suffix(1);
    }
    return std::string(s);
}

bool StringPresent(std::string_view a, std::string_view b) {
    if (a.empty() || b.empty()) {
        return false;
    }
    return Pos(StrUPCase(a), StrUPCase(b)) > 0;
}

bool ValidSongName(std::string_view name) {
    const std::string s = StrUPCase(FileOnly(name));
    const size_t n = s.size();
    // At least five characters, as in "A.SG1", and no leading dot.
    if (n < 5 || s.front() == '.') {
        return false;
    }
    if (s.find(".SG") == std::string::npos && s.find(".MG") == std::string::npos) {
        return false;
    }
    // The last four characters must be a dot, S or M, G, then the kind: "SONG.MGU" passes, and
    // "SONG.SGY" fails on Y.
    const char kind = s[n - 1];
    const bool kindOk = (kind >= '1' && kind <= '9') || (kind >= 'A' && kind <= 'U') || kind == 'X';
    return kindOk && s[n - 2] == 'G' && (s[n - 3] == 'S' || s[n - 3] == 'M') && s[n - 4] == '.';
}

bool FileExistsNonZero(const std::string& path) {
    return !path.empty() && SizeOfClosedFile(path) > 0;
}

bool BootFileExists(std::string_view theFile) {
    std::error_code error;
    return !theFile.empty() &&
           std::filesystem::exists(JVWBootPathSlash() + std::string(theFile), error);
}

void ZeroTheString(void* buffer, int32_t thelength) {
    // Writes thelength + 1 bytes, so the buffer must hold that many; a null buffer or a negative
    // length does nothing.
    if (buffer && thelength >= 0) {
        std::memset(buffer, 0, static_cast<size_t>(thelength) + 1);
    }
}

void NumberMessageBox(int32_t L) {
    PauseMessage(LongIntToStrWithCommas(L));
}

const char* sss(const std::string& s) {
    return s.c_str();
}

std::string sss(std::u16string_view s) {
    return strANSI(s);
}

bool NumToBool(uint8_t b) {
    return b == 1;
}

int32_t LI(int32_t x) {
    return x;
}

uint8_t PUM() {
    return 7;
}

int32_t Delay(int32_t theDelay) {
    if (theDelay < 0) {
        return 0;
    }
    // 64-bit arithmetic keeps large delays from overflowing the step count, and the volatile sink
    // keeps the empty loop from being removed; Delay(2) runs 3000 steps and returns 3.
    const int64_t steps = (static_cast<int64_t>(theDelay) + 1) * 1000;
    volatile int64_t sink = 0;
    for (int64_t i = 0; i < steps; ++i) {
        sink = i;
    }
    (void)sink;
    return theDelay + 1;
}

void GoToxy(int32_t, int32_t) {}

void SaveNestedDialog() {}

void RestoreNestedDialog() {}

bool JapaneseOrChinese() {
    return Japanese() || Chinese();
}

std::string ADjustHarmonyName(int32_t, const std::string& s) {
    return s;
}

bool UserChangePathOnly(const void* window) {
    const std::string folder = LFNGetFolderName(window);
    if (folder.empty()) {
        return false;
    }
    std::error_code error;
    // The current folder changes only when the chosen name is an existing directory.
    if (!std::filesystem::is_directory(folder, error)) {
        return false;
    }
    JVWChgDirN(folder);
    return true;
}

int32_t makejvdStringsandjvdStringsIndexes() {
    PauseMessage("The string-table tool is not built into this program.");
    return 0;
}
