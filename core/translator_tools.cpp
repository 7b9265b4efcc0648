/*
 * Builds the translators' outputs from the string tables and the four loaded record tables, each
 * gated by TranslatorVersion and, for the report and import, a held Shift key. kTables gives per
 * kind the layout that locates a record's title and memo in raw bytes, and HarSolMelGuitRecords
 * gives the bytes themselves; export writes them as numbered resource lines, and import copies
 * them from another file of the kind.
 */
#include "core/translator_tools.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <system_error>

#include "core/dialog_helpers.h"
#include "core/files/folder_locations.h"
#include "core/language_table.h"
#include "core/machine_state.h"
#include "core/number_entry.h"
#include "core/pending_midi_playback.h"
#include "core/program_language.h"
#include "core/program_launch.h"
#include "core/questions.h"
#include "core/string_list8.h"
#include "core/string_lookup.h"

// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

namespace {

constexpr int32_t kTitleLength = 30;
constexpr int32_t kMemoLength = 100;
// The report stops at this number, as its heading tells translators to ignore higher ones.
constexpr int32_t kLastTranslatedString = 32500;
constexpr uint64_t kNoWindow = 0;

// Per kind: name, file extension, entry count, record size in bytes, offsets of the 30-byte title
// and 100-byte memo, first string number, and script file name.
constexpr HarSolMelGuitTable kTables[4] = {
    {"Harmony", "HAR", 256, 251, 0, 151, 53000, "Harmony.rc"},
    {"Soloist", "SOL", 4000, 248, 100, 0, 55000, "Soloist.rc"},
    {"Divareza", "MEL", 256, 248, 100, 0, 57000, "Divareza.rc"},
    {"Guitarist", "GIT", 256, 254, 100, 0, 59000, "Guitar.rc"},
};

bool Confirmed(const std::string& question) {
    int32_t code = 0;
    // True only when the answer is yes and the returned code is 0.
    return PopBoolean(question, true, code) && code == 0;
}

// The characters of a zero-padded field up to its first zero.
std::string Field(const uint8_t* at, int32_t length) {
    const auto* text = reinterpret_cast<const char*>(at);
    // strnlen stops at length, so a field with no zero yields all length characters.
    return std::string(text, strnlen(text, static_cast<size_t>(length)));
}

bool SaveLines(const std::vector<std::string>& lines, const std::string& fileName) {
    TStringList8 list;
    for (const std::string& line : lines)
        list.Add(line);
    try {
        // Only std::system_error counts as a failed save; other exceptions propagate.
        list.SaveToFile(fileName);
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

const HarSolMelGuitTable& HarSolMelGuit(int kind) {
    // Out-of-range kinds are clamped: -1 gives the harmony table, 7 the guitarist table.
    return kTables[std::clamp(kind, 0, 3)];
}

uint8_t* HarSolMelGuitRecords(int kind) {
    void* const tables[4] = {Harmony, xSoloist, Divareza, GUITARIST};
    return static_cast<uint8_t*>(tables[std::clamp(kind, 0, 3)]);
}

bool TranslatorVersion() {
    return StringDebug || gTranslatorDialogsImplemented;
}

std::vector<std::string> MissingStringLines(int& count) {
    std::vector<std::string> lines = {
        "This is list of strings missing for the language :" + programLanguageName(XLanguage),
        "It is OK for a hmString to be missing if its identical in English and the other "
        "lanugage. ",
        "You can make this list by holding shift key when you close the JV program, if "
        "dialogs.yes or asterix.yes is present in JV folder. ",
        " ",
        "IMPORTANT: IGNORE strings higher than 32,500, they do not need to be translated",
        "IMPORTANT: Don't use the strings below, since some chars like \\n are changed to "
        "carriage returns, instead use the actual strings in mystring.rc",
        " ",
    };
    count = 0;
    for (int32_t n = 1; n <= kLastTranslatedString; ++n) {
        const std::string english = EnglishSR(n);
        // A number is listed only when English has text and the loaded language has none; the
        // heading lines are not counted.
        if (english.empty() || !ForeignSR(n).empty())
            continue;
        lines.push_back(std::to_string(n) + ",\"" + english + "\"");
        ++count;
    }
    return lines;
}

void AskTranslatorsIfTheyWantAPrintoutOfMissingStrings() {
    if (!TranslatorVersion() || !ShiftHeld())
        return;
    if (!Confirmed("Would you like a list of all missing strings ?"))
        return;
    if (English()) {
        PauseMessage("This feature only works when a non English language is loaded");
        return;
    }
    int count = 0;
    const std::vector<std::string> lines = MissingStringLines(count);
    const std::string file = DataPathSlash() + "MissingStrings.txt";
    if (!SaveLines(lines, file))
        return;
    PauseMessage(
        file + " was successfully written to disk. # of Missing Strings= " + std::to_string(count));
    // After a successful save the file is opened with no owner window; a failed save ends
    // silently.
    RunThisApplication(kNoWindow, file);
}

std::vector<std::string> MemoTitleLines(int kind, const uint8_t* records) {
    const HarSolMelGuitTable& t = HarSolMelGuit(kind);
    std::vector<std::string> lines;
    const auto add = [&](int32_t number, const std::string& text, const char* what, int32_t i) {
        // For harmony record 3 this gives 53003,"its title"      ; HarmonyTitle # 3, and its memo
        // line uses 54003.
        lines.push_back(std::to_string(number) + ",\"" + text + "\"      ; " + t.name + what +
                        std::to_string(i));
    };
    for (int32_t i = 0; i < t.entries; ++i)
        add(t.startIndex + i, Field(records + i * t.recordSize + t.titleAt, kTitleLength),
            "Title # ", i);
    for (int32_t i = 0; i < t.entries; ++i)
        add(t.startIndex + 1000 + i, Field(records + i * t.recordSize + t.memoAt, kMemoLength),
            "Memo # ", i);
    return lines;
}

bool MaybeSaveHarSolMelGuitMemoTitles(int kind) {
    const uint8_t* records = HarSolMelGuitRecords(kind);
    if (!TranslatorVersion() || !records)
        return false;
    const std::string file = JVWBootPathSlash() + HarSolMelGuit(kind).rcFile;
    if (!Confirmed("Do you want to save the file " + file))
        return false;
    // The result reports only whether the user confirmed; a failed save just skips the message.
    if (SaveLines(MemoTitleLines(kind, records), file))
        PauseMessage(file + " was successfully written to disk");
    return true;
}

bool ImportMemoTitles(int kind, const std::string& fileName, int32_t low, int32_t high,
                      uint8_t* records) {
    const HarSolMelGuitTable& t = HarSolMelGuit(kind);
    std::vector<uint8_t> file(static_cast<size_t>(t.entries) * static_cast<size_t>(t.recordSize),
                              0);
    std::ifstream in(fileName, std::ios::binary);
    // A file shorter than the table fills only its start; the rest of the buffer stays zero, so
    // entries past the read copy empty titles and memos.
    in.read(reinterpret_cast<char*>(file.data()), static_cast<std::streamsize>(file.size()));
    if (in.gcount() <= 0)
        return false;
    low = std::max(low, 0);
    // Bounds are clamped to the table; when low is not below high nothing is copied, yet the call
    // still returns true.
    high = std::min(high, t.entries);
    for (int32_t i = low; i < high; ++i) {
        const size_t record = static_cast<size_t>(i) * static_cast<size_t>(t.recordSize);
        std::memcpy(records + record + t.titleAt, file.data() + record + t.titleAt, kTitleLength);
        std::memcpy(records + record + t.memoAt, file.data() + record + t.memoAt, kMemoLength);
    }
    return true;
}

bool TranslatorImportFunction(int kind) {
    uint8_t* records = HarSolMelGuitRecords(kind);
    if (!TranslatorVersion() || !ShiftHeld() || !records)
        return false;
    if (!Confirmed("Would you like to import memos and titles from another file?"))
        return false;
    const HarSolMelGuitTable& t = HarSolMelGuit(kind);
    const std::string lower = Lower(t.extension);
    // The filter is description and pattern pairs separated by zero bytes, e.g. "Harmony Import
    // (*.HAR)", zero, "*.har", zero.
    const std::string filter = std::string(t.name) + " Import (*." + t.extension + ")" +
                               std::string(1, '\0') + "*." + lower + std::string(1, '\0');
    const std::string file = ChooseAFileName(kNoWindow, "*." + lower, filter, false);
    if (file.empty())
        return false;
    int32_t low = 0;
    int32_t high = t.entries;
    // high is exclusive: entering 5 and 8 imports entries 5, 6 and 7; a false from either prompt
    // aborts.
    if (!JVWPopInteger(kNoWindow, "Lowest number to import =", low, 0, t.entries) ||
        !JVWPopInteger(kNoWindow, "Highest number to import =", high, 1, t.entries))
        return false;
    return ImportMemoTitles(kind, file, low, high, records);
}
