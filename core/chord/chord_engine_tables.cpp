/*
 * Fills the engine's root-name tables in NV2 from fixed twelve-entry lists. It also derives the
 * tension map of all 256 chord types by parsing their factory spellings with `TensionsOfSpelling`.
 * `SetUpChordVocabulary` fixes the start-up order: these tables, then the added types, then
 * `Chordz::init`, then the option spellings. `Chordz::init` overwrites some tension-map entries,
 * so running these tables after it would undo those changes.
 */
#include "core/chord/chord_engine_tables.h"

#include <string>

#include "core/chord/chord_extensions.h"
#include "core/globals_gen.h"

namespace {

// By semitone above the key base; entry 12 stays empty. The printed Nashville
// form is the typed one, so that shown chords read back as typed.
constexpr std::string_view kRoman[12] = {"I",   "bII", "II",  "bIII", "III",  "IV",
                                         "#IV", "V",   "bVI", "VI",   "bVII", "VII"};
constexpr std::string_view kRomanSharps[12] = {"I",  "#I", "II", "#II", "III", "IV",
                                               "bV", "V",  "#V", "VI",  "#VI", "VII"};
constexpr std::string_view kNashville[12] = {"1",  "2b", "2",  "3b", "3",  "4",
                                             "4#", "5",  "6b", "6",  "7b", "7"};
constexpr std::string_view kOldNashville[12] = {"1",  "b2", "2",  "b3", "3",  "4",
                                                "#4", "5",  "b6", "6",  "b7", "7"};
constexpr std::string_view kSolfege[12] = {"Do", "Ra", "Re", "Me", "Mi", "Fa",
                                           "Fi", "So", "Le", "La", "Te", "Ti"};
// Sharps, and the flat fifth as Se. No "Sol": "SoLyd" must read as So + Lyd.
constexpr std::string_view kSolfegeSharps[12] = {"Do", "Di", "Re", "Ri", "Mi", "Fa",
                                                 "Se", "So", "Si", "La", "Li", "Ti"};

// Writes entries 0..11 from the list and empties entry 12.
void Fill(PArray<PString<4>, 0, 12>& table, const std::string_view (&names)[12]) {
    for (int i = 0; i < 12; ++i)
        table[i] = names[i];
    table[12].clear();
}

// The prefix is consumed only on a match; otherwise `s` is untouched, so an else-if chain can try
// the next prefix.
bool Take(std::string_view& s, std::string_view prefix) {
    if (!s.starts_with(prefix))
        return false;
    s.remove_prefix(prefix.size());
    return true;
}

}  // namespace

ChordTensions TensionsOfSpelling(std::string_view s) {
    // Exact whole spellings are checked first because they do not follow the general grammar; for
    // example, "dim" carries a double-flat seventh.
    const std::pair<std::string_view, ChordTensions> whole[] = {
        {"5", {0, 1, 0, 0, 0, 0}},       {"5b", {1, 2, 0, 0, 0, 0}},
        {"2", {0, 1, 0, 1, 0, 0}},       {"4", {3, 1, 0, 0, 0, 0}},
        {"sus", {3, 1, 0, 0, 0, 0}},     {"aug", {1, 3, 0, 0, 0, 0}},
        {"+", {1, 3, 0, 0, 0, 0}},       {"maug", {2, 3, 0, 0, 0, 0}},
        {"dim", {2, 2, 4, 0, 0, 0}},     {"dim5", {2, 2, 0, 0, 0, 0}},
        {"(blues)", {1, 1, 2, 0, 0, 0}}, {"7(Blues)", {1, 1, 2, 3, 0, 0}},
        {"7alt", {1, 3, 2, 3, 0, 2}},    {"add2", {1, 1, 0, 1, 0, 0}},
        {"madd2", {2, 1, 0, 1, 0, 0}}};
    for (const auto& [name, tensions] : whole) {
        if (s == name)
            return tensions;
    }
    // The default is a natural third and fifth only, which an empty spelling returns unchanged.
    ChordTensions t{1, 1, 0, 0, 0, 0};
    if (s.empty())
        return t;
    // Trace for "mMaj7": "m" gives third 2, "Maj" makes the seventh code 1, and "7" sets it,
    // giving {2,1,1,0,0,0}.
    if (!s.starts_with("Maj") && Take(s, "m"))
        t.third = 2;
    // The seventh is natural after "Maj" and flat otherwise; it is applied only when a 7, 9, 11 or
    // 13 follows.
    const uint8_t seventh = Take(s, "Maj") ? 1 : 2;
    // "69" is tested before "6"; otherwise the leftover "9" would reach the loop below, which
    // skips it without setting the ninth.
    if (Take(s, "69")) {
        t.seventh = 4;
        t.ninth = 1;
    } else if (Take(s, "6")) {
        t.seventh = 4;
    } else if (Take(s, "13")) {
        // For "13#11": seventh 2, ninth and thirteenth 1, and then the loop reads "#11" as
        // eleventh 3.
        t.seventh = seventh;
        t.ninth = t.thirteenth = 1;
    } else if (Take(s, "11")) {
        t.seventh = seventh;
        t.ninth = t.eleventh = 1;
    } else if (Take(s, "9")) {
        t.seventh = seventh;
        t.ninth = 1;
    } else if (Take(s, "7")) {
        t.seventh = seventh;
    }
    if (Take(s, "sus"))
        t.third = 3;
    // Alterations may come in any order; an unrecognised byte is dropped one at a time. "7#5b9"
    // ends with fifth 3 and ninth 2.
    while (!s.empty()) {
        if (Take(s, "b5")) {
            t.fifth = 2;
        } else if (Take(s, "#5") || Take(s, "+")) {
            t.fifth = 3;
        } else if (Take(s, "b9")) {
            t.ninth = 2;
        } else if (Take(s, "#9")) {
            t.ninth = 3;
        } else if (Take(s, "#11") || Take(s, "Lyd")) {
            t.eleventh = 3;
        } else if (Take(s, "b13")) {
            t.thirteenth = 2;
        } else if (Take(s, "(no 3)")) {
            t.third = 0;
        } else {
            s.remove_prefix(1);
        }
    }
    return t;
}

void InitChordEngineTables() {
    Fill(NV2->RomanString, kRoman);
    Fill(NV2->RomanString2, kRomanSharps);
    Fill(NV2->PrintedNashvilleString, kNashville);
    Fill(NV2->OLDPrintedNashvilleString, kOldNashville);
    Fill(NV2->SolfeggioString, kSolfege);
    Fill(NV2->SolfeggioString2, kSolfegeSharps);
    // Covers every type 0..255. An empty spelling clears all codes except for type 1, which keeps
    // the default natural third and fifth. Slots 1..6 take third, fifth, seventh, ninth, eleventh
    // and thirteenth in that order.
    for (int type = 0; type <= 255; ++type) {
        const std::string_view spelling = Chordz::FactorySpelling(static_cast<uint8_t>(type));
        ChordTensions t = TensionsOfSpelling(spelling);
        if (spelling.empty() && type != 1)
            t = ChordTensions{};
        const uint8_t codes[6] = {t.third, t.fifth, t.seventh, t.ninth, t.eleventh, t.thirteenth};
        for (int slot = 1; slot <= 6; ++slot)
            (*TensionMap)[type][slot] = codes[slot - 1];
    }
}

void SetUpChordVocabulary() {
    InitChordEngineTables();
    DefineNewChords();
    Chordz::init();
    Chordz::updateSpecialExtensions();
}
