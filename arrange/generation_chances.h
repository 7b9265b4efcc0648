// Small shared services of the arrangement engine: the percentage chance
// behind every random musical decision (through the program's one seeded
// random generator), the seconds of music still to generate, a message pump
// for long generation, and the texts that report how a generated solo went.
#pragma once

#include <cstdint>
#include <string>

// Counters of the last generated solo.
extern int32_t SoloScoreTotalRiffs;
extern int32_t SoloScoreTotalBeats;
extern int32_t SoloScoreTotalSearches;
extern int32_t SoloScoreRiffCycles;
extern int32_t SoloScoreStartingMS;
extern int32_t SoloScoreEndingMS;
extern double SoloScore;

// True with probability p percent: always for 100 and above, never for 0.
bool ThisTimePercent(uint8_t thePercent);
// Seconds that the beats still to be generated take to play at a tempo.
uint16_t SecondsToCompileSong(int32_t aWritingSoloTempo);
bool MyProcessAccels(const void* message);
// Lets waiting window messages run.
void SafeYield();
std::string SoloScoreString();
std::string SoloStatsString();
