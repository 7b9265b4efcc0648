// Reading a song file into the current song: the hooks around the read, the
// settings area, the melody and soloist events, the record stream, the old
// 768-byte record of the oldest songs, and the style the song names.
#pragma once

#include <cstdint>
#include <string>

#include "song/files/read_problems.h"

class ByteSource;

// Loads the song file; true when the song was read. Every problem found in
// a file read anyway is reported in one message at the end.
bool NowLoadFile(const std::string& fileName);

// The part of the load that reads the bytes (steps 7 and 8): false when the
// bytes hold no readable song. The current song must have been reset.
bool ReadSongFromSource(const ByteSource& source, ReadProblems& problems);

// The song from the old fixed record held by the reader.
void TakeVariablesFromFRTRecord(bool fileNameAlso);
