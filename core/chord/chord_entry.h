// What the user types into a chord-sheet cell (half a bar): a "K", "L" or "H"
// command string, or one or two chord symbols separated by a comma that are
// written into the chord-sheet arrays. Also the conversions between cells,
// bars and beats and between a TChord and the arrays.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/records_gen.h"

enum EnteredStringResult : int {
    kEntryNotHandled = 0,
    kEntryChordsAssigned = 1,
    kEntryKCommand = 2,
    kEntryHCommand = 3,
    kEntryLoopCommand = 4,
};

// Set at start-up when the marker file "NoNumbersForChords.txt" exists: text
// starting with a digit is then never read as a Nashville number.
extern bool NoNumbersForChords;

// The page argument is not used.
int ValidateAndAssignEnteredString(std::string_view text, int32_t cell, int32_t page);

void AssignTChordToVariables(const TChord& chord, int32_t bar, int32_t beat);
void AssignVariablesToTChord(TChord& chord, int32_t bar, int32_t beat);
// The beat whose chord sounds at a sheet position.
void FindBarBeatThatHasAChordOnItForThisBarBeat(int32_t bar, int32_t beat, int32_t& foundBar,
                                                int32_t& foundBeat);
void CHASEDAssignVariablesToTChord(TChord& chord, int32_t bar, int32_t beat);
// The same for a bar of the played timeline.
void RCCHASEDAssignVariablesToTChord(TChord& chord, int32_t playedBar, int32_t beat);

int32_t BarOfCell(int32_t cell);
int32_t BeatOfCell(int32_t cell);
int32_t CellOfBarBeat(int32_t bar, int32_t beat);
