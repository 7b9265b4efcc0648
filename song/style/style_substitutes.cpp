/*
 * Finds installed substitutes for styles that a song names but that are not installed. The ".NA"
 * lists in the data folder are read once, joined with a line feed before each list and
 * upper-cased, then each line is parsed as a rule, NAME=SUB1,SUB2. FindASubstituteStyleForThis
 * returns the first listed substitute that StyleFound locates in the style folders.
 * SubstituteStyleName adds the default style of the preferences and one step of chaining through
 * the last substitute of a rule.
 */
#include "song/style/style_substitutes.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "core/files/folder_locations.h"
#include "core/files/folder_lookup.h"
#include "core/globals_gen.h"
#include "core/text_cuts.h"
#include "platform/user_notices.h"

namespace fs = std::filesystem;

// When set, every rule is parsed and reported, not only those for the wanted name, and the search
// does not stop at the first hit.
bool debugstylemode = false;

namespace {

// The list that is moved to the front of the reading order.
constexpr std::string_view kFirstList = "A_VANTOREL.NA";
// Parsing limits: a line's first 249 characters, at most 21 substitutes per rule, 65 characters
// per substitute, and at most 100 spaces and 100 tabs removed.
constexpr size_t kLineMax = 249;
constexpr size_t kMaxSubstitutes = 21;
constexpr size_t kSubstituteMax = 65;
constexpr int kMaxBlanksRemoved = 100;

// The style-not-found lists, each preceded by a line feed, upper case.
std::string StyleNotFoundArray;
// Stays false when the lists total zero bytes, so GetSubStyleName tries loading again on each
// call.
bool StyleNotFoundFilesAreLoaded = false;

fs::path NamedSubfolder(const fs::path& folder, std::string_view name) {
    const auto found = FindNameInFolder(folder, name);
    return found ? *found : folder / name;
}

// Where installed styles are, in search order.
std::vector<fs::path> StyleFolders() {
    std::error_code ec;
    const fs::path boot(JVWBootPathSlash());
    // Search order is the current folder, the program folder, its STYLES folder, then the shipped
    // styles; if the current folder cannot be read, that entry is an empty path.
    return {fs::current_path(ec), boot, NamedSubfolder(boot, "STYLES"),
            NamedSubfolder(ShippedDataPathSlash(), "styles")};
}

fs::path ListFolder() {
    return DataPathSlash();
}

std::vector<fs::path> ListFiles() {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(ListFolder(), ec)) {
        const std::string ext = AsciiUpper(entry.path().extension().string());
        if (ext == ".NA" && entry.is_regular_file(ec))
            files.push_back(entry.path());
    }
    // The files are sorted by path, then kFirstList alone is rotated to the front: for A.NA, B.NA,
    // A_VANTOREL.NA the order becomes A_VANTOREL.NA, A.NA, B.NA.
    std::sort(files.begin(), files.end());
    const auto first = std::find_if(files.begin(), files.end(), [](const fs::path& p) {
        return StringsEqual(p.filename().string(), kFirstList);
    });
    if (first != files.end())
        std::rotate(files.begin(), first, first + 1);
    return files;
}

std::string ReadWhole(const fs::path& path) {
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string RemoveBlanks(std::string s) {
    for (char blank : {' ', '\t'}) {
        int removed = 0;
        // Each search restarts at the erase position, because the following character has moved
        // into it.
        for (size_t at = s.find(blank); at != std::string::npos && removed < kMaxBlanksRemoved;
             at = s.find(blank, at)) {
            s.erase(at, 1);
            ++removed;
        }
    }
    return s;
}

struct Rule {
    std::string name;  // without extension
    std::vector<std::string> substitutes;
};

// A rule of one list line; false for a line that holds none.
bool ParseRule(std::string line, Rule& rule) {
    line = line.substr(0, kLineMax);
    // Text after a ';' is treated as a comment.
    line = Before(';', line);
    if (line.find('=') == std::string::npos || line.size() <= 2)
        return false;
    line = RemoveBlanks(line);
    if (line.size() < 3)
        return false;
    const size_t eq = line.find('=');
    const size_t dot = line.find('.');
    // A name without extension before a substitute with one is split four
    // characters past that dot, so the name keeps its "=" and never matches.
    const size_t split = dot != std::string::npos && dot > eq ? std::min(dot + 4, line.size()) : eq;
    rule.name = Before('.', line.substr(0, split));
    rule.substitutes.clear();
    std::string rest = split < line.size() ? line.substr(split + 1) : std::string();
    while (!rest.empty() && rule.substitutes.size() < kMaxSubstitutes) {
        std::string sub = Before(',', rest).substr(0, kSubstituteMax);
        const size_t comma = rest.find(',');
        rest = comma == std::string::npos ? std::string() : rest.substr(comma + 1);
        // An empty entry, as in "A=B,,C", is kept as an empty substitute, which the search skips.
        rule.substitutes.push_back(sub.empty() ? sub : AddSTY(sub));
    }
    return true;
}

void ReportBadRule(int lineCount, std::string_view name, std::string_view line) {
    // A bare name that is installed is not reported; anything else shows a notice with the line
    // number.
    if (IsBareFileName(name) && StyleFound(name))
        return;
    Notices().showMessage("Error in Line " + std::to_string(lineCount) + ", style not found: " +
                              std::string(name) + ", the line is " + std::string(line),
                          "");
}

}  // namespace

std::string AddSTY(std::string_view s) {
    // Unlike AddSty, an empty name becomes ".STY" here.
    return s.find('.') == std::string_view::npos ? std::string(s) + ".STY" : std::string(s);
}

std::string FullStyleName(std::string_view subSty) {
    if (subSty.empty())
        return {};
    std::error_code ec;
    // The first folder, in search order, that holds a regular file of that name wins.
    for (const fs::path& folder : StyleFolders()) {
        const auto found = ResolveBareName(folder, subSty);
        if (found && fs::is_regular_file(*found, ec))
            return found->string();
    }
    return {};
}

bool StyleFound(std::string_view subSty) {
    return !FullStyleName(subSty).empty();
}

int32_t GetSizeOfStyleNotFoundFilesSize() {
    std::error_code ec;
    uintmax_t total = 0;
    for (const fs::path& file : ListFiles())
        total += fs::file_size(file, ec);
    // The sum is capped at INT32_MAX.
    return static_cast<int32_t>(std::min<uintmax_t>(total, INT32_MAX));
}

void LoadStyleNotFoundFiles() {
    const int32_t total = GetSizeOfStyleNotFoundFilesSize();
    if (total == 0)
        return;
    StyleNotFoundArray.clear();
    for (const fs::path& file : ListFiles()) {
        const std::string bytes = ReadWhole(file);
        // Reading stops at the first empty or unreadable file, and also once the joined text has
        // reached the measured total.
        if (bytes.empty())
            break;
        StyleNotFoundArray += '\n';
        StyleNotFoundArray += bytes;
        if (StyleNotFoundArray.size() >= static_cast<size_t>(total))
            break;
    }
    StyleNotFoundArray += '\n';
    // Upper case lets rule names match the wanted name, which is upper-cased as well.
    StyleNotFoundArray = AsciiUpper(StyleNotFoundArray);
    StyleNotFoundFilesAreLoaded = true;
}

void ForgetStyleNotFoundFiles() {
    StyleNotFoundArray.clear();
    StyleNotFoundFilesAreLoaded = false;
}

std::string FindASubstituteStyleForThis(std::string_view name, std::string& lastCandidate,
                                        int maxLength) {
    lastCandidate.clear();
    std::string result;
    const std::string wanted = AsciiUpper(Before('.', name));
    int lineCount = 0;
    size_t at = StyleNotFoundArray.find('\n');
    while (at != std::string::npos) {
        ++lineCount;
        // A line runs up to the next CR or LF, so with CRLF endings an empty line follows each
        // rule; ParseRule rejects it, but it still counts toward lineCount.
        const size_t end = StyleNotFoundArray.find_first_of("\r\n", at + 1);
        const std::string line = StyleNotFoundArray.substr(at + 1, end - at - 1);
        at = StyleNotFoundArray.find('\n', at + 1);
        Rule rule;
        if (!ParseRule(line, rule) || (rule.name != wanted && !debugstylemode))
            continue;
        // Only the first matching rule that has substitutes sets the candidate.
        if (lastCandidate.empty() && !rule.substitutes.empty()) {
            lastCandidate = rule.substitutes.back().substr(0, static_cast<size_t>(maxLength));
        }
        if (debugstylemode) {
            ReportBadRule(lineCount, AddSTY(rule.name), line);
            for (const std::string& sub : rule.substitutes)
                ReportBadRule(lineCount, sub, line);
        }
        for (const std::string& sub : rule.substitutes) {
            if (sub.empty() || !StyleFound(sub))
                continue;
            result = sub;
            // In checking mode the search goes on and returns the last installed substitute found.
            if (!debugstylemode)
                return result;
        }
    }
    return result;
}

std::string GetSubStyleName(std::string_view name, std::string& lastCandidate, int maxLength) {
    if (!StyleNotFoundFilesAreLoaded)
        LoadStyleNotFoundFiles();
    if (!StyleNotFoundFilesAreLoaded)
        return {};
    return FindASubstituteStyleForThis(name, lastCandidate, maxLength);
}

int32_t SubstituteStyleName(std::string_view name, std::string& theSubName, int maxLength) {
    theSubName.clear();
    // -2 until the default style is enabled and installed, in which case the result is 2 with the
    // default's path.
    int32_t code = -2;
    const auto cut = [maxLength](std::string s) { return s.substr(0, size_t(maxLength)); };
    const std::string fallback = JVWI->StyleNotFoundNOTHINGFoundUseDefaultNAME.str();
    if (JVWI->StyleNotFoundNOTHINGFoundUseDefault && StyleFound(fallback)) {
        theSubName = cut(FullStyleName(fallback));
        code = 2;
    }
    if (!JVWI->StyleNotFoundSubstitute)
        return code;
    // When no substitute is found, the result is 2 if the default was found, otherwise 0.
    const int32_t none = code == 2 ? 2 : 0;
    std::string lastCandidate;
    std::string sub = GetSubStyleName(name, lastCandidate, 255);
    if (sub.empty() && lastCandidate.empty())
        return none;
    // Chains once: from "OLD=MISSING1,MISSING2" and "MISSING2=INSTALLED", the first search leaves
    // MISSING2.STY as the candidate, and the second finds INSTALLED.STY.
    if (sub.empty()) {
        const std::string candidate = lastCandidate;
        sub = GetSubStyleName(candidate, lastCandidate, 255);
        if (sub.empty())
            return none;
    }
    // A substitute that is found replaces the default's path.
    theSubName = cut(FullStyleName(sub));
    return 1;
}
