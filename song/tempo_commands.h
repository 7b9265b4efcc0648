// The song tempo as the user changes it: set outright (hook 17), stepped by
// live actions and the bracket keys, and copied into the StyleMaker.
#pragma once

#include <cstdint>

inline constexpr int32_t kLowestTempo = 30;
inline constexpr int32_t kHighestTempo = 500;

// Sets SongNewTempo (clamped to 30..500), tells the engine and the windows.
void SetUserTempo(int32_t theTempo);
// Nothing for 0; otherwise the clamped step, then the StyleMaker's copy.
void ChangeTempoBy(int32_t change);
// The step of a tempo key: '[' lowers, ']' raises, by 5 or by 1 with Shift;
// 0 for other keys.
int32_t TempoKeyStep(int32_t virtualKey, bool shiftHeld);
void UpdateStyleAndDrumTempos();
