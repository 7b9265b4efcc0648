// The song's lyric texts (slots 1..1,500 of LyricArray) and the lyric events
// of track 15 that place them by number; text lyrics of the form
// "[Text=type=track=position]text"; lyric and note searches near the
// current song time.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

constexpr int kMaxLyrics = 1500;
constexpr int kLyricTextMax = 120;
constexpr uint16_t kNoEvent = 0xFFFF;

// Slots that hold a text.
extern uint16_t NumLyrics;

uint16_t CreateLyric(std::string_view text);
uint16_t CreateTextLyric(int8_t type, int8_t track, int32_t position, std::string_view text);
void SetLyric(uint16_t number, std::string_view text);
void DeleteLyric(uint16_t number);
void VTDeleteAlltheLyrics();
void SetHighestLyric();

std::string GetLyric(uint16_t number);
std::string GetRegularLyricOnly(uint16_t number);
int32_t GetLyricTextType(uint16_t number);
bool LyricIsText(uint16_t number);
int32_t GetLyricTextTrNum_NegativeOneStaysUnchanged(uint16_t number);
int32_t GetLyricTextTrNum(uint16_t number);
int32_t GetLyricTextPosition(uint16_t number);
std::string GetLyricText(uint16_t number);
int32_t GetLyricTextTypeForTrNum(int32_t track, uint16_t number);
std::string GetRegularLyricOrText(uint16_t number);
std::string GetRegularLyricOrTextForTrNum(int32_t track, uint16_t number);

// Converts General MIDI lyric endings of track 15 to the program's own.
void FixLyricsFromGMSpec();

void LChaseTime(int32_t time);
void LChaseTime2(uint8_t track, int32_t time);
bool Advance(uint8_t track);
uint16_t SearchForNearestLyricEvent(uint8_t track, int32_t distance);
uint16_t SearchForNearbyNoteEvent(uint8_t track, int32_t distance);

// Text readers of the text-lyric parser; s is changed in place.
std::string ReadUntilCharFoundAndKill(char c, std::string& s);
std::string ReadUntilCharsFoundAndKill(char c1, char c2, std::string& s);
std::string ReadUntilCharsFoundAndKillIfFound(char c1, char c2, std::string& s);
int32_t ReadNextNumberAndKill(std::string& s);
int32_t ReadNextNumberAndKillIfFound(std::string& s);

// Frees every text (tests and shutdown).
void ReleaseAllLyrics();
