// Tempo changes per bar (for every chorus, and per chorus and bar), the
// user's tempo change, and small bar-range operations.
#pragma once

#include <cstdint>
#include <string>

int32_t ChorusBarGetTempoNum(int32_t chorus, int32_t bar, bool f5Source);
void ChorusBarSetTempoNum(int32_t chorus, int32_t bar, int32_t value);
void UserChangeTempoTo(uint16_t tempo);
void UserChangedTempoMajorHook();
void NewTempo(uint16_t tempo);
std::string TempoToMSString();
void DeleteFETempoandTimeSigEventsFromTrack(uint8_t track);
int32_t rcBarofsfBar(int32_t sheetBar);
bool SourceIsSSWindow();
void AdjustNowBasedOnCurrBarNum();
void SetToBarAndNumberRepeatAccordingToScrap(bool eraseScrapNow, uint8_t& toBar, uint8_t& count);
int32_t FakeSheetNumberOfBarsOnThisRow(int32_t row);

// The tempo in force at a played bar: the song tempo with the tempo changes
// of the played bars up to it, clamped to 30..500.
int32_t ChaseTempo(int32_t playedBar);
