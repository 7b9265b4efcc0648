// What happens around every style read: the hooks before and after it, the
// style alias table that redirects a style name to another style, the
// soloist suggestion for the new style, the tempo of a blank song and the
// sixteenth-feel bookkeeping.
#pragma once

#include <cstdint>
#include <string>

extern bool gAllowAliases;
// 0 none; 1 the new style has a sixteenth feel and the previous one had not; 2 the reverse.
extern uint8_t ReduceOrExpandPossible;
extern bool TempStyleIs16;
extern bool TempStyleIs16Found;
extern uint8_t TempStyleStyleBeats;
extern bool CurrentStyleIs16Found;
extern uint8_t CurrentStyleStyleBeats;
extern uint8_t LastStyleStyleBeats;
extern bool OKtoWipeSongLiveLayers;
extern bool LKOverRidden;
// Some style has been loaded since the program started.
extern bool StyleLoadedSinceStart;

// The alias table: 200 entries of two 8-byte name slots (side 0 the style
// asked for, side 1 its substitute). GetAlias gives the slot's name up to its
// first "." with ".STY" added, in capitals; empty for an empty slot.
std::string GetAlias(int32_t entry, int32_t side);
void SetAlias(int32_t entry, int32_t side, const std::string& name);

bool FnAllowStyleAliases();
// The full file name of the substitute of a style, or empty.
std::string FindAliasName(const std::string& name, bool search, bool showMessage);

void MajorHookPreOpenOfStyle(int32_t styleSongChangeStyle);
void MajorHookAStyleHasBeenOpened(int32_t styleSongChangeStyle);
void CalculateSongSoloistType();
void SuggestASoloistAndInstallSoloist();
void LoadDeferredSoloistRequirement();
bool SongIsBlank();
void AdjustTempo();
void InstallStuffFromStyle();
void DeInstallStuffFromStyle();
