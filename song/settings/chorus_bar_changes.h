// Per-chorus bar settings (Shared.f5ChorusChanges, choruses 1..40 over the
// song-level values of chorus 0 and V7), with their fall-back to the song
// level, and the whole-bar copy and cut buffers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/records_gen.h"

// f5Source asks for the chorus's own value, without the fall-back.
int16_t ChorusBarGetPercentTempoChange(int32_t chorus, int32_t bar, uint8_t type, bool f5Source);
// The setter takes the value before the type, while the getter takes the type before f5Source.
void ChorusBarSetPercentTempoChange(int32_t chorus, int32_t bar, int16_t value, uint8_t type);
// Unlike the tempo and layout pairs, the patch, harmony and beat-harmony pairs take a second index
// before the bar and have no type argument.
uint8_t ChorusBarGetBarGM2Patch(int32_t chorus, int32_t instrument, int32_t bar, bool f5Source);
void ChorusBarSetBarGM2Patch(int32_t chorus, int32_t instrument, int32_t bar, uint8_t value);
int16_t ChorusBarGetHarmonyChange(int32_t chorus, int32_t m, int32_t bar, bool f5Source);
void ChorusBarSetHarmonyChange(int32_t chorus, int32_t m, int32_t bar, int16_t value);
int16_t ChorusBarGetBeatHarmonyChange(int32_t chorus, int32_t m, int32_t bar, bool f5Source);
void ChorusBarSetBeatHarmonyChange(int32_t chorus, int32_t m, int32_t bar, int16_t value);
int16_t ChorusBarGetNotationLayoutNewLine(int32_t chorus, int32_t bar, uint8_t type, bool f5Source);
void ChorusBarSetNotationLayoutNewLine(int32_t chorus, int32_t bar, int16_t value, uint8_t type);
// The getter names its flag f5DialogSource rather than f5Source, and the setter takes an undo flag
// instead of a type.
std::string ChorusBarGetStyleChange(int32_t chorus, int32_t bar, bool f5DialogSource);
void ChorusBarSetStyleChange(int32_t chorus, int32_t bar, std::string_view name, bool undo);
bool ChorusBarInstallThisStyleChange(int32_t chorus, int32_t bar, std::string_view name,
                                     bool drawPartMarker);
// Returns a byte and also fills patch through the reference; the setter takes the whole THBPatch
// by value.
uint8_t GetChorusBarHBPatch(int32_t chorus, int32_t instrument, int32_t bar, bool f5Source,
                            THBPatch& patch);
void SetChorusBarHBPatch(int32_t chorus, int32_t instrument, int32_t bar, THBPatch patch);
// The state getter and its AMOUNT companion share the chorus, bar, part argument order; the state
// is a byte and the amount a 16-bit value.
uint8_t GetNothingMuteNormalChangeFadeLouder_BDPGSMSTall(int32_t chorus, int32_t bar, int32_t part,
                                                         bool f5Source);
int16_t GetNothingMuteNormalChangeFadeLouderAMOUNT_BDPGSMSTall(int32_t chorus, int32_t bar,
                                                               int32_t part, bool f5Source);
void SetNothingMuteNormalChangeFadeLouder_BDPGSMSTall(int32_t chorus, int32_t bar, int32_t part,
                                                      uint8_t value);
void SetNothingMuteNormalChangeFadeLouderAMOUNT_BDPGSMSTall(int32_t chorus, int32_t bar,
                                                            int32_t part, int16_t value);

// Whole bars, all 41 choruses at once.
void SetCopyf5ChorusChanges(int32_t copyX, int32_t bar);
// Takes the bar first and copyX second, the reverse of SetCopyf5ChorusChanges;
// GetScrapf5ChorusChanges reverses SetScrapf5ChorusChanges the same way.
void GetCopyf5ChorusChanges(int32_t bar, int32_t copyX);
// Takes only the copy slot, with no bar.
void BlankCopyf5ChorusChanges(int32_t copyX);
void SetScrapf5ChorusChanges(int32_t scrapX, int32_t bar);
void GetScrapf5ChorusChanges(int32_t bar, int32_t scrapX);
