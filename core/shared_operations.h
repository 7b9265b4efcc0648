// Small operations many subsystems share: integer and text arithmetic,
// version questions, the even-eighths built-in styles and the scratch arrays
// that constant tables are written through.
#pragma once

#include <cstdint>
#include <string>

// A × B as a 32-bit integer (callers keep the product in range).
int32_t LongMul(int32_t a, int32_t b);
// A div B truncated; 0 when B is 0.
int32_t LongDiv(int32_t a, int32_t b);
int32_t Percent(int32_t a, int32_t p);
// P / 100 × A rounded to even, both taken as 16-bit unsigned values.
int32_t WordPercent(int32_t a, int32_t p);
bool NumINRange(int32_t n, int32_t low, int32_t high);
// Decimal with a comma between groups of three digits.
std::string LongIntToStrC(int32_t n);
std::string IntToStrC(int32_t n);
// Two decimals (in at least 3 characters) when X has a fraction, else none.
std::string RealToStr(double x);
std::string AddAndSign(const std::string& text);
void Dec19(std::string& text);
void DoNothing();

extern int16_t MAJOR_VERSION;
extern int16_t MINOR_VERSION;
// The program's major version.
int32_t JVVersion();
// "." and the minor version, or empty when it is 0.
std::string HalfYearString();

extern uint32_t BootupFirstTime;
uint32_t GetBootupFirstTime();
// Free bytes on the drive of the current folder (0) or of the user's data
// folder (any other drive: Linux has no drive letters); 0 when unknown.
int64_t KQDiskFree(uint8_t drive);
// The interface language is Korean (11).
bool Korean();
// The interface language is Chinese, Japanese, Russian or Korean.
bool Asian();

// Esc was seen down since the last reset.
extern bool EskapeWasPressed;
// Reads the Esc key once and clears EskapeWasPressed; the key's state.
bool EskapeReset();
// True when Esc is down (and then remembered in EskapeWasPressed).
bool EskapeDown();

// Focus back to the main window (hook 40).
void PostVTSetFocus();
// Focus to `window` (hook 55), unless the program serves the sibling program.
void PostSetFocus(uint64_t window);

// True for the built-in style numbers that play even eighths.
bool StyleIsStraight(int32_t style);
// No style is built in as such any more: always false.
bool StyleIsBuiltIn(int32_t style);
// The colour of MegaLayers tracks: cyan (0x00BBGGRR).
inline constexpr uint32_t RGBColor_MegaLayer = 0x00FFFF00;

// Clear the scratch array and store sixteen values in it.
void AssignJunkBytes16(uint8_t a0, uint8_t a1, uint8_t a2, uint8_t a3, uint8_t a4, uint8_t a5,
                       uint8_t a6, uint8_t a7, uint8_t a8, uint8_t a9, uint8_t a10, uint8_t a11,
                       uint8_t a12, uint8_t a13, uint8_t a14, uint8_t a15);
void AssignJunkInts16(int16_t a0, int16_t a1, int16_t a2, int16_t a3, int16_t a4, int16_t a5,
                      int16_t a6, int16_t a7, int16_t a8, int16_t a9, int16_t a10, int16_t a11,
                      int16_t a12, int16_t a13, int16_t a14, int16_t a15);
