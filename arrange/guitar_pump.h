// Guitar phrases for the current chord: the picker that chooses a phrase of
// the guitar phrase library for the chord, the next chord, the chunk's length
// and a fret window, keeping successive shapes near a target root fret on the
// A or low E string; the quarter-note guitar pump part (track 7) that strums
// the phrase on every beat; and the chord diagram drawn from the same pick.
#pragma once

#include <cstdint>

extern int16_t QPLowFretLimit, QPHighFretLimit;
extern bool QPOpenStringsOK;
extern int32_t QPPhraseStartTime;
extern uint16_t ThisHChordType;
extern uint8_t QPNextChordType;
extern int16_t QPTargetRootFret;  // 99 = not set
extern int16_t QPTargetRootString;
extern int16_t QPLastRootFret;
extern int32_t CurrentQPChordFretTranspose;

bool QPSetupVariablesAndPickPhrase(bool pump);
bool PhraseFilterAllowable(bool pump, uint8_t filterClass);
int32_t ChooseFromtheJunkWeights(int32_t low, int32_t high);
void GetTransposeAndRangeForThisPhrase(int32_t phrase, int32_t& transpose, int32_t& lowFret,
                                       int32_t& highFret, int32_t& lowString, int32_t& highString,
                                       int32_t& rootFret, int32_t& finalRootFret);
void CalculateFirstQPTargetRootFret(int32_t database, int32_t low, int32_t high);
void CalculateNextQPTargetRootFret(bool next, uint8_t database);
// The database of the current phrase, for the target of the next chord.
uint8_t CurrentQPDatabase();
int32_t ActualMOD();
int32_t NextActualMOD();

// The pump part: the track set up at the start of generation, one chunk.
void StartGuitarPumpTrack();
void QPPumpChunk();

// Chord diagrams: rows 0..6 per string (1 at the played fret, -1 in row 0
// for a string not played).
using ChordDiagram = int16_t[6][7];
bool GetChordDiagram(int32_t bar, int32_t beat, ChordDiagram& diagram, int32_t& fretOffset,
                     int32_t& capoOffset, uint8_t& strings);
uint8_t GetCampfireChordDiagramNumStrings();
bool ChaseChordNum(int32_t bar, int32_t beat, uint8_t& root, uint8_t& chord, uint8_t& slash);
