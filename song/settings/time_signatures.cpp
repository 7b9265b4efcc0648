/*
 * Answers beats per measure from the per-bar time signatures in Shared->RCTimeSig, where 0 means
 * the style's beats, and lays measures out in rows for the notation displays. Measure numbers are
 * song bars plus 2, so measures 1 and 2 are lead-in and always get the style's beats. CalcRowData
 * walks measures from 2, asks NumMeasuresToNextRow how many fit in each row, fills the
 * row-of-measure, measure-of-row and position tables, and then reports that the rows changed.
 * CheckIfAnyMeterChangesInThisSong sets the flag that BeatsInOneMeasure reads, so it must run
 * after bar signatures change.
 */
#include "song/settings/time_signatures.h"

#include <algorithm>

#include "core/globals_gen.h"
#include "song/files/song_info.h"
#include "song/pending_notation_editing.h"
#include "song/settings/chorus_bar_changes.h"
#include "song/timeline/chord_timeline.h"
#include "song/timeline/song_positions.h"

namespace {

uint8_t TimeSigOfSongBar(int32_t p) {
    // Indices outside 0..2000, or a missing shared record, read as 0, which callers treat as the
    // style's beats.
    return Shared && p >= 0 && p <= 2000 ? Shared->RCTimeSig[p] : 0;
}

bool AnyMeterChanges() {
    return Shared && Shared->xAnyMeterChangesInThisSong;
}

// Whether song bar p starts a new row of the layout.
bool NeedsNewRow(int32_t p) {
    // Bar 1 already starts the first row.
    if (p == 1) {
        return false;
    }
    const uint8_t sheet = SheetBarOfSongBar(p);
    // An explicit new-line mark on the chorus bar always breaks the row.
    if (ChorusBarGetNotationLayoutNewLine(ChorusOfBar(p), sheet, 0, false) > 0) {
        return true;
    }
    // Layout type 1 breaks where a chorus start repeats, but not where the song bar equals
    // SongChorusBegin. Types 2 and 3 break at every chorus start. Type 3 also breaks where bar p
    // carries a part marker and bar p + 1 does not.
    const uint8_t type = JVWI->NewLineType;
    if (type == 1 && sheet == SongChorusBegin && p != SongChorusBegin) {
        return true;
    }
    if (type >= 2 && sheet == SongChorusBegin) {
        return true;
    }
    return type == 3 && NV->BarNewPart[sheet] != 0 && NV->BarNewPart[SheetBarOfSongBar(p + 1)] == 0;
}

}  // namespace

void CheckIfAnyMeterChangesInThisSong() {
    Shared->xAnyMeterChangesInThisSong = false;
    for (int bar = 1; bar <= 255; ++bar) {
        if (NV->BarTimeSig[bar] != 0) {
            Shared->xAnyMeterChangesInThisSong = true;
            return;
        }
    }
}

uint8_t BeatsInOneMeasure(uint16_t theMeasure) {
    // Uses bar theMeasure - 2's signature only when the song has meter changes; measures 1 and 2
    // always get StyleBeats.
    if (AnyMeterChanges() && theMeasure > 2 && TimeSigOfSongBar(theMeasure - 2) != 0) {
        return TimeSigOfSongBar(theMeasure - 2);
    }
    return StyleBeats;
}

uint8_t BeatsInThisMeasure(int32_t theMeasure) {
    // Like BeatsInOneMeasure, but reads the bar's signature whether or not the meter-change flag
    // is set.
    if (theMeasure <= 2) {
        return StyleBeats;
    }
    const uint8_t beats = TimeSigOfSongBar(theMeasure - 2);
    return beats != 0 ? beats : StyleBeats;
}

int32_t TotalBeatsInARangeOfMeasures(uint16_t theMeasure, uint16_t num) {
    int32_t total = 0;
    // Sums measures theMeasure..theMeasure + num - 1, counting in 32 bits so the end cannot wrap
    // past 65535. Example: a 4-beat style with bar 3 in 3, from measure 4 with num 2, gives 4 + 3
    // = 7.
    for (uint32_t m = theMeasure; m < uint32_t(theMeasure) + num; ++m) {
        total += BeatsInOneMeasure(static_cast<uint16_t>(m));
    }
    return total;
}

uint16_t MaxTimeSig(uint16_t) {
    // The length of a full style bar at 120 units per beat: 4 beats give 480.
    return static_cast<uint16_t>(StyleBeats * 120);
}

uint16_t ReducedTimeSig(uint16_t barNum) {
    // Reads RCTimeSig at barNum itself, without the -2 measure offset; a bar without its own
    // signature gives 0.
    return static_cast<uint16_t>(TimeSigOfSongBar(barNum) * 120);
}

uint16_t AmountToBackup(uint16_t barNum) {
    // A bar longer than the style's is not shorter: nothing to take back.
    const uint16_t full = MaxTimeSig(barNum);
    const uint16_t real = ReducedTimeSig(barNum);
    // Example: a 4-beat style and a bar in 3 give 480 - 360 = 120.
    return real < full ? static_cast<uint16_t>(full - real) : 0;
}

namespace {
uint16_t BarOfBeat(int32_t beatTotal) {
    // Counts four beats per bar here, whatever the time signature: beats 1..4 are bar 1 and beats
    // 5..8 are bar 2.
    return static_cast<uint16_t>((beatTotal - 1) / 4 + 1);
}
}  // namespace

uint16_t ThisBeatMaxTimeSig() {
    return MaxTimeSig(BarOfBeat(BeatTotal));
}
uint16_t ThisBeatReducedTimeSig() {
    return ReducedTimeSig(BarOfBeat(BeatTotal));
}

uint8_t UserBarsPerScreen() {
    return JVWI->xForceBarsPerScreen;
}

uint8_t FnNewLineType() {
    const uint8_t stored = JVWI->NewLineType;
    // Layout 3 needs section paragraphs; when they are not allowed, the stored preference drops to
    // 1 for later calls.
    if (stored == 3 && !SectionParagraphsOK()) {
        JVWI->NewLineType = 1;  // this call still answers 3
    }
    return stored;
}

int32_t NumMeasuresToNextRow(int32_t theRow, int32_t theMeasure) {
    // Counts the measures up to the first following bar that NeedsNewRow, at most perRow, with
    // theMeasure - 2 giving the current song bar. FnNewLineType is called for its effect on the
    // stored preference. Example: 4 bars per row, with bar start + 3 starting a new row, gives n =
    // 3.
    const int32_t perRow = UserBarsPerScreen();
    const int32_t start = theMeasure - 2;
    FnNewLineType();
    int32_t n = perRow;
    if (perRow > 1) {
        for (int32_t x = 1; x <= perRow; ++x) {
            if (NeedsNewRow(start + x)) {
                n = x;
                break;
            }
        }
    }
    if (theRow == 0 && n == perRow) {
        ++n;  // the first row also holds lead-in measure 2
    }
    return n;
}

void CalcRowData() {
    // Starts at measure 2 with position StyleBeats, leaving room for lead-in measure 1, and
    // advances each row's position by its measures' beats. Rows go on until 2 × the bars per row
    // (at least 8) past the song's last bar, or 500 rows.
    Shared->RowOfMeasure.fill(0);
    Shared->MeasureOfRow.fill(0);
    Shared->HposOfRow.fill(0);
    int32_t m = 2;
    int32_t h = StyleBeats;
    int32_t r = 0;
    const int32_t perRow = UserBarsPerScreen();
    const int32_t limit = Shared->RCTotalBarsSmall + std::max(2 * perRow, 8);
    while (r < 500 && m <= limit) {
        Shared->MeasureOfRow[r] = static_cast<int16_t>(m);
        Shared->HposOfRow[r] = static_cast<int16_t>(h);
        const int32_t n = static_cast<uint8_t>(NumMeasuresToNextRow(r, m));
        // Rows that would run past the last measure are clipped there.
        for (int32_t k = m; k < m + n && k <= 2000; ++k) {
            Shared->RowOfMeasure[k] = static_cast<int16_t>(r);
        }
        h += static_cast<uint8_t>(
            TotalBeatsInARangeOfMeasures(static_cast<uint16_t>(m), static_cast<uint16_t>(n)));
        m += n;
        ++r;
        if (n == 0) {
            break;  // no bars per row: the layout would never move on
        }
    }
    // MaxHRow is the last row, or one row less when that row starts more than a full row past the
    // song's last bar.
    if (r > 1) {
        Shared->MaxHRow = static_cast<int16_t>(r - 1);
        if (Shared->MeasureOfRow[r - 1] > Shared->RCTotalBarsSmall + perRow) {
            --Shared->MaxHRow;
        }
    } else {
        Shared->MaxHRow = 0;
    }
    // Adds one sentinel row after the last row: its measure lies a full row further on, and its
    // position repeats the previous row's width, or 4 beats per bar when only one row exists.
    if (r > 0) {
        Shared->MeasureOfRow[r] = static_cast<int16_t>(Shared->MeasureOfRow[r - 1] + perRow);
        Shared->HposOfRow[r] = static_cast<int16_t>(
            r > 1 ? Shared->HposOfRow[r - 1] + (Shared->HposOfRow[r - 1] - Shared->HposOfRow[r - 2])
                  : Shared->HposOfRow[r - 1] + 4 * perRow);
    }
    NotifyNotationRowsChanged();
}
