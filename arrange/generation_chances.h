// Small shared services of the arrangement engine: the seconds of music still
// to generate, a message pump for long generation, and the texts that report
// how a generated solo went. The percentage chance behind every random
// musical decision lives with the one seeded generator in core/.
#pragma once

#include <cstdint>
#include <string>

#include "core/random_source.h"

// Counters of the last generated solo.
extern int32_t SoloScoreTotalRiffs;
extern int32_t SoloScoreTotalBeats;
extern int32_t SoloScoreTotalSearches;
extern int32_t SoloScoreRiffCycles;
extern int32_t SoloScoreStartingMS;
extern int32_t SoloScoreEndingMS;
extern double SoloScore;

// Seconds that the beats still to be generated take to play at a tempo.
uint16_t SecondsToCompileSong(int32_t aWritingSoloTempo);
bool MyProcessAccels(const void* message);
// Lets waiting window messages run.
void SafeYield();
std::string SoloScoreString();
std::string SoloStatsString();
