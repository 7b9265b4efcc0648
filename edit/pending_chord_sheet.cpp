/*
 * Copies chord-sheet bars across the root, chord, slash, push and rest arrays. It can first open
 * room by shifting later bars, and the repeat records and song-form bars then follow that
 * insertion.
 */
#include "edit/pending_chord_sheet.h"

#include "core/globals_gen.h"
#include "edit/repeats.h"

namespace {

void CopyChordBar(int32_t from, int32_t to) {
    for (auto* array : {BarRootNum, BarChordNum, BarSlashNum, SongPushes, RestNumber}) {
        (*array)[to] = (*array)[from];
    }
}

// Form bars at or after the insertion point move on, capped at 255.
void MoveForm(uint8_t& bar, int32_t at, int32_t count) {
    if (bar >= at)
        bar = static_cast<uint8_t>(std::min(bar + count, 255));
}

void InsertChordBars(int32_t at, int32_t count) {
    // Copies from the top down so each bar is read before it is overwritten; the last count bars
    // fall off past bar 255.
    for (int32_t bar = 255; bar >= at + count; --bar)
        CopyChordBar(bar - count, bar);
    AdjustRepeatsForInsert(at, count);
    MoveForm(SongChorusEnd, at, count);
    MoveForm(SongTagBegin, at, count);
    MoveForm(SongTagEnd, at, count);
    MoveForm(SongTagJump, at, count);
}

}  // namespace

void TCS_copyFromTo(int32_t sourceBegin, int32_t targetBegin, int32_t sourceTotal, int32_t, int32_t,
                    bool copyChords, bool, bool, bool insertBars, bool) {
    if (sourceBegin < 1 || targetBegin < 1 || sourceTotal < 1 || targetBegin > 255)
        return;
    if (insertBars)
        InsertChordBars(targetBegin, sourceTotal);
    if (!copyChords)
        return;
    for (int32_t i = 0; i < sourceTotal; ++i) {
        const int32_t from = sourceBegin + i, to = targetBegin + i;
        // Stops at the first bar beyond 255, so a copy near the end is cut short.
        if (from > 255 || to > 255)
            break;
        CopyChordBar(from, to);
    }
}
