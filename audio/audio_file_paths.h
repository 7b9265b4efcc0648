// Questions about an audio file on disk that may exist as a WAV or as its
// compressed ".wma" / ".mp3" sibling.
#pragma once

#include <cstdint>
#include <filesystem>

// Tries the name with the extensions ".wav", ".wma", ".mp3"; the first that
// exists is left in `name`. Otherwise `name` is unchanged and the result false.
bool SC_AudioFileExists(std::filesystem::path& name);
// The modification time of the file that SC_AudioFileExists finds.
bool SC_AudioFileAge(std::filesystem::path& name, std::filesystem::file_time_type& dateTime);
// Size in bytes, or −1 when the file does not exist.
int64_t SC_SizeOfFile(const std::filesystem::path& name);
// Chooses between the ".wav" and a compressed sibling, which wins only when it
// is more than a week newer; true when a compressed file was chosen.
bool SC_UseCompressedFile(std::filesystem::path& name);
