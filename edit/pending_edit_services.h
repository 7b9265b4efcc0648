// Services of the chord sheet that the repeat rules call, under their final
// names, until the chord sheet exists.
#pragma once

#include <cstdint>

// A selection made with the right mouse button supplies ToBar and NumberRepeat.
extern bool ScrapSelectionRightMouseWasMade;

// The chord sheet's bar copy. Until it exists only the chords are copied
// (melody and soloist stay); with insertBars the chords of the bars from the
// target on first move on by the copied length, and the repeat records and
// the song form's bars follow.
void TCS_copyFromTo(int32_t sourceBegin, int32_t targetBegin, int32_t sourceTotal,
                    int32_t sourceChorus, int32_t targetChorus, bool copyChords, bool copyMelody,
                    bool copySoloist, bool insertBars, bool launchDialog);
