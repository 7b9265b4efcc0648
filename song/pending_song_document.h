// Stand-ins for the services of the song document and its audio track that are called before it is
// built, under their final names: queries answer "none" and actions that would show or play
// something do nothing. The commit that builds a real one deletes its stand-in.
#pragma once

#include <cstdint>
#include <string>

extern uint8_t SongForm[96];

std::string MainWAV();

void ReportSongVersionToLog();

extern bool LockMAINWAVName;

bool AudioFilesAreLocked();

void DeleteTemp853WavFile();

void RenameAndCopyWAVFilesForChangedSongName();

// The audio undo file of the song's main audio file.
std::string UNDOWAV();
// Imports an audio file as the song's audio track.
bool ImportWaveFile(int32_t where, const std::string& fileName);
