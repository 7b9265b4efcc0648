// The texts of the about box: the version lines, the team (never breaking a
// name across lines) and the licence notices of the libraries the program
// uses.
#pragma once

#include <string>
#include <vector>

#include "core/code_page_tool.h"

// The web address that marks the time-stretch library's line in the licence
// notices; the line gets the library's version.
inline constexpr const char* kStretchLibraryAddress = "breakfastquay.com";

// Lines (UTF-8): the product, the version, the build's bit width, an empty
// line and the maker's notice.
std::vector<std::string> AboutVersionLines();
// The team heading, a line break, then the names (from "TeamVT.txt" lines)
// joined by ", " and wrapped to `width` as `measure` measures them.
std::string AboutTeamText(const std::vector<std::string>& names, const TextMeasure& measure,
                          int width);
// The notice lines, each ended by CR LF; the stretch library's line names
// its version.
std::string AboutLicenceText(const std::vector<std::string>& lines, const std::string& versions);
