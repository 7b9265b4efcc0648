/*
 * Loads and looks up the program's interface texts. On first use, possiblyInitResourceStrings
 * fills two tables, one in the interface language and one in English, from a pair of .res files
 * each. srx reads the language table and falls back to English for an empty text, and negative
 * indices go to the SR80 texts, whose separate table InitSR80 loads. Song-title keywords are
 * translated by matching them against a range of English texts. ResetResourceStrings drops the two
 * srx tables so the next lookup loads them again.
 */
#include "song/second_string_table.h"

#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "core/files/folder_locations.h"
#include "core/language_table.h"
#include "core/res_string_table.h"
#include "core/string_lookup.h"
#include "song/pending_application_core.h"
#include "song/pending_localisation.h"

namespace {

std::unique_ptr<TResStringTable> SRXTABLE;
std::unique_ptr<TResStringTable> SRXTABLE_ENG;
std::unique_ptr<TResStringTable> sr80table;

bool Exists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

// asterix.yes wins when both marker files exist; the level goes to setOutputCodePage with the code
// page.
int32_t MarkingLevel() {
    const std::filesystem::path resources(programResourcePath());
    if (Exists(resources / "asterix.yes")) {
        return 2;
    }
    return Exists(resources / "asterix.blank") ? 1 : 0;
}

std::string LowerAscii(std::string s) {
    for (char& c : s) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return s;
}

// Font name and height defaults of the language (texts 267 to 270).
void ApplyLanguageFontDefaults() {
    // which 0 reads texts 267 and 268, and which 1 reads 269 and 270.
    for (int which = 0; which < 2; ++which) {
        const std::string name = srx(267 + 2 * which);
        const std::string height = srx(268 + 2 * which);
        int parsed = 0;
        // The height counts only when the whole text parses as an integer: "12" or "-12" gives
        // -12, while "12pt" or an empty text gives 0 with isNumber false.
        bool isNumber = !height.empty();
        try {
            size_t used = 0;
            parsed = std::stoi(height, &used);
            isNumber = used == height.size();
        } catch (...) {
            isNumber = false;
        }
        SetLanguageFontDefault(which, name, isNumber ? -std::abs(parsed) : 0, isNumber);
    }
}

}  // namespace

void possiblyInitResourceStrings() {
    // Loads once; after ResetResourceStrings the next call loads again.
    if (SRXTABLE) {
        return;
    }
    SRXTABLE = std::make_unique<TResStringTable>();
    SRXTABLE_ENG = std::make_unique<TResStringTable>();
    const std::filesystem::path data(jvDataPath());
    const std::string letter = programLanguageChar(true);
    // Each table loads a w file and then an x file; the language table's names carry the language
    // letter and the English names have none.
    SRXTABLE->LoadResFile(data / ("jvstringsw" + letter + ".res"));
    SRXTABLE_ENG->LoadResFile(data / "jvstringsw.res");
    SRXTABLE->LoadResFile(data / ("jvstringsx" + letter + ".res"));
    SRXTABLE_ENG->LoadResFile(data / "jvstringsx.res");
    const int32_t level = MarkingLevel();
    const uint32_t codePage = stringResCodePageID();
    SRXTABLE->setOutputCodePage(codePage, level);
    SRXTABLE_ENG->setOutputCodePage(codePage, level);
    ApplyLanguageFontDefaults();
}

std::string srx(int32_t idx) {
    if (idx < 0) {
        // Negative indices read the SR80 texts, so srx(-31260) equals SR80(31260).
        return SR80(-idx);
    }
    possiblyInitResourceStrings();
    const std::string text = SRXTABLE->str(idx);
    // An empty text in the language table falls back to English, so untranslated entries still
    // show.
    return text.empty() ? SRXTABLE_ENG->str(idx) : text;
}

std::string srxEnglish(int32_t idx) {
    if (idx < 0) {
        return EnglishSR(-idx);
    }
    possiblyInitResourceStrings();
    return SRXTABLE_ENG->str(idx);
}

std::string srxWithNumber(int32_t idx, int32_t num, std::string_view integerTag) {
    std::string text = srx(idx);
    // Only the first occurrence of the tag is replaced, and an empty tag leaves the text
    // unchanged: "%d bars" with tag "%d" and 4 gives "4 bars".
    const size_t at = integerTag.empty() ? std::string::npos : text.find(integerTag);
    if (at != std::string::npos) {
        text.replace(at, integerTag.size(), std::to_string(num));
    }
    return text;
}

bool translateSongTitleKeyword(std::string& keyword) {
    // The keyword is lower-cased and loses one leading space, then compared with English texts
    // 10128 to 13000; the first match replaces it with that text in the interface language. An
    // empty keyword or one that starts with a backslash is left as it is.
    std::string k = LowerAscii(keyword);
    if (k.empty() || k[0] == '\\') {
        return false;
    }
    if (k[0] == ' ') {
        k.erase(0, 1);
    }
    for (int32_t n = 10128; n <= 13000; ++n) {
        // Each probe reads a text, so a keyword with no match costs 2873 lookups.
        if (srxEnglish(n) == k) {
            keyword = srx(n);
            return true;
        }
    }
    return false;
}

std::string translateSongTitleKeywords(std::string_view keywords) {
    if (keywords.empty()) {
        return {};
    }
    std::string result;
    size_t start = 0;
    for (;;) {
        const size_t comma = keywords.find(',', start);
        // Each comma-separated item is translated on its own and the items are joined with ", ";
        // an empty item between two commas stays empty.
        std::string item(
            keywords.substr(start, comma == std::string_view::npos ? comma : comma - start));
        translateSongTitleKeyword(item);
        result += item;
        if (comma == std::string_view::npos) {
            return result;
        }
        result += ", ";
        start = comma + 1;
    }
}

void InitSR80() {
    if (sr80table) {
        return;
    }
    sr80table = std::make_unique<TResStringTable>();
    const std::filesystem::path data(DataPathSlash());
    sr80table->LoadResFile(data / "mystring.res");
    sr80table->LoadResFile(data / "ms2.res");
    // Code page 1252 and marking level 0, while the srx tables take both from the language
    // settings.
    sr80table->setOutputCodePage(1252, 0);
}

const TResStringTable* SR80Table() {
    return sr80table.get();
}

// Only the srx tables are dropped; sr80table stays loaded.
void ResetResourceStrings() {
    SRXTABLE.reset();
    SRXTABLE_ENG.reset();
}
