#include "core/machine_state.h"

int XLanguage = 0;

MachineFacts& Machine() {
    static MachineFacts facts;
    return facts;
}

bool Japanese() {
    return XLanguage == 10;
}
bool Chinese() {
    return XLanguage == 14;
}

ProgramVersion JamveraVersion() {
    return {0, 1, 0};
}

bool FontInstalledAboveFirst(std::string_view face) {
    return Machine().fontIndex(face) > 0;
}
