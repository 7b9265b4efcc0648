/*
 * Packs chords into 16-bit chord words and reads a cell's text of one or two comma-separated
 * chords into two words. The VTChords parser works on its own. TakeSlash cuts off the bass,
 * ReadPart finds the root among the note names and matches the type exactly against every plain
 * spelling, and ReadWord turns a refusal into a counted beep. The VTChord2 parser hands each part
 * to FindChord and turns its root and bass into a slash interval. Both build words through
 * MakeChordWord, which VTNoteNum, VTSlashNum and VTChordNum undo.
 */
#include "core/chord/chord_words.h"

#include <string>

#include "core/chord/chord_extensions.h"
#include "core/chord/typed_chords.h"
#include "core/globals_gen.h"
#include "core/text_cuts.h"

namespace {

// Incremented by each refusal in ReadWord and never reset.
int32_t gBeeps = 0;

uint8_t PitchClass(uint8_t note) {
    // Note indices above 34 are read as index 0.
    return ModNoteOfKeyNum[note <= 34 ? note : 0];
}

uint8_t SlashInterval(uint8_t root, uint8_t bass) {
    // The +24 keeps the difference positive before the modulo. Pitch classes 2 then 6 give 4; 6
    // then 2 give (2 - 6 + 24) % 12 = 8. Bass 0 means no slash.
    return bass == 0 ? 0 : static_cast<uint8_t>((PitchClass(bass) - PitchClass(root) + 24) % 12);
}

// Cuts the slash text (two characters after the first "/") off the part.
std::string TakeSlash(std::string& part) {
    if (part.find('/') == std::string::npos)
        return {};
    std::string slash = After('/', part).substr(0, 2);
    if (!slash.empty())
        slash[0] = AsciiUpper(slash[0]);
    // As in ReadPart, a '3' in the accidental place counts as '#'.
    if (slash.size() == 2 && slash[1] == '3')
        slash[1] = '#';
    part = Before('/', part);
    return slash;
}

// Note index of a note name; " " is the name of index 0 (no note).
int NoteIndexOf(std::string_view text) {
    if (text == " ")
        return 0;
    for (int i = 1; i <= 17; ++i) {
        if (text == note_name[i].view())
            return i;
    }
    return -1;
}

struct ReadChord {
    bool found = false;
    uint8_t root = 0;
    uint8_t type = 0;
};

ReadChord ReadPart(std::string part, bool extensionSynonyms) {
    ReadChord chord;
    if (part.empty())
        return chord;
    // Rewrites using the first 'm' and the first 'n' of the text, so "Cmin7" becomes "Cm7".
    if (part.find("min") != std::string::npos)
        part = Before('m', part) + "m" + After('n', part);
    if (part.find("MIN") != std::string::npos)
        part = Before('M', part) + "m" + After('N', part);
    if (part.size() >= 2 && part[1] == '3')
        part[1] = '#';
    part[0] = AsciiUpper(part[0]);
    const size_t rootLength = part.size() >= 2 && (part[1] == 'b' || part[1] == '#') ? 2 : 1;
    const int root = NoteIndexOf(std::string_view(part).substr(0, rootLength));
    std::string ext = part.substr(rootLength);
    // A '3' not preceded by '1' becomes '#', so "13" stays while "73" becomes "7#".
    for (size_t i = 0; i < ext.size(); ++i) {
        if (ext[i] == '3' && (i == 0 || ext[i - 1] != '1'))
            ext[i] = '#';
    }
    if (extensionSynonyms) {
        if (ext.size() >= 3 && AsciiUpper(std::string_view(ext).substr(0, 3)) == "MAJ")
            ext[0] = 'M';
        if (!ext.empty() && ext[0] == 'l')
            ext[0] = 'L';
        if (ext.size() >= 5 && ext[4] == 'l')
            ext[4] = 'L';
    }
    bool extensionFound = false;
    // The lowest matching type wins here. The int counter lets the loop reach 255 without
    // wrapping.
    for (int type = 0; type <= 255 && !extensionFound; ++type) {
        if (ext == Chordz::getChordExtension(static_cast<uint8_t>(type))) {
            extensionFound = true;
            chord.type = static_cast<uint8_t>(type);
        }
    }
    // A bare root becomes the major triad. The chord is still found only if some type's plain
    // spelling is the empty text.
    if (root > 0 && ext.empty())
        chord.type = 1;
    chord.root = root > 0 ? static_cast<uint8_t>(root) : 0;
    if (chord.root == 0)
        chord.type = 0;
    // An unknown root name (-1) refuses the part. Root 0, written " ", is accepted with type 0
    // when the extension matches.
    chord.found = root >= 0 && extensionFound;
    return chord;
}

// One part of the cell: false when it is refused (it beeps then).
bool ReadWord(std::string part, bool extensionSynonyms, uint16_t& word) {
    const std::string slashText = TakeSlash(part);
    ReadChord chord = ReadPart(part, extensionSynonyms);
    uint8_t bass = 0;
    if (!slashText.empty()) {
        const int index = NoteIndexOf(slashText);
        if (index < 0)
            chord.found = false;
        bass = index > 0 ? static_cast<uint8_t>(index) : 0;
    }
    // A part that is empty and has no slash is accepted as word 0 without a beep.
    if (!chord.found && (!part.empty() || !slashText.empty())) {
        ++gBeeps;
        return false;
    }
    // SlashInterval gives 0 when there is no bass, so the word then carries no slash.
    word = chord.found ? MakeChordWord(chord.type, chord.root, SlashInterval(chord.root, bass)) : 0;
    return true;
}

}  // namespace

uint16_t MakeChordWord(uint8_t chordType, uint8_t note, uint8_t slash) {
    if (slash > 11)
        slash = 0;
    // note % 18 keeps the root in 0..17, so the low byte is at most 17 + 18 x 11 = 215. A slash
    // above 11 is stored as none. Type 64, root 3, slash 4 gives 64 x 256 + 3 + 72 = 16459.
    return static_cast<uint16_t>(chordType * 256 + note % 18 + 18 * slash);
}

uint8_t VTNoteNum(uint16_t word) {
    // For 16459, the low byte is 75: 75 % 18 = 3 is the root, 75 / 18 = 4 is the slash, and the
    // high byte 64 is the type.
    return static_cast<uint8_t>((word & 255) % 18);
}
uint8_t VTSlashNum(uint16_t word) {
    return static_cast<uint8_t>((word & 255) / 18);
}
uint8_t VTChordNum(uint16_t word) {
    return static_cast<uint8_t>(word >> 8);
}

int32_t ChordWordBeepCount() {
    return gBeeps;
}

namespace VTChords {

bool VTStringTo2ChordWords(std::string_view text, uint16_t& word0, uint16_t& word1) {
    word0 = word1 = 0;
    // Only the first 16 characters are read. A leading comma gets a space in front, so the first
    // part is " " rather than empty.
    std::string t(text.substr(0, 16));
    if (!t.empty() && t[0] == ',')
        t = (" " + t).substr(0, 16);
    std::string first = t, second;
    if (t.find(',') != std::string::npos) {
        second = After(',', t);
        first = Before(',', t);
    }
    uint16_t w0 = 0, w1 = 0;
    // Both parts are always read, so a refused first part does not keep the second from beeping.
    // Only the first part gets the extension synonyms.
    const bool firstOK = ReadWord(first, true, w0);
    const bool secondOK = ReadWord(second, false, w1);
    if (!firstOK || !secondOK)
        return false;
    word0 = w0;
    word1 = w1;
    return true;
}

}  // namespace VTChords

namespace VTChord2 {

bool VTStringTo2ChordWords(std::string_view text, uint16_t& word0, uint16_t& word1) {
    // This parser reads the text at full length.
    std::string first(text), second;
    if (text.find(',') != std::string_view::npos) {
        second = After(',', text);
        first = Before(',', text);
    }
    TChord chord0{}, chord1{};
    // An empty part counts as read and yields a zero TChord, so its word carries type 0 and root
    // 0.
    const bool ok0 = first.empty() || FindChord(first, chord0);
    const bool ok1 = second.empty() || FindChord(second, chord1);
    if (!ok0 || !ok1)
        return false;
    word0 = MakeChordWord(chord0.ChordNum, chord0.NoteNum,
                          SlashInterval(chord0.NoteNum, chord0.SlashNum));
    word1 = MakeChordWord(chord1.ChordNum, chord1.NoteNum,
                          SlashInterval(chord1.NoteNum, chord1.SlashNum));
    return true;
}

}  // namespace VTChord2
