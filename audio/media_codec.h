// Decoding any audio file FFmpeg reads to interleaved PCM, and encoding PCM
// to MP3 (LAME), WMA or AAC in M4A. The compressed-audio modules build on
// these two calls; results are 0 or a negative FFmpeg error code.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

struct PcmSpecs {
    int dataType = 1;  // 1 integer PCM, 3 float
    int channels = 0;  // 0: as the source
    int sampleRate = 0;
    int bitDepth = 16;  // 8, 16, 24 or 32
};

struct DecodeInfo {
    PcmSpecs delivered;
    int64_t durationFrames = -1;  // from the container, −1 when unknown
};

// Decodes `path` to the wanted specs (0 keeps the source's channels or rate);
// `onStart` gets the delivered format once, `onData` the PCM bytes. A false
// from a callback stops with an error.
int decodeAudioFile(const std::filesystem::path& path, const PcmSpecs& wanted,
                    const std::function<bool(const DecodeInfo&)>& onStart,
                    const std::function<bool(const uint8_t*, size_t)>& onData);

enum class EncodedKind { Mp3, Wma, AacM4a };

// Encodes interleaved float samples to the kind's usual container.
int encodeAudioFile(const float* samples, int64_t frames, int channels, int sampleRate,
                    EncodedKind kind, int64_t bitRate, const std::filesystem::path& outPath,
                    const std::map<std::string, std::string>& metadata = {});

// FFmpeg's text for an error code.
std::string mediaErrorText(int code);
