// The per-bar tables of the compact chart (the fake sheet): which played
// bars it shows, the repeat, ending, segno, coda and fine symbols at each
// bar, and the chart bar under which each played bar appears. Rebuilt with
// every played timeline from the song form and the repeat records.
#pragma once

#include <cstdint>

#include "core/record_types.h"

#pragma pack(push, 1)
struct TRepeatData {
    uint8_t NumCodas;
    uint8_t NumSigns;
    int16_t aMeasureForTagBegin;
    int16_t aMeasureForTagEnd;
    int16_t aMeasureForSongEndStart;
    int16_t PreEndingLength;
    int16_t SecondEndingExclude;
    int16_t ThirdEndingExclude;
    int16_t FourthEndingExclude;
};
#pragma pack(pop)
static_assert(sizeof(TRepeatData) == 16);

extern TRepeatData RepeatData;
// The chart bar of each chord-sheet bar, while the chart bars are built.
extern PArray<int16_t, 0, 2000> sfFakeSheetbar;
// The chart shows the intro, and not the generated ending.
constexpr bool UserOption_RepeatsIncludeIntro = true;
constexpr bool UserOption_RepeatsIncludeEnding = false;

void GenerateBarIncludesAndSymbols();
void GenerateFakeSheetBars();
// Folds bars a..b away as copies of other bars.
void WipeIncludes(int32_t a, int32_t b);
// The played bar whose lyrics show in a lyric row under a chart bar; 0 none.
int32_t BarForLyricsOfFakeSheetBarAndRow(int32_t sourceBar, int32_t lyricRow, bool includeRepeats,
                                         bool includeMultipleVerses);
