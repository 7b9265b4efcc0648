/*
 * Implements the shared arithmetic, text, version, language, Esc-key, focus and style helpers
 * declared in the header. The version pair starts at -1 and is read from JamveraVersion on the
 * first call to JVVersion or HalfYearString. After that both answer from the stored globals.
 * EskapeDown sets EskapeWasPressed when the key is down, and EskapeReset clears it. The junk-array
 * setters write through NV, which must exist before they are called.
 */
#include "core/shared_operations.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "core/diagnostic_logs.h"
#include "core/files/folder_locations.h"
#include "core/machine_state.h"
#include "core/main_window_requests.h"
#include "core/number_text.h"
#include "core/system_queries.h"
#include "platform/ui_state.h"
// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

// -1 marks the version as not yet read; ReadVersionOnce tests only the major number, so the minor
// is filled in the same step.
int16_t MAJOR_VERSION = -1;
int16_t MINOR_VERSION = -1;
uint32_t BootupFirstTime = 0;
bool EskapeWasPressed = false;

namespace {

void ReadVersionOnce() {
    if (MAJOR_VERSION >= 0)
        return;
    const ProgramVersion v = JamveraVersion();
    MAJOR_VERSION = static_cast<int16_t>(v.major);
    MINOR_VERSION = static_cast<int16_t>(v.minor);
}

}  // namespace

// The multiplication is done as unsigned, so an overflowing product wraps modulo 2^32 instead of
// being undefined: 70000 × 70000 gives 605032704.
int32_t LongMul(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

// B of 0 gives 0, and INT32_MIN / -1, whose quotient does not fit, gives A unchanged; otherwise
// division truncates toward zero, so -7 / 2 is -3.
int32_t LongDiv(int32_t a, int32_t b) {
    if (b == 0 || (a == INT32_MIN && b == -1))
        return b == 0 ? 0 : a;
    return a / b;
}

// Percent(250, 40) is 10000 / 100 = 100, and Percent(-5, 50) truncates -250 / 100 to -2.
int32_t Percent(int32_t a, int32_t p) {
    return LongDiv(LongMul(a, p), 100);
}

// WordPercent(-1, 50) reads A as 65535 and gives 32767.5, which nearbyint under the default
// rounding mode turns into 32768.
int32_t WordPercent(int32_t a, int32_t p) {
    const double value = static_cast<uint16_t>(p) / 100.0 * static_cast<uint16_t>(a);
    return static_cast<int32_t>(std::nearbyint(value));
}

bool NumINRange(int32_t n, int32_t low, int32_t high) {
    return low <= n && n <= high;
}

std::string LongIntToStrC(int32_t n) {
    return LongIntToStrWithCommas(n);
}

std::string IntToStrC(int32_t n) {
    return LongIntToStrWithCommas(n);
}

// 2.5 gives "2.50" and 3.0 gives "3".
std::string RealToStr(double x) {
    char text[64];
    if (x != std::trunc(x))
        std::snprintf(text, sizeof text, "%3.2f", x);
    else
        std::snprintf(text, sizeof text, "%.0f", x);
    return text;
}

std::string AddAndSign(const std::string& text) {
    return text;
}

void Dec19(std::string&) {}

void DoNothing() {}

int32_t JVVersion() {
    ReadVersionOnce();
    return MAJOR_VERSION;
}

std::string HalfYearString() {
    ReadVersionOnce();
    return MINOR_VERSION == 0 ? std::string() : "." + std::to_string(MINOR_VERSION);
}

uint32_t GetBootupFirstTime() {
    BootupFirstTime = TimeGetTime();
    return BootupFirstTime;
}

// Both filesystem calls report failure through ec instead of throwing; a failed current_path
// leaves an empty path whose space query fails too, giving 0.
int64_t KQDiskFree(uint8_t drive) {
    std::error_code ec;
    const std::filesystem::path where =
        drive == 0 ? std::filesystem::current_path(ec) : std::filesystem::path(JVWBootPathSlash());
    const std::filesystem::space_info info = std::filesystem::space(where, ec);
    return ec ? 0 : static_cast<int64_t>(info.available);
}

bool Korean() {
    return XLanguage == 11;
}

bool Asian() {
    constexpr int kRussian = 18;
    return Chinese() || Japanese() || Korean() || XLanguage == kRussian;
}

// The key is read before the flag is cleared, so the result is the key's state now, not any
// earlier press.
bool EskapeReset() {
    const bool down = CurrentUiState().keyDown(VK_ESCAPE);
    EskapeWasPressed = false;
    return down;
}

bool EskapeDown() {
    if (!CurrentUiState().keyDown(VK_ESCAPE))
        return false;
    EskapeWasPressed = true;
    return true;
}

void PostVTSetFocus() {
    JVWHook(40, false, 0);
}

// While THACtive is set, no request is posted; otherwise the window goes to the hook through
// JVWHookData1, which is set before JVWHook is called.
void PostSetFocus(uint64_t window) {
    if (THACtive)
        return;
    JVWHookData1 = static_cast<int32_t>(window);
    JVWHook(55, false, 0);
}

bool StyleIsStraight(int32_t style) {
    switch (style) {
        case 3:
        case 4:
        case 5:
        case 7:
        case 8:
        case 9:
        case 11:
        case 12:
        case 13:
        case 14:
        case 15:
        case 16:
        case 18:
        case 19:
        case 21:
        case 24:
            return true;
        default:
            return false;
    }
}

bool StyleIsBuiltIn(int32_t) {
    return false;
}

void AssignJunkBytes16(uint8_t a0, uint8_t a1, uint8_t a2, uint8_t a3, uint8_t a4, uint8_t a5,
                       uint8_t a6, uint8_t a7, uint8_t a8, uint8_t a9, uint8_t a10, uint8_t a11,
                       uint8_t a12, uint8_t a13, uint8_t a14, uint8_t a15) {
    const uint8_t values[16] = {a0, a1, a2,  a3,  a4,  a5,  a6,  a7,
                                a8, a9, a10, a11, a12, a13, a14, a15};
    for (int i = 0; i < 16; ++i)
        NV->JunkBytes16[i] = values[i];
}

void AssignJunkInts16(int16_t a0, int16_t a1, int16_t a2, int16_t a3, int16_t a4, int16_t a5,
                      int16_t a6, int16_t a7, int16_t a8, int16_t a9, int16_t a10, int16_t a11,
                      int16_t a12, int16_t a13, int16_t a14, int16_t a15) {
    const int16_t values[16] = {a0, a1, a2,  a3,  a4,  a5,  a6,  a7,
                                a8, a9, a10, a11, a12, a13, a14, a15};
    for (int i = 0; i < 16; ++i)
        NV->JunkInts16[i] = values[i];
}
