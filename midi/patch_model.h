// The patch model: how the parts are numbered in the system's tables, and the
// look-ups between patch slots (0..255 of the GM2 instrument list in NewVar4)
// and the program and bank bytes sent for them. Patch 1..128 is a General MIDI
// program, 0 no patch change; slots 129..255 are the GM2 variations.
#pragma once

#include <cstdint>
#include <string>

// The part tables. Tracks: 0 bass, 1 drums, 2 piano, 3 guitar, 4 strings,
// 5 melody, 6 soloist; 8 stands for "no track" (master) and 99 for THRU.
// Indexed by function key - 3 (bass 3 .. THRU 10).
inline constexpr uint8_t TrackOfFunction[8] = {0, 2, 1, 3, 6, 4, 5, 8};
inline constexpr uint8_t FunctionOfTrack[29] = {3,  5,  4,  6,  8,  9,  7,  10, 10, 10,
                                                10, 10, 10, 10, 10, 10, 10, 10, 10, 10,
                                                10, 10, 10, 10, 10, 10, 10, 10, 10};
inline constexpr uint8_t gStyleInstOfTrack[7] = {1, 0, 2, 4, 3, 6, 5};
inline constexpr uint8_t SongPatchIndexOfTrack[7] = {1, 3, 2, 4, 6, 7, 5};
inline constexpr uint8_t TrackOfSongPatchIndex[8] = {99, 0, 2, 1, 3, 6, 4, 5};
// Indexed by the function key itself.
inline constexpr uint8_t TrackNumOfFunctionKey[12] = {8, 8, 8, 0, 2, 1, 3, 6, 4, 5, 8, 8};

// Cleared only while a live bank change re-sends a patch, so that the stored
// banks are not sent again; true otherwise.
extern bool InternalAllowBankChanges;

// GM2 mode: the preference GM2Status is not 0.
bool GM2();
// 255 slots in GM2 mode, else the 128 plain programs.
uint8_t NumGMPatches();
bool GMPatchesCanHaveBankChanges();
// The slot itself in GM2 mode; otherwise its plain program, so that a
// variation falls back to the program it varies.
uint8_t MaybeAdjustGM2Selection(uint8_t slot);

uint8_t PatchOfGM2(uint8_t slot);
uint8_t Bank0OfGM2(uint8_t slot);
uint8_t Bank32OfGM2(uint8_t slot);
std::string PatchNameOfGM2(uint8_t slot);

// The slot of a program and bank pair: in GM2 mode the lowest slot holding all
// three bytes; when none does, and always outside GM2 mode, the slot of the
// plain program GM2PatchNum[patch].
uint8_t GM2Patch(uint8_t patch, uint8_t bank0, uint8_t bank32);
