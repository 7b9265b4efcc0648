/*
 * Keeps the counters of the last generated solo and turns them into report text, estimates how
 * long the remaining beats take to play, and pumps window messages during long generation.
 * SoloScoreString sets SoloScore from the riff and beat counters, and SoloStatsString calls it, so
 * the counters must be filled before either is used. Every report piece passes through Cut255,
 * which holds the text at 255 characters.
 */
#include "arrange/generation_chances.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "arrange/style_texts.h"
#include "core/globals_gen.h"
#include "core/string_lookup.h"
#include "platform/message_dispatch.h"

int32_t SoloScoreTotalRiffs = 0;
int32_t SoloScoreTotalBeats = 0;
int32_t SoloScoreTotalSearches = 0;
int32_t SoloScoreRiffCycles = 0;
int32_t SoloScoreStartingMS = 0;
int32_t SoloScoreEndingMS = 0;
// Average beats written per riff, recomputed by each SoloScoreString call.
double SoloScore = 0;

namespace {

// Truncates to at most 255 characters; callers clip after each join, so pieces added once the
// limit is reached are lost.
std::string Cut255(std::string text) {
    if (text.size() > 255)
        text.resize(255);
    return text;
}

// Puts a comma before each remaining group of three digits: 1234567 gives 1,234,567 and -4500
// gives -4,500.
std::string WithCommas(int64_t value) {
    const std::string digits = std::to_string(value < 0 ? -value : value);
    std::string text = value < 0 ? "-" : "";
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += ',';
        text += digits[i];
    }
    return text;
}

}  // namespace

uint16_t SecondsToCompileSong(int32_t aWritingSoloTempo) {
    // A zero tempo is read as 1 to avoid dividing by zero. Example: 120 beats left at tempo 60
    // gives 120 * 60 / 60 = 120 seconds; the result is narrowed to 16 bits.
    const int32_t tempo = aWritingSoloTempo == 0 ? 1 : aWritingSoloTempo;
    return static_cast<uint16_t>((MaxBeatTotal - BeatTotal) * 60 / tempo);
}

// Never handles a message: it always returns false.
bool MyProcessAccels(const void*) {
    return false;
}

void SafeYield() {
    ProcessMessages();
}

std::string SoloScoreString() {
    // With no riffs the score is 0 and the text is empty. Example: 30 beats over 10 riffs gives
    // 3.00 with no face; 9.50 gets ";)", 5.00 gets " :)", 1.50 gets " :(", and scores from 2 to 4
    // inclusive get none.
    SoloScore = SoloScoreTotalRiffs == 0
                    ? 0.0
                    : static_cast<double>(SoloScoreTotalBeats) / SoloScoreTotalRiffs;
    if (SoloScore == 0)
        return {};
    char number[32];
    std::snprintf(number, sizeof number, "%4.2f", SoloScore);
    std::string text = SR80(2829) + number;
    if (SoloScore > 8) {
        text += ";)";
    } else if (SoloScore > 4) {
        text += " :)";
    } else if (SoloScore < 2) {
        text += " :(";
    }
    return Cut255(text);
}

std::string SoloStatsString() {
    // Zero counters are raised to 1 so the per-riff and per-beat divisions below cannot divide by
    // zero; this changes the shared counters themselves.
    if (SoloScoreTotalRiffs == 0)
        SoloScoreTotalRiffs = 1;
    if (SoloScoreTotalBeats == 0)
        SoloScoreTotalBeats = 1;
    // Elapsed milliseconds rounded to whole seconds, at least 1: 1400 ms gives 1 and 90000 ms
    // gives 90, which also guards the per-second division.
    const int64_t seconds =
        std::max<int64_t>(1, std::llrint((SoloScoreEndingMS - SoloScoreStartingMS) / 1000.0));
    std::string text = Cut255(SR80(2833) + std::to_string(seconds) + " sec.  \n");
    // Beats written per minute: 180 beats in 90 seconds gives 180 / 1.5 = 120.
    text = Cut255(text + SR80(2834) +
                  std::to_string(std::llrint(SoloScoreTotalBeats / (seconds / 60.0))) + "  \n");
    text = Cut255(text + SoloScoreString() + "     \n");
    // Without ZQ the text ends after the score line.
    if (!ZQ)
        return text;
    // The rates below are integer divisions, so 250 searches over 100 riffs reports 2.
    const int64_t searches = SoloScoreTotalSearches;
    const std::string pieces[] = {
        "TotSearches=" + WithCommas(searches) + "     \n",
        "SearchCycles=" + WithCommas(SoloScoreRiffCycles) + "     \n",
        "Riffs found=" + WithCommas(SoloScoreTotalRiffs) + "     ",
        "Searches/Riff=" + WithCommas(searches / SoloScoreTotalRiffs) + "  ",
        "BeatsWritten=" + WithCommas(SoloScoreTotalBeats) + "     ",
        "Searches/Beat=" + WithCommas(searches / SoloScoreTotalBeats) + "\n\n",
        "Searches/Sec=" + WithCommas(searches / seconds) + "\n",
        "ST2 Size riffs=" + WithCommas(aST2NumRiffs),
    };
    for (const std::string& piece : pieces)
        text = Cut255(text + piece);
    return text;
}
