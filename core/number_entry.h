// Asking the user for one number: the string-entry box comes again until
// the answer is a number inside the allowed range or the user cancels. The
// caller's variable is written only with an accepted number.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/window_messages.h"

// True when a number within low..high was entered and stored; a field of
// at most 5 characters.
bool JVWPopInteger(HWND window, std::string_view prompt, int32_t& value, int32_t low, int32_t high);
// The same with a 15-character field; from the third attempt on an
// out-of-range number is reported and then clamped and stored.
bool JVWPopLongInt(HWND window, std::string_view prompt, int32_t& value, int32_t low, int32_t high);
// JVWPopInteger on a 32-bit copy; the low 16 bits are stored back.
bool JVWPopSmallInt(HWND window, std::string_view prompt, int16_t& value, int32_t low,
                    int32_t high);
// JVWPopInteger on a 32-bit copy, stored back only when accepted.
bool JVWPopByte(HWND window, std::string_view prompt, uint8_t& value, uint8_t low, uint8_t high);

// The value entered; code 0 when entered, 1 when cancelled (the value is
// then the initial one).
int32_t PopInteger(HWND owner, std::string_view prompt, int32_t initial, int32_t& code, int32_t low,
                   int32_t high);
uint8_t PopByte(HWND owner, std::string_view prompt, uint8_t initial, int32_t& code, uint8_t low,
                uint8_t high);

// True when low <= value <= high; otherwise shows the range message.
bool PauseMessageRangeOK(HWND window, int32_t value, int32_t low, int32_t high);

// The checks of DValidateNumeric on a control's text: the value to keep, and
// in `code` 0 accepted, 1 a character that is not allowed, 2 out of range,
// 3 no digits. Each rejection is told to the user; the caller then moves the
// focus to the control.
int32_t DValidateNumericText(std::string_view text, int32_t minimum, int32_t maximum, int32_t& code,
                             int32_t oldValue);

// The signed value a byte stands for: 0..128 as they are, 129..255 minus 256.
int32_t ByteToShortInt(uint8_t b);
// The byte for a signed value: clamped to -127..128, then its low 8 bits.
uint8_t ShortIntToByte(int32_t value);
