// Markers beside a bar's chords: the part marker that switches substyles
// (pairs of substyles beyond a/b come from chained styles), the flag that
// suppresses the drum fill into a part marker, and the rehearsal section
// letter or number. Also the substyle counts and names, the chained style
// names, and the commands that move the chorus start and end to a bar.
#pragma once

#include <cstdint>
#include <string>

// Combined marker m: 0 none, 1, 2, 3, 4 ... substyles a, b, c, d ...
int32_t GetMultiPartMarker(int32_t bar);
void SetMultiPartMarker(int32_t bar, uint8_t marker, bool draw);
uint8_t GetSubstyleBoost(int32_t chorus, int32_t bar, uint8_t kind);
void SetSubstyleBoost(int32_t chorus, int32_t bar, uint8_t value, uint8_t kind);

bool GetSimplePartMarkerForBar(int32_t bar);
void SetSimplePartMarkerForBar(int32_t bar, bool value);
void ToggleSimplePartMarkerForBar(int32_t bar, bool undoAndRegen);

// 1..26 the letters A..Z, 27..35 the numbers 1..9, 0 none.
uint8_t GetSectionLetterForBar(int32_t bar);
void SetSectionLetterForBar(int32_t bar, uint8_t value);

uint8_t GetSongExtraMultiStylesPairs();
void SetSongExtraMultiStylesPairs(uint8_t pairs);
uint8_t GetStyleExtraMultiStylesPairs();
void SetStyleExtraMultiStylesPairs(uint8_t pairs);
int32_t SongSubstyles();
int32_t StyleSubstyles();
int32_t TotalSubstyles();
std::string xSubstyleName(uint8_t substyle);

void GetSongMultiStyleNames();
void SetSongMultiStyleNames();
void GetStyleMultiStyleNames();
void SetStyleMultiStyleNames();
// The style file of pair i in force for the song; styleSource tells whether
// it came from the style rather than the song.
std::string GETOverallMultiStyleNames(int32_t pair, bool& styleSource);

void MakeThisBarCHorusBegin(int32_t bar);
void MakeThisBarCHorusEnd(int32_t bar);
