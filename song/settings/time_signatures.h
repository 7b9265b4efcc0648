// Time-signature changes of the song, beats per measure, and the rows of
// measures that the notation, the lead sheet and the lyrics window draw.
#pragma once

#include <cstdint>

void CheckIfAnyMeterChangesInThisSong();
uint8_t BeatsInOneMeasure(uint16_t theMeasure);
uint8_t BeatsInThisMeasure(int32_t theMeasure);
int32_t TotalBeatsInARangeOfMeasures(uint16_t theMeasure, uint16_t num);
uint16_t MaxTimeSig(uint16_t barNum);
uint16_t ReducedTimeSig(uint16_t barNum);
uint16_t AmountToBackup(uint16_t barNum);
uint16_t ThisBeatMaxTimeSig();
uint16_t ThisBeatReducedTimeSig();
uint8_t UserBarsPerScreen();
uint8_t FnNewLineType();
int32_t NumMeasuresToNextRow(int32_t theRow, int32_t theMeasure);
void CalcRowData();
