#include "song/pending_notation.h"

bool FakesheetIncludesLeadin() {
    return false;
}

void MainMenuCheckNotationItems() {}

bool CopyNotationTrackScrap(int32_t) {
    return false;
}
