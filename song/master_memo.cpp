/*
 * Holds one master memo file in memory and finds translations in it. LoadMasterMemoInMemory reads
 * the whole file, and ParseMemoText cuts it into a table of 1-based character ranges, one entry
 * per block. TranslateMasterMemo compares the memo with each entry's English range after
 * Comparable has normalised both. The text, the file name, the table and the last index are shared
 * module state; ForgetMasterMemo resets all four, so the next load reads the file again.
 */
#include "song/master_memo.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>

namespace {

// Character positions, 1-based in the text, as the table was designed.
struct MemoEntry {
    int32_t englishStart = 0;
    int32_t englishEnd = 0;
    int32_t translationStart = 0;
    int32_t translationEnd = 0;
};

std::string vMemoText;
std::string vMFlName;
std::array<MemoEntry, kMasterMemoEntries> vMemoData{};
// Index of the last entry filled; -1 when there is none.
int vDataIndex = -1;

constexpr std::string_view kMarkers[4] = {"@@@@ ", "/@@@@", "~~~~ ", "/~~~~"};

// The four markers in turn: each opening marker records the start after it,
// each closing one the end before it. An entry whose closing markers are
// missing keeps an end of 0 and matches nothing.
void ParseMemoText() {
    vMemoData.fill(MemoEntry{});
    vDataIndex = -1;
    size_t at = 0;
    for (int state = 0;; state = (state + 1) % 4) {
        const size_t found = vMemoText.find(kMarkers[state], at);
        if (found == std::string::npos)
            return;
        // at moves past each marker. For example, "@@@@ " found at 0 makes at 5 and the 1-based
        // start 6, the first character after the marker.
        at = found + kMarkers[state].size();
        const auto after = static_cast<int32_t>(at + 1);
        // found is the 0-based position of the marker, which is also the 1-based position of the
        // character before it.
        const auto before = static_cast<int32_t>(found);
        if (state == 0) {
            // Once the table is full, the rest of the text is ignored.
            if (vDataIndex + 1 >= kMasterMemoEntries)
                return;
            vMemoData[++vDataIndex] = MemoEntry{after, 0, 0, 0};
        } else if (state == 1) {
            vMemoData[vDataIndex].englishEnd = before;
        } else if (state == 2) {
            vMemoData[vDataIndex].translationStart = after;
        } else {
            vMemoData[vDataIndex].translationEnd = before;
        }
    }
}

std::string Between(int32_t first, int32_t last) {
    // A range out of bounds gives an empty string; last equal to first - 1 is a valid empty range.
    if (first < 1 || last < first - 1 || static_cast<size_t>(last) > vMemoText.size())
        return {};
    return vMemoText.substr(static_cast<size_t>(first - 1), static_cast<size_t>(last - first + 1));
}

// Without CR LF pairs, in lower case, for the comparison.
std::string Comparable(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // A lone CR is kept.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
            continue;
        }
        const auto c = static_cast<unsigned char>(text[i]);
        // Only ASCII capitals are lowered; other bytes pass unchanged.
        out += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    }
    return out;
}

}  // namespace

bool LoadMasterMemoInMemory(const std::string& fileName) {
    // The same name returns without reading, even if the file has changed since; an empty name is
    // always read.
    if (fileName == vMFlName && !vMFlName.empty())
        return true;
    std::ifstream in(fileName, std::ios::binary);
    if (!in)
        return false;
    vMemoText.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    vMFlName = fileName;
    ParseMemoText();
    return true;
}

bool TranslateMasterMemo(const std::string& fileName, const std::string& memo,
                         std::string& translation) {
    translation.clear();
    if (!LoadMasterMemoInMemory(fileName) || vDataIndex < 0)
        return false;
    const std::string wanted = Comparable(memo);
    // The first matching block wins.
    for (int i = 0; i <= vDataIndex; ++i) {
        const MemoEntry& e = vMemoData[static_cast<size_t>(i)];
        // Blocks without both closing markers are skipped.
        if (e.englishEnd == 0 || e.translationEnd == 0)
            continue;
        if (Comparable(Between(e.englishStart, e.englishEnd)) == wanted) {
            translation = Between(e.translationStart, e.translationEnd);
            return true;
        }
    }
    return false;
}

void ForgetMasterMemo() {
    vMemoText.clear();
    vMFlName.clear();
    vMemoData.fill(MemoEntry{});
    vDataIndex = -1;
}
