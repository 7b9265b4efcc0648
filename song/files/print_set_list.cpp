/*
 * Builds the list of song files that are printed together. The current folder is scanned for names
 * that match a pattern built from the preferences. A name is kept when it falls within the
 * From..Thru name range and passes ValidSongName. Kept names are sorted ignoring case and stored
 * from index 1 of a fixed array that GJukeSetList points at. JukeSetCount holds how many entries
 * are filled, and PrintJukeSetEntry reads them back 0-based.
 */
#include "song/files/print_set_list.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "core/files/path_names.h"
#include "core/globals_gen.h"
#include "core/memory_blocks.h"
#include "core/questions.h"
#include "core/small_utilities.h"
#include "core/string_lookup.h"
#include "song/pending_application_core.h"

namespace {

constexpr uint64_t kMemoryNeeded = 100000;
constexpr size_t kRangeCharacters = 21;

using Entry = PString<255>;

// The list itself (GJukeSetList), allocated when first built.
std::vector<Entry>& List() {
    // Sized once to kMaxPrintSetEntries + 1 entries and never resized, so the pointer stored in
    // GJukeSetList stays valid; slot 0 stays empty.
    static std::vector<Entry> list;
    if (list.empty()) {
        list.resize(kMaxPrintSetEntries + 1);
        GJukeSetList = list.data();
    }
    return list;
}

bool IsKindCharacter(char c) {
    return (c >= '1' && c <= '9') || (c >= 'A' && c <= 'O') || c == 'U';
}

// The style kind character of the preference, '?' (any) when none.
char StyleKindCharacter() {
    // The last kind character in the upper-cased preference wins, so "xg3" gives '3'.
    const std::string s = StrUPCase(JVWI->StyleExtensionChar.view());
    for (auto it = s.rbegin(); it != s.rend(); ++it) {
        if (IsKindCharacter(*it)) {
            return *it;
        }
    }
    return '?';
}

// "*.?G?" style patterns, matched ignoring letter case.
bool MatchesPattern(const std::string& name, const std::string& pattern) {
    const std::string up = StrUPCase(name);
    size_t dot = up.rfind('.');
    if (dot == std::string::npos) {
        return false;
    }
    const std::string extension = up.substr(dot + 1);
    // Only the extension is compared: the pattern's part before the dot is ignored, and '?'
    // matches any single character. For example, "SONG.mg3" matches "*.MG?", but "SONG.MG" does
    // not, because its extension is shorter.
    const std::string wanted = pattern.substr(pattern.find('.') + 1);
    if (extension.size() != wanted.size()) {
        return false;
    }
    for (size_t i = 0; i < wanted.size(); ++i) {
        if (wanted[i] != '?' && wanted[i] != extension[i]) {
            return false;
        }
    }
    return true;
}

std::string SearchPattern() {
    // For example, melodies only with style kind 'G' gives "*.MGG".
    std::string pattern = JVWI->OnlyPrintSongsWithMelodies ? "*.MG" : "*.?G";
    pattern += JVWI->OnlyPrintSongsWithStyleExtension ? StyleKindCharacter() : '?';
    return pattern;
}

}  // namespace

// Bytes are compared unsigned, and a '.' or the end of a name reads as 0. So "ABC.MG" and "ABC"
// compare equal, and "AB" sorts before "ABC".
int32_t ComparePrintRangeNames(const std::string& a, const std::string& b) {
    for (size_t i = 0; i < kRangeCharacters; ++i) {
        const auto at = [i](const std::string& s) -> uint8_t {
            return i < s.size() && s[i] != '.' ? static_cast<uint8_t>(s[i]) : 0;
        };
        const uint8_t ca = at(a);
        const uint8_t cb = at(b);
        if (ca != cb) {
            return ca < cb ? -1 : 1;
        }
        if (ca == 0) {
            return 0;
        }
    }
    return 0;
}

int32_t BuildPrintJukeSet() {
    // Checked before anything is cleared, so a memory shortage leaves the previous list and count
    // as they were.
    if (MaxAvail() < kMemoryNeeded) {
        PauseMessage(SR80(2826));
        return 0;
    }
    std::vector<Entry>& list = List();
    std::fill(list.begin(), list.end(), Entry{});
    JukeSetCount = 0;
    const std::string pattern = SearchPattern();
    std::vector<std::string> names;
    bool anyMatch = false;
    std::error_code error;
    for (std::filesystem::directory_iterator it(".", error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        // Longer names are skipped, since each entry is a PString<255>.
        if (!MatchesPattern(name, pattern) || name.size() > 255) {
            continue;
        }
        // Any matching file counts here, even one outside the range or past the limit. The
        // no-songs message therefore appears only when the folder holds no matching file at all;
        // matches that all fall outside the range give 0 with no message.
        anyMatch = true;
        if (names.size() < kMaxPrintSetEntries &&
            ComparePrintRangeNames(JVWI->PrintFakebookFrom.str(), name) <= 0 &&
            ComparePrintRangeNames(name, JVWI->PrintFakeBookThru.str()) <= 0 &&
            ValidSongName(name)) {
            names.push_back(name);
        }
    }
    if (!anyMatch) {
        PauseMessage(SR80(2827));
        return 0;
    }
    // Sorting happens after the cut at kMaxPrintSetEntries, so which files are kept in a larger
    // folder follows directory order, not name order.
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return StrUPCase(a) < StrUPCase(b);
    });
    for (size_t i = 0; i < names.size(); ++i) {
        list[i + 1].assign(names[i]);
    }
    JukeSetCount = static_cast<int32_t>(names.size());
    return JukeSetCount;
}

std::string PrintJukeSetEntry(int32_t i) {
    // Index i is stored in slot i + 1.
    if (i < 0 || i >= JukeSetCount) {
        return {};
    }
    return List()[static_cast<size_t>(i) + 1].str();
}
