// Pieces of generation that belong to the style rather than to one writer:
// the set-up before the song's ending, whether the ending must be made up
// because the style has none, the cut-off of a pattern's last notes, the
// fixes for bass and guitar notes below the instrument's range, the state of
// the comping parts before generation, and the style's drum note table.
#pragma once

#include <cstdint>

extern int32_t LastBarLength;
extern int32_t Ending1Length;
extern int32_t Ending2Length;
extern uint8_t SavedBarChordNum;
extern uint8_t SavedBarRootNum;
// Per comping part: the track's event count before and after its pattern.
extern int32_t SCStartHead[3];
extern int32_t SCEndHead[3];

extern uint8_t NewPianoRunningStatus, NewGuitRunningStatus, xNewPadRunningStatus,
    NewDRURunningStatus;
extern uint8_t PianoRunningStatus, GuitRunningStatus, xPadRunningStatus, DRURunningStatus;
extern int32_t PianoTickTot, GuitTickTot, xPadTickTot, DRUTickTot;
extern uint16_t PianoWait, GuitWait, xPADWait, DRUWait;

void PrepareTheEnding();
void SetUpSongEnding();
bool SyntheticEnding();
int32_t GetEndNoteCutoffTicks(uint8_t kompNumber, bool isBass, bool isStyleMaker);
bool StyleIs16thSolosForSure();
void FixLowGuitarNotes();
void FixLowBassNotesInTrack();
bool ThisTimeLowNoteTranspose(int32_t aLowestNoteOfPattern);
void InitializeKompVariablesPriorToPlay();
int16_t KompEndingLocation(int32_t k);
int16_t PanicKompLocationASub(int32_t k);
int16_t PanicKompLocationBSub(int32_t k);
bool AnyBKompPatternsAvailable(int32_t k);
bool CustomDrumKit();
void InstallStandardGMDrums();
void InstallCustomDrums();
uint8_t DisplayedSSIOPAge();
