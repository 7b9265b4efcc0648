/*
 * Notation queries answer that no lead-in is included, and menu checking does nothing.
 */
#include "song/pending_notation.h"

bool FakesheetIncludesLeadin() {
    return false;
}

void MainMenuCheckNotationItems() {}
