// The chorus structure: section letters found by comparing the chords of the
// first chorus two bars at a time, the forced number of choruses, and the
// tick ranges of the first, middle and last choruses of the melody (with a
// small lead for pickup notes).
#pragma once

#include <cstdint>
#include <string>

bool ChordsSame(int32_t bar1, int32_t beat1, int32_t bar2, int32_t beat2);
bool ChordsSameFor2Bars(int32_t bar1, int32_t bar2);
void AssignTwoBarNum();
void AssignABCForm();
int32_t DistanceToNextPArtMarker(int32_t bar);
int32_t ABCOfAnyBar(int32_t twoBarUnit);
// "[A]" for section 0, "[-]" for a unit without a letter.
std::string ABCString(int32_t twoBarUnit);
void xForceToCorrectNumberOfChoruses();
void CalculateMuteMelodyData(bool possible, bool isAudio);
// 0 first chorus, 1 middle choruses, 2 last chorus.
void GetStartTickEndTickForChoruses(uint8_t firstMiddleLast, int32_t& startTick, int32_t& endTick,
                                    bool isAudio);
void DeleteMiddleChorusesOfMelody(uint8_t track, bool ask, uint8_t firstMiddleLast);
