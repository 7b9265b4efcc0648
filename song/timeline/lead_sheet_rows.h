// Rows of measures on the lead sheet, print ranges, measure queries, and a
// few system utilities (screen sizes, the rendering switch, finding the
// window of another running program).
#pragma once

#include <cstdint>
#include <string>

int32_t NumMeasuresInRow(int32_t row);
uint8_t BeatsPerScreenForRow(int32_t row);
int32_t TickOfRow(int32_t row);
int32_t BeatsInThisRow(int32_t row);
int32_t RowOfTick(int32_t tick);
void ColAndRowOfTick(int32_t tick, int32_t& row, int32_t& col);
int32_t CellOfTick(int32_t tick);
bool AnyNotationInThisMeasure(int32_t measure);
int32_t PartNumberOfMeasure(int32_t measure);
bool F5EmptyOfMeasure(int32_t measure);
int32_t LyricNumberForMeasure(int32_t measure);
double LeadSheetFontSize();
bool ExitIfWaitingForMouseClick();

int32_t MaximumMeasureNumberToPrint();
bool LyricsWillPrint();
uint8_t MaxNumRowsToPrint();
void GetMeasureFromToNums(uint8_t printRangeType, int32_t& fromMeasure, int32_t& thruMeasure,
                          bool& firstIsLeadIn, uint8_t& staffsPerPage,
                          bool setStaffsPerPageAndLeadIn, int32_t& fromDoubleLineMeasure);

int32_t GetScrollBarWidth();
int32_t VTVertScreen();
int32_t VTHorzScreen();
int32_t GetTaskBarHeight();
int32_t TaskBarHeight();
bool FnCurrentlyRenderingAudio();
void FnCurrentlyRenderingAudio(bool enabled);

// The window of a running program whose executable matches the path (the
// whole path with isFullPath, else the file name), compared in upper case;
// 0 when none. The second form also gives the matching program's path.
uint64_t FindExeWindow(const std::string& exePath, bool isFullPath);
uint64_t FindExeWindowReturnPath(std::string& exePath, bool isFullPath);
bool PossiblyInitWindowsProcedures();
