// Chord voicings for comping patterns that ask for the chord rather than
// fixed notes: a four-note jazz voicing (third and seventh kept, ninth,
// eleventh and thirteenth replacing root, third and fifth, random dominant
// colour) for this or the next chord, and a pop right-hand triad held near
// a sweet spot and near the last top note, with its fingers assigned.
#pragma once

#include <cstdint>

extern uint8_t CompRoot, CompThd, CompFth, CompSev;
extern uint8_t OrigCompRoot, OrigCompThd, OrigCompFth;
// Extra notes of the voicing (0 = none); the writers clear them after use.
extern uint8_t ExtraNote1, ExtraNote2;
extern int32_t fglobal;
extern uint8_t PopRHRoot, PopRHThd, PopRHExtra;
extern uint8_t RightThumb, RightIndex, RightMiddle, RightBaby;

void GetJazzComp();
void GetNEXTJazzComp();
void EmbellishTheChord();
void EmbellishtheNEXTchord();
bool ThirdIsLittleFinger();
void FindAddFactor(int32_t cc);

void GetPopCompNotes();
uint8_t PopTopNote();
uint8_t DistanceFromPopSweetSpot68(uint8_t nn);
uint8_t DistanceFromLastPopHighNote(uint8_t nn);
uint8_t AdjustToPopRange64to75(uint8_t nn);
uint8_t DoubleOrSeventh(int32_t nn);
void RootOnTopAssignRightHand();
void ThirdOnTopAssignRightHand();
void FifthOnTopAssignRightHand();
void SetRightFingers(uint8_t n1, uint8_t n2, uint8_t n3, uint8_t n4, uint8_t& rightthumb,
                     uint8_t& rightindex, uint8_t& rightmiddle, uint8_t& rightbaby);
uint8_t GetMax4(uint8_t& n1, uint8_t& n2, uint8_t& n3, uint8_t& n4);
bool IsMax4(uint8_t b1, uint8_t b2, uint8_t b3, uint8_t b4, uint8_t b5);
