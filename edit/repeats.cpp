/*
 * Keeps the song's repeat records consistent with the bars they describe. For each kind of repeat
 * it derives the source bars, the target bars of each pass and every bar the rules touch. It uses
 * these to check ranges, find conflicts, compare sources with their copies and write the copies
 * through TCS_copyFromTo. FollowBars walks the first RepeatsHead records and rewrites, by type,
 * the bar and length fields that must follow an insert, delete, shrink or expand.
 * MakeADefaultRepeat fills a record from the current bar, the song chorus and any scrap selection.
 */
#include "edit/repeats.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/chord/chord_entry.h"
#include "core/flash_messages.h"
#include "core/globals_gen.h"
#include "edit/pending_application_core.h"
#include "edit/pending_chord_sheet.h"

int16_t RepeatsTail = 0;
bool RepeatsGenerateNewBars = false;
bool ScrapActive = false;

namespace {

constexpr int kFineChangeMs = 5000;

// Fields that mark where a span begins; when bars are doubled they map to the first of the two new
// bars, and other bar fields map to the second.
int16_t TRepeat::*const kStartFields[] = {&TRepeat::BeginBar, &TRepeat::EndingBeginsAt,
                                          &TRepeat::SignAtBarNumber};

// The bar fields and length fields that follow bar operations, by type.
struct FollowingFields {
    std::vector<int16_t TRepeat::*> bars;
    std::vector<int16_t TRepeat::*> lengths;
};

// Only the fields listed here follow bar operations, and unknown types get empty lists and are
// left alone. The two Coda kinds carry no length field.
FollowingFields FieldsOf(uint8_t type) {
    switch (type) {
        case kRepeat:
            return {{&TRepeat::BeginBar}, {&TRepeat::NumberOfBarsToRepeat}};
        case kEndings:
            return {{&TRepeat::BeginBar, &TRepeat::EndingBeginsAt},
                    {&TRepeat::FirstEndingLastsForNumBars, &TRepeat::SecondEndingLastsForNumBars,
                     &TRepeat::ThirdEndingLastsForNumBars}};
        case kDCAlCoda:
            return {{&TRepeat::DSDCAfterBarNumber, &TRepeat::GoToCodaAtBarNumber}, {}};
        case kDCAlFine:
            return {{&TRepeat::DSDCAfterBarNumber, &TRepeat::FineAtBarNumber},
                    {&TRepeat::NumberOfBarsAfterDSDCToFine}};
        case kDSAlCoda:
            return {{&TRepeat::DSDCAfterBarNumber, &TRepeat::SignAtBarNumber,
                     &TRepeat::GoToCodaAtBarNumber},
                    {}};
        case kDSAlFine:
            return {{&TRepeat::DSDCAfterBarNumber, &TRepeat::SignAtBarNumber,
                     &TRepeat::FineAtBarNumber},
                    {&TRepeat::NumberOfBarsAfterDSDCToFine}};
        default:
            return {{}, {}};
    }
}

bool IsStartField(int16_t TRepeat::*field) {
    return std::find(std::begin(kStartFields), std::end(kStartFields), field) !=
           std::end(kStartFields);
}

template <typename BarMap, typename LengthMap>
void FollowBars(BarMap mapBar, LengthMap mapLength) {
    // RepeatsHead is clamped to 0..256, so a negative head visits no record.
    for (int i = 0; i < std::clamp<int>(RepeatsHead, 0, 256); ++i) {
        TRepeat& r = Repeats[i];
        const FollowingFields fields = FieldsOf(r.RepeatType);
        for (auto field : fields.bars)
            r.*field = static_cast<int16_t>(mapBar(r.*field, field));
        for (auto field : fields.lengths)
            r.*field = static_cast<int16_t>(mapLength(r.*field));
    }
}

int32_t Limit(int32_t bar, int32_t low) {
    return std::clamp(bar, low, 255);
}

bool SameChord(const TChord& a, const TChord& b, bool slash, bool push, bool rest) {
    return a.NoteNum == b.NoteNum && a.ChordNum == b.ChordNum &&
           (!slash || a.SlashNum == b.SlashNum) && (!push || a.PushNum == b.PushNum) &&
           (!rest || a.RestNum == b.RestNum);
}

// The bars a record's rules touch, which must lie inside the range.
std::vector<int32_t> TouchedBars(const TRepeat& r) {
    // t is the first bar after the D.S./D.C. bar, where the copy of these kinds lands.
    const int32_t t = r.DSDCAfterBarNumber + 1;
    switch (r.RepeatType) {
        case kRepeat: {
            const int32_t b = r.BeginBar, l = r.NumberOfBarsToRepeat;
            // For BeginBar 5, 4 bars and 3 repeats this gives 9 (first copy), 16 (last bar of the
            // last copy), 8 (end of the source) and 5.
            return {b + l, b + l * r.NumberOfRepeats - 1, b + l - 1, b};
        }
        case kEndings: {
            std::vector<int32_t> bars;
            const int32_t l = r.EndingBeginsAt - r.BeginBar;
            const int16_t lengths[3] = {r.FirstEndingLastsForNumBars, r.SecondEndingLastsForNumBars,
                                        r.ThirdEndingLastsForNumBars};
            int32_t x = r.EndingBeginsAt;
            // FirstSecondEndingsType, clamped to 0..2, counts the extra endings. For BeginBar 1,
            // EndingBeginsAt 5 and a first ending of 2 bars, l is 4 and the first pass adds 7, 11
            // and 6.
            for (int i = 0; i <= std::clamp<int>(r.FirstSecondEndingsType, 0, 2); ++i) {
                const int32_t e = x + lengths[i];
                bars.insert(bars.end(), {e, e + l, e - 1});
                x = e + l;
            }
            return bars;
        }
        case kDCAlCoda: {
            // z is the last bar of the copy of bars 1 to GoToCodaAtBarNumber placed at t.
            const int32_t z = t + r.GoToCodaAtBarNumber - 1;
            return {t, z, t - 1, r.GoToCodaAtBarNumber, z + 1};
        }
        case kDCAlFine:
            return {t, t + r.FineAtBarNumber - 1, t - 1, r.FineAtBarNumber};
        case kDSAlCoda: {
            // The copy runs from the sign to the coda bar, which is GoToCodaAtBarNumber -
            // SignAtBarNumber + 1 bars.
            const int32_t z = t + (r.GoToCodaAtBarNumber - r.SignAtBarNumber + 1) - 1;
            return {t, z, t - 1, r.SignAtBarNumber, r.GoToCodaAtBarNumber, z + 1};
        }
        case kDSAlFine: {
            const int32_t z = t + r.NumberOfBarsAfterDSDCToFine - 1;
            return {t, z, t - 1, r.SignAtBarNumber, r.FineAtBarNumber};
        }
        default:
            return {};
    }
}

// Relies on the type constants running in an unbroken range from kRepeat to kDSAlFine.
bool KnownType(uint8_t type) {
    return type >= kRepeat && type <= kDSAlFine;
}

}  // namespace

// The number of copies the record asks for: NumberOfRepeats - 1 for a plain repeat, one per ending
// for endings, and one for each D.C./D.S. kind. It is 0 when NumberOfRepeats is below 2 or the
// type is unknown.
int32_t TRepeatIterations(const TRepeat& r) {
    if (r.NumberOfRepeats <= 1 || !KnownType(r.RepeatType))
        return 0;
    if (r.RepeatType == kRepeat)
        return r.NumberOfRepeats - 1;
    if (r.RepeatType == kEndings)
        return std::max(r.FirstSecondEndingsType + 1, 0);
    return 1;
}

bool TRepeatSourceBars(const TRepeat& r, int32_t& sourceBegin, int32_t& sourceTotal) {
    // Both outputs are always written. The D.C. kinds copy from BeginBar with their jump bar as
    // the length, and the D.S. kinds copy from the sign.
    sourceBegin = r.BeginBar;
    switch (r.RepeatType) {
        case kRepeat:
            sourceTotal = r.NumberOfBarsToRepeat;
            break;
        case kEndings:
            sourceTotal = r.EndingBeginsAt - r.BeginBar;
            break;
        case kDCAlCoda:
            sourceTotal = r.GoToCodaAtBarNumber;
            break;
        case kDCAlFine:
            sourceTotal = r.FineAtBarNumber;
            break;
        case kDSAlCoda:
            sourceBegin = r.SignAtBarNumber;
            sourceTotal = r.GoToCodaAtBarNumber - r.SignAtBarNumber + 1;
            break;
        case kDSAlFine:
            sourceBegin = r.SignAtBarNumber;
            sourceTotal = r.NumberOfBarsAfterDSDCToFine;
            break;
        default:
            sourceTotal = 0;
            break;
    }
    // The span must lie in 1..255; for example, a start at 250 with 8 bars would end at 257 and is
    // refused.
    return sourceTotal >= 1 && sourceBegin >= 1 && sourceBegin + sourceTotal - 1 <= 255;
}

bool TRepeatTargetBars(const TRepeat& r, int32_t& targetBegin, int32_t iteration) {
    // Iterations count from 1, and targetBegin is left untouched whenever false is returned.
    switch (r.RepeatType) {
        case kRepeat:
            if (iteration < 1 || iteration > r.NumberOfRepeats - 1)
                return false;
            // For BeginBar 5 and 4 bars, pass 1 starts at bar 9 and pass 2 at bar 13.
            targetBegin = r.BeginBar + iteration * r.NumberOfBarsToRepeat;
            return true;
        case kEndings: {
            // At most three endings, the size of the length table, whatever FirstSecondEndingsType
            // says.
            if (iteration < 1 || iteration > r.FirstSecondEndingsType + 1 || iteration > 3) {
                return false;
            }
            const int32_t l = r.EndingBeginsAt - r.BeginBar;
            const int16_t lengths[3] = {r.FirstEndingLastsForNumBars, r.SecondEndingLastsForNumBars,
                                        r.ThirdEndingLastsForNumBars};
            int32_t x = r.EndingBeginsAt;
            // Each pass skips its ending, records that start, then steps over the copied section.
            for (int i = 0; i < iteration; ++i) {
                x += lengths[i];
                targetBegin = x;
                x += l;
            }
            return true;
        }
        case kDCAlCoda:
        case kDCAlFine:
        case kDSAlCoda:
        case kDSAlFine:
            if (iteration != 1)
                return false;
            targetBegin = r.DSDCAfterBarNumber + 1;
            return true;
        default:
            return false;
    }
}

// The last bar of the last copy, which the chorus must reach. It is 0 when the source or that
// target is invalid, including a record with no iterations, since iteration 0 is always refused.
int32_t TRepeatMinSongChorusEnd(const TRepeat& r) {
    int32_t begin = 0, total = 0, target = 0;
    if (!TRepeatSourceBars(r, begin, total))
        return 0;
    if (!TRepeatTargetBars(r, target, TRepeatIterations(r)))
        return 0;
    return target + total - 1;
}

bool TRepeatConflictsWithBar(const TRepeat& r, int32_t bar, bool sourceBars, bool targetBars) {
    int32_t begin = 0, total = 0;
    if (!TRepeatSourceBars(r, begin, total))
        return false;
    if (sourceBars && bar >= begin && bar < begin + total)
        return true;
    // sourceBars and targetBars choose which spans of r count, and the targets are checked one
    // pass at a time.
    for (int32_t k = 1; targetBars && k <= TRepeatIterations(r); ++k) {
        int32_t target = 0;
        if (TRepeatTargetBars(r, target, k) && bar >= target && bar < target + total)
            return true;
    }
    return false;
}

bool TRepeatConflictsWithRepeat(const TRepeat& a, const TRepeat& b, bool sourceBarsA,
                                bool targetBarsA, bool sourceBarsB, bool targetBarsB) {
    int32_t begin = 0, total = 0;
    if (!TRepeatSourceBars(a, begin, total))
        return false;
    // Every bar of a's chosen span is tested against b one at a time, so the cost grows with span
    // length times b's passes.
    auto conflicts = [&](int32_t first) {
        for (int32_t bar = first; bar < first + total; ++bar) {
            if (TRepeatConflictsWithBar(b, bar, sourceBarsB, targetBarsB))
                return true;
        }
        return false;
    };
    if (sourceBarsA && conflicts(begin))
        return true;
    for (int32_t k = 1; targetBarsA && k <= TRepeatIterations(a); ++k) {
        int32_t target = 0;
        if (TRepeatTargetBars(a, target, k) && conflicts(target))
            return true;
    }
    return false;
}

bool TRepeatSourceMatchesTargets(const TRepeat& r, bool matchSlash, bool matchPush,
                                 bool matchRest) {
    int32_t begin = 0, total = 0;
    // A record without a valid source counts as matching.
    if (!TRepeatSourceBars(r, begin, total))
        return true;
    for (int32_t k = 1; k <= TRepeatIterations(r); ++k) {
        int32_t target = 0;
        if (!TRepeatTargetBars(r, target, k))
            continue;
        for (int32_t i = 0; i < total; ++i) {
            for (int32_t beat = 1; beat <= 4; ++beat) {
                TChord source{}, copy{};
                CHASEDAssignVariablesToTChord(source, (begin + i) % 256, beat);
                CHASEDAssignVariablesToTChord(copy, (target + i) % 256, beat);
                // Root and chord always count; slash, push and rest count only when asked.
                if (!SameChord(source, copy, matchSlash, matchPush, matchRest))
                    return false;
            }
        }
    }
    return true;
}

bool TRepeatCreateTargetBars(const TRepeat& r, bool, bool insertBars) {
    // The second flag is ignored. With insertBars each pass inserts total bars, so the whole
    // growth is checked against bar 255 before anything is copied; without it, the copies
    // overwrite.
    const int32_t passes = TRepeatIterations(r);
    int32_t begin = 0, total = 0;
    if (!TRepeatSourceBars(r, begin, total))
        return false;
    if (insertBars && SongChorusEnd + passes * total > 255)
        return false;
    for (int32_t k = 1; k <= passes; ++k) {
        int32_t target = 0;
        // A pass whose target cannot be found is skipped.
        if (TRepeatTargetBars(r, target, k)) {
            TCS_copyFromTo(begin, target, total, 1, 1, true, true, true, insertBars, false);
        }
    }
    // Only the Fine kinds pull SongChorusEnd down to the last copied bar, and only when it lies
    // beyond it; the change is shown as a flash message.
    if (r.RepeatType == kDCAlFine || r.RepeatType == kDSAlFine) {
        const int32_t end = TRepeatMinSongChorusEnd(r);
        if (end > 0 && end < SongChorusEnd) {
            FlashMessage("Song chorus ending bar was changed from " +
                             std::to_string(SongChorusEnd) + " to " + std::to_string(end),
                         kFineChangeMs);
            SongChorusEnd = static_cast<uint8_t>(end);
        }
    }
    return true;
}

bool IsRepeatWithinRange(const TRepeat& r, int32_t minBar, int32_t maxBar) {
    // Unknown types pass and a known type with fewer than two repeats fails; otherwise every
    // touched bar must lie within minBar..maxBar.
    if (!KnownType(r.RepeatType))
        return true;
    if (r.NumberOfRepeats < 2)
        return false;
    const std::vector<int32_t> bars = TouchedBars(r);
    return std::all_of(bars.begin(), bars.end(),
                       [&](int32_t bar) { return bar >= minBar && bar <= maxBar; });
}

void MakeADefaultRepeat(TRepeat& r) {
    // A displayed scrap sets ToBar and NumberRepeat; a right-button selection alone keeps the
    // values already in them.
    ScrapActive = Scrap.Displayed || ScrapSelectionRightMouseWasMade;
    if (Scrap.Displayed) {
        const int32_t low = std::min(Scrap.BlackStart, Scrap.BlackFinish);
        const int32_t high = std::max(Scrap.BlackStart, Scrap.BlackFinish);
        ToBar = static_cast<uint8_t>(std::clamp(low, 0, 255));
        NumberRepeat = static_cast<uint8_t>(std::clamp(high - low + 1, 0, 255));
    }
    // Zeroing first leaves every field not set below at 0.
    std::memset(&r, 0, sizeof r);
    r.RepeatType = kEndings;
    const int32_t current = CurrBarNum;
    // Before the chorus the record starts at bar 1. With the chorus at bar 1, current bar 4 and no
    // selection, there are 4 bars to repeat and the endings begin at bar 4; at current bar 1 there
    // are 8 bars and the endings begin at bar 7.
    r.BeginBar = current < SongChorusBegin ? 1 : SongChorusBegin;
    r.NumberOfBarsToRepeat = static_cast<int16_t>(ScrapActive            ? NumberRepeat
                                                  : current > r.BeginBar ? current - r.BeginBar + 1
                                                                         : 8);
    r.NumberOfRepeats = 2;
    r.EndingBeginsAt = static_cast<int16_t>(ScrapActive            ? ToBar
                                            : current > r.BeginBar ? current
                                                                   : r.BeginBar + 6);
    r.FirstSecondEndingsType = 0;
    r.FirstEndingLastsForNumBars = static_cast<int16_t>(ScrapActive ? NumberRepeat : 2);
    r.SecondEndingLastsForNumBars = 2;
    r.ThirdEndingLastsForNumBars = 2;
    r.DSDCAfterBarNumber = static_cast<int16_t>(current);
    r.SignAtBarNumber = current > SongChorusBegin ? SongChorusBegin : 1;
    r.FineAtBarNumber = static_cast<int16_t>(SongChorusBegin + 8);
    r.NumberOfBarsAfterDSDCToFine = 8;
    r.GoToCodaAtBarNumber = static_cast<int16_t>(current);
}

void BlankRepeats() {
    // Clears every record and both indexes.
    std::memset(&Repeats, 0, sizeof Repeats);
    RepeatsHead = 0;
    RepeatsTail = 0;
}

// A bar copy leaves the records as they are.
void AdjustRepeatsForCopy() {}

void AdjustRepeatsForInsert(int32_t bar, int32_t count) {
    // Bars before the insertion point stay and the rest move on by count, capped at 255; lengths
    // are kept. Inserting 2 bars at 10 moves bar 12 to 14 and leaves bar 9.
    FollowBars([&](int32_t b, auto) { return b < bar ? Limit(b, 0) : Limit(b + count, 1); },
               [](int32_t length) { return length; });
}

void AdjustRepeatsForDelete(int32_t bar, int32_t count) {
    // Bars inside the deleted span collapse onto its first bar, and later ones move back by count.
    // Deleting 4 bars at bar 10 turns 12 into 10 and 20 into 16.
    FollowBars([&](int32_t b, auto) { return Limit(b >= bar ? std::max(b - count, bar) : b, 1); },
               [](int32_t length) { return length; });
}

void AdjustRepeatsForShrink() {
    // Halves bar numbers, so bars 1 and 2 become 1 and bars 3 and 4 become 2; lengths halve,
    // rounding down.
    FollowBars([](int32_t b, auto) { return Limit((b - 1) / 2 + 1, 1); },
               [](int32_t length) { return length / 2; });
}

void AdjustRepeatsForExpand(int32_t startingBar) {
    FollowBars(
        [&](int32_t b, int16_t TRepeat::*field) {
            // Only the low byte of the bar is used.
            const int32_t low = b & 0xFF;
            // Each bar doubles its distance from startingBar. Start fields take the first of the
            // two new bars and the others take the second: with startingBar 1, a begin bar 3
            // becomes 5 and an end bar 3 becomes 6.
            const int32_t mapped =
                startingBar + 2 * (low - startingBar) + (IsStartField(field) ? 0 : 1);
            // Anything above 254 becomes 255 and anything below 1 becomes 1.
            return mapped > 254 ? 255 : std::max(mapped, 1);
        },
        [](int32_t length) { return 2 * length; });
}
