/*
 * Answers small lookups from the string table, the LiveLayers and LiveKits libraries and the
 * DrumStylesFeels2 list. Both abbreviation functions walk the "full;short" rows through
 * ForEachAbbrevRow, whose visitor stops the walk by returning true, so the first matching row
 * wins. LiveKits parameters are found by first locating a family's line, then splitting that line
 * at commas. Video labels, the translated genre lists and the genre classes are built from table
 * texts and fixed word lists.
 */
#include "song/catalogue_lookups.h"

#include "core/files/file_tools.h"
#include "core/files/path_names.h"
#include "core/string_list8.h"
#include "core/string_lookup.h"
#include "core/text_cuts.h"
#include "core/text_routines.h"
#include "song/pending_application_core.h"
#include "song/pending_recorded_drums.h"
#include "song/pending_recorded_part_choosers.h"
#include "song/pending_recorded_parts.h"
#include "song/pending_song_browser.h"
#include "song/pending_style_picker.h"
#include "song/second_string_table.h"
#include "song/side/side_song.h"

namespace {

// The string-table rows "full name;abbreviation", in the order searched.
constexpr struct { int32_t first, last; } kAbbrevRanges[] = {{33378, 33424}, {36525, 36574}};

// key is upper case for prefix tests; abbreviation is empty when the row has no semicolon.
struct AbbrevRow {
    std::string key;  // upper case
    std::string abbreviation;
};

// Ranges are walked in order, both ends included, skipping empty rows; the row "Grand;Gr" is
// visited with key "GRAND" and abbreviation "Gr".
template <typename Visit>
void ForEachAbbrevRow(Visit visit) {
    for (const auto& range : kAbbrevRanges) {
        for (int32_t id = range.first; id <= range.last; ++id) {
            const std::string text = SR80(id);
            if (text.empty()) {
                continue;
            }
            const size_t semicolon = text.find(';');
            // With no semicolon, substr up to npos makes the whole row the key.
            const std::string key = text.substr(0, semicolon);
            const std::string abbreviation =
                semicolon == std::string::npos ? std::string() : text.substr(semicolon + 1);
            if (visit(AbbrevRow{StrUPCase(key), abbreviation})) {
                return;
            }
        }
    }
}

// substr clamps to the text's length, so a text shorter than the prefix just compares unequal.
bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// A part with video gets one of two table texts chosen by vNotVideo; a part whose video is only in
// the catalogue is marked only when vNotVideo is false; otherwise the label is empty with no
// space.
std::string VideoLabel(bool hasVideo, bool hasVideoInCatalogue, bool addStartingSpace,
                       bool vNotVideo) {
    const std::string space = addStartingSpace ? " " : "";
    if (hasVideo) {
        return space + srx(vNotVideo ? 13839 : 13840);
    }
    if (!vNotVideo && hasVideoInCatalogue) {
        return space + srx(13841);
    }
    return {};
}

// Each name is translated and followed by ";", so two names give "A;B;".
std::string GenreList(std::initializer_list<const char*> names) {
    std::string list;
    for (const char* name : names) {
        list += translateKategoryName(name) + ";";
    }
    return list;
}

}  // namespace

// An unmatched name comes back cut to 255 characters. A matching row replaces the whole name by
// its abbreviation, so "Grand Piano 2" with the row "Grand;Gr" gives "Gr", and a matching row
// without abbreviation gives an empty result.
std::string PatchNameAbbrev(std::string_view name) {
    const std::string up = StrUPCase(name);
    std::string result(name.substr(0, 255));
    ForEachAbbrevRow([&](const AbbrevRow& row) {
        if (row.key.empty() || !StartsWith(up, row.key)) {
            return false;
        }
        result = row.abbreviation;
        return true;
    });
    return result;
}

// The cut tries the second comma, then the first, while the row search always tests the whole
// upper-cased name. With no matching row, "Guitar, Acoustic, Strum" becomes "Guitar, Acoustic" and
// then "Guitar"; with no comma the first 10 characters stay. A match on the first pass ends the
// loop, keeping either the abbreviation or, when it is empty, the cut at the second comma.
std::string LLAbbrev(int32_t part) {
    std::string s = LiveLayersFolderName(part, false);
    if (!s.empty() && s.back() == '/') {
        s.pop_back();  // the folder form ends with a slash; the name does not
    }
    const std::string up = StrUPCase(s);
    std::string result = s.substr(0, 10);
    const size_t firstComma = s.find(',');
    const size_t secondComma =
        firstComma == std::string::npos ? std::string::npos : s.find(',', firstComma + 1);
    for (const size_t p : {secondComma, firstComma}) {
        if (p == std::string::npos) {
            continue;
        }
        result = s.substr(0, p);
        bool matched = false;
        ForEachAbbrevRow([&](const AbbrevRow& row) {
            if (row.key.empty() || !StartsWith(up, row.key)) {
                return false;
            }
            if (!row.abbreviation.empty()) {
                result = row.abbreviation;
            }
            matched = true;
            return true;
        });
        if (matched) {
            break;
        }
    }
    return result;
}

// The first line whose part before "=" equals the family by StringsEqual; -1 also when the list
// does not exist.
int32_t getLKInfoIndex(std::string_view family) {
    if (!DrumStylesFeels2) {
        return -1;
    }
    for (int i = 0; i < DrumStylesFeels2->GetCount(); ++i) {
        std::string left, right;
        if (ParseSplitter(DrumStylesFeels2->GetString(i), left, right, "=") &&
            StringsEqual(left, family)) {
            return i;
        }
    }
    return -1;
}

// The line must hold "=", but the split starts at the line's beginning, so for "Fam=a,b,c" field 0
// is "Fam=a", field 1 "b", field 2 "c" and field 3 empty. An index of -1 from getLKInfoIndex gives
// an empty answer.
std::string getLKInfoParameter(int32_t lineIndex, int32_t paramIndex) {
    if (!DrumStylesFeels2 || lineIndex < 0 || lineIndex >= DrumStylesFeels2->GetCount() ||
        paramIndex < 0) {
        return {};
    }
    const std::string& line = DrumStylesFeels2->GetString(lineIndex);
    std::string left, right;
    if (!ParseSplitter(line, left, right, "=")) {
        return {};
    }
    size_t start = 0;
    for (int32_t field = 0;; ++field) {
        const size_t comma = line.find(',', start);
        if (field == paramIndex) {
            return line.substr(start,
                               comma == std::string::npos ? std::string::npos : comma - start);
        }
        if (comma == std::string::npos) {
            return {};
        }
        start = comma + 1;
    }
}

std::string getLKInfoParameter(std::string_view family, int32_t paramIndex) {
    return getLKInfoParameter(getLKInfoIndex(family), paramIndex);
}

int32_t DirectoryContainsVideoFiles(std::string_view folder, std::string_view extensions) {
    return DirectoryContainsFileTypes(folder, extensions, false);
}

// Counts .mp4 and .wmv files in the part's folder under the user's LiveLayers path.
int32_t LLNumHasVideoFilesCount(int32_t part) {
    return DirectoryContainsVideoFiles(UserPathLiveLayers() + LiveLayersFolderName(part, false),
                                       ".mp4,.wmv");
}

std::string LiveLayers_ToVorNotToV(int32_t part, bool videoFilesMustAlsoExist,
                                   bool addStartingSpace, bool vNotVideo) {
    return VideoLabel(LiveLayerIsVideo(part, videoFilesMustAlsoExist),
                      LiveLayerIsVideo(part, false), addStartingSpace, vNotVideo);
}

std::string LiveKits_ToVorNotToV(const std::string& family, bool videoFilesMustAlsoExist,
                                 bool addStartingSpace, bool vNotVideo) {
    return VideoLabel(LiveKitsIsVideo(family, videoFilesMustAlsoExist),
                      LiveKitsIsVideo(family, false), addStartingSpace, vNotVideo);
}

// The function-local static is built on the first call, so later language changes leave the list
// in the first language.
std::string katJazzString() {
    static const std::string list = GenreList({"Jazz", "Latin"});
    return list;
}

std::string katCountryString() {
    static const std::string list =
        GenreList({"Bluegrass", "Celtic", "Country", "Folk", "Classical"});
    return list;
}

std::string katPopRockString() {
    static const std::string list =
        GenreList({"Ballad", "Blues", "Disco", "Funk", "Heavy Rock", "Hip Hop", "Medium Rock",
                   "Modern Pop", "Pop Rock", "R&B", "Reggae", "Soul", "Synth Pop"});
    return list;
}

// Searches the upper-cased text for each word in table order, and the first word found decides.
// "Pop Country" gives 1, since POP comes before COUNTRY, and "Jazz Rock" gives 0. REGGA also
// matches REGGAE. Folk and Celtic give 2 with wantAlternate and 1 without, and text matching no
// word gives 0.
int32_t GenreClassOfText(std::string_view genre, bool wantAlternate) {
    const std::string g = StrUPCase(genre);
    const int32_t folkClass = wantAlternate ? 2 : 1;
    const struct {
        const char* word;
        int32_t genreClass;
    } kOrder[] = {{"JAZZ", 0},         {"LATIN", 0},         {"POP", 1},     {"ROCK", 1},
                  {"REGGA", 1},        {"BLUES", 1},         {"COUNTRY", 2}, {"BLUEGRASS", 2},
                  {"FOLK", folkClass}, {"CELTIC", folkClass}};
    for (const auto& entry : kOrder) {
        if (g.find(entry.word) != std::string::npos) {
            return entry.genreClass;
        }
    }
    return 0;
}

// Any nonzero answer from SoloistNumberIsLLSpecial_noneLoopOwnlayerMulti gives class 0 without
// reading the part's genre.
int32_t GetGenreOfLL_NoneJazzPopCountryOther(int32_t part, bool wantAlternate) {
    if (SoloistNumberIsLLSpecial_noneLoopOwnlayerMulti(part) != 0) {
        return 0;
    }
    return GenreClassOfText(GetGenre(part, false), wantAlternate);
}
