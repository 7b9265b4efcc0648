// Deciding whether a picked file can serve as an audio loop or source track,
// bringing a usable WAV to the working format (16-bit PCM at 44,100 Hz, mono
// or stereo), and loading a WAV file's samples into memory.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class AudioFileStream;

constexpr int WU_WAVE_FORMAT_PCM = 1;
constexpr int WU_WAVE_FORMAT_IEEE_FLOAT = 3;
constexpr int WU_WAVE_FORMAT_ALAW = 6;
constexpr int WU_WAVE_FORMAT_MULAW = 7;
constexpr int WU_WAVE_FORMAT_DRM = 9;
constexpr int WU_WAVE_FORMAT_MPEGLAYER3 = 85;
constexpr int WU_WAVE_FORMAT_EXTENSIBLE = 0xFFFE;

constexpr int32_t WU_WAV_FILE_NOT_A_WAV = 0;
constexpr int32_t WU_WAV_FILE_NOT_EXIST = 1;
constexpr int32_t WU_WAV_FILE_CANNOT_CONVERT = 2;
constexpr int32_t WU_WAV_FILE_NEEDS_CONVERT = 3;
constexpr int32_t WU_WAV_FILE_IS_44K_16Bit_MONO_OR_STEREO_PCM = 4;

// Finds "fmt " and, after it, "data" in the file's RIFF chunk (the extension
// is replaced by ".wav" first). The format record is at least 18 bytes,
// zero-filled past the chunk. With wavFileHandle the open file is handed over.
bool ParseWavHeader(const std::filesystem::path& InFileStr, std::vector<uint8_t>& PSrcWaveFormat,
                    uint32_t& SrcAudioDataSizeBytes, int32_t& SrcWaveFormatSize,
                    int32_t& SrcWaveDataOffset,
                    std::unique_ptr<AudioFileStream>* wavFileHandle = nullptr);
int32_t WavFileNeedsConversionTo_44K_16Bit(const std::filesystem::path& TheFileName);
// Always sets a message for the user (cut to 255 characters and the capacity).
bool ThisLoopWillWorkInJamvera(const std::filesystem::path& TheFileName,
                               std::string& TheErrorString, int32_t capacity = 255);
// True when the file can be used; the name may change to the WAV to use.
// A WAV in another format is rewritten in place as 16-bit 44,100 Hz PCM
// (safely: the old file is replaced only by a complete new one).
bool ValidateAudioFile(std::filesystem::path& TheAudioFileName, bool ValidateWAVFiles);
// Loads a WAV's samples (a WAV holding MP3 data goes to the compressed-file
// reader); with conversion, as 16-bit at DestSampRate (0 keeps the rate).
bool ReadWAVToMemory(const std::filesystem::path& InFileStr,
                     const std::filesystem::path& OutFileStr, std::vector<uint8_t>& PSrcAudio,
                     std::vector<uint8_t>& PSrcWaveFormat, uint32_t& SrcAudioDataSizeBytes,
                     int32_t& SrcWaveFormatSize, int32_t& SrcWaveDataOffset,
                     uint32_t PartialLoadSampOffset, uint32_t PartialLoadNumSamps,
                     uint32_t DestSampRate, bool AlsoSaveWavFile,
                     bool ConvertTo16BitAndResampIfNecessary);
// The user-loop options file ("Options.txt", any case).
bool ThisFileIsChordLoops(const std::filesystem::path& path);
