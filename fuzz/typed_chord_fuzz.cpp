// Feeds arbitrary text to the chord-input language in every display, key and
// transposition: the typed-chord parser, chord entry into a cell and the two
// cell parsers must answer, never crash, and keep their results in range.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/chord/chord_arrays.h"
#include "core/chord/chord_engine_tables.h"
#include "core/chord/chord_entry.h"
#include "core/chord/chord_words.h"
#include "core/chord/typed_chords.h"
#include "core/global_records.h"
#include "core/globals_gen.h"

namespace {

void SetUpOnce() {
    static const bool done = [] {
        ResetGlobalRecordsForTests();
        AllocateChordArrays();
        SetUpChordVocabulary();
        return true;
    }();
    (void)done;
}

void Check(bool condition) {
    if (!condition)
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetUpOnce();
    if (size < 4)
        return 0;
    JVWI->xChordDisplayType = data[0] % 5;
    SongKeyNum = static_cast<uint8_t>(1 + data[1] % 34);
    JVWI->StaffTranspose = static_cast<int8_t>(static_cast<int8_t>(data[2]) % 12);
    JVWI->MinorKeysBaseRomanNumeralsOnTheRelativeMajor = (data[3] & 1) != 0;
    JVWI->TreatDimasDim5 = (data[3] & 2) != 0;
    JVWI->cs_DisplaySUSasSus4 = (data[3] & 4) != 0;
    NoNumbersForChords = (data[3] & 8) != 0;
    const std::string text(reinterpret_cast<const char*>(data + 4), size - 4);

    TChord chord{};
    if (FindChord(text, chord)) {
        Check(chord.NoteNum <= 17 && chord.SlashNum <= 17 && chord.PushNum <= 2);
        Check(chord.NoteNum != 0 || chord.ChordNum == 0);
    }
    uint16_t w0 = 0, w1 = 0;
    if (VTChords::VTStringTo2ChordWords(text, w0, w1)) {
        Check(VTSlashNum(w0) <= 11 && VTSlashNum(w1) <= 11);
    }
    VTChord2::VTStringTo2ChordWords(text, w0, w1);
    const int result = ValidateAndAssignEnteredString(text, data[3] * 2, 0);
    Check(result >= kEntryNotHandled && result <= kEntryLoopCommand);
    return 0;
}
