// Stand-ins for the services of the chord sheet that are called before it is built, under their
// final names: queries answer "none" and actions that would show or play something do nothing. The
// commit that builds a real one deletes its stand-in.
#pragma once

#include <cstdint>

// The chord sheet's bar copy. Until it exists only the chords are copied
// (melody and soloist stay); with insertBars the chords of the bars from the
// target on first move on by the copied length, and the repeat records and
// the song form's bars follow.
void TCS_copyFromTo(int32_t sourceBegin, int32_t targetBegin, int32_t sourceTotal,
                    int32_t sourceChorus, int32_t targetChorus, bool copyChords, bool copyMelody,
                    bool copySoloist, bool insertBars, bool launchDialog);
