// Whether a melody plays in the first, middle or last chorus, and the rules
// by which the soloist leaves those choruses out (SongSG).
#pragma once

#include <cstdint>

// FirstMiddleLast: 0 first chorus, 1 middle choruses, 2 last chorus. True
// when track melx has more than 10 events there.
bool MelodyPresentInChorus(uint8_t melx, uint8_t FirstMiddleLast);
bool SongSGOMITFirstChorus();
bool SongSGOMITMiddleChorus();
bool SongSGOMITLastChorus();
bool SoloWizardON();
// aMel while the melody (track 5) is the one being edited, else aMel2.
int16_t MELIndex(int16_t aMel, int16_t aMel2);
