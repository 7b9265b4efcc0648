// The style maker's storage layer: the flat style image on disk (opened as
// SF), its header and 1,024-byte pattern slots, location numbers, blank
// records, the grid queries, the checks that run before every save so that
// the compressed file's slot index stays right, and the fallback (panic)
// locations and part flags computed after every load.
#pragma once

#include <cstdint>
#include <string>

#include "platform/window_messages.h"

struct SEBassPatRec;
struct KompPatRec;
struct DrumPatRec;

extern int16_t PanicPianoLocationASub;
extern int16_t PanicPianoLocationBSub;
extern int16_t PanicGuitLocationASub;
extern int16_t PanicGuitLocationBSub;
extern int16_t PanicPadLocationASub;
extern int16_t PanicPadLocationBSub;
extern bool BassOn;
extern bool KompOn[3];
extern uint8_t theFirstNonZeroCol;
extern int16_t SBLocation;

// The part of a grid row (0 drums, 1 bass, 2 piano, 3 guitar, 4 strings), its
// first row, and the identifier its patterns carry.
int32_t PartOfRow(int32_t row);
int32_t FirstRowOfPart(int32_t part);
uint16_t IdentifierOfRow(int32_t row);
// "Bass", "Drum", "Piano/Guitar/Strings" or "PatType " and the number.
std::string PatName(uint16_t identifier);

// The open flat image.
bool SFIsOpen();
bool OpenSF(const std::string& path, bool create);
void CloseSF();
bool SFRead(int32_t offset, void* buffer, int32_t size);
bool SFWrite(int32_t offset, const void* buffer, int32_t size);

void ReadSSFromFile();
bool WriteSSToTheFile();
// Writes a pattern record to a location's slot.
bool WritePatternSlot(int32_t theLocation, const void* record);
void WriteSB(int32_t theLocation);
void WriteSBToTheFile();
int32_t NextConsecutiveLocation();
int32_t NextAvailableLocation();
bool AbleToUseDeleted();
uint16_t IdentifierForThisLocation(int32_t loc, int32_t& theRow, int32_t& theCol,
                                   bool& locationFound);
int32_t theSSLocation();

bool SSPatternAvailable(int32_t row);
int32_t PatternCount(int32_t startRow, int32_t endRow);
bool AnythingInTheseRows(int32_t startRow, int32_t endRow);
int32_t AnyLocations(int32_t startRow, int32_t endRow);
void SaveSSRowCol();
void RestoreSSRowCol();

void MakeABlankSB();
void MakeABlankSC();
void MakeABlankSD();
void BlankSSMaskData(int32_t row, int32_t col);
void MakeABlankSS();
// Clears the old memo area of a header read from an older style.
void KillOldStyleMemo();

void VerifyThatLocationNumbersAreNotTooHighAndAreNotCorrupt();
void WriteAllTheLocationsToTheStyleAndConfirmIdenitifiers();

void AssignPanicLocations();
void NotifyOfPanic(int32_t instNumber, const std::string& name, int32_t location);
bool DrumPatternAvailable();

// True (after telling the user) when the last file operation failed.
bool xIOResultProblem(HWND theWin, const std::string& name);
