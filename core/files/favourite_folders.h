// The favourite folders: the folders the user last took songs and files
// from, most recent first, up to 25, kept in the record `TSCPI` whose byte
// image is the file "F32I.BIN" in the preferences folder. Callers load the
// record, add a folder, save it and dispose of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/record_types.h"

#pragma pack(push, 1)
struct TSCPI {
    PBool Initialized;
    uint8_t ViewStyle;
    PString<53> FontName;
    int32_t FontSize;
    int32_t Left;
    int32_t Top;
    int32_t Width;
    int32_t Height;
    uint8_t FontStyle[4];
    uint32_t FontColor;
    int32_t Col1;
    int32_t Col2;
    int32_t Col3;
    int32_t Col4;
    PBool ListButtonPressed;
    PBool TreeButtonPressed;
    uint8_t reserved1[2];
    int32_t SortColumn;
    uint8_t NumFavFolders;
    PArray<PString<255>, 1, 25> FavFoldersArray;
    uint8_t reserved2[3];
    int32_t XLanguage;
    int32_t PriorLanguage;
    PBool SavedViewStyle;
    uint8_t reserved3[3];
};
#pragma pack(pop)
static_assert(sizeof(TSCPI) == 6524);
static_assert(offsetof(TSCPI, FontName) == 2);
static_assert(offsetof(TSCPI, FontSize) == 56);
static_assert(offsetof(TSCPI, SortColumn) == 104);
static_assert(offsetof(TSCPI, NumFavFolders) == 108);
static_assert(offsetof(TSCPI, FavFoldersArray) == 109);
static_assert(offsetof(TSCPI, XLanguage) == 6512);
static_assert(offsetof(TSCPI, SavedViewStyle) == 6520);

inline constexpr int kMaxFavouriteFolders = 25;

// The record; zero-filled on the first call and when `forceErase` is set.
TSCPI& SCPI(bool forceErase = false);
void Dispose_SCPI();
// Loads the record from the file (moving a file from the older location in
// the program folder first, once per run).
void InitSCPI();
// Puts the folder (with a trailing separator) first in the list.
void PossiblyAddToFavoriteFolders(std::string_view path);
// Writes the record; nothing when the preferences folder is missing.
void SaveSCPI();
// Back to the state at start-up (the older location is checked again).
void ResetSCPIState();
// Removes later repeats of a folder (compared ignoring the case of a-z).
void CleanUpStringListForDuplicates();
