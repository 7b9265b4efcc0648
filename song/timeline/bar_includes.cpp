/*
 * Builds the chart tables from the song form and the repeat records: BarIncludes marks each played
 * bar as shown (1), hidden (0) or folded into an earlier bar (-1), BarSymbols holds repeat,
 * ending, sign, coda and fine marks, and FakeSheetBar names the chart bar each played bar sits
 * under. GenerateBarIncludesAndSymbols resets the tables, then applies the form rules, the tag and
 * each repeat record in that order. It then calls GenerateFakeSheetBars, which reads and extends
 * BarIncludes, so it must run after those steps.
 */
#include "song/timeline/bar_includes.h"

#include <algorithm>
#include <cstring>

#include "core/chord/chord_arrays.h"
#include "core/globals_gen.h"
#include "song/timeline/song_positions.h"

TRepeatData RepeatData{};
PArray<int16_t, 0, 2000> sfFakeSheetbar{};

namespace {

bool InTable(int32_t bar) {
    return bar >= 0 && bar <= 2000;
}

int32_t PlayedBars() {
    return std::min<int32_t>(Shared->RCTotalBarsPlus, 2000);
}

int32_t SmallBars() {
    // Capped at 1998 so the two ending bars, written up to SmallBars() + 2, stay inside the
    // 0..2000 tables.
    return std::min<int32_t>(Shared->RCTotalBarsSmall, 1998);
}

bool TagPlayed() {
    // Tag measures sit 2 above the bar indexes used here (MarkTag subtracts 2), so a tag measure
    // of 2 or less gives no tag bar.
    return RepeatData.aMeasureForTagBegin > 2;
}

// Writes one symbol field at a bar inside the tables.
void Mark(int32_t bar, uint8_t TBarSymbol::*field, int value) {
    // Bars outside 0..2000 are dropped and values are cut to 8 bits.
    if (InTable(bar))
        BarSymbols[bar].*field = static_cast<uint8_t>(value);
}

// Points count bars from `first` at bars `by` earlier (their source).
void Lower(int32_t first, int32_t count, int32_t by) {
    // With the bars still unlowered, Lower(9, 4, 4) points bars 9..12 at 5..8; a count of 0 or
    // less changes nothing.
    const int32_t last = std::min(first + count - 1, 2000);
    for (int32_t bar = std::max(first, 0); bar <= last; ++bar) {
        sfFakeSheetbar[bar] = static_cast<int16_t>(sfFakeSheetbar[bar] - by);
    }
}

void MarkRepeat(const TRepeat& r) {
    const int32_t begin = r.BeginBar, length = r.NumberOfBarsToRepeat, times = r.NumberOfRepeats;
    // Folds the copies after the first pass: begin 5, length 4, 3 times wipes bars 9..16 and
    // writes 3 at bar 8.
    WipeIncludes(begin + length, begin + length * times - 1);
    Mark(begin, &TBarSymbol::RepeatBegin, 1);
    Mark(begin + length - 1, &TBarSymbol::RepeatEnd, times & 0xFF);
}

void MarkEndings(const TRepeat& r) {
    // pre is the bars before the ending; x2 is where their replay starts. BeginBar 1, ending at 5
    // lasting 2: pre 4, x2 7, bars 7..10 folded, ending 2 at 11.
    const int32_t pre = r.EndingBeginsAt - r.BeginBar;
    const int32_t x2 = r.EndingBeginsAt + r.FirstEndingLastsForNumBars;
    RepeatData.PreEndingLength = static_cast<int16_t>(pre);
    RepeatData.SecondEndingExclude = static_cast<int16_t>(x2);
    RepeatData.ThirdEndingExclude = RepeatData.FourthEndingExclude = 0;
    Mark(r.BeginBar, &TBarSymbol::RepeatBegin, 1);
    Mark(r.EndingBeginsAt, &TBarSymbol::EndingNumber, 1);
    Mark(x2 + pre, &TBarSymbol::EndingNumber, 2);
    Mark(x2 - 1, &TBarSymbol::RepeatEnd, 1);
    WipeIncludes(x2, x2 + pre - 1);
    // Types 1 and 2 add a third, then a fourth ending, each after another replay.
    if (r.FirstSecondEndingsType < 1)
        return;
    const int32_t x3 = x2 + pre + r.SecondEndingLastsForNumBars;
    Mark(x3 + pre, &TBarSymbol::EndingNumber, 3);
    Mark(x3 - 1, &TBarSymbol::RepeatEnd, 1);
    WipeIncludes(x3, x3 + pre - 1);
    if (r.FirstSecondEndingsType < 2)
        return;
    const int32_t x4 = x3 + pre + r.ThirdEndingLastsForNumBars;
    WipeIncludes(x4, x4 + pre - 1);
    Mark(x4 - 1, &TBarSymbol::RepeatEnd, 1);
    Mark(x4 + pre, &TBarSymbol::EndingNumber, 4);
}

void MarkJump(const TRepeat& r) {
    const int32_t d = r.DSDCAfterBarNumber, s = r.SignAtBarNumber, c = r.GoToCodaAtBarNumber;
    const int32_t f = r.FineAtBarNumber, n = r.NumberOfBarsAfterDSDCToFine;
    switch (r.RepeatType) {
        case 3:
            ++RepeatData.NumCodas;
            // The replay of bars 1..c after the jump at d is folded; the coda starts at d + c + 1.
            WipeIncludes(d + 1, d + c);
            Mark(d, &TBarSymbol::DCAlCoda, RepeatData.NumCodas);
            Mark(c, &TBarSymbol::GoToCodaBug, RepeatData.NumCodas);
            Mark(d + c + 1, &TBarSymbol::LineBreak, 2);
            Mark(d + c + 1, &TBarSymbol::CodaBug, RepeatData.NumCodas);
            break;
        case 4:
            WipeIncludes(d + 1, d + n);
            Mark(d, &TBarSymbol::DCAlFine, 1);
            Mark(f, &TBarSymbol::Fine, 1);
            break;
        case 5:
            ++RepeatData.NumCodas;
            ++RepeatData.NumSigns;
            // The replay runs from sign to coda jump: s 3, c 6, d 10 folds bars 11..14 and starts
            // the coda at 15.
            WipeIncludes(d + 1, d + (c - s) + 1);
            Mark(s, &TBarSymbol::Sign, RepeatData.NumSigns);
            Mark(d, &TBarSymbol::DSAlCoda, RepeatData.NumCodas);
            Mark(c, &TBarSymbol::GoToCodaBug, RepeatData.NumCodas);
            Mark(d + c - s + 2, &TBarSymbol::CodaBug, RepeatData.NumCodas);
            Mark(d + c - s + 2, &TBarSymbol::LineBreak, 2);
            break;
        case 6:
            ++RepeatData.NumSigns;
            WipeIncludes(d + 1, d + n);
            Mark(d, &TBarSymbol::DSAlFine, 1);
            Mark(f, &TBarSymbol::Fine, 1);
            Mark(s, &TBarSymbol::Sign, RepeatData.NumSigns);
            break;
        default:
            break;
    }
}

void MarkTag() {
    ++RepeatData.NumCodas;
    const int32_t first = RepeatData.aMeasureForTagBegin - 2;
    // Tag bars are shown even where the form rules hid them; later repeat records can still fold
    // them.
    for (int32_t bar = first; bar <= RepeatData.aMeasureForTagEnd - 2; ++bar) {
        if (InTable(bar))
            BarIncludes[bar] = 1;
    }
    Mark(first, &TBarSymbol::LineBreak, 2);
    Mark(first, &TBarSymbol::TagCodaBugNotationOnly, RepeatData.NumCodas);
    Mark(SongTagBegin, &TBarSymbol::TagCodaBugChordSheetOnly, RepeatData.NumCodas);
    Mark(SongTagJump, &TBarSymbol::GoToCodaBug, RepeatData.NumCodas);
}

}  // namespace

void WipeIncludes(int32_t a, int32_t b) {
    for (int32_t bar = std::max(a, 0); bar <= std::min(b, 2000); ++bar)
        BarIncludes[bar] = -1;
}

void GenerateBarIncludesAndSymbols() {
    RepeatData = TRepeatData{};
    BarIncludes.fill(0);
    std::memset(&BarSymbols, 0, sizeof BarSymbols);
    RepeatData.aMeasureForTagBegin = static_cast<int16_t>(MeasureForTagBegin());
    RepeatData.aMeasureForTagEnd = static_cast<int16_t>(MeasureForTagEnd());
    RepeatData.aMeasureForSongEndStart = static_cast<int16_t>(MeasureForSongEndStart());
    const bool severalChoruses = SongTotalChoruses > 1;
    for (int32_t bar = 1; bar <= PlayedBars(); ++bar)
        BarIncludes[bar] = 1;
    if (severalChoruses) {
        Mark(SongChorusBegin, &TBarSymbol::RepeatBegin, 1);
        Mark(SongChorusEnd, &TBarSymbol::RepeatEnd, 1);
    }
    for (int32_t bar = 1; bar <= PlayedBars(); ++bar) {
        // With these option values this hides only bars of later choruses (read at bar + 2) and
        // bars past SmallBars().
        if ((!UserOption_RepeatsIncludeIntro && bar < SongChorusBegin) ||
            (severalChoruses && ChorusOfMeasure(bar + 2) > 1) ||
            (!UserOption_RepeatsIncludeEnding && bar > SmallBars())) {
            BarIncludes[bar] = 0;
        }
    }
    if (TagPlayed())
        MarkTag();
    // A negative head reads nothing and at most 256 records are read.
    for (int i = 0; i < std::clamp<int>(RepeatsHead, 0, 256); ++i) {
        const TRepeat& r = Repeats[i];
        if (r.RepeatType == 1) {
            MarkRepeat(r);
        } else if (r.RepeatType == 2) {
            MarkEndings(r);
        } else {
            MarkJump(r);
        }
    }
    GenerateFakeSheetBars();
}

void GenerateFakeSheetBars() {
    FakeSheetBar.fill(0);
    sfFakeSheetbar.fill(0);
    bool fine = false;
    int32_t fineLength = 0, fineBar = 0;
    // Start from identity: each played bar is its own chart bar, and sfFakeSheetbar holds its
    // chord-sheet bar.
    for (int32_t bar = 1; bar <= PlayedBars(); ++bar) {
        FakeSheetBar[bar] = static_cast<int16_t>(bar);
        sfFakeSheetbar[bar] = BarSequence()[bar];
    }
    for (int i = 0; i < std::clamp<int>(RepeatsHead, 0, 256); ++i) {
        const TRepeat& r = Repeats[i];
        const int32_t d = r.DSDCAfterBarNumber, s = r.SignAtBarNumber;
        const int32_t c = r.GoToCodaAtBarNumber, n = r.NumberOfBarsAfterDSDCToFine;
        switch (r.RepeatType) {
            case 1:
                // The k-th copy points back k lengths: begin 5, length 4, 3 times maps 9..12 and
                // 13..16 to 5..8.
                for (int32_t k = 1;
                     k < r.NumberOfRepeats && r.BeginBar + k * r.NumberOfBarsToRepeat <= 2000;
                     ++k) {
                    Lower(r.BeginBar + k * r.NumberOfBarsToRepeat, r.NumberOfBarsToRepeat,
                          k * r.NumberOfBarsToRepeat);
                }
                break;
            case 2: {
                const int32_t pre = r.EndingBeginsAt - r.BeginBar;
                const int32_t e1 = r.FirstEndingLastsForNumBars, e2 = r.SecondEndingLastsForNumBars;
                const int32_t e3 = r.ThirdEndingLastsForNumBars;
                // The bars after the first ending go back pre + e1: begin 1, ending at 5, e1 2
                // maps 7..10 to 1..4; with e2 2, d2 is 12 and 13..16 also become 1..4.
                Lower(r.EndingBeginsAt + e1, pre, pre + e1);
                if (r.FirstSecondEndingsType >= 1) {
                    const int32_t d2 = 2 * pre + e1 + e2;
                    Lower(r.EndingBeginsAt - pre + d2, pre, d2);
                }
                if (r.FirstSecondEndingsType >= 2) {
                    const int32_t d3 = 3 * pre + e1 + e2 + e3;
                    Lower(r.EndingBeginsAt - pre + d3, pre, d3);
                }
                break;
            }
            case 3:
                Lower(d + 1, c, d);
                break;
            case 4:
            case 6:
                // Type 4 replays from bar 1 and type 6 from the sign, so the n bars after d become
                // 1..n or s..s+n-1; the last such record sets the fine data.
                Lower(d + 1, n, r.RepeatType == 4 ? d : d - s + 1);
                fine = true;
                fineLength = n;
                fineBar = r.FineAtBarNumber;
                break;
            case 5:
                Lower(d + 1, c - s + 1, d - s + 1);
                break;
            default:
                break;
        }
    }
    const int32_t small = SmallBars();
    for (int32_t bar = 1; bar <= small; ++bar)
        FakeSheetBar[bar] = sfFakeSheetbar[BarSequence()[bar]];
    if (TagPlayed() && SongTagEnd > SongTagBegin) {
        const int32_t first = RepeatData.aMeasureForTagBegin - 2;
        // Tag bars show their own chord-sheet bars, overriding the folding.
        for (int32_t bar = first; bar <= first + (SongTagEnd - SongTagBegin); ++bar) {
            if (InTable(bar))
                FakeSheetBar[bar] = BarSequence()[bar];
        }
    }
    const bool ending = JVWI->FakeSheetIncludeEnding;
    // The two bars after SmallBars() show as themselves and are included only when the ending is
    // wanted; otherwise they point at 0.
    for (int32_t bar = small + 1; bar <= small + 2; ++bar) {
        FakeSheetBar[bar] = static_cast<int16_t>(ending ? bar : 0);
        if (ending)
            BarIncludes[bar] = 1;
    }
    if (!fine)
        return;
    // Each time the chorus end plays, the bars before it show as the bars before the fine,
    // stopping at a bar not shown: fine at 8, length 3, chorus end at 16 sets bars 16, 15, 14 to
    // 8, 7, 6.
    for (int32_t bar = 1; bar <= small; ++bar) {
        if (BarSequence()[bar] != SongChorusEnd)
            continue;
        for (int32_t k = 0; k < fineLength; ++k) {
            if (fineBar - k < 1 || !InTable(fineBar - k) || BarIncludes[fineBar - k] < 1)
                break;
            if (bar - k >= 0)
                FakeSheetBar[bar - k] = static_cast<int16_t>(fineBar - k);
        }
    }
}

int32_t BarForLyricsOfFakeSheetBarAndRow(int32_t sourceBar, int32_t lyricRow, bool includeRepeats,
                                         bool includeMultipleVerses) {
    if (lyricRow == 1)
        return 1;
    if (sourceBar >= Shared->RCTotalBarsPlus || sourceBar > SongChorusEnd)
        return 0;
    int32_t row = 1;
    // Counts later played bars shown under sourceBar, the first being row 2: copies at 9 and 13
    // give 9 for row 2 and 13 for row 3. The scan stops at the chorus end unless verses count, and
    // at the tag.
    for (int32_t bar = sourceBar + 1; bar <= PlayedBars(); ++bar) {
        if (!includeMultipleVerses && bar >= SongChorusEnd)
            return 0;
        if (TagPlayed() && bar + 2 >= RepeatData.aMeasureForTagBegin)
            return 0;
        if (FakeSheetBar[bar] == sourceBar && (includeRepeats || BarSequence()[bar] == sourceBar)) {
            if (++row == lyricRow)
                return bar;
        }
    }
    return 0;
}
