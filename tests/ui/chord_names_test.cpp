// Chord names as lead sheets write them, read after the program's own
// start-up (which loads the chord shortcuts the program ships), and every
// chord the program displays typed back.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/chord/chord_extensions.h"
#include "core/chord/typed_chords.h"
#include "core/globals_gen.h"
#include "support/startup_fixture.h"

namespace {

class ChordNamesTest : public StartUpTest {
  protected:
    // The table spelling of the chord a name on C reads as; "refused" when
    // it reads as none.
    static std::string Read(const std::string& name) {
        TChord chord{};
        if (!FindChord(name, chord))
            return "refused";
        // A root of 1 adds no prefix, so names on C read as the bare type; any other root shows
        // its number, as in "Bb7" reading "root 11 7".
        std::string text = chord.NoteNum == 1 ? "" : "root " + std::to_string(chord.NoteNum) + " ";
        // Type 1 is written as "major" instead of going through getChordExtension, which gives
        // plain "C" and "C/E" an expected value that can be read.
        text += chord.ChordNum == 1 ? "major" : Chordz::getChordExtension(chord.ChordNum);
        // A SlashNum of 0 means no bass note; any other value is appended, so "C6/9/E" reads "69
        // slash 5".
        if (chord.SlashNum != 0)
            text += " slash " + std::to_string(chord.SlashNum);
        return text;
    }
};

TEST_F(ChordNamesTest, CommonLeadSheetSpellings) {
    struct Case {
        const char* typed;
        const char* reads;
    };
    // Each row holds a name typed on C and the text Read must give for it. Several spellings share
    // one expected text because the reader folds them into one chord type. The last two rows must
    // be refused.
    const Case cases[] = {
        // Major: an upper-case M after the root is major.
        {"C", "major"},
        {"CM", "Maj"},
        {"Cmaj", "Maj"},
        {"CMaj", "Maj"},
        {"Cma", "Maj"},
        {"CM6", "6"},
        {"Cmaj6", "6"},
        {"Cadd6", "6"},
        {"C6/9", "69"},
        {"C69", "69"},
        {"C6(9)", "69"},
        {"C6add9", "69"},
        {"CM7", "Maj7"},
        {"Cmaj7", "Maj7"},
        {"CMAJ7", "Maj7"},
        {"Cma7", "Maj7"},
        {"Cj", "Maj7"},
        {"CM9", "Maj9"},
        {"Cmaj9", "Maj9"},
        {"CM13", "Maj13"},
        {"Cmaj13", "Maj13"},
        {"CM7#5", "Maj7#5"},
        {"Cmaj7+5", "Maj7#5"},
        {"Cmaj7(#5)", "Maj7#5"},
        {"C+maj7", "Maj7#5"},
        {"Cmaj7#11", "Maj7Lyd"},
        {"CM7#11", "Maj7Lyd"},
        {"Cmaj7(#11)", "Maj7Lyd"},
        {"Cmaj9#11", "Maj9#11"},
        {"Cmaj13#11", "Maj13#11"},
        {"Cmaj7b5", "Maj7b5"},
        {"Cmaj7-5", "Maj7b5"},
        {"CMaj9(no 3)", "Maj9(no 3)"},
        {"CLyd", "Lyd"},
        {"Clydian", "Lyd"},
        {"CMaj7Lyd", "Maj7Lyd"},
        {"Cadd9", "add2"},
        {"C(add9)", "add2"},
        {"Cadd2", "add2"},
        {"C2", "2"},
        {"Csus2", "2"},
        {"C5", "5"},
        {"C5b", "5b"},
        // Minor: m, min, mi and - are minor.
        {"Cm", "m"},
        {"Cmin", "m"},
        {"Cmi", "m"},
        {"C-", "m"},
        {"CMIN", "m"},
        {"Cm6", "m6"},
        {"Cmin6", "m6"},
        {"Cm6/9", "m69"},
        {"Cm69", "m69"},
        {"Cm7", "m7"},
        {"Cmin7", "m7"},
        {"Cmi7", "m7"},
        {"C-7", "m7"},
        {"CMIN7", "m7"},
        {"Cm9", "m9"},
        {"Cmin9", "m9"},
        {"Cm11", "m11"},
        {"Cmin11", "m11"},
        {"Cm13", "m13"},
        {"CmMaj7", "mMaj7"},
        {"CmM7", "mMaj7"},
        {"Cm(maj7)", "mMaj7"},
        {"Cmin(maj7)", "mMaj7"},
        {"C-(maj7)", "mMaj7"},
        {"Cm(M7)", "mMaj7"},
        {"CminMaj7", "mMaj7"},
        {"Cm7b5", "m7b5"},
        {"Cm7-5", "m7b5"},
        {"Cm7(b5)", "m7b5"},
        {"Cmin7b5", "m7b5"},
        {"Cmi7b5", "m7b5"},
        {"C-7b5", "m7b5"},
        {"Ch", "m7b5"},
        {"Cm9b5", "m9b5"},
        {"Cm#5", "m#5"},
        {"Cm+", "m#5"},
        {"Cm+5", "m#5"},
        {"Cm7#5", "m7#5"},
        {"Cm7+5", "m7#5"},
        {"Cmadd9", "madd2"},
        {"Cm(add9)", "madd2"},
        {"Cmaug", "maug"},
        // Diminished and augmented.
        {"Cdim", "dim"},
        {"Cdim7", "dim"},
        {"CDim7", "dim"},
        {"Co", "dim"},
        {"Co7", "dim"},
        {"Cdim5", "dim5"},
        {"Caug", "aug"},
        {"C+", "+"},
        {"C(#5)", "aug"},
        {"Caug7", "7+"},
        {"C+7", "7+"},
        {"C7+", "7+"},
        {"C7aug", "7+"},
        {"C7+5", "7#5"},
        {"C7#5", "7#5"},
        {"C7(#5)", "7#5"},
        {"C9+", "9+"},
        {"Caug9", "9+"},
        {"C+9", "9+"},
        {"C9#5", "9#5"},
        {"C9+5", "9#5"},
        // Dominant.
        {"C7", "7"},
        {"C9", "9"},
        {"C13", "13"},
        {"C7b9", "7b9"},
        {"C7-9", "7b9"},
        {"C7(b9)", "7b9"},
        {"C7#9", "7#9"},
        {"C7+9", "7#9"},
        {"C7(#9)", "7#9"},
        {"C739", "7#9"},
        {"C7b5", "7b5"},
        {"C7-5", "7b5"},
        {"C7(b5)", "7b5"},
        {"C7#11", "7#11"},
        {"C7(#11)", "7#11"},
        {"C7+11", "7#11"},
        {"C7b13", "7b13"},
        {"C7(b13)", "7b13"},
        {"C9#11", "9#11"},
        {"C9(#11)", "9#11"},
        {"C9b5", "9b5"},
        {"C13#11", "13#11"},
        {"C13(#11)", "13#11"},
        {"C13b9", "13b9"},
        {"C13#9", "13#9"},
        {"C7#5#9", "7#5#9"},
        {"C7#9#5", "7#5#9"},
        {"C7(#5#9)", "7#5#9"},
        {"C7#5b9", "7#5b9"},
        {"C7b9#5", "7#5b9"},
        {"C7b5#9", "7b5#9"},
        {"C7#9b5", "7b5#9"},
        {"C7b5b9", "7b5b9"},
        {"C7b9b5", "7b5b9"},
        {"C7b9b13", "7b9b13"},
        {"C7#9b13", "7#9b13"},
        {"C7alt", "7alt"},
        {"C7ALT", "7alt"},
        {"Calt", "7alt"},
        {"C7(alt)", "7alt"},
        {"C7(Blues)", "7(Blues)"},
        {"C(blues)", "(blues)"},
        // Suspended.
        {"Csus", "sus"},
        {"Csus4", "sus"},
        {"C(sus4)", "sus"},
        {"C7sus", "7sus"},
        {"C7sus4", "7sus"},
        {"Csus7", "7sus"},
        {"C7(sus4)", "7sus"},
        {"C9sus", "9sus"},
        {"C9sus4", "9sus"},
        {"C11", "9sus"},
        {"C13sus", "13sus"},
        {"C13sus4", "13sus"},
        {"C7susb9", "7susb9"},
        {"C7b9sus", "7susb9"},
        // Roots, slashes and what is still no chord.
        {"Bb7", "root 11 7"},
        {"F#m7b5", "root 15 m7b5"},
        {"EbM7", "root 4 Maj7"},
        {"C6/9/E", "69 slash 5"},
        {"Cm6/9/Eb", "m69 slash 4"},
        {"C/E", "major slash 5"},
        {"6/9", "root 10 major"},
        {"CM11", "refused"},
        {"Cxyz", "refused"},
    };
    // The typed name goes to the failure message, so a mismatch names the spelling that broke.
    for (const Case& c : cases)
        EXPECT_EQ(Read(c.typed), c.reads) << c.typed;
}

// Every spelling the chord table shows, with every spelling option, reads
// back as the chord it shows.
TEST_F(ChordNamesTest, EveryDisplayedChordTypesBack) {
    // There are two passes: all four display options off (0), then all on (1). Each type's
    // spelling is checked under both settings.
    for (int options = 0; options < 2; ++options) {
        JVWI->TreatDimasDim5 = options == 1;
        JVWI->Replace11With9Sus = options == 1;
        JVWI->cs_Display2asSus2 = options == 1;
        JVWI->cs_DisplaySUSasSus4 = options == 1;
        // This rebuilds the special spellings after the options change; without it
        // GetChordExtension would still show the spellings of the previous pass.
        Chordz::updateSpecialExtensions();
        // Type 1 is left out because "C" alone reads as it. Every other type from 2 up to 255 is
        // tried.
        for (int type = 2; type <= 255; ++type) {
            const std::string shown = GetChordExtension(uint8_t(type));
            // A type with no spelling is not shown in the table, so it has nothing to type back.
            if (shown.empty())
                continue;
            TChord chord{};
            // ASSERT ends the test at the first refusal, since chord would then hold nothing worth
            // comparing.
            ASSERT_TRUE(FindChord("C" + shown, chord)) << "C" << shown;
            // Spellings are compared, not type numbers, so a spelling shared by several types
            // passes if it reads back as any of them.
            EXPECT_EQ(GetChordExtension(chord.ChordNum), shown) << "C" << shown;
        }
    }
    // The options go back to off and the spellings are rebuilt, so whatever runs next sees the
    // defaults.
    JVWI->TreatDimasDim5 = JVWI->Replace11With9Sus = false;
    JVWI->cs_Display2asSus2 = JVWI->cs_DisplaySUSasSus4 = false;
    Chordz::updateSpecialExtensions();
}

// A chord name from the peer table and the semitones above the root that it plays, 0 for the root.
struct PeerChord {
    std::string name;
    std::set<int> classes;
};

// Debian mma's chord table, as its own code reads it; empty without mma.
std::vector<PeerChord> MmaChords() {
    // stderr is thrown away, so a missing script or interpreter just yields no lines.
    const std::string command =
        "python3 " + std::string(JV_TEST_DATA_DIR) + "/chords/mma_chords.py 2>/dev/null";
    std::vector<PeerChord> chords;
    // If the pipe cannot be opened, the result is an empty list, which the test below treats as a
    // skip.
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return chords;
    char buffer[512];
    // Each line is a name, a tab, then integers separated by white space.
    while (fgets(buffer, sizeof buffer, pipe)) {
        std::string line(buffer);
        const size_t tab = line.find('\t');
        // A line without a tab is not a chord and is skipped.
        if (tab == std::string::npos)
            continue;
        PeerChord chord{line.substr(0, tab), {}};
        std::istringstream classes(line.substr(tab + 1));
        // Reading stops at the first token that is not an integer, which includes the trailing
        // newline. A duplicate class collapses in the set.
        for (int pc = 0; classes >> pc;)
            chord.classes.insert(pc);
        chords.push_back(chord);
    }
    pclose(pipe);
    return chords;
}

// The pitch classes above the root that a chord type names.
std::set<int> OurClasses(uint8_t type) {
    // This gives the semitone of each of the six slots when its code adds no offset. Slot 0 is the
    // root, which is always put in the set.
    static const int kNatural[7] = {0, 4, 7, 11, 2, 5, 9};
    std::set<int> classes{0};
    for (int slot = 1; slot <= 6; ++slot) {
        // A code of 0 means the type does not use this slot. Any other code shifts the slot's
        // natural semitone by TensionOffset[code].
        const uint8_t code = (*TensionMap)[type][slot];
        if (code != 0)
            classes.insert((kNatural[slot] + TensionOffset[code] + 12) % 12);
    }
    return classes;
}

// A std::set iterates in ascending order, so two sets give the same text exactly when they are
// equal. {0, 4, 7} becomes "0 4 7 ". The failure message then shows both lists.
std::string Text(const std::set<int>& classes) {
    std::string text;
    for (int pc : classes)
        text += std::to_string(pc) + " ";
    return text;
}

// Every name of an independent chord vocabulary (Debian's mma) on C reads as
// a chord with mma's notes, but for the names the chord table has no type
// for and a few that it reads otherwise on purpose.
TEST_F(ChordNamesTest, MmaChordNamesReadAsMmaPlaysThem) {
    // The list is empty when the peer script gives no lines, and the test then skips rather than
    // fails.
    const std::vector<PeerChord> peer = MmaChords();
    if (peer.empty())
        GTEST_SKIP() << "mma is not installed";
    // No chord type: added and omitted tones, minor chords with altered
    // ninths, sus with a third, "3" typed for a sharp (dim3 is dim#), and
    // names outside the 8-bit text (°, ø).
    const std::set<std::string> noType = {"addb9",
                                          "add#9",
                                          "(addb9)",
                                          "(add#9)",
                                          "m+7b9",
                                          "m+7#9",
                                          "m+7",
                                          "mM7(add9)",
                                          "m7b9",
                                          "m7#9",
                                          "mb9",
                                          "m7(b9)",
                                          "m7(#9)",
                                          "7(6)",
                                          "7(add13)",
                                          "dim7(addM7)",
                                          "dim(b13)",
                                          "m7b5b9",
                                          "7b5(add13)",
                                          "M7(add13)",
                                          "aug9M7",
                                          "+9M7",
                                          "m+7b9#11",
                                          "11+",
                                          "11#5",
                                          "M11",
                                          "m7(add11)",
                                          "m9#11",
                                          "m7b9#11",
                                          "m7(add13)",
                                          "11b9",
                                          "9b6",
                                          "7#9#11",
                                          "m11b5",
                                          "msus",
                                          "msus4",
                                          "m7sus",
                                          "m7sus4",
                                          "sus(addb9)",
                                          "sus(add9)",
                                          "sus(add#9)",
                                          "7sus2",
                                          "7omit3",
                                          "7(omit3)",
                                          "m7omit5",
                                          "m7(omit5)",
                                          "omit3add9",
                                          "omit3(add9)",
                                          "dim3",
                                          "\xC2\xB0",
                                          "\xC2\xB0"
                                          "3",
                                          "\xC2\xB0(addM7)",
                                          "\xC3\xB8"};
    // Read otherwise: a thirteenth keeps its ninth; the altered chord takes
    // the sharp ninth and sharp fifth (mma: flat ninth, flat fifth); mma's
    // m7#5 has a major third.
    const std::set<std::string> readOtherwise = {"13",    "13b5", "13#11", "M13", "M13#11",
                                                 "maj13", "m13",  "7alt",  "m7#5"};
    // This counts the names whose notes were compared. The final check needs more than 90, so a
    // peer list that is almost empty cannot pass quietly.
    int agreed = 0;
    for (const PeerChord& chord : peer) {
        // Names with no chord type are skipped before FindChord because they are expected to be
        // refused.
        if (noType.count(chord.name) != 0)
            continue;
        TChord ours{};
        // Every other name must read. A refusal is recorded and the loop goes on, so one run
        // reports all of them.
        if (!FindChord("C" + chord.name, ours)) {
            ADD_FAILURE() << "C" << chord.name << " refused";
            continue;
        }
        // These names must still read, but their notes are not compared.
        if (readOtherwise.count(chord.name) != 0)
            continue;
        // Both sides go through Text, so the message shows the two note lists side by side along
        // with the spelling C was read as.
        EXPECT_EQ(Text(OurClasses(ours.ChordNum)), Text(chord.classes))
            << "C" << chord.name << " reads as C" << GetChordExtension(ours.ChordNum);
        ++agreed;
    }
    EXPECT_GT(agreed, 90);
}

// Every pair of the shipped file fits the table's entries and leads to a
// spelling of the chord table.
TEST_F(ChordNamesTest, TheShippedShortcutsLeadToChordsOfTheTable) {
    // In binary mode a carriage return stays at the end of the line and counts toward the length
    // of the old part.
    std::ifstream in(std::string(JV_BUILD_DATA_DIR) + "/VTSHORTC.TXT", std::ios::binary);
    ASSERT_TRUE(in);
    std::string line;
    int pairs = 0;
    while (std::getline(in, line)) {
        // A line holding ';' is a comment, and a line without '@' is not a pair.
        if (line.find(';') != std::string::npos || line.find('@') == std::string::npos)
            continue;
        ++pairs;
        // The typed part ends at the first '@', and the old part is everything after it, so a
        // second '@' stays in the old part.
        const std::string typed = line.substr(0, line.find('@'));
        const std::string old = line.substr(line.find('@') + 1);
        // Both parts must fit the 12 characters a table entry holds; the shortcuts file test shows
        // a 15-character name cut to 12.
        EXPECT_LE(typed.size(), 12u) << line;
        EXPECT_LE(old.size(), 12u) << line;
        uint8_t type = 0;
        // Both parts must be spellings the table knows. type is only an output slot and is reused
        // by the second call.
        EXPECT_TRUE(Chordz::GetChordNumber(old, type)) << line;
        EXPECT_TRUE(Chordz::GetChordNumber(typed, type)) << line;
    }
    // Room stays for the user's own pairs in the table of 200.
    EXPECT_GT(pairs, 50);
    // The upper bound is there so the shipped pairs leave room for the user's own in the table of
    // 200.
    EXPECT_LT(pairs, 120);
}

}  // namespace
