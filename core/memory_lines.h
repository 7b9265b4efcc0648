// Line n of a text held in memory, walking on from where the last call
// stopped when it can.
#pragma once

#include <cstdint>
#include <string>

// Lines count from 0. lineOffset and byteOffset are the caller's cache of the
// last line found and the byte it starts at; a cache beyond the text or the
// wanted line starts the walk from the beginning. A line feed right after the
// lead byte of a two-byte character does not end a line. At most 250 bytes of
// the line are read, cut at a carriage return and then to maxLen
// characters. False (and an empty text) when the text has no such line.
bool ReadLnMem(const uint8_t* byteArray, int32_t lineNum, std::string& theString, int32_t maxLen,
               int32_t maxSize, int32_t& lineOffset, int32_t& byteOffset);
