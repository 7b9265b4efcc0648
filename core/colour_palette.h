// The palette of the program's drawn windows (`Col`): the built-in schemes,
// the installed default and the factory scheme file.
#pragma once

#include <cstdint>
#include <string>

// The number of colours the display offers.
int32_t xNumVGAColors();
// Fills the stock schemes and installs the default one; once at start-up.
void InitDefaultJVColors();
// Scheme 1 (scheme 2 on displays of 16 colours or fewer) becomes scheme 0
// and the colours in use.
void InstallDefaultColors();
// The factory scheme file: the user's data folder's when it has one, else
// the shipped one.
std::string FactoryColorsJVC();
// Installs the factory scheme file over stock schemes 1 and 0 and the
// current colours; a missing file leaves the palette unchanged.
void FixUpColors();
// The 24 colours of built-in scheme `i` (0..16), as the resources held them.
const uint32_t* BuiltInScheme(int i);

constexpr uint32_t RGBCOLOR_WHITE() {
    return 0xFFFFFF;
}
constexpr uint32_t RGBCOLOR_BLUE() {
    return 0xFF0000;
}
constexpr uint32_t RGBCOLOR_RED() {
    return 0x0000FF;
}
constexpr uint32_t RGBCOLOR_PINK() {
    return 0xFF00FF;
}
constexpr uint32_t RGBCOLOR_GREEN() {
    return 0x20DE20;
}
constexpr uint32_t RGBCOLOR_CYAN() {
    return 0xFFFF00;
}
constexpr uint32_t RGBCOLOR_BLACK() {
    return 0x000000;
}
constexpr uint32_t RGBCOLOR_DARKGRAY() {
    return 0x808080;
}
constexpr uint32_t RGBCOLOR_DARKRED() {
    return 0x000080;
}
constexpr uint32_t RGBCOLOR_DARKGREEN() {
    return 0x008000;
}
constexpr uint32_t RGBCOLOR_BROWN() {
    return 0x408080;
}
constexpr uint32_t RGBCOLOR_PALEGRAY() {
    return 0xC0C0C0;
}
