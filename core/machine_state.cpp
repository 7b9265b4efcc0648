/*
 * Holds the language number, the machine-facts record made on first use, and the version.
 */
#include "core/machine_state.h"

int XLanguage = 0;

MachineFacts& Machine() {
    static MachineFacts facts;
    return facts;
}

ProgramVersion JamveraVersion() {
    return {0, 1, 0};
}

bool FontInstalledAboveFirst(std::string_view face) {
    return Machine().fontIndex(face) > 0;
}
