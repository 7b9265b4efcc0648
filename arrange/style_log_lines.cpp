/*
 * Builds style log lines for the bass and comping parts: bar and beat, row within the part,
 * column, location, and chord. Nothing is built while the log is off.
 */
#include "arrange/style_log_lines.h"

#include "arrange/chord_cursor.h"
#include "arrange/style_file/style_storage.h"
#include "core/chord/chord_entry.h"
#include "core/globals_gen.h"
#include "core/style_log.h"
#include "song/timeline/chord_text.h"

namespace {

// Seven characters each, so that the comping lines line up.
constexpr const char* kKompName[3] = {"Piano  ", "Guitar ", "Strings"};

// The column is SSCol + 1, so it counts from 1.
std::string Where(int32_t row, int32_t location) {
    return ", Row= " + std::to_string(row) + ", Col=" + std::to_string(SSCol + 1) +
           ", Location=" + std::to_string(location);
}

std::string BarBeat() {
    return "Bar " + std::to_string(ThisBarNum) + " Beat=" + std::to_string(Bnow());
}

}  // namespace

std::string ChordSTring(int32_t bar, int32_t beat) {
    TChord chord{};
    // The chord is built from the chord cursor at that bar and beat.
    RCCHASEDAssignVariablesToTChord(chord, bar, beat);
    return ",  Chord= " + ChordStringOfTChord(chord);
}

void BassStyleTxtMessage() {
    if (!StyleTxtEnabled())
        return;
    // SSRow − 3 counts bass rows from 1: row 4 gives 1.
    StyleTxtmessage("Bass: " + BarBeat() + Where(SSRow - 3, SBLocation) +
                    ChordSTring(ThisBarNum, Bnow()));
}

void KompStyleTxtMessage(int32_t comp) {
    if (!StyleTxtEnabled() || comp < 0 || comp > 2)
        return;
    // SSRow − 9·comp − 12 counts each part's rows from 1: 13 (piano), 22 (guitar) and 31 (strings)
    // all give 1. A comp outside 0–2 writes nothing.
    StyleTxtmessage(std::string(kKompName[comp]) + ", " + BarBeat() +
                    Where(SSRow - 9 * comp - 12, SCLocation) + ChordSTring(ThisBarNum, Bnow()));
}
