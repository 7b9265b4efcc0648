// Writing the current song to a song file. The whole file is built in
// memory and written to a temporary file that then replaces the old one, so
// a save that fails half-way leaves the old file as it was.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "song/files/read_problems.h"

// The extension the song needs: ".MG" when the melody or soloist track holds
// a melody, else ".SG"; then the style letter.
std::string SongExt();
// The track has events, is no recorded part and carries no loop name.
bool TrackHasaMelody(uint8_t track);

// The file image of the current song (settings, melody, soloist, records,
// trailer). False, with a reason in `problems`, when the song cannot be
// stored in the format. Other problems (data cut to fit) are added too.
bool BuildSongFileImage(std::vector<uint8_t>& image, ReadProblems& problems);

// Writes the current song under `fileName` (the caller has chosen the name
// and asked about replacing), with the save hooks around it. True when the
// file was written.
bool writeFile(const std::string& fileName);
