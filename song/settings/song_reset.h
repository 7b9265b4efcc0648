// Resetting the song to an empty 32-bar form, and small song utilities.
#pragma once

#include <cstdint>
#include <string>

void BlankSongVariables(bool withFileName);
// The style letter of a song file's extension (".SG" + StyleCh).
char StyleCh();
int32_t choose2(int32_t a, int32_t b);
int32_t choose3(int32_t a, int32_t b, int32_t c);
bool ValidRowCol(uint8_t row, uint8_t column);
bool PatternMuted(uint8_t row, uint8_t column);
void xMuteToggle(uint8_t row, uint8_t column);
// Multi-channel melody-type tracks (track type 1 of the melody or soloist).
bool MGXTrack(uint8_t tk, bool trackMustHaveData);
bool MGXFile(bool trackMustHaveData);
