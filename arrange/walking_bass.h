// Bass notes named as intervals above the bass root of the chord at the
// cursor (third, fifth, sixth, seventh, second, the slash note, approach
// notes to the next chord's bass note, pedal notes) and the walking-bass line
// that fills beats 2 to 4 of a bar on its way to the next chord.
#pragma once

#include <cstdint>

extern int32_t BassN2;
extern int32_t BassN3;
extern int32_t BassN4;
extern int32_t PN1;
extern int32_t PN2;
extern int32_t LastStatedFifth;
// The last top-note or offset-0 choice (shared with the comping voicings).
extern int32_t WalkingChoiceZ;
extern uint8_t BassPedalSlash;

int32_t SlashInterval();
int32_t SndA();
int32_t thDA();
int32_t thDB();
int32_t sevA();
int32_t SevB();
int32_t SixA();
int32_t SixB();
int32_t fthA();
int32_t fthB();
int32_t chA();
int32_t ToneA();
int32_t chB();
int32_t ToneB();
bool GoingUp();
int32_t BestFth();
int32_t LowPedalx();
int32_t HighPedalx();
int32_t choose4(int32_t a, int32_t b, int32_t c, int32_t d);

void Get3WalkingNotes();
void GetTwoSixteenths(int32_t actualOffset);
void PR1();
void PR2();
