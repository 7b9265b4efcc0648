/*
 * Parses chord text typed into the notation into a TChord, and adjusts typed extensions to the
 * table's spellings. FindChord runs its steps in a fixed order: pushes ('^'), then rests and their
 * ending number ('.'), the six-nine join, the rewrite of Roman, Nashville, solfeggio or fixed-do
 * numerals into note names, the slash bass, and finally root and type. The numeral rewrite sets
 * gFINDChordWasRomansNashVilleAndSolfeggio. TransposedDisplayApplies reads that flag to decide
 * whether root and bass go back from the staff transposition to concert pitch.
 */
#include "core/chord/typed_chords.h"

#include <charconv>

#include "core/chord/chord_arrays.h"
#include "core/chord/chord_extensions.h"
#include "core/globals_gen.h"
#include "core/text_cuts.h"

// The slash text (two characters) of the last FindChord call. It is cleared on each call with
// non-empty text and left as it was when the text is empty.
std::string SlashName;
bool gFINDChordWasRomansNashVilleAndSolfeggio = false;
// The ending number that StripRests cut off last, 0 when there was none.
int32_t DelayedProcessHString = 0;

namespace {

// Row 0 holds the bare syllables and row 1 the spaced forms; the index matches note_name.
constexpr std::string_view kFixedDoNames[2][18] = {
    {"", "Do", "Reb", "Re", "Mib", "Mi", "Fa", "Solb", "Sol", "Lab", "La", "Sib", "Si", "Do#",
     "Re#", "Fa#", "Sol#", "La#"},
    {"", "Do ", "Re b ", "Re ", "Mi b ", "Mi ", "Fa ", "Sol b ", "Sol ", "La b ", "La ", "Si b ",
     "Si ", "Do # ", "Re # ", "Fa # ", "Sol # ", "La # "}};

// The second accepted Nashville form: sharps after the number.
constexpr std::string_view kNashvilleSharps[13] = {"1", "1#", "2", "2#", "3", "4", "5b",
                                                   "5", "5#", "6", "6#", "7", ""};

uint8_t PitchClass(int noteOrKey) {
    return ModNoteOfKeyNum[noteOrKey];
}

bool MinorCountsFromTonic() {
    // A song key number above 17 is a minor key. Numerals then count from its tonic unless the
    // relative-major option is on.
    return SongKeyNum > 17 && !JVWI->MinorKeysBaseRomanNumeralsOnTheRelativeMajor;
}

// The root moved back from a transposed display to concert pitch, written as
// the song key writes it.
bool TransposedDisplayApplies() {
    // Applies only with a staff transposition. Under display type 4 it applies when numerals were
    // rewritten; under the other display types it applies when none were.
    return JVWI->StaffTranspose != 0 &&
           (JVWI->xChordDisplayType == 4) == gFINDChordWasRomansNashVilleAndSolfeggio;
}

uint8_t ToConcertPitch(uint8_t note) {
    // The +72 keeps the sum positive for transpositions down to -72 semitones.
    const int pc = (PitchClass(note) - JVWI->StaffTranspose + 72) % 12;
    return NoteNumOfTable()[SongKeyNum][pc];
}

std::string_view NumeralEntry(int table, int semitone) {
    // Tables 4 and 5 are the solfeggio strings; RewriteNumeralAt leaves them out under display
    // type 4.
    switch (table) {
        case 0:
            return NV2->RomanString[semitone].view();
        case 1:
            return NV2->RomanString2[semitone].view();
        case 2:
            return xNashvilleString[semitone].view();
        case 3:
            return kNashvilleSharps[semitone];
        case 4:
            return NV2->SolfeggioString[semitone].view();
        default:
            return NV2->SolfeggioString2[semitone].view();
    }
}

// The numeral must stand at the position itself: the same letters earlier
// in the text (the "I" of "dim") do not hide it.
bool EntryAt(std::string_view s, size_t position, std::string_view entry) {
    return !entry.empty() && s.size() >= position + entry.size() &&
           StringsEqual(s.substr(position, entry.size()), entry);
}

bool ChangeNoteName(std::string_view entry, std::string& s, size_t position, int semitone,
                    size_t length) {
    // Compares at most four characters. An entry whose length differs from the requested length is
    // skipped, which lets the caller try longer entries first.
    entry = entry.substr(0, 4);
    if (entry.size() != length || s.empty() || !EntryAt(s, position, entry))
        return false;
    // A base of 21 is 12 + 9, so under MinorCountsFromTonic each numeral lands 9 semitones higher
    // than it otherwise would.
    const int base = MinorCountsFromTonic() ? 21 : 12;
    const int pc = (semitone + PitchClass(SongKeyNum) + base) % 12;
    const std::string note(note_name[NoteNumOfTable()[SongKeyNum][pc]].view());
    // The numeral is replaced by the note name that the song key's row spells for that pitch
    // class.
    s = s.substr(0, position) + note + s.substr(position + length);
    return true;
}

void RewriteNumeralAt(std::string& s, size_t position) {
    const int tables = JVWI->xChordDisplayType == 4 ? 4 : 6;
    // Lengths run from 4 down to 1, so a longer entry is tried before a shorter one that begins
    // it. At 0, the test length >= 1 fails and the loop ends.
    for (size_t length = 4; length >= 1; --length) {
        for (int semitone = 0; semitone < 12; ++semitone) {
            for (int table = 0; table < tables; ++table) {
                // The first match replaces the numeral, so each position is rewritten at most
                // once.
                if (ChangeNoteName(NumeralEntry(table, semitone), s, position, semitone, length)) {
                    return;
                }
            }
        }
    }
}

void RewriteFixedDo(std::string& s) {
    // Every name is tried in order, and each one tests the text as the earlier rewrites left it.
    for (int row = 0; row < 2; ++row) {
        for (int i = 1; i <= 17; ++i) {
            const std::string_view name = kFixedDoNames[row][i];
            if (s.size() >= name.size() &&
                StringsEqual(std::string_view(s).substr(0, name.size()), name)) {
                s = std::string(note_name[i].view()) + s.substr(name.size());
            }
        }
    }
    const size_t slash = s.find('/');
    if (slash == std::string::npos)
        return;
    // Only the first '/' is looked at for the bass syllable.
    for (int row = 0; row < 2; ++row) {
        for (int i = 1; i <= 17; ++i) {
            // What follows the syllable stays, so that "Sol#" reads as G#.
            const std::string_view name = kFixedDoNames[row][i];
            if (EntryAt(s, slash + 1, name)) {
                s = s.substr(0, slash + 1) + std::string(note_name[i].view()) +
                    s.substr(slash + 1 + name.size());
            }
        }
    }
}

// "6/9" is the six-nine chord, not a six chord over a bass note 9. A "6"
// that starts the text is a Nashville root, so it is left alone.
void JoinSixNine(std::string& s) {
    const size_t at = s.find("6/9");
    // The check at > 0 is what keeps a "6/9" at the very start as it is. Removing the '/' turns
    // "C6/9" into "C69".
    if (at != std::string::npos && at > 0)
        s.erase(at + 1, 1);
}

// The quality word that opens an extension, in the table's spelling: an
// upper-case M alone or before 6, 7, 9, 11 or 13 is major (the table's
// look-up ignores case, so "M7" would read as "m7"); "min" in any case is
// minor.
void SpellQuality(std::string& ext) {
    if (ext.size() >= 3 && AsciiUpper(ext.substr(0, 3)) == "MIN") {
        // Any case of "min" becomes "m"; no further change is made.
        ext.replace(0, 3, "m");
        return;
    }
    if (ext.empty() || ext[0] != 'M')
        return;
    const std::string_view rest = std::string_view(ext).substr(1);
    // "M" alone becomes "Maj", "M6" becomes "6", and "M7" becomes "Maj7". An 'M' followed by
    // anything else is left as typed.
    if (rest.empty()) {
        ext = "Maj";
    } else if (rest.starts_with("6")) {
        ext.erase(0, 1);
    } else if (rest.starts_with("7") || rest.starts_with("9") || rest.starts_with("11") ||
               rest.starts_with("13")) {
        ext.replace(0, 1, "Maj");
    }
}

bool ParseInteger(std::string_view text, int32_t& value) {
    // Spaces on both sides and a leading '+' are dropped. The rest must parse as a whole, so an
    // empty text or a trailing letter gives false.
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

}  // namespace

std::string_view FixedDonote_name(int row, int index) {
    return row >= 0 && row <= 1 && index >= 0 && index <= 17 ? kFixedDoNames[row][index]
                                                             : std::string_view();
}

uint8_t StripPushes(std::string& s) {
    uint8_t pushes = 0;
    // Removes up to two '^'. Each pass keeps only the text after the first '^', so "^^C7" gives
    // "C7" and 2 pushes.
    for (int pass = 0; pass < 2; ++pass) {
        if (s.find('^') != std::string::npos) {
            s = After('^', s);
            ++pushes;
        }
    }
    return pushes;
}

int32_t StripEndingNumberPostRests(std::string& s) {
    const size_t dot = s.find('.');
    if (s.size() < 2 || dot == std::string::npos || dot + 1 >= s.size())
        return 0;
    // The search starts at the dot, so digits before it belong to the chord. "C7.5" gives 5 and
    // leaves "C7.".
    const size_t digit = s.find_first_of("0123456789", dot);
    if (digit == std::string::npos)
        return 0;
    int32_t value = 0;
    // A tail that does not parse gives 0, but it is still cut off.
    if (!ParseInteger(std::string_view(s).substr(digit), value))
        value = 0;
    s.resize(digit);
    return value;
}

uint8_t StripRests(std::string& s) {
    const std::string temp = s;
    // Runs on every call, so DelayedProcessHString is overwritten even when the text has no rest.
    DelayedProcessHString = StripEndingNumberPostRests(s);
    if (temp.find('.') == std::string::npos)
        return 0;
    s = Before('.', s);
    int kind = 1;
    if (temp.find("..") != std::string::npos)
        kind = 2;
    if (temp.find("...") != std::string::npos)
        kind = 3;
    // Two dots give base 0; one dot and three dots each have their own rest kind. Each letter
    // after the dot then takes its bit out of kRestInstruments.
    int rest = (kind == 1 ? kRestKindRest : kind == 3 ? kRestKindHold : 0) + kRestInstruments;
    const std::string playing = AsciiUpper(After('.', temp));
    const std::pair<char, int> keepPlaying[] = {{'B', 1}, {'D', 2}, {'P', 4}, {'G', 8}, {'S', 16}};
    for (const auto& [letter, bit] : keepPlaying) {
        if (playing.find(letter) != std::string::npos)
            rest -= bit;
    }
    return static_cast<uint8_t>(rest);
}

void StripRomansNashVilleAndSolfeggio(std::string& s) {
    // F chords whose extension starts with a or ad are not the syllable Fa.
    const std::string upper = AsciiUpper(s);
    // These two F chords are left as typed, so the "Fa" of the fixed-do and solfeggio names cannot
    // rewrite them.
    if (upper.starts_with("FAUG") || upper.starts_with("FADD"))
        return;
    if (JVWI->xChordDisplayType == 4)
        RewriteFixedDo(s);
    // Numerals are rewritten at the start of the text and again after the first '/'.
    RewriteNumeralAt(s, 0);
    const size_t slash = s.find('/');
    if (slash != std::string::npos)
        RewriteNumeralAt(s, slash + 1);
}

bool xGetNoteNumber(std::string_view name, uint8_t& note) {
    note = 0;
    if (name.empty())
        return false;
    // Only the letter and an accidental are read. Cb, Fb, B# and E# are renamed to the note names
    // that sound the same, and the match ignores case.
    std::string n(name.substr(0, name.size() >= 2 && (name[1] == '#' || name[1] == 'b') ? 2 : 1));
    if (n == "Cb")
        n = "B";
    if (n == "Fb")
        n = "E";
    if (n == "B#")
        n = "C";
    if (n == "E#")
        n = "F";
    const std::string upper = AsciiUpper(n);
    for (int i = 1; i <= 17; ++i) {
        if (upper == AsciiUpper(note_name[i].view())) {
            note = static_cast<uint8_t>(i);
            return true;
        }
    }
    return false;
}

bool GetChordNumber(std::string_view extension, uint8_t& chordType) {
    uint8_t found = 0;
    if (!Chordz::GetChordNumber(extension, found))
        return false;
    chordType = found;
    return true;
}

bool FindNoteNumberAndChordNumber(std::string_view text, uint8_t& root, uint8_t& chordType) {
    std::string n(text);
    // A '3' or an upper-case 'B' in the accidental place is read as '#' or 'b', so "EB7" reads as
    // Eb7.
    if (n.size() >= 2 && n[1] == '3')
        n[1] = '#';
    if (n.size() >= 2 && n[1] == 'B')
        n[1] = 'b';
    if (!n.empty())
        n[0] = AsciiUpper(n[0]);
    if (!xGetNoteNumber(n, root))
        return false;
    // The root goes back to concert pitch before the extension is read.
    if (TransposedDisplayApplies())
        root = ToConcertPitch(root);
    const size_t accidental = n.size() >= 2 && (n[1] == '#' || n[1] == 'b') ? 2 : 1;
    std::string ext = n.size() > accidental ? n.substr(accidental, 16) : std::string();
    // Inside "(NO 3)" the 3 is kept; the '3'-to-'#' rewrite is skipped for the whole extension
    // then.
    if (AsciiUpper(ext).find("(NO 3)") == std::string::npos) {
        for (size_t i = 0; i < ext.size(); ++i) {
            if (ext[i] == '3' && (i == 0 || ext[i - 1] != '1'))
                ext[i] = '#';
        }
    }
    // The extension is at most 16 characters long. Chordz::GetChordNumber makes the final match.
    return GetChordNumber(ext, chordType);
}

bool FindChord(std::string_view text, TChord& chord) {
    // The text is read up to 255 characters.
    std::string s(text.substr(0, 255));
    gFINDChordWasRomansNashVilleAndSolfeggio = false;
    chord = TChord{};
    if (s.empty())
        return true;
    chord.PushNum = StripPushes(s);
    chord.RestNum = StripRests(s);
    JoinSixNine(s);
    const std::string beforeNumerals = s;
    StripRomansNashVilleAndSolfeggio(s);
    // The flag is set whenever the numeral step changed the text. TransposedDisplayApplies depends
    // on it below.
    gFINDChordWasRomansNashVilleAndSolfeggio = !StringsEqual(s, beforeNumerals);
    SlashName.clear();
    if (s.find('/') != std::string::npos) {
        SlashName = After('/', s).substr(0, 2);
        if (!SlashName.empty())
            SlashName[0] = AsciiUpper(SlashName[0]);
        if (SlashName.size() == 2 && SlashName[1] == '3')
            SlashName[1] = '#';
        s = Before('/', s);
    }
    // Text that held only pushes, rests or a slash is refused, while empty input already returned
    // true above.
    if (s.empty())
        return false;
    if (!FindNoteNumberAndChordNumber(s, chord.NoteNum, chord.ChordNum))
        return false;
    if (!SlashName.empty()) {
        for (int i = 1; i <= 17; ++i) {
            if (SlashName == note_name[i].view()) {
                // When no note name equals the slash text, SlashNum stays 0 and the chord is still
                // accepted.
                chord.SlashNum = TransposedDisplayApplies() ? ToConcertPitch(uint8_t(i))
                                                            : static_cast<uint8_t>(i);
                break;
            }
        }
    }
    return true;
}

// The options are tested in the order given, and the first that applies decides. The length limit
// is applied to every outcome; a negative maxLength means no limit.
void SynonymChordExtAdjust(std::string& ext, int maxLength) {
    auto is = [&ext](std::string_view name) { return StringsEqual(ext, name); };
    auto finish = [&ext, maxLength] {
        if (maxLength >= 0 && ext.size() > size_t(maxLength))
            ext.resize(size_t(maxLength));
    };
    SpellQuality(ext);
    if (JVWI->cs_DisplaySUSasSus4 && (is("sus") || is("sus4"))) {
        ext = "sus4";
    } else if (JVWI->cs_Display2asSus2 && (is("2") || is("sus2"))) {
        ext = "sus2";
    } else if (JVWI->Replace11With9Sus && (is("9sus") || is("11"))) {
        ext = "11";
    } else if (JVWI->TreatDimasDim5 && is("dim5")) {
        ext = "dim";
    } else if (!(JVWI->TreatDimasDim5 && is("dim7"))) {
        if (is("add9"))
            ext = "add2";
        if (!(is("add2") || is("madd2") || is("dim5"))) {
            const size_t dash = ext.find('-');
            // Only the first '-' changes: at the start it becomes 'm' for minor, and anywhere else
            // 'b'.
            if (dash != std::string::npos && dash < 69)
                ext[dash] = dash == 0 ? 'm' : 'b';
            const ShortcutTable& shortNew = SynonymsNewTable();
            const ShortcutTable& shortOld = SynonymsOldTable();
            std::string upper = AsciiUpper(ext);
            // All 200 entries are checked in order. After a replacement, later entries compare
            // against the new text, so a chain of synonyms is followed within one pass.
            for (int i = 0; i <= 199; ++i) {
                if (ext == shortNew[i].view() || upper == shortNew[i].view()) {
                    ext = shortOld[i].str();
                    upper = AsciiUpper(ext);
                }
            }
        }
    }
    finish();
}

uint8_t RomanMod(uint8_t root) {
    // Root 0, meaning no chord, maps to 12, outside the 0..11 range of real degrees.
    if (root == 0)
        return 12;
    // In a minor song key counted from the tonic, a base of 15 shifts each degree up 3 semitones.
    const int base = MinorCountsFromTonic() ? 15 : 12;
    return static_cast<uint8_t>((PitchClass(root) - PitchClass(SongKeyNum) + base) % 12);
}

bool GetExcludedRest(uint8_t rest) {
    return (rest & kRestExcluded) != 0;
}

void SetExcludedRest(uint8_t& rest, bool on) {
    // The bit is cleared first and set again only when on is true, so the other bits of rest are
    // kept.
    rest = static_cast<uint8_t>((rest & ~kRestExcluded) | (on ? kRestExcluded : 0));
}
