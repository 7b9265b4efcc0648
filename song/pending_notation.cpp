#include "song/pending_notation.h"

bool FakesheetIncludesLeadin() {
    return false;
}

bool CopyNotationTrackScrap(int32_t) {
    return false;
}
