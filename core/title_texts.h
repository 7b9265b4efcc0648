// The small text formatters of the main window's title and other windows:
// song time, megabytes, the transposition label and the shortened display
// form of a file name.
#pragma once

#include <cstdint>
#include <string>

// "m:ss": minutes unpadded, seconds two digits (65000 gives "1:05").
std::string TotalTimeMS(int32_t ms);
// Decimal megabytes with one truncated decimal (12345678 gives "12.3").
std::string mbString(int32_t size);
// A space and the transposition label; the three instrument transpositions
// have names of their own.
std::string TransposeString(int32_t t);
// The long-name form of the name, optionally without folder, or with the
// current folder taken off its front, and cut to ".." + its end when longer
// than maxLength - 2.
std::string FileDisplayName(const std::string& theString, int32_t maxLength, bool shortenDir,
                            bool stripDirectory);
// The song's file name without folder.
std::string gUserSongName12();
