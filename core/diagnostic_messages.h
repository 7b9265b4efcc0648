// Small messages around diagnosis and interruption: developer-only
// messages, the message for a run-time error code at exit, a message with a
// number, and the end of pause-until-MIDI.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Developer mode only: a flash message marked as a debug message.
void FlashDebug(int32_t milliseconds, std::string_view text);
// Developer mode only: a message box saying how to stop these messages.
void DebugMessage(std::string_view text);
// The program's words for a run-time error code (empty for other codes).
std::string ErrorCodeText(int32_t exitCode);
// Shows the words for a run-time error code at exit; nothing for others.
void MaybeGiveMessageAboutTheErrorCode(int32_t exitCode);
// A message box with a text, a blank and the number with thousands commas.
void PauseNumber(std::string_view text, int32_t n);
// Ends a pause until a MIDI key: clears the flash window and both flags.
void ReleasePauseTillMIDI();
