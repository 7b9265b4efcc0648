// Repeats, endings, D.C. and D.S. jumps: records laid over the written-out
// bars of the chord sheet, saying which bars (the targets) repeat which
// others (the source), so that the chart can show each section once. The
// records do not change what plays. Rules for their passes, conflicts and
// chord agreement, creating the copies, and following bar operations.
#pragma once

#include <cstdint>

#include "core/records_gen.h"

enum RepeatKind : uint8_t {
    kRepeat = 1,
    kEndings = 2,
    kDCAlCoda = 3,
    kDCAlFine = 4,
    kDSAlCoda = 5,
    kDSAlFine = 6,
};

// The record appended last, and the editor's choice to insert target bars.
extern int16_t RepeatsTail;
extern bool RepeatsGenerateNewBars;
// Whether the chord-sheet selection supplied the bars of the last default record.
extern bool ScrapActive;

int32_t TRepeatIterations(const TRepeat& r);
bool TRepeatSourceBars(const TRepeat& r, int32_t& sourceBegin, int32_t& sourceTotal);
bool TRepeatTargetBars(const TRepeat& r, int32_t& targetBegin, int32_t iteration);
int32_t TRepeatMinSongChorusEnd(const TRepeat& r);
bool TRepeatConflictsWithBar(const TRepeat& r, int32_t bar, bool sourceBars, bool targetBars);
bool TRepeatConflictsWithRepeat(const TRepeat& a, const TRepeat& b, bool sourceBarsA,
                                bool targetBarsA, bool sourceBarsB, bool targetBarsB);
bool TRepeatSourceMatchesTargets(const TRepeat& r, bool matchSlash, bool matchPush, bool matchRest);
bool TRepeatCreateTargetBars(const TRepeat& r, bool copyBars, bool insertBars);
bool IsRepeatWithinRange(const TRepeat& r, int32_t minBar, int32_t maxBar);
void MakeADefaultRepeat(TRepeat& r);
void BlankRepeats();

void AdjustRepeatsForCopy();
void AdjustRepeatsForInsert(int32_t bar, int32_t count);
void AdjustRepeatsForDelete(int32_t bar, int32_t count);
void AdjustRepeatsForShrink();
void AdjustRepeatsForExpand(int32_t startingBar);
