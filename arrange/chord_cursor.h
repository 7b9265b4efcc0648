// The beat cursor the arrangement engine walks the song with, how long the
// chord at the cursor lasts (the process number), the bass root notes (tonic
// factors), the chord at any beat, the chord-class table, and the composed
// byte streams (delta, status, data; F9 ends a bar, FC a part) that the
// writers hand to the bass and comping tracks.
#pragma once

#include <cstdint>
#include <string>

extern int32_t MNote;
extern uint8_t BassRunningStatus;
extern uint8_t NewBassRunningStatus;
extern int32_t KompTickTot;
extern uint8_t KompRunningStatus;
extern uint8_t NewKompRunningStatus;
extern uint8_t SongKompChannel;
extern int32_t OFactor;

// A played bar as an index of the played-bar tables (0..2000).
int32_t PlayedBar(int32_t bar);
int32_t Rnow();
int32_t Bnow();
int32_t ThisBeatSFBar();
// Bar 1 follows a count-in of two bars whatever the song's number of
// lead-in bars (those only decide how many of them click).
constexpr int kCountInBars = 2;
int32_t LeadInTickLength();
int32_t TickOfAnyTick(int32_t theStamp);
uint16_t ChordWordOfAnyBeat(int32_t theBeat, bool mostRecent);
std::string GetChordStringOfThisBeat(int32_t theBeat, bool punctuationOK,
                                     uint8_t (&thePushNoteExtSlashRestLength)[5],
                                     uint8_t miscNotationChordSource);
int16_t RowOneChorusDownFromNow();
int16_t RowOneChorusUpFromNow();

// The chord class of every chord type and root degree.
void InitializeRCtype();
void All12(int32_t type, uint8_t value);
void Ass12(int32_t type, const uint8_t (&values)[12]);

void FindProcessNumber();
void GetReducedProcessNumber();

void GetTonicFactor();
void GetNextTonicFactor();
void WaitLowestGetGetNext();

// Bass parts are written an octave above the sound, as a bass player reads
// them: the written bass octave (roots A2..G#3) sounds A1..G#2.
constexpr int32_t kBassSoundsBelowWritten = -12;

// The track of a comping stream index (0, 0, 2, 3, 4, 1 for 0..5).
uint8_t KNTrack(int32_t index);
void BN(uint8_t b);
void CN(uint8_t b);
void StatusBN();
void StatusCN();
void Note(int32_t nn, int32_t vv, int32_t dd, int32_t pTime);
void Dur(int32_t pTime);
void CNote(uint8_t theNote);
void BNF8();
void BNF9();
void CNF9();
void WriteBassStatusEvent();
void BASSPedalOff();
void BASSBENDOff();
void RestoreKompRunningStatus();
void PedalOff();
void BENDOff();
