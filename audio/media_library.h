// The media helper library the program was designed around (conversion of
// audio files to compressed formats and to PCM, the encoders' bit-rate
// offers, the system version), served here by FFmpeg, and the media probe,
// served by libmediainfo. Results: 0 on success, negative on failure.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "audio/audio_description.h"

#pragma pack(push, 1)
struct AudioStreamSpecs {
    uint32_t dataType;  // 1 PCM integer, 3 float
    uint32_t channels;
    uint32_t sampleRate;
    uint32_t bytesPerSecond;
    uint32_t blockAlign;
    uint32_t bitDepth;
};
#pragma pack(pop)
static_assert(sizeof(AudioStreamSpecs) == 24);

constexpr uint32_t AUDIOCALLBACKFLAG_STREAM_INITIALIZE = 1;  // data: AudioStreamSpecs
constexpr uint32_t AUDIOCALLBACKFLAG_STREAM_DATA = 2;        // data: PCM bytes
constexpr uint32_t AUDIOCALLBACKFLAG_STREAM_FINALIZE = 4;

// Format tags of the compressed formats.
constexpr int32_t AUDIO_FORMAT_PCM = 1;
constexpr int32_t AUDIO_FORMAT_IEEE_FLOAT = 3;
constexpr int32_t AUDIO_FORMAT_MPEGLAYER3 = 85;
constexpr int32_t AUDIO_FORMAT_WMAUDIO2 = 353;
constexpr int32_t AUDIO_FORMAT_WMAUDIO3 = 354;
constexpr int32_t AUDIO_FORMAT_WMAUDIO_LOSSLESS = 355;
constexpr int32_t AUDIO_FORMAT_MPEG_HEAAC = 5648;
constexpr int32_t AUDIO_BITRATE_FIND_ANY = 0;
constexpr int32_t AUDIO_BITRATE_FIND_HIGHEST = -1;
constexpr int32_t AUDIO_BITRATE_FIND_LOWEST = -2;

// 0 accepted; anything else stops the stream.
using ProcReceiveAudioData = uint8_t (*)(void* refcon, const void* data, uint32_t dataSize,
                                         uint32_t actionFlags);
// Once per offered output format (a WAVEFORMATEX).
using ProcCallbackFormatSpecs = void (*)(const void* fmtData, uint32_t fmtDataSize);

// The system version code, asked once and cached. On this platform it is
// 100: the code of a system with the modern audio path and AAC encoding.
int32_t getWindowsVersion();
int32_t libtonekit_getWindowsVersion(bool& isServerVersion);
int32_t libtonekit_getLibraryVersion();
// There is no ACM MP3 codec here: no driver, no formats (−1).
intptr_t libtonekit_ACMgetMP3DriverHandle(int32_t close);
int32_t libtonekit_ACMiterateOutputFormatsMP3(int32_t iChannels, int32_t iSampleRate,
                                              ProcCallbackFormatSpecs callback);
void libtonekit_uninitialize();
// Encodes any readable audio file to MP3 (85), WMA (353..355) or AAC (5648)
// at oBitRate bits per second (0 or less: 128,000).
int32_t libtonekit_MFTconvertAudioFile(const std::filesystem::path& iURL, int32_t oType,
                                       int32_t oBitRate, const std::filesystem::path& oURL);
// Decodes to a PCM WAV file; 0 in a value keeps the source's.
int32_t libtonekit_MFTconvertAudioFileToPCM(const std::filesystem::path& iURL,
                                            const std::filesystem::path& oURL, int32_t oChannels,
                                            int32_t oBitDepth, int32_t oSampleRate);
// Decodes and streams the PCM through hostCallback (start, data, end).
int32_t libtonekit_MFTconvertAudioFileToPCMwithCallback(const std::filesystem::path& iURL,
                                                        int32_t oChannels, int32_t oBitDepth,
                                                        int32_t oSampleRate,
                                                        ProcReceiveAudioData hostCallback,
                                                        void* hostRefCon);
int32_t libtonekit_MFTiterateOutputFormats(int32_t oType, int32_t iChannels, int32_t iSampleRate,
                                           int32_t iBitDepth, ProcCallbackFormatSpecs callback);

enum enumEncoderType { eEncoderUNKNOWN = 0, eEncoderMFT = 1, eEncoderACM = 2 };

// The bit rates an encoder offers for one format, channel count and rate.
class TBitRateList {
  public:
    struct Entry {
        std::string text;  // "128000 bits/s"
        WAVEFORMATEX format;
    };
    const WAVEFORMATEX* pWFX(int index) const;
    int64_t bitRate(int index) const;
    int64_t selectedBitRate() const;
    // 0 for the first entry, −1 highest, −2 lowest, else an exact match; −1 when none.
    int findBitRateIdx(int64_t bitRate) const;
    int findHighestBitRateIdx() const;
    int findLowestBitRateIdx() const;
    void allocateFormatStruct(const void* fmtData, uint32_t fmtDataSize);
    // The first list of the encoder (any for eEncoderUNKNOWN) for that format
    // with entries; the empty list otherwise. Lists live until the program ends.
    static TBitRateList& getBitrateList(int32_t oType, int32_t iChannels, int32_t iSampleRate,
                                        int32_t iBitDepth, enumEncoderType preferredEncoder);

    enumEncoderType encoderType = eEncoderUNKNOWN;
    int32_t wFormatTag = 0, nChannels = 0, nSamplesPerSec = 0;
    int idx = -1;
    std::vector<Entry> entries;
};

// The probe: one value ("Duration", "Format", ...) of the first audio or
// video stream, or the whole report for "FULL_INFORM"; empty when unknown.
std::string getMediaInfoString(const std::filesystem::path& filepath, const std::string& param,
                               bool audioStream);
