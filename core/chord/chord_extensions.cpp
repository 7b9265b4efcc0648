/*
 * Keeps four 256-entry spelling tables of chord types: plain, plain for the jazz font, and two
 * jazz-font spellings. They are built once, on first use, from the factory list; the two jazz
 * tables are derived from the plain text by `JazzSpelling` and then take per-type glyph overrides.
 * Lookups by type read these shared tables, and `GetChordNumber` goes the other way by matching
 * text against the plain table. `updateSpecialExtensions` rewrites a few entries from the JVWI
 * options, which take effect only when it is called. `init` then adjusts some tension-map entries.
 */
#include "core/chord/chord_extensions.h"

#include <array>
#include <utility>

#include "core/chord/typed_chords.h"
#include "core/globals_gen.h"
#include "core/text_cuts.h"

namespace Chordz {
namespace {

// Types without an entry have no spelling. Types 15, 33, 35, 134 and 184 are
// given here with their factory texts; the options change them.
constexpr std::pair<uint8_t, std::string_view> kPlainSpellings[] = {
    {2, "Maj"},
    {3, "5b"},
    {4, "aug"},
    {5, "6"},
    {6, "Maj7"},
    {7, "Maj9"},
    {8, "Maj9#11"},
    {9, "Maj13#11"},
    {10, "Maj13"},
    {11, "Maj9(no 3)"},
    {12, "+"},
    {13, "Maj7#5"},
    {14, "69"},
    {15, "2"},
    {16, "m"},
    {17, "maug"},
    {18, "mMaj7"},
    {19, "m7"},
    {20, "m9"},
    {21, "m11"},
    {22, "m13"},
    {23, "m6"},
    {24, "m#5"},
    {25, "m7#5"},
    {26, "m69"},
    {27, "Lyd"},
    {28, "Maj7Lyd"},
    {29, "Maj7b5"},
    {32, "m7b5"},
    {33, "dim"},
    {34, "m9b5"},
    {35, "dim5"},
    {40, "5"},
    {41, "add2"},
    {42, "madd2"},
    {56, "7+"},
    {57, "9+"},
    {58, "13+"},
    {59, "(blues)"},
    {60, "7(Blues)"},
    {64, "7"},
    {65, "13"},
    {66, "7b13"},
    {67, "7#11"},
    {68, "13#11"},
    {69, "7#11b13"},
    {70, "9"},
    {72, "9b13"},
    {73, "9#11"},
    {75, "9#11b13"},
    {76, "7b9"},
    {77, "13b9"},
    {78, "7b9b13"},
    {79, "7b9#11"},
    {80, "13b9#11"},
    {81, "7b9#11b13"},
    {82, "7#9"},
    {83, "13#9"},
    {84, "7#9b13"},
    {85, "9#11"},
    {86, "13#9#11"},
    {87, "7#9#11b13"},
    {88, "7b5"},
    {89, "13b5"},
    {90, "7b5b13"},
    {91, "9b5"},
    {92, "9b5b13"},
    {93, "7b5b9"},
    {94, "13b5b9"},
    {95, "7b5b9b13"},
    {96, "7b5#9"},
    {97, "13b5#9"},
    {98, "7b5#9b13"},
    {99, "7#5"},
    {100, "13#5"},
    {101, "7#5#11"},
    {102, "13#5#11"},
    {103, "9#5"},
    {104, "9#5#11"},
    {105, "7#5b9"},
    {106, "13#5b9"},
    {107, "7#5b9#11"},
    {108, "13#5b9#11"},
    {109, "7#5#9"},
    {110, "13#5#9#11"},
    {111, "7#5#9#11"},
    {112, "13#5#9"},
    {113, "7alt"},
    {128, "7sus"},
    {129, "13sus"},
    {130, "7susb13"},
    {131, "7sus#11"},
    {132, "13sus#11"},
    {133, "7sus#11b13"},
    {134, "9sus"},
    {136, "9susb13"},
    {137, "9sus#11"},
    {138, "13sus#11"},
    {139, "9sus#11b13"},
    {140, "7susb9"},
    {141, "13susb9"},
    {142, "7susb9b13"},
    {143, "7susb9#11"},
    {144, "13susb9#11"},
    {145, "7susb9#11b13"},
    {146, "7sus#9"},
    {147, "13sus#9"},
    {148, "7sus#9b13"},
    {149, "9sus#11"},
    {150, "13sus#9#11"},
    {151, "7sus#9#11b13"},
    {152, "7susb5"},
    {153, "13susb5"},
    {154, "7susb5b13"},
    {155, "9susb5"},
    {156, "9susb5b13"},
    {157, "7susb5b9"},
    {158, "13susb5b9"},
    {159, "7susb5b9b13"},
    {160, "7susb5#9"},
    {161, "13susb5#9"},
    {162, "7susb5#9b13"},
    {163, "7sus#5"},
    {164, "13sus#5"},
    {165, "7sus#5#11"},
    {166, "13sus#5#11"},
    {167, "9sus#5"},
    {168, "9sus#5#11"},
    {169, "7sus#5b9"},
    {170, "13sus#5b9"},
    {171, "7sus#5b9#11"},
    {172, "13sus#5b9#11"},
    {173, "7sus#5#9"},
    {174, "13sus#5#9#11"},
    {175, "7sus#5#9#11"},
    {176, "13sus#5#9"},
    {177, "4"},
    {184, "sus"},
};

// Glyph codes of the jazz chord fonts.
constexpr char kFlatGlyph = '!';
const std::string kMajorTriangle = "\xCB";
const std::string kMajorSeventhTriangle = "\xCC";

using Table = std::array<std::string, 256>;

// The jazz spelling: minor as "-", major shapes as triangle glyphs, flats as
// the font's flat sign and alterations in parentheses ("7b9" is "7(!9)").
std::string JazzSpelling(std::string_view plain) {
    // An empty plain spelling stays empty in the jazz tables.
    if (plain.empty())
        return {};
    std::string head;
    std::string_view rest = plain;
    // The longer forms are tested first, so "mMaj7" is not taken as "m" and "Maj7" is not taken as
    // "Maj".
    if (rest.starts_with("mMaj7")) {
        head = "-" + kMajorSeventhTriangle;
        rest.remove_prefix(5);
    } else if (rest.starts_with("Maj7")) {
        head = kMajorSeventhTriangle;
        rest.remove_prefix(4);
    } else if (rest.starts_with("Maj")) {
        head = kMajorTriangle;
        rest.remove_prefix(3);
    } else if (rest.starts_with("m")) {
        head = "-";
        rest.remove_prefix(1);
    }
    // Finds the first b or # that is followed by a digit at an index above 0, unless the rest
    // starts with "(". "7b9" splits at 1 into "7(b9)". In "Maj7b5", the remaining "b5" sits at
    // index 0, so no parentheses are added.
    size_t alteration = std::string_view::npos;
    for (size_t i = 0; i + 1 < rest.size(); ++i) {
        const bool digitFollows = rest[i + 1] >= '0' && rest[i + 1] <= '9';
        if ((rest[i] == 'b' || rest[i] == '#') && digitFollows && i > 0 && rest[0] != '(') {
            alteration = i;
            break;
        }
    }
    std::string text = head;
    if (alteration == std::string_view::npos) {
        text += rest;
    } else {
        text += std::string(rest.substr(0, alteration)) + "(" +
                std::string(rest.substr(alteration)) + ")";
    }
    // A flat is a "b" before a number or at the end ("5b"); words keep theirs.
    for (size_t i = 0; i < text.size(); ++i) {
        const bool flat = i + 1 == text.size() || (text[i + 1] >= '0' && text[i + 1] <= '9');
        if (text[i] == 'b' && flat)
            text[i] = kFlatGlyph;
    }
    return text;
}

// The plain table and the plain jazz-font table get identical texts; only the two jazz tables are
// overridden below.
std::array<Table, 4> MakeFactoryTables() {
    std::array<Table, 4> t;
    for (const auto& [type, text] : kPlainSpellings) {
        t[kPlain][type] = std::string(text);
        t[kPlainJazzFont][type] = std::string(text);
        t[kJazzVTFont][type] = JazzSpelling(text);
    }
    const std::pair<uint8_t, std::string> vtGlyphs[] = {
        {2, kMajorTriangle}, {6, kMajorSeventhTriangle},
        {19, "\x95"},        {32, "\x86"},
        {33, "}"},           {35, "}5"},
        {113, "\xCA"},       {128, "7sus"}};
    for (const auto& [type, text] : vtGlyphs)
        t[kJazzVTFont][type] = text;
    // Cadenzo copies the VT table after the VT overrides, then replaces three entries of its own.
    t[kJazzCadenzoFont] = t[kJazzVTFont];
    const std::pair<uint8_t, std::string> cadenzoGlyphs[] = {
        {19, "-7"}, {32, "\x85"}, {76, "\x9D"}};
    for (const auto& [type, text] : cadenzoGlyphs)
        t[kJazzCadenzoFont][type] = text;
    return t;
}

std::array<Table, 4>& Tables() {
    // A function-local static, built on the first call and shared by every lookup.
    static std::array<Table, 4> tables = MakeFactoryTables();
    return tables;
}

bool Option(PBool TJVWI::*field) {
    // Every option reads as false while JVWI is null.
    return JVWI && JVWI->*field;
}

}  // namespace

std::string_view FactorySpelling(uint8_t type) {
    // A linear search over the factory list; types without an entry, type 1 among them, give an
    // empty view.
    for (const auto& [t, text] : kPlainSpellings) {
        if (t == type)
            return text;
    }
    return {};
}

bool GetChordNumber(std::string_view ext, uint8_t& chordNumber) {
    // The text is cut to 80 bytes and adjusted for synonyms before matching. The loop does not
    // stop at a match, so the last matching type wins: "9#11" appears as both 73 and 85 and ends
    // as 85.
    std::string text(ext.substr(0, 80));
    SynonymChordExtAdjust(text, 80);
    chordNumber = 0;
    bool found = false;
    const Table& plain = Tables()[kPlain];
    for (int type = 0; type <= 255; ++type) {
        if (StringsEqual(text, plain[type])) {
            found = true;
            chordNumber = static_cast<uint8_t>(type);
        }
    }
    // Empty text, after the synonym step, always gives type 1, whatever the return value says.
    if (text.empty())
        chordNumber = 1;
    return found;
}

const std::string& Spelled(int spelling, uint8_t type) {
    // A spelling index outside 0..3 falls back to the plain table.
    return Tables()[spelling >= 0 && spelling <= 3 ? spelling : kPlain][type];
}

int getChordExtension(std::string& dest, int bar, int beat, int spelling) {
    // Outside the sheet, or before the array exists, this returns 0 and leaves `dest` unchanged.
    if (bar < 1 || bar > 255 || beat < 1 || beat > 4 || !BarChordNum)
        return 0;
    dest = Spelled(spelling, (*BarChordNum)[bar][beat]);
    return static_cast<int>(dest.size());
}

int getChordExtension(std::string& dest, int bar, int beat, bool jazzSymbols, bool useJazzFont) {
    // Jazz symbols take precedence over the plain jazz font.
    const int spelling = jazzSymbols ? kJazzVTFont : useJazzFont ? kPlainJazzFont : kPlain;
    return getChordExtension(dest, bar, beat, spelling);
}

std::string getChordExtension(uint8_t type) {
    // Returns at most the first 16 bytes.
    return Tables()[kPlain][type].substr(0, 16);
}

void updateSpecialExtensions() {
    std::array<Table, 4>& t = Tables();
    const bool dimAsDim5 = Option(&TJVWI::TreatDimasDim5);
    // The plain jazz-font table is not in this list, so it keeps its factory texts.
    const int changed[] = {kPlain, kJazzVTFont, kJazzCadenzoFont};
    for (int s : changed) {
        const bool plain = s == kPlain;
        // With `TreatDimasDim5` set, type 33 reads "dim7" and type 35 reads "dim" in the plain
        // table; the jazz tables take glyph strings instead. The last three options write the same
        // plain text into all three tables.
        t[s][33] = dimAsDim5 ? (plain ? "dim7" : "~") : (plain ? "dim" : "}");
        t[s][35] = dimAsDim5 ? (plain ? "dim" : "}") : (plain ? "dim5" : "}5");
        t[s][134] = Option(&TJVWI::Replace11With9Sus) ? "11" : "9sus";
        t[s][15] = Option(&TJVWI::cs_Display2asSus2) ? "sus2" : "2";
        t[s][184] = Option(&TJVWI::cs_DisplaySUSasSus4) ? "sus4" : "sus";
    }
}

void init() {
    // Does nothing until the tension map exists.
    if (!TensionMap)
        return;
    (*TensionMap)[112][5] = 0;
    (*TensionMap)[176][5] = 0;
    // Runs after `InitChordEngineTables`, which would otherwise overwrite these entries.
    for (int slot = 1; slot <= 6; ++slot)
        (*TensionMap)[74][slot] = 0;
}

bool convertStringToVTChords(std::string&, int) {
    // Ignores its arguments, leaves the string unchanged and returns true.
    return true;
}

std::string makeTensionString(uint8_t chordNum) {
    static const char* const kNames[7] = {"", "3", "5", "7", "9", "11", "13"};
    static const char* const kTypes[5] = {"x", "", "b", "#", "bb"};
    // For type 64, whose spelling "7" maps to {1,1,2,0,0,0}, the result is "Chord #64 = 3 5 b7".
    // Code 1 adds no prefix, and codes above 4 print "x".
    std::string text = "Chord #" + std::to_string(chordNum) + " =";
    for (int i = 1; i <= 6 && TensionMap; ++i) {
        const uint8_t code = (*TensionMap)[chordNum][i];
        if (code != 0)
            text += std::string(" ") + (code <= 4 ? kTypes[code] : "x") + kNames[i];
    }
    return text;
}

}  // namespace Chordz

std::string GetChordExtension(uint8_t type) {
    std::string name = Chordz::getChordExtension(type);
    // Checks the option again on the 16-byte plain text and turns an exact "9sus" into "11".
    if (JVWI && JVWI->Replace11With9Sus && name == "9sus")
        return "11";
    return name;
}
