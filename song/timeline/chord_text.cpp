/*
 * Builds chord text for the chord sheet, notation and entry boxes. MakeChordString reads a sheet
 * beat's root, type, slash, push and rest, and transposes the root by StaffTranspose. It spells
 * the root and slash bass for the chosen display and records each piece's length in lengths, in
 * the order push, root, type, slash, rest. When the chord-symbol font is on for the source, the
 * work passes to SYMBOLSMakeChordString, which turns names into font codes through FixNoteName and
 * ChordSymbolFontExtension. The cell functions join the chords of two consecutive beats. BassText
 * also leaves its pitch class or degree in the global JByte as a side effect.
 */
#include "song/timeline/chord_text.h"

#include <string_view>

#include "core/chord/chord_arrays.h"
#include "core/chord/chord_entry.h"
#include "core/chord/chord_extensions.h"
#include "core/chord/chord_symbol_chars.h"
#include "core/chord/key_spelling.h"
#include "core/chord/typed_chords.h"
#include "core/globals_gen.h"
#include "song/settings/song_settings.h"

// While true, both font-enabled tests answer false, so plain text is produced.
bool SourceIsChordEditText = false;
// Raised only by NoLimits_ChordStringOfCell2 around one call; it lifts the cut in
// ChordStringOfBarBeat2Chords2 from 16 to 80 characters.
bool ChordStringOfCell2NoLimits = false;

namespace {

// The byte written in place of each "b" in symbol-font text.
constexpr char kFontFlat = 33;

// Limits reads to sheet bars 0..255 and beats 1..4; anything outside gives empty text.
bool InSheet(int32_t bar, int32_t beat) {
    return bar >= 0 && bar <= 255 && beat >= 1 && beat <= 4;
}

// Note numbers outside 0..34 read entry 0.
uint8_t PitchClass(int note) {
    return ModNoteOfKeyNum[note >= 0 && note <= 34 ? note : 0];
}

// Dereferences TensionMap, so it must be loaded. Slot 1 equal to 2 selects the minor spelling row.
bool MinorThird(uint8_t type) {
    return (*TensionMap)[type][1] == 2;
}

// Display values 0 and 4 spell pitches, with 4 for fixed-do. 1 gives Roman numerals and 2 printed
// Nashville numbers; any other value falls to the solfeggio strings.
uint8_t Display() {
    return JVWI->xChordDisplayType;
}

std::string DegreeName(int degree) {
    switch (Display()) {
        case 1:
            return NV2->RomanString[degree].str();
        case 2:
            return NV2->PrintedNashvilleString[degree].str();
        default:
            return NV2->SolfeggioString[degree].str();
    }
}

// Note numbers above 17 fall back to entry 0 of note_name.
std::string NoteText(uint8_t note) {
    return Display() == 4 ? std::string(FixedDonote_name(SpacesForFixedDo ? 1 : 0, note))
                          : note_name[note <= 17 ? note : 0].str();
}

std::string RootText(uint8_t root) {
    return Display() == 0 || Display() == 4 ? NoteText(root) : DegreeName(RomanMod(root));
}

// The bass of a slash chord: spelled in the root's key (its minor key for a
// minor chord) for pitch displays, as a degree of the song key otherwise.
std::string BassText(uint8_t root, uint8_t type, uint8_t slash) {
    // The slash is a semitone count above the root. With slash 7 and a root of pitch class 2, (7 +
    // 2 + 24) % 12 = 9. A minor chord spells from row root + 17, and rows above 34 read row 0.
    if (Display() == 0 || Display() == 4) {
        JByte = static_cast<uint8_t>((slash + PitchClass(root) + 24) % 12);
        const int row = MinorThird(type) ? root + 17 : root;
        return NoteText(NoteNumOfTable()[row <= 34 ? row : 0][JByte]);
    }
    // The degree is measured from the song key: slash 7, root pitch class 2 and key pitch class 0
    // give 9.
    int degree = (slash + PitchClass(root) - PitchClass(SongKeyNum) + 24) % 12;
    // For key numbers above 17, unless the relative-major option is set, the degree moves up three
    // semitones, so 9 becomes 0.
    if (SongKeyNum > 17 && !JVWI->MinorKeysBaseRomanNumeralsOnTheRelativeMajor) {
        degree = (degree + 3) % 12;
    }
    JByte = static_cast<uint8_t>(degree);
    return DegreeName(degree);
}

// Any push count other than 1 or 2 gives no mark.
std::string PushMarks(uint8_t pushes) {
    return pushes == 1 ? "^" : pushes == 2 ? "^^" : "";
}

// Replaces at most limit matches. The search resumes after the inserted text, so a replacement
// that contains the search text is not scanned again.
void ReplaceUpTo(std::string& text, std::string_view from, std::string_view to, int limit) {
    size_t at = 0;
    for (int n = 0; n < limit; ++n) {
        at = text.find(from, at);
        if (at == std::string::npos)
            return;
        text.replace(at, from.size(), to);
        at += to.size();
    }
}

std::string Cut(std::string text, size_t length) {
    if (text.size() > length)
        text.resize(length);
    return text;
}

}  // namespace

bool FnChordSymbolFontEnabledNotation() {
    return JVWI->ChordFontIndex == 2 && JVWI->ChordSymbolFontEnabled && !SourceIsChordEditText;
}

bool FnChordSymbolFontEnabledChordSheet() {
    return JVWI->MainScreenFontIndex == 6 && !SourceIsChordEditText;
}

// Zero in the low seven bits means no rest. The kind bits pick "...", "." or the default "..".
// Each of the five low bits that is clear then appends its letter: with bits 1, 3 and 4 clear,
// "dgs" follows.
std::string RestNumberToString(uint8_t rest) {
    if ((rest & 0x7F) == 0)
        return {};
    std::string text = (rest & kRestKindHold) ? "..." : (rest & kRestKindRest) ? "." : "..";
    const char letters[5] = {'b', 'd', 'p', 'g', 's'};
    for (int bit = 0; bit < 5; ++bit) {
        if ((rest & (1 << bit)) == 0)
            text += letters[bit];
    }
    return text;
}

std::string MakeChordString(int32_t bar, int32_t beat, bool withMarks, ChordTextLengths& lengths,
                            int source) {
    // The symbol-font path ignores withMarks, so push, rest and pedal marks are not produced
    // there, and its success flag is discarded.
    if ((source == kForNotation && FnChordSymbolFontEnabledNotation()) ||
        (source == kForChordSheet && FnChordSymbolFontEnabledChordSheet())) {
        bool successful = false;
        return SYMBOLSMakeChordString(bar, beat, withMarks, lengths, successful, source);
    }
    // Zeroing first means every length stays 0 when the beat is outside the sheet.
    lengths.fill(0);
    if (!InSheet(bar, beat))
        return {};
    const uint8_t root = VTTransposeNote((*BarRootNum)[bar][beat], JVWI->StaffTranspose);
    const uint8_t type = (*BarChordNum)[bar][beat];
    std::string text = RootText(root);
    // lengths[1] is the root's length and lengths[2] the extension's length: "C" + "m7" gives 1
    // and 2.
    lengths[1] = static_cast<uint8_t>(text.size());
    text += GetChordExtension(type);
    lengths[2] = static_cast<uint8_t>(text.size() - lengths[1]);
    const size_t beforeSlash = text.size();
    const uint8_t slash = (*BarSlashNum)[bar][beat];
    if (slash != 0) {
        text += "/" + BassText(root, type, slash);
        // Pedal-bass data is read per bar with beat 0. The mark appears only with a slash,
        // withMarks, a non-zero pedal type and a non-zero bar count.
        const int pedalBars = GetPedalBassNumBars(bar, 0);
        if (withMarks && GetPedalBassType(bar, 0) != 0 && pedalBars != 0) {
            // Text shorter than four characters gets a space before the mark: "C/G" becomes "C/G
            // (P2)".
            text += (text.size() < 4 ? " (P" : "(P") + std::to_string(pedalBars) + ")";
        }
    }
    // lengths[3] covers the slash, the bass and any pedal mark.
    lengths[3] = static_cast<uint8_t>(text.size() - beforeSlash);
    if (withMarks) {
        const std::string push = PushMarks((*SongPushes)[bar][beat]);
        // Push marks are put in front of the root, so lengths[0] counts the characters before it;
        // the rest text goes last.
        text = push + text;
        lengths[0] = static_cast<uint8_t>(push.size());
        const std::string rest = RestNumberToString((*RestNumber)[bar][beat]);
        text += rest;
        lengths[4] = static_cast<uint8_t>(rest.size());
    }
    return text;
}

std::string FixNoteName(std::string name) {
    // Only the Roman display maps numerals. Longer numerals come first, so "VII", "VI", "IV" and
    // "III" are replaced before "V", "II" and "I" could split them.
    if (Display() == 1) {
        const std::pair<std::string_view, std::string_view> numerals[] = {
            {"VII", "\x2E\x25"}, {"VI", "\x2E"}, {"IV", "\x2A"}, {"V", "\x2C"},
            {"III", "\x27"},     {"II", "\x26"}, {"I", "\x25"}};
        for (const auto& [from, to] : numerals)
            ReplaceUpTo(name, from, to, 6);
    }
    // At most six flats per name become the font's flat byte, after the numerals are done.
    ReplaceUpTo(name, "b", std::string_view(&kFontFlat, 1), 6);
    return name;
}

// An empty plain extension gives empty font text. Otherwise the stacked form is the start, then
// reworked by the diminished options for types 33 and 35, then swapped for the non-stacked form
// where the triangle and circle options ask.
std::string ChordSymbolFontExtension(uint8_t type, int source) {
    const std::string plain = Chordz::getChordExtension(type);
    if (plain.empty())
        return {};
    std::string text = TriangleMinusCircleStacked(type);
    if (!JVWI->UseBSChordSymbols) {
        if (JVWI->TreatDimasDim5) {
            if (type == 33)
                text += "7";
            if (type == 35)
                text = TriangleMinusCircleStacked(33);
        } else if (type == 35) {
            text = TriangleMinusCircleStacked(33) + "5";
        }
    }
    const uint8_t third = (*TensionMap)[type][1];
    const uint8_t seventh = (*TensionMap)[type][3];
    // Dominant means slot 1, the third, is 1 and slot 3, the seventh, is 2.
    const bool dominant = third == 1 && seventh == 2;
    // Non-stacked text is used for a dominant on the chord sheet or with stacked dominants off,
    // for a major third without that seventh when the triangle is off, and for a minor third when
    // the circle is off.
    const bool nonStacked =
        (dominant && (source == kForChordSheet || !JVWI->ChordSymbolFontStackedDominant7th)) ||
        (third == 1 && seventh != 2 && !JVWI->ChordSymbolFontTriangleForMajor) ||
        (third == 2 && !JVWI->ChordSymbolFontCircleForMinor);
    if (nonStacked) {
        text = MajorMinorNonStacked7(type);
        ReplaceUpTo(text, "(", "", 6);
        ReplaceUpTo(text, ")", "", 6);
    }
    // Up to 30 flats in the extension become the font's flat byte.
    ReplaceUpTo(text, "b", std::string_view(&kFontFlat, 1), 30);
    // Falls back to the plain extension if the font text came out empty.
    if (text.empty())
        text = plain;
    // The 9sus type shows as 11 whether or not its name was respelled yet.
    if (JVWI->Replace11With9Sus && Chordz::FactorySpelling(type) == "9sus")
        text = "11";
    return text;
}

std::string SYMBOLSMakeChordString(int32_t bar, int32_t beat, bool, ChordTextLengths& lengths,
                                   bool& successful, int source) {
    // Always reports success; every exit below returns text or an empty string with the flag true.
    successful = true;
    lengths.fill(0);
    // An empty beat (type 0) gives empty text here, with all lengths 0.
    if (!InSheet(bar, beat) || (*BarChordNum)[bar][beat] == 0)
        return {};
    const uint8_t root = VTTransposeNote((*BarRootNum)[bar][beat], JVWI->StaffTranspose);
    const uint8_t type = (*BarChordNum)[bar][beat];
    std::string text = FixNoteName(RootText(root));
    lengths[1] = static_cast<uint8_t>(text.size());
    const std::string ext = ChordSymbolFontExtension(type, source);
    text += ext;
    lengths[2] = static_cast<uint8_t>(ext.size());
    const uint8_t slash = (*BarSlashNum)[bar][beat];
    if (slash != 0) {
        const std::string bass = "/" + FixNoteName(BassText(root, type, slash));
        text += bass;
        // Here lengths[3] includes the "/" and lengths[2] only the extension.
        lengths[3] = static_cast<uint8_t>(bass.size());
    }
    return text;
}

std::string ChordStringOfTChord(const TChord& chord) {
    // Only root numbers 1..17 are spelled. This text always uses letter names, with no
    // transposition and no display choice.
    if (chord.NoteNum == 0 || chord.NoteNum > 17)
        return {};
    std::string text = note_name[chord.NoteNum].str() + Chordz::getChordExtension(chord.ChordNum);
    if (chord.SlashNum != 0) {
        const int row = MinorThird(chord.ChordNum) ? chord.NoteNum + 17 : chord.NoteNum;
        // Unlike BassText, the slash number's own pitch class is the column, with no root added.
        text += "/" + note_name[NoteNumOfTable()[row][PitchClass(chord.SlashNum)]].str();
    }
    return text;
}

std::string ChordStringOfBarBeat2Chords(int32_t bar, int32_t beat) {
    const bool marks = JVWI->ShowPunctuationInChordsOnMainWindow;
    // Both calls write their lengths into the global PushNoteExtSlashRestLength, so the second
    // call's values are left. Source 2 is the chord-sheet source.
    std::string first = MakeChordString(bar, beat, marks, PushNoteExtSlashRestLength, 2);
    // Padding the first chord to four characters starts the second at column 5. "C" and "G7" give
    // "C   G7   ", 9 characters.
    if (first.size() < 4)
        first.resize(4, ' ');
    // On beat 4, beat + 1 is 5, which fails InSheet and adds nothing.
    const std::string second = MakeChordString(bar, beat + 1, marks, PushNoteExtSlashRestLength, 2);
    return Cut(first + second + "   ", 16);
}

std::string ChordStringOfBarBeat2Chords2(int32_t bar, int32_t beat) {
    const bool marks = JVWI->ShowPunctuationInChordsOnMainWindow;
    std::string text = MakeChordString(bar, beat, marks, PushNoteExtSlashRestLength, 2);
    const std::string second = MakeChordString(bar, beat + 1, marks, PushNoteExtSlashRestLength, 2);
    // The comma goes in only when the second beat has text.
    if (!second.empty())
        text += "," + second;
    return Cut(text, ChordStringOfCell2NoLimits ? 80 : 16);
}

std::string ChordStringOfCell(int32_t cell) {
    return ChordStringOfBarBeat2Chords(BarOfCell(cell), BeatOfCell(cell));
}

std::string ChordStringOfCell2(int32_t cell) {
    return ChordStringOfBarBeat2Chords2(BarOfCell(cell), BeatOfCell(cell));
}

std::string NoLimits_ChordStringOfCell2(int32_t cell) {
    // The flag is cleared right after the call, so other callers keep the 16-character cut.
    ChordStringOfCell2NoLimits = true;
    std::string text = ChordStringOfCell2(cell);
    ChordStringOfCell2NoLimits = false;
    return text;
}
