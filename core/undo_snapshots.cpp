/*
 * Keeps up to 64 characters of the undo description while the counter AllowUndo stays positive.
 */
#include "core/undo_snapshots.h"

#include "core/globals_gen.h"

int16_t AllowUndo = 1;

void SetUndo(std::string_view text, bool, bool, bool, bool) {
    if (AllowUndo <= 0 || !NV)
        return;
    NV->UndoText = text.substr(0, 64);
}

void DisableUndo() {
    --AllowUndo;
}

void EnableUndo() {
    ++AllowUndo;
}
