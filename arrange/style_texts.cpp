/*
 * Maps part numbers 0–4 to display names; any other number gives an empty string.
 */
#include "arrange/style_texts.h"

#include <string_view>

std::string StylePartName(int32_t part) {
    static constexpr std::string_view kNames[] = {"Drums", "Bass", "Piano", "Guitar", "Strings"};
    return part >= 0 && part < 5 ? std::string(kNames[part]) : std::string();
}
