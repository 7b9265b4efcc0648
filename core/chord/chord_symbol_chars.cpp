/*
 * Builds the per-type chord-symbol texts and class tables, swaps symbol characters by preference,
 * adds three chord types at start-up, and reads typed note names. The two symbol tables are packed
 * strings that are decoded on first use into 256-entry arrays. SymbolText reads one of those
 * arrays and passes the text through ReplaceUseBSChordSymbols when UseBSChordSymbols is on.
 * HChordType starts from the built-in class ranges. DefineNewChords then overwrites that entry,
 * the tension map row and the simplification entries for each added type, but only when the type
 * has no plain spelling yet or already has the same name.
 */
#include "core/chord/chord_symbol_chars.h"

#include <array>
#include <charconv>

#include "core/chord/chord_extensions.h"
#include "core/globals_gen.h"

namespace {

// The harmony chord class of every chord type, as the program's data gives
// it; the chord definitions overwrite the types they define.
PArray<uint8_t, 0, 255> BuiltInHChordTypes() {
    // Both bounds are inclusive, so {24, 24, 2} sets the single type 24.
    struct Range {
        uint8_t first, last, chordClass;
    };
    static constexpr Range kRanges[] = {
        {5, 11, 1},  {13, 14, 1},   {16, 17, 2},   {24, 24, 2}, {18, 23, 3},
        {25, 26, 3}, {128, 177, 4}, {184, 184, 4}, {32, 32, 5}, {34, 34, 5},
        {33, 33, 6}, {59, 60, 7},   {64, 65, 7},   {67, 68, 7}, {70, 70, 7},
        {73, 74, 7}, {88, 89, 7},   {91, 91, 7},   {56, 58, 8}, {66, 66, 8},
        {69, 69, 8}, {72, 72, 8},   {75, 87, 8},   {90, 90, 8}, {92, 113, 8}};
    // Types that no range covers keep class 0 from the value-initialisation.
    PArray<uint8_t, 0, 255> table{};
    for (const Range& r : kRanges) {
        // The counter is an int rather than a uint8_t, so a range ending at 255 still ends the
        // loop instead of wrapping to 0.
        for (int type = r.first; type <= r.last; ++type)
            table[type] = r.chordClass;
    }
    return table;
}

}  // namespace

// Filled during static initialisation from the built-in ranges; DefineANewChord later overwrites
// the entries of the types it defines.
PArray<uint8_t, 0, 255> HChordType = BuiltInHChordTypes();
// Zero for every type until DefineANewChord writes one.
PArray<uint8_t, 0, 255> ForceThisSSChord{};

namespace {

// "type text" entries separated by "|"; {n} stands for the character with
// code n.
constexpr std::string_view kStackedTable =
    "2 {203}|3 $|4 aug|5 6|6 {204}|7 {205}|8 {203}{170}|9 {203}{176}|10 {203}13|11 {95}|12 +|"
    "13 ^|14 ;|15 2|16 -|17 -aug|18 {155}|19 {149}|20 {150}|21 {151}|22 {152}|23 {147}|"
    "24 {146}|25 {156}|26 {148}|27 lyd|28 {204}lyd|29 {203}{161}|32 {134}|33 {125}|34 {154}|"
    "40 5|56 {198}|57 {199}|58 {200}|59 {250}|60 {251}|64 7|65 13|66 7(b13)|67 {162}|"
    "68 {176}|69 {187}|70 9|72 9(b13)|73 {170}|74 {176}|75 {196}|76 {157}|77 {173}|78 {159}|"
    "79 {167}|80 {168}|81 {169}|82 {158}|83 {179}|84 {160}|85 {170}|86 {171}|87 {172}|"
    "88 {161}|89 {174}|90 {175}|91 {177}|92 {178}|93 {188}|94 {189}|95 {197}|96 {190}|"
    "97 {191}|98 {192}|99 {163}|100 {164}|101 {165}|102 {166}|103 {193}|104 {194}|105 {180}|"
    "106 {181}|107 {182}|108 {183}|109 {184}|110 {186}|111 {185}|112 {186}|113 {202}|"
    "128 7sus|129 13sus|130 {206}|131 {207}|132 {208}|133 {209}|134 {210}|136 {211}|"
    "137 {212}|138 13(sus#11)|139 {213}|140 {214}|141 {215}|142 {216}|143 {217}|144 {218}|"
    "145 {219}|146 {220}|147 {221}|148 {222}|149 9sus(#11)|150 {223}|151 {224}|152 {225}|"
    "153 {226}|154 {227}|155 9sus(b5)|156 {229}|157 {230}|158 {231}|159 {232}|160 {233}|"
    "161 {234}|162 {235}|163 {236}|164 {237}|165 {238}|166 {239}|167 {240}|168 {241}|"
    "169 {242}|170 {243}|171 {244}|172 {245}|173 {246}|174 {249}|175 {248}|176 {249}|177 4|"
    "184 sus";

// Same format as the stacked table. Any type that is not listed decodes to an empty text, because
// Decode writes only the listed types.
constexpr std::string_view kNonStackedTable =
    "2 Maj|3 $|4 aug|5 6|6 <|7 =|8 ?|9 @|10 >|11 {254}|12 +|13 {253}|14 ;|15 2|16 m|17 maug|"
    "18 {144}|19 {138}|20 {139}|21 {140}|22 {141}|23 {136}|24 {135}|25 {145}|26 {137}|27 lyd|"
    "28 {255}|29 Maj7b5|32 {142}|33 {125}|34 {143}|40 5|56 {198}|57 {199}|58 {200}|59 {250}|"
    "60 {251}|64 7|65 13|66 7(b13)|67 {162}|68 {176}|69 7(#11b13)|70 9|72 9(b13)|73 {170}|"
    "74 {176}|75 9(#11b13)|76 {157}|77 {173}|78 7(b9b13)|79 7(b9#11)|80 13(b9#11)|"
    "81 7(b9#11b13)|82 {158}|83 {179}|84 7(#9b13)|85 {170}|86 13(#9#11)|87 7(#9#11b13)|"
    "88 {161}|89 {174}|90 7(b5b13)|91 {177}|92 9(b5b13)|93 7(b5b9)|94 13(b5b9)|95 7(b5b9b13)|"
    "96 7(b5#9)|97 13(b5#9)|98 7(b5#9b13)|99 {163}|100 {164}|101 7(#5#11)|102 13(#5#11)|"
    "103 {193}|104 9(#5#11)|105 7(#5b9)|106 13(#5b9)|107 7(#5b9#11)|108 13(#5b9#11)|"
    "109 7(#5#9)|110 13(#5#9#11)|111 7(#5#9#11)|112 13(#5#9#11)|113 {202}|128 7sus|129 13sus|"
    "130 {206}|131 {207}|132 {208}|133 7sus(#11b13)|134 {210}|136 {211}|137 {212}|"
    "138 13(sus#11)|139 9(sus#11b13)|140 {214}|141 {215}|142 7sus(b9b13)|143 7(susb9#11)|"
    "144 13(susb9#11)|145 7sus(b9#11b13)|146 {220}|147 {221}|148 7sus(#9b13)|149 9sus(#11)|"
    "150 13sus(#9#11)|151 7sus(#9#11b13)|152 {225}|153 {226}|154 7sus(b5b13)|155 9sus(b5)|"
    "156 9sus(b5b13)|157 7sus(b5b9)|158 13sus(b5b9)|159 7sus(b5b9b13)|160 7sus(b5#9)|"
    "161 13sus(b5#9)|162 7sus(b5#9b13)|163 {236}|164 {237}|165 7sus(#5#11)|166 13sus(#5#11)|"
    "167 {240}|168 9sus(#5#11)|169 7sus(#5b9)|170 13sus(#5b9)|171 7sus(#5b9#11)|"
    "172 13sus(#5b9#11)|173 7sus(#5#9)|174 13sus(#5#9#11)|175 7sus(#5#9#11)|"
    "176 13sus(#5#9#11)|177 4|184 sus";

// Indexed by key number 0..34, the same range FnKeyName checks; entry 0 is blank.
constexpr std::string_view kFixedDoKeyNames[35] = {
    "  ",   "Do  ", "Reb ", "Re  ", "Mib ", "Mi  ", "Fa  ",  "Solb ", "Sol  ",
    "Lab ", "La  ", "Sib ", "Si  ", "Do# ", "Re# ", "Fa# ",  "Sol# ", "La# ",
    "Dom ", "Rebm", "Rem ", "Mibm", "Mim ", "Fam ", "Solbm", "Solm ", "Labm",
    "Lam ", "Sibm", "Sim ", "Do#m", "Re#m", "Fa#m", "Sol#m", "La#m"};

using SymbolTable = std::array<std::string, 256>;

// Splits the entries at '|' and reads the decimal type up to the first space. It copies the rest
// of the entry, turning each "{n}" group into the single byte n. For example, "17 -aug" gives
// table[17] = "-aug", and "10 {203}13" gives three bytes: one from the group, then '1' and '3'.
SymbolTable Decode(std::string_view entries) {
    SymbolTable table;
    while (!entries.empty()) {
        const size_t end = entries.find('|');
        std::string_view entry = entries.substr(0, end);
        // The last entry has no '|' after it, so the remainder becomes empty and the loop ends.
        entries = end == std::string_view::npos ? std::string_view() : entries.substr(end + 1);
        const size_t space = entry.find(' ');
        int type = 0;
        // from_chars stops at the space. A type field that does not parse leaves type 0.
        std::from_chars(entry.data(), entry.data() + space, type);
        std::string text;
        for (size_t i = space + 1; i < entry.size(); ++i) {
            if (entry[i] == '{') {
                const size_t close = entry.find('}', i);
                int code = 0;
                std::from_chars(entry.data() + i + 1, entry.data() + close, code);
                // The conversion to char keeps the low 8 bits, so codes 128..255 are stored as
                // that same byte. BSMaybeReplace later compares them through the same conversion.
                text += static_cast<char>(code);
                // Moves i onto the '}', so the loop's ++i continues after the group.
                i = close;
            } else {
                text += entry[i];
            }
        }
        // The mask keeps any parsed number inside the 256 slots; a later entry for the same type
        // overwrites an earlier one.
        table[type & 255] = text;
    }
    return table;
}

// A function-local static, so the table is decoded once, on the first call, and the language makes
// that initialisation thread-safe.
const SymbolTable& Stacked() {
    static const SymbolTable table = Decode(kStackedTable);
    return table;
}

const SymbolTable& NonStacked() {
    static const SymbolTable table = Decode(kNonStackedTable);
    return table;
}

std::string SymbolText(const SymbolTable& table, uint8_t type) {
    // Type 35 has no entry in either packed table. Under the alternative symbols it therefore
    // takes its plain spelling instead of an empty text.
    if (type == 35 && JVWI->UseBSChordSymbols)
        return Chordz::getChordExtension(type);
    std::string text = table[type];
    // ReplaceUseBSChordSymbols checks the preference again itself, so this test only saves the
    // call.
    return JVWI->UseBSChordSymbols ? ReplaceUseBSChordSymbols(text) : text;
}

}  // namespace

std::string TriangleMinusCircleStacked(uint8_t type) {
    return SymbolText(Stacked(), type);
}

std::string MajorMinorNonStacked7(uint8_t type) {
    return SymbolText(NonStacked(), type);
}

void BSMaybeReplace(std::string& text, uint8_t c1, uint8_t c2, bool useSymbol) {
    // Both characters come from the same pair, so calling once with true and once with false swaps
    // the pair back and forth.
    const char from = static_cast<char>(useSymbol ? c1 : c2);
    const char to = static_cast<char>(useSymbol ? c2 : c1);
    for (char& c : text) {
        if (c == from)
            c = to;
    }
}

// Takes the text by value and returns the changed copy. When the preference is off, the text comes
// back unchanged.
std::string ReplaceUseBSChordSymbols(std::string text) {
    if (!JVWI->UseBSChordSymbols)
        return text;
    // A leading '}' becomes '~' before any group runs, so the group passes see '~' in that place.
    if (!text.empty() && text[0] == '}')
        text[0] = '~';
    // One preference and its character pairs. When the preference is on, each pair maps c1 to c2;
    // when it is off, c2 maps back to c1. Text in either form therefore ends in the form the
    // preference asks for.
    struct Group {
        bool use;
        std::initializer_list<std::pair<uint8_t, uint8_t>> pairs;
    };
    const Group groups[] = {
        {bool(JVWI->BSSymbol_UseCircleForDiminishedHalfDiminished),
         {{124, 125}, {124, 126}, {153, 134}}},
        {bool(JVWI->BSSymbol_UseMinusforMinor),
         {{128, 45},
          {146, 135},
          {147, 136},
          {148, 137},
          {149, 138},
          {150, 139},
          {151, 140},
          {152, 141},
          {155, 144},
          {156, 145},
          {153, 142},
          {154, 143}}},
        {bool(JVWI->BSSymbol_UseTriangleforMajor),
         {{62, 203}, {60, 204}, {61, 205}, {63, 92}, {64, 93}, {253, 94}, {254, 95}, {255, 96}}},
    };
    // Groups and pairs run in the listed order, and the order matters where pairs share a
    // character. With the circle option off, both 125 and 126 become 124. With it on, 124 becomes
    // 125 first, so the {124, 126} pair finds no 124 left.
    for (const Group& group : groups) {
        for (const auto& [c1, c2] : group.pairs)
            BSMaybeReplace(text, c1, c2, group.use);
    }
    return text;
}

void DefineANewChord(std::string_view name, uint8_t type, const ChordTensions& t, int8_t fthStatus,
                     uint8_t simplifyTo9ths, uint8_t simplifyTo7ths, uint8_t hChordType,
                     uint8_t forceThisSSChord) {
    // A type is defined only when its plain spelling is empty or equals name. Any other spelling
    // means the slot belongs to another chord, and nothing is written.
    const std::string current = Chordz::getChordExtension(type);
    if (!current.empty() && current != name)
        return;
    // The six tensions go into slots 1..6 of the type's tension map row in third-to-thirteenth
    // order; slot 0 is not touched.
    const uint8_t codes[6] = {t.third, t.fifth, t.seventh, t.ninth, t.eleventh, t.thirteenth};
    for (int slot = 1; slot <= 6; ++slot)
        (*TensionMap)[type][slot] = codes[slot - 1];
    NV->FthStatus[type] = fthStatus;
    kSimplifyExtensionFrom11thsTo9ths[type] = simplifyTo9ths;
    kSimplifyExtensionFrom11thsTo7ths[type] = simplifyTo7ths;
    HChordType[type] = hChordType;
    ForceThisSSChord[type] = forceThisSSChord;
}

void DefineNewChords() {
    // Each call checks its own type, so one skipped definition does not stop the others.
    DefineANewChord("dim5", 35, {2, 2, 0, 0, 0, 0}, -1, 0, 0, 6, 6);
    DefineANewChord("add2", 41, {1, 1, 0, 1, 0, 0}, 0, 0, 0, 0, 1);
    DefineANewChord("madd2", 42, {2, 1, 0, 1, 0, 0}, 0, 0, 0, 2, 3);
}

// The text is rewritten, then the note is read. Example "c4": no spaces to remove; '4' is not ' ',
// '#' or 'b', so it becomes "c 4"; the first letter is capitalised to "C 4"; "C " gives pitch
// class 0; digits "4" give octave 4; the result is 0 + 12 x 4 = 48.
int StringtoNote(std::string& text, int maxLength) {
    std::string t;
    for (char c : text) {
        if (c != ' ')
            t += c;
    }
    // A single-letter root gets a space so that every name compares as two characters; "Db4" and
    // "F#4" are left as they are.
    if (!t.empty() && (t.size() < 2 || (t[1] != ' ' && t[1] != '#' && t[1] != 'b'))) {
        t = t.substr(0, 1) + " " + t.substr(1);
    }
    // Only the first character is capitalised. The accidental must be a lower-case 'b'; "DB4"
    // becomes "D B4" and its octave fails to parse.
    if (!t.empty() && t[0] >= 'a' && t[0] <= 'z')
        t[0] = static_cast<char>(t[0] - 'a' + 'A');
    static const std::pair<std::string_view, int> kNames[] = {
        {"C ", 0}, {"C#", 1}, {"Db", 1},  {"D ", 2},  {"D#", 3}, {"Eb", 3},
        {"E ", 4}, {"F ", 5}, {"F#", 6},  {"Gb", 6},  {"G ", 7}, {"G#", 8},
        {"Ab", 8}, {"A ", 9}, {"A#", 10}, {"Bb", 10}, {"B ", 11}};
    int pitchClass = -1;
    // The whole table is scanned, but no two names are equal, so at most one matches.
    for (const auto& [name, pc] : kNames) {
        if (t.substr(0, 2) == name)
            pitchClass = pc;
    }
    bool octaveValid = false;
    int octave = 0;
    if (t.size() >= 3) {
        const std::string_view digits = std::string_view(t).substr(2);
        // The first digit must be decimal. When the text has four or more characters, the second
        // digit must be '0' or '1', so "C 12" is refused while "F#10" passes.
        octaveValid = digits[0] >= '0' && digits[0] <= '9' &&
                      (t.size() < 4 || digits[1] == '0' || digits[1] == '1');
        const auto [end, ec] =
            std::from_chars(digits.data(), digits.data() + digits.size(), octave);
        // from_chars must use every character after the name; a trailing letter makes the octave
        // invalid.
        octaveValid = octaveValid && ec == std::errc() && end == digits.data() + digits.size();
    }
    // When the text is longer than four characters, the text written back loses its fifth
    // character. The note number was already read from the full text.
    if (t.size() > 4)
        t.erase(4, 1);
    // A negative maxLength means no length limit.
    if (maxLength >= 0 && t.size() > size_t(maxLength))
        t.resize(size_t(maxLength));
    text = t;
    if (pitchClass < 0 || !octaveValid)
        return -1;
    // The multiply is done in 64 bits so that a large octave cannot overflow before the 127 check.
    // "F#10" gives 6 + 120 = 126.
    const int64_t note = pitchClass + 12 * int64_t(octave);
    return note > 127 ? -1 : static_cast<int>(note);
}

std::string FnKeyName(int index) {
    // Any index outside 0..34 gives an empty name.
    if (index < 0 || index > 34)
        return {};
    // JVWI is checked for null only here; with it null, the names come from KeyName.
    if (JVWI && JVWI->xChordDisplayType == 4)
        return std::string(kFixedDoKeyNames[index]);
    return KeyName[index].str();
}
