// Decoding compressed audio (WMA, MP3 and whatever else the media libraries
// read) to 16-bit PCM, as a WAV file or in memory, and encoding PCM WAV files
// to WMA with a quality preset and metadata.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Outcome of the last decode: 0, or a code of the table below, with its text.
//  −1000 the decoder could not be created     −1001 the file is not recognised
//  −1002 the destination is locked            −1003 the destination cannot be written
//  −1004 the audio data cannot be written     −1005 the source cannot be decoded
//  −2000 a buffer could not be allocated (memory decode only)
extern int32_t DecodeToWavErrNum;
extern std::string DecodeToWavErrStr;
// Whether a progress window is wanted (there is none without a display).
extern bool UseProgress2;

// The synchronous reader: set-up stage 0 when ready, 1..5 where it stopped.
class TWMAReader {
  public:
    TWMAReader(const std::filesystem::path& InFileStr, const std::filesystem::path& OutFileStr);
    // Decodes to the WAV file DstStr; 0 or a code.
    int32_t ReadSamples();
    // Decodes into memory (all, or PartialLoadNumSamps frames from
    // PartialLoadSampOffset); optionally also saves the WAV. 0 or a code.
    int32_t ReadSamples(std::vector<uint8_t>& audio, std::vector<uint8_t>& format,
                        uint32_t& dataSize, int32_t& formatSize, uint32_t PartialLoadSampOffset,
                        uint32_t PartialLoadNumSamps, bool AlsoSaveWavFile);
    int64_t SampsTo100NSUnits(int64_t Samps) const;
    int64_t SampsFrom100NSUnits(int64_t TimeIn100NSUnits) const;

    int32_t fReadyToGo = 1;
    uint32_t ReaderSampRate = 0;
    std::vector<uint8_t> PReaderWaveFormat;  // WAVEFORMATEX of the decoded output
    int64_t DurationFrames = -1;
    uint32_t dwConvertedNumBytes = 0;
    bool HadFileWriteError = false;
    std::filesystem::path SrcStr, DstStr;

  private:
    uint16_t blockAlign() const;
};

class TWMAWriter {
  public:
    TWMAWriter(const std::filesystem::path& InFileStr, const std::filesystem::path& OutFileStr,
               int quality, const std::string& TitleMeta, const std::string& AuthorMeta,
               const std::string& DescriptionMeta, const std::string& CopyrightMeta);
    // 0 when the source's exact PCM format is one the encoder takes, else −1.
    int32_t MatchFormat() const;
    int32_t WriteSamples();

    int32_t fReadyToGo = 1;
    int32_t nBlockAlign = 0, nAvgBytesPerSec = 0;
    std::filesystem::path SrcStr, OutStr;
    std::string TitleStr, AuthorStr, DescriptionStr, CopyrightStr;

  private:
    int quality_;
    int channels_ = 0, rate_ = 0, bits_ = 0, tag_ = 0;
};

bool ConvertWMAOrMP3ToWav(const std::filesystem::path& InFileStr,
                          const std::filesystem::path& OutFileStr);
// A file without extension is looked for as ".wma", then ".mp3". MP3 sources
// lose their near-silent lead-in; DestSampRate (0 keeps) resamples.
bool ReadWMAOrMP3ToMemory(const std::filesystem::path& InFileStr,
                          const std::filesystem::path& OutFileStr, std::vector<uint8_t>& PSrcAudio,
                          std::vector<uint8_t>& PSrcWaveFormat, uint32_t& SrcAudioDataSizeBytes,
                          int32_t& SrcWaveFormatSize, uint32_t PartialLoadSampOffset,
                          uint32_t PartialLoadNumSamps, uint32_t DestSampRate,
                          bool AlsoSaveWavFile);
// Quality 0..8 selects a preset (0 and 8: 128 kbps stereo).
bool ConvertWavToWMA(const std::filesystem::path& InFileStr,
                     const std::filesystem::path& OutFileStr, int Quality, bool ShowProgressDlg,
                     const std::string& TitleMeta, const std::string& AuthorMeta,
                     const std::string& DescriptionMeta, const std::string& CopyrightMeta);
