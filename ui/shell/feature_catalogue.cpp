/*
 * Loads the feature lists into the global catalogue gFeatures, filters it for the browser and
 * reads the chosen feature's cells so that it can be run. FBrowserInit reads the main list and
 * then each user list through readListFile. readListFile joins spreadsheet lines into records,
 * checks them, fills the parallel vectors indexed by record number and logs problems to slFBDebug,
 * which WriteDiagnostics saves. FBrowserFilteredLines runs filter over the search texts, which
 * rebuilds the two maps between list position and record number, and then keeps FBrowserChoice on
 * a listed record. The DoIt getters read cells of the record that FBrowserChoice names.
 */
#include "ui/shell/feature_catalogue.h"

#include "core/text_helpers.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>

#include "core/files/folder_locations.h"
#include "core/files/folder_lookup.h"
#include "core/language_table.h"
#include "core/small_utilities.h"
#include "core/string_lookup.h"
#include "core/text_cuts.h"
// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

namespace fs = std::filesystem;

FeatureCatalogue gFeatures;
// Record number of the chosen feature in gFeatures, or -1 for none; ChosenRecord treats any value
// outside the loaded records as none.
int32_t FBrowserChoice = -1;
std::string FBrowserFilterSTring;
bool FBrowserInitted = false;
bool inRunFBrowserDialog = false;

namespace {

// Column numbers of a record's tab-separated cells; cell 0 holds the "#" that starts a record, and
// cell 10 is the middle picture between kPicture1 and kPicture3.
enum Cell {
    kId = 1,
    kShown = 2,
    kName = 3,
    kMenu = 4,
    kHotKey = 5,
    kToolbar = 6,
    kOther = 7,
    kDescription = 8,
    kPicture1 = 9,
    kPicture3 = 11,
    kManual = 12,
    kVideo = 13,
    kMenuCommand = 15,
    kCustomFunction = 16,
    kPreMessage = 17,
    kPostFlash = 18,
    kPostMessage = 19,
    kSearchWords = 21,
    kRecordEnd = 22,
};
constexpr int32_t kItemsInList = 33369;

// Rows of the spreadsheet: a line whose first cell is "#" starts a record,
// any other line continues the one before.
std::vector<std::string> JoinRecords(const std::vector<std::string>& lines) {
    // Lines before the first "#" line are dropped. A continuation is appended after "\r\n", so the
    // last cell of one line and the first cell of the next become one cell: "#\ta" followed by
    // "b\tc" gives the cells "#", "a\r\nb" and "c".
    std::vector<std::string> records;
    for (const std::string& line : lines) {
        // The first cell is compared after ProcessS, so " # ;note" also starts a record.
        if (ProcessS(line.substr(0, line.find('\t'))) == "#")
            records.push_back(line);
        else if (!records.empty())
            records.back() += "\r\n" + line;
    }
    return records;
}

std::string PictureName(const std::string& cell) {
    // A picture cell without an extension gets ".bmp": "flow" becomes "flow.bmp", while "flow.png"
    // stays as it is.
    return cell.find('.') == std::string::npos ? cell + ".bmp" : cell;
}

std::string DeveloperMarker(const std::string& record) {
    // In debug builds only, marks a feature that has no menu command but a nonzero custom-function
    // cell, so that both its list line and its search text show the marker.
    const bool kustom = ColumnInt(record, kMenuCommand) == 0 && ColumnInt(record, kCustomFunction);
    return DebugVersion && kustom ? " **Kustom Fn Needed**" : "";
}

std::string SearchText(const std::string& record, const std::string& userName) {
    std::string text;
    // These cells are joined with one blank each; the words below are appended with no blank,
    // which is enough because the filter matches substrings anywhere.
    for (int cell :
         {kName, kMenu, kHotKey, kToolbar, kDescription, kCustomFunction, kPostFlash, kPostMessage})
        text += (text.empty() ? "" : " ") + NthStringTab(record, cell);
    // A cell counts as filled only when it is longer than two characters, so a stray mark does not
    // make the feature match "Video", "Manual" or "Hotkeys".
    if (NthStringTab(record, kVideo).size() > 2)
        text += "Video";
    if (NthStringTab(record, kManual).size() > 2)
        text += "Manual";
    if (NthStringTab(record, kHotKey).size() > 2)
        text += "Hotkeys";
    return text + userName + " " + NthStringTab(record, kSearchWords) + DeveloperMarker(record);
}

// Up to 10 blank-separated words of the filter; ";", "," and "&" separate too.
std::vector<std::string> FilterWords(const std::string& filter) {
    std::string upper = AsciiUpper(filter);
    std::replace_if(
        upper.begin(), upper.end(), [](char c) { return c == ';' || c == ',' || c == '&'; }, ' ');
    std::vector<std::string> words;
    size_t start = 0;
    // Ten fields are counted, not ten words: in "A  B" the empty field between the two blanks uses
    // up a slot. "midi;tempo" gives "MIDI" and "TEMPO".
    for (int field = 0; field < 10 && start <= upper.size(); ++field) {
        size_t end = upper.find(' ', start);
        if (end == std::string::npos)
            end = upper.size();
        if (end > start)
            words.push_back(upper.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

bool ContainsNoCase(const std::string& text, const std::string& part) {
    return AsciiUpper(text).find(AsciiUpper(part)) != std::string::npos;
}

std::vector<fs::path> UserLists(const std::string& folder) {
    std::vector<fs::path> lists;
    std::error_code ec;
    // With the error-code form, a missing folder gives no entries instead of throwing.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        // Accepts names that end in ".txt" and contain "_FB.TXT" in any case; the next test leaves
        // out both the local and the English main list.
        if (!entry.is_regular_file(ec) || name.size() < 7 || !ContainsNoCase(name, "_FB.TXT") ||
            AsciiUpper(name.substr(name.size() - 4)) != ".TXT")
            continue;
        if (ContainsNoCase(name, VantorelFBTxt(false)) || ContainsNoCase(name, VantorelFBTxt(true)))
            continue;
        lists.push_back(entry.path());
    }
    // Sorting makes the load order, and with it the record numbers, the same on each start.
    std::sort(lists.begin(), lists.end());
    return lists;
}

const std::string& ChosenRecord() {
    // Returned when nothing is chosen, so the DoIt getters give 0 or an empty text instead of
    // reading out of range.
    static const std::string none;
    if (FBrowserChoice < 0 || FBrowserChoice >= gFeatures.count())
        return none;
    return gFeatures.slFB[FBrowserChoice];
}

void WriteDiagnostics() {
    std::error_code ec;
    fs::create_directories(FeatureBrowserPathSlash(), ec);
    // The log is rewritten on each load, with CRLF line ends.
    std::ofstream out(FeatureBrowserPathSlash() + "DebugResults_FeatureBrowserFiles.txt",
                      std::ios::binary | std::ios::trunc);
    for (const std::string& line : gFeatures.slFBDebug)
        out << line << "\r\n";
}

}  // namespace

std::string NthStringTab(const std::string& text, int n) {
    // Skips n tabs: for "a\tb\tc", n=1 gives "b" and n=3 gives "" because there is no third tab.
    size_t start = 0;
    for (int i = 0; i < n; ++i) {
        start = text.find('\t', start);
        if (start == std::string::npos)
            return {};
        ++start;
    }
    const size_t end = text.find('\t', start);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

int32_t ColumnInt(const std::string& text, int n) {
    const std::string cell = Trim(NthStringTab(text, n));
    int32_t value = 0;
    const char* first = cell.data();
    const char* last = cell.data() + cell.size();
    // from_chars rejects a leading "+", so it is skipped here. "+7" gives 7 and "-3" gives -3,
    // while "12x", an empty cell or a value beyond int32 give 0.
    if (!cell.empty() && cell[0] == '+')
        ++first;
    const auto [end, error] = std::from_chars(first, last, value);
    return error == std::errc() && end == last && first != last ? value : 0;
}

std::string ProcessS(const std::string& cell) {
    std::string s = Trim(cell);
    // The cell is cut at ";" first, and then each "{...}" part is erased: "a{x}b;c" becomes "AB".
    // A "{" with no "}" erases the rest of the cell.
    s = s.substr(0, s.find(';'));
    for (size_t open = s.find('{'); open != std::string::npos; open = s.find('{', open)) {
        const size_t close = s.find('}', open);
        s.erase(open, close == std::string::npos ? std::string::npos : close - open + 1);
    }
    return AsciiUpper(s);
}

std::string VantorelFBTxt(bool forceEnglish) {
    // With forceEnglish the language letter is left out of the name.
    return "Vantorel_FB" + (forceEnglish ? std::string() : programLanguageChar(true)) + ".txt";
}

std::string FeatureBrowserPathSlash() {
    return DataPathSlash() + "Feature Browser/";
}

std::string FeatureBrowserTSV() {
    // The user's own copy wins over the shipped one. When neither exists, the user's path is
    // returned, and FBrowserInit stops at its existence test.
    const std::string own = FeatureBrowserPathSlash() + VantorelFBTxt(false);
    std::error_code ec;
    if (fs::is_regular_file(own, ec))
        return own;
    const std::string shipped = ShippedDataPathSlash() + "Feature Browser/" + VantorelFBTxt(false);
    return fs::is_regular_file(shipped, ec) ? shipped : own;
}

std::string FeatureBrowserGraphicsPathSlash() {
    // The pictures folder sits beside whichever main list was found, with the language letter
    // appended to "Graphics".
    return fs::path(FeatureBrowserTSV()).parent_path().string() + "/Graphics" +
           programLanguageChar(true) + "/";
}

void FeatureCatalogue::clear() {
    *this = FeatureCatalogue();
}

void FeatureCatalogue::readListFile(const std::string& path, const std::string& userName,
                                    const std::string& picturesFolder) {
    slFBDebug.push_back("----- start of file :" + path);
    const std::vector<std::string> records = JoinRecords(ReadTextLines(path));
    // The numbers in the messages count joined records, not lines of the file.
    for (size_t i = 0; i < records.size(); ++i) {
        const std::string& record = records[i];
        const std::string number = std::to_string(i + 1);
        // Records not marked as shown are skipped before any check, so errors in hidden rows are
        // never logged.
        if (ProcessS(NthStringTab(record, kShown)) != "1")
            continue;
        if (ProcessS(NthStringTab(record, 0)) != "#") {
            slFBDebug.push_back(path + ", Error First character is not #, in line " + number + " " +
                                record);
            continue;
        }
        if (ProcessS(NthStringTab(record, kRecordEnd)) != "$") {
            slFBDebug.push_back(path + ", Error, Column 22 (\"W\") is not  $, in line " + number +
                                " " + record);
            continue;
        }
        // The limit keeps record numbers within the mapping arrays, which have kFBrowserMaxRecords
        // entries, and within int16_t.
        if (count() >= kFBrowserMaxRecords) {
            slFBDebug.push_back(path + ", Error: more than " + std::to_string(kFBrowserMaxRecords) +
                                " features, line " + number + " and later are left out");
            break;
        }
        // The four vectors below grow together, so one index names the same record in each of
        // them.
        slFB.push_back(record);
        slFBUserSource.push_back(userName);
        slFBrowser.push_back(NthStringTab(record, kName) + DeveloperMarker(record));
        slFBrowser2.push_back(SearchText(record, userName));
        for (int cell = kPicture1; cell <= kPicture3; ++cell) {
            const std::string picture = ProcessS(NthStringTab(record, cell));
            // A missing picture is logged, but the record stays in the catalogue.
            if (picture.empty() || ResolveBareName(picturesFolder, PictureName(picture)))
                continue;
            slFBDebug.push_back(path + ", Error: Graphics " + PictureName(picture) +
                                " not found, Column " + std::to_string(cell) + ",Line #" + number +
                                " " + record);
        }
    }
    slFBDebug.push_back("************ end of file :" + path);
    slFBDebug.push_back("");
}

std::vector<std::string> FeatureCatalogue::filter(const std::string& filterText) {
    // Both maps are reset so that no position or record keeps a mapping from an earlier filter.
    std::fill(FBrowserNumOfIndex.begin(), FBrowserNumOfIndex.end(), -1);
    std::fill(FBrowserIndexOfNum.begin(), FBrowserIndexOfNum.end(), -1);
    const std::vector<std::string> words = FilterWords(filterText);
    std::vector<std::string> lines;
    for (int record = 0; record < count(); ++record) {
        const std::string search = AsciiUpper(slFBrowser2[record]);
        // Every filter word must occur in the upper-cased search text. With no words all_of is
        // true, so an empty filter lists every record.
        const bool passes = std::all_of(words.begin(), words.end(), [&](const std::string& w) {
            return search.find(w) != std::string::npos;
        });
        if (!passes)
            continue;
        // The two maps are inverses: NumOfIndex gives the record at a list position, and
        // IndexOfNum gives the position of a record, which is -1 when the record is filtered out.
        FBrowserNumOfIndex[lines.size()] = int16_t(record);
        FBrowserIndexOfNum[record] = int16_t(lines.size());
        lines.push_back(slFBrowser[record] + userString(record));
    }
    listed = int(lines.size());
    return lines;
}

std::string FeatureCatalogue::userString(int record) const {
    if (record < 0 || record >= count() || slFBUserSource[record].empty())
        return {};
    return " [" + slFBUserSource[record] + "]";
}

void FBrowserInit() {
    // Once loaded, the catalogue is kept until FBrowserInitted is cleared.
    if (FBrowserInitted)
        return;
    gFeatures.clear();
    const std::string main = FeatureBrowserTSV();
    std::error_code ec;
    if (!fs::is_regular_file(main, ec))
        return;
    const std::string pictures = FeatureBrowserGraphicsPathSlash();
    gFeatures.readListFile(main, "", pictures);
    for (const fs::path& list : UserLists(FeatureBrowserPathSlash())) {
        const std::string name = list.filename().string();
        // The user name is the file name without its last seven characters: "Mine_FB.txt" gives
        // "Mine".
        gFeatures.readListFile(list.string(), name.substr(0, name.size() - 7), pictures);
    }
    WriteDiagnostics();
    // A load that found no shown records counts as not done.
    FBrowserInitted = gFeatures.count() > 0;
}

std::vector<std::string> FBrowserFilteredLines() {
    std::vector<std::string> lines = gFeatures.filter(FBrowserFilterSTring);
    const bool listed = FBrowserChoice >= 0 && FBrowserChoice < gFeatures.count() &&
                        gFeatures.FBrowserIndexOfNum[FBrowserChoice] >= 0;
    // A choice that the filter removed moves to the first listed record, or to -1 when the filter
    // lists nothing.
    if (!listed)
        FBrowserChoice = lines.empty() ? -1 : gFeatures.FBrowserNumOfIndex[0];
    return lines;
}

std::string FBrowserCountText() {
    // The count is followed by the string that SR80 returns for kItemsInList.
    return gFeatures.listed < 2 ? std::string()
                                : std::to_string(gFeatures.listed) + SR80(kItemsInList);
}

int FBrowserRecordAt(int position) {
    if (position < 0 || position >= kFBrowserMaxRecords)
        return -1;
    return gFeatures.FBrowserNumOfIndex[position];
}

int32_t DoItMenuID() {
    return ColumnInt(ChosenRecord(), kMenuCommand);
}

int32_t DoItID() {
    return ColumnInt(ChosenRecord(), kId);
}

bool DoitCustomFunctionNeeded() {
    // Only the exact value 1 asks for a custom function.
    return ColumnInt(ChosenRecord(), kCustomFunction) == 1;
}

std::string DoItPreMsg() {
    return NthStringTab(ChosenRecord(), kPreMessage);
}

std::string DoItPostFlashMsg() {
    return NthStringTab(ChosenRecord(), kPostFlash);
}

std::string DoItPostMsg() {
    return NthStringTab(ChosenRecord(), kPostMessage);
}

std::vector<std::string> PrintOutListOfDoIt() {
    std::vector<std::string> out;
    for (int position = 0; position < gFeatures.listed; ++position) {
        // Moves FBrowserChoice through each listed record so that ChosenRecord can read it;
        // afterwards the choice is left on the last listed record.
        FBrowserChoice = FBrowserRecordAt(position);
        const std::string& r = ChosenRecord();
        std::string comment = "// " + NthStringTab(r, kId) + "," + NthStringTab(r, kName);
        const std::pair<const char*, int> parts[] = {
            {", menu=", kMenu}, {", hk=", kHotKey}, {", tool=", kToolbar}, {", other=", kOther}};
        for (const auto& [label, cell] : parts)
            if (!NthStringTab(r, cell).empty())
                comment += label + NthStringTab(r, cell);
        // Each feature gives eight lines. The comment line includes its menu, hot key, tool bar
        // and other cells only when they are not empty.
        out.insert(out.end(), {NthStringTab(r, kId) + ": begin", "Implemented:=false;",
                               "if DoIt then begin", comment, "", "end;", "end;", ""});
    }
    return out;
}
