/*
 * Decides whether a picked file can be used as a loop or source track, and brings usable WAVs to
 * 16-bit PCM at 44,100 Hz, mono or stereo. ParseWavHeader walks the RIFF chunks with findChunk to
 * get the format record and the data position. The classifiers read the record's tag, channels and
 * bits through get16, get32 and effectiveTag. ValidateAudioFile routes by extension: compressed
 * containers first become a sibling .wav, and then the WAV's code decides whether
 * convertToWorkingFormat rewrites it. That rewrite loads converted samples with ReadWAVToMemory,
 * writes a fresh file, checks it, renames it over the original and rebuilds the .bt1 side file.
 */
#include "audio/wav_validation.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <system_error>

#include "audio/audio_conversion.h"
#include "audio/audio_description.h"
#include "audio/audio_file_stream.h"
#include "audio/media_decoder.h"
#include "audio/sample_convert.h"
#include "audio/stream_resampler.h"
#include "core/files/file_tools.h"
#include "core/string_lookup.h"

namespace fs = std::filesystem;

namespace {

// Each byte goes through unsigned char so toupper never sees a negative value; "loop.Wav" yields
// ".WAV", which makes every extension test case-insensitive.
std::string upperExtension(const fs::path& p) {
    std::string e = p.extension().string();
    for (char& c : e)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return e;
}

// p is taken by value, so the caller's path is untouched; "a.m4a" becomes "a.wav", and a name
// without an extension gets ".wav" added.
fs::path asWav(fs::path p) {
    return p.replace_extension(".wav");
}

// Fields of the format record (little endian, WAVEFORMATEX layout).
uint16_t get16(const std::vector<uint8_t>& r, size_t at) {
    // Reads past the end return 0, so a short record reads as tag 0 or channel count 0, and
    // callers reject both.
    return at + 2 <= r.size() ? uint16_t(r[at] | (r[at + 1] << 8)) : 0;
}
uint32_t get32(const std::vector<uint8_t>& r, size_t at) {
    // Low word first: the bytes 01 02 03 04 give 0x04030201.
    return at + 4 <= r.size() ? uint32_t(get16(r, at)) | (uint32_t(get16(r, at + 2)) << 16) : 0;
}
// Writes two bytes at `at` without growing r; callers write only offsets below 18, and
// ParseWavHeader's record always has at least 18 bytes.
void set16(std::vector<uint8_t>& r, size_t at, uint32_t v) {
    r[at] = uint8_t(v);
    r[at + 1] = uint8_t(v >> 8);
}
void set32(std::vector<uint8_t>& r, size_t at, uint32_t v) {
    set16(r, at, v & 0xFFFF);
    set16(r, at + 2, v >> 16);
}
// Byte offsets inside the record; cbSize at 16 ends the 18-byte base layout.
enum : size_t {
    kTag = 0,
    kChannels = 2,
    kRate = 4,
    kAvgBytes = 8,
    kBlockAlign = 12,
    kBits = 14,
    kCbSize = 16
};

// wFormatTag, or the sub-format's first two bytes for an extensible record.
int effectiveTag(const std::vector<uint8_t>& r) {
    const int tag = get16(r, kTag);
    // For extensible records, offset 24 follows cbSize (2), valid bits (2) and the channel mask
    // (4). If the record stops at 18 bytes, get16 returns 0 and the format counts as unknown.
    return tag == WU_WAVE_FORMAT_EXTENSIBLE ? get16(r, 24) : tag;
}

bool channelsFit(const std::vector<uint8_t>& r) {
    const int ch = get16(r, kChannels);
    // A channel count of 0, including one from a too-short record, fails, and so does any count
    // above 2.
    return ch == 1 || ch == 2;
}

// Finds a chunk among the chunks in [begin, end): its header position and size.
bool findChunk(AudioFileStream& s, int64_t begin, int64_t end, const char* id, int64_t& at,
               uint32_t& size) {
    // Each chunk is an 8-byte header plus its body, padded to an even length; the walk stops when
    // fewer than 8 bytes remain before end.
    for (int64_t pos = begin; pos + 8 <= end;) {
        uint8_t h[8];
        s.seek(pos);
        if (s.read(h, 8) != 8)
            return false;
        // The size is copied as stored even when the id does not match, so after a miss size holds
        // the last header's value.
        std::memcpy(&size, h + 4, 4);
        if (std::memcmp(h, id, 4) == 0) {
            at = pos;
            return true;
        }
        // A 9-byte chunk at offset 12 puts the next header at 12+8+9+1 = 30; the int64 arithmetic
        // lets a huge size jump past end instead of wrapping.
        pos += 8 + int64_t(size) + (size & 1);
    }
    return false;
}

// Brings a usable WAV to 16-bit PCM at 44,100 Hz in place, with its side file.
bool convertToWorkingFormat(const fs::path& wav) {
    std::vector<uint8_t> audio, format;
    uint32_t bytes = 0;
    int32_t formatSize = 0, offset = 0;
    // Asks for 16-bit samples at 44,100 Hz with no partial load and no saving, so the returned
    // record describes the converted samples.
    if (!ReadWAVToMemory(wav, wav, audio, format, bytes, formatSize, offset, 0, 0, 44100, false,
                         true))
        return false;
    const int channels = get16(format, kChannels);
    // Anything that did not come back as 16-bit is refused before a new file is written.
    if (channels < 1 || get16(format, kBits) != 16)
        return false;
    const fs::path fresh = makeUniqueFilePath(wav.string());
    // Two bytes per sample: 176,400 stereo bytes give 44,100 frames, one second.
    const int64_t frames = int64_t(bytes) / (2 * channels);
    // The rate comes from the record, which ReadWAVToMemory changes only when its resampler
    // reports success.
    if (!TWAVdescription::raw16bitDataToWAV(reinterpret_cast<const int16_t*>(audio.data()), fresh,
                                            frames, channels, int(get32(format, kRate)), 0))
        return false;
    auto check = TWAVdescription::create(fresh);
    std::error_code ec;
    // A fresh file that cannot be reopened, or whose frame count differs, is deleted and the
    // original is left as it was.
    if (!check || check->totalFrames() != frames) {
        fs::remove(fresh, ec);
        return false;
    }
    // The old file goes only once the new one is complete.
    fs::permissions(wav, fs::perms::owner_write, fs::perm_options::add, ec);
    fs::rename(fresh, wav, ec);
    if (ec) {
        fs::remove(fresh, ec);
        return false;
    }
    // The .bt1 file beside the WAV is made writable and rebuilt from the new audio;
    // createBT1file's result is not checked.
    fs::path side = wav;
    side.replace_extension(".bt1");
    fs::permissions(side, fs::perms::owner_write, fs::perm_options::add, ec);
    createBT1file(wav, side);
    return true;
}

}  // namespace

bool ThisFileIsChordLoops(const fs::path& path) {
    // Only the file name counts, lower-cased, so "OPTIONS.TXT" in any folder matches.
    std::string name = path.filename().string();
    for (char& c : name)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return name == "options.txt";
}

bool ParseWavHeader(const fs::path& InFileStr, std::vector<uint8_t>& PSrcWaveFormat,
                    uint32_t& SrcAudioDataSizeBytes, int32_t& SrcWaveFormatSize,
                    int32_t& SrcWaveDataOffset, std::unique_ptr<AudioFileStream>* wavFileHandle) {
    // The outputs are cleared first, so every failure returns an empty record, zero sizes and no
    // handle.
    const fs::path path = asWav(InFileStr);
    PSrcWaveFormat.clear();
    SrcAudioDataSizeBytes = 0;
    SrcWaveFormatSize = SrcWaveDataOffset = 0;
    if (wavFileHandle)
        wavFileHandle->reset();
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        return false;
    auto stream = AudioFileStream::open(path, AudioFileStream::Mode::Read);
    if (!stream)
        return false;
    const int64_t fileSize = stream->size();
    int64_t riff = 0, fmt = 0, data = 0;
    uint32_t riffSize = 0, fmtSize = 0, dataSize = 0;
    if (!findChunk(*stream, 0, fileSize, "RIFF", riff, riffSize))
        return false;
    // The search is clipped to the smaller of the file size and the declared RIFF extent. The fmt
    // search starts at riff+12 to skip the four-byte form type.
    const int64_t end = std::min<int64_t>(fileSize, riff + 8 + int64_t(riffSize));
    if (!findChunk(*stream, riff + 12, end, "fmt ", fmt, fmtSize))
        return false;
    // The record must be in the file: no allocation on the word of a header.
    if (int64_t(fmtSize) > fileSize - fmt - 8)
        return false;
    // At least 18 bytes, so a 16-byte fmt chunk gets a zero cbSize and every fixed offset stays
    // readable.
    std::vector<uint8_t> record(std::max<size_t>(fmtSize, 18), 0);
    stream->seek(fmt + 8);
    if (stream->read(record.data(), fmtSize) != int64_t(fmtSize))
        return false;
    // data is searched only after fmt, skipping fmt's pad byte when its size is odd.
    const int64_t afterFmt = fmt + 8 + int64_t(fmtSize) + (fmtSize & 1);
    if (!findChunk(*stream, afterFmt, end, "data", data, dataSize))
        return false;
    // The data offset must fit the int32 output.
    if (data + 8 > INT32_MAX)
        return false;
    PSrcWaveFormat = std::move(record);
    SrcWaveFormatSize = int32_t(PSrcWaveFormat.size());
    SrcWaveDataOffset = int32_t(data + 8);
    // This is the header's claim and may exceed the file; ReadWAVToMemory clips it.
    SrcAudioDataSizeBytes = dataSize;
    if (wavFileHandle)
        *wavFileHandle = std::move(stream);
    return true;
}

// Checks run in order: extension, existence, header and channels, then format. A 24-bit 48 kHz
// stereo PCM file gives NEEDS_CONVERT, and 64-bit float gives CANNOT_CONVERT.
int32_t WavFileNeedsConversionTo_44K_16Bit(const fs::path& TheFileName) {
    if (upperExtension(TheFileName) != ".WAV")
        return WU_WAV_FILE_NOT_A_WAV;
    std::error_code ec;
    if (!fs::exists(TheFileName, ec))
        return WU_WAV_FILE_NOT_EXIST;
    std::vector<uint8_t> r;
    uint32_t size;
    int32_t formatSize, offset;
    if (!ParseWavHeader(TheFileName, r, size, formatSize, offset) || !channelsFit(r))
        return WU_WAV_FILE_CANNOT_CONVERT;
    const int bits = get16(r, kBits);
    switch (effectiveTag(r)) {
        case WU_WAVE_FORMAT_PCM:
            if (bits < 8 || bits > 32)
                return WU_WAV_FILE_CANNOT_CONVERT;
            // PCM of 8 to 32 bits can be converted; only exactly 16-bit at 44,100 Hz is used
            // unchanged.
            return bits == 16 && get32(r, kRate) == 44100
                       ? WU_WAV_FILE_IS_44K_16Bit_MONO_OR_STEREO_PCM
                       : WU_WAV_FILE_NEEDS_CONVERT;
        case WU_WAVE_FORMAT_IEEE_FLOAT:
            return bits == 32 ? WU_WAV_FILE_NEEDS_CONVERT : WU_WAV_FILE_CANNOT_CONVERT;
        case WU_WAVE_FORMAT_MPEGLAYER3:
            // MP3 data inside a WAV is accepted here without checking its bits.
            return WU_WAV_FILE_NEEDS_CONVERT;
        default:
            return WU_WAV_FILE_CANNOT_CONVERT;
    }
}

bool ThisLoopWillWorkInJamvera(const fs::path& TheFileName, std::string& TheErrorString,
                               int32_t capacity) {
    // The message stays 33294 when no branch sets it, for example an unknown extension or a .WAV
    // whose header cannot be parsed.
    int message = 33294;
    bool result = false;
    std::string text;
    const std::string ext = upperExtension(TheFileName);
    std::error_code ec;
    std::vector<uint8_t> r;
    uint32_t size;
    int32_t formatSize, offset;
    if (!fs::exists(TheFileName, ec)) {
        message = 33295;
    } else if (ThisFileIsChordLoops(TheFileName)) {
        result = true;
    } else if (ext == ".MP4" || ext == ".M4A" || ext == ".AIF" || ext == ".AIFF") {
        // Builds the text directly from the extension, so ".M4A" gives "M4A files are supported."
        // and result stays false.
        text = ext.substr(ext.size() - 3) + " files are supported.";
    } else if (ext == ".MP3" || ext == ".WMA") {
        result = true;
        message = ext == ".MP3" ? 33297 : 33298;
    } else if (ext == ".WAV" && ParseWavHeader(TheFileName, r, size, formatSize, offset)) {
        const bool fit = channelsFit(r);
        const int bits = get16(r, kBits);
        switch (effectiveTag(r)) {
            case WU_WAVE_FORMAT_PCM:
                // Any PCM bit width passes here as long as the file is mono or stereo.
                result = fit;
                message = fit ? 33300 : 33299;
                break;
            case WU_WAVE_FORMAT_IEEE_FLOAT:
                if (bits == 32) {
                    result = fit;
                    message = fit ? 33304 : 33303;
                } else {
                    message = fit ? 33302 : 33301;
                }
                break;
            case WU_WAVE_FORMAT_MPEGLAYER3:
                result = fit;
                message = fit ? 33306 : 33305;
                break;
            default:
                message = 33307;
        }
    }
    // The text is looked up by number only when no literal text was built.
    if (text.empty())
        text = SR80(message);
    // The text is cut to min(255, capacity); a negative capacity counts as 0 and gives an empty
    // string.
    TheErrorString = text.substr(0, std::min<size_t>(255, size_t(std::max(capacity, 0))));
    return result;
}

bool ValidateAudioFile(fs::path& TheAudioFileName, bool ValidateWAVFiles) {
    const std::string ext = upperExtension(TheAudioFileName);
    // WMA and MP3 files are accepted without opening them.
    if (ext == ".WMA" || ext == ".MP3")
        return true;
    fs::path wav;
    int32_t code;
    if (ext == ".WAV") {
        if (!ValidateWAVFiles)
            return true;
        wav = TheAudioFileName;
        code = WavFileNeedsConversionTo_44K_16Bit(wav);
    } else if (ext == ".MP4" || ext == ".M4A" || ext == ".AIF" || ext == ".AIFF") {
        wav = asWav(TheAudioFileName);
        std::error_code ec;
        // An existing sibling WAV is reused unless it is older than its source. An unreadable time
        // counts as the clock's epoch, so an unreadable WAV time wins only if the source's time is
        // unreadable too.
        if (fs::exists(wav, ec)) {
            const auto wavDate = fs::last_write_time(wav, ec);
            const auto wavTime = ec ? fs::file_time_type{} : wavDate;
            const auto audioDate = fs::last_write_time(TheAudioFileName, ec);
            const auto audioTime = ec ? fs::file_time_type{} : audioDate;
            if (wavTime >= audioTime) {
                TheAudioFileName = wav;
                return true;
            }
            // A stale WAV: it and its beat side files go.
            for (const char* sideExt : {".bt0", ".bt1"}) {
                fs::path side = wav;
                side.replace_extension(sideExt);
                fs::permissions(side, fs::perms::owner_write, fs::perm_options::add, ec);
                fs::remove(side, ec);
            }
            fs::permissions(wav, fs::perms::owner_write, fs::perm_options::add, ec);
            fs::remove(wav, ec);
        }
        if (!QTConvertAACToWav(TheAudioFileName, wav))
            return false;
        code = WavFileNeedsConversionTo_44K_16Bit(wav);
    } else {
        return false;
    }
    // The caller's name changes to the WAV only on success; on failure it keeps its old value.
    if (code == WU_WAV_FILE_IS_44K_16Bit_MONO_OR_STEREO_PCM) {
        TheAudioFileName = wav;
        return true;
    }
    // Any code other than NEEDS_CONVERT, such as CANNOT_CONVERT or NOT_EXIST, fails; NEEDS_CONVERT
    // rewrites the WAV in place.
    if (code != WU_WAV_FILE_NEEDS_CONVERT || !convertToWorkingFormat(wav))
        return false;
    TheAudioFileName = wav;
    return true;
}

bool ReadWAVToMemory(const fs::path& InFileStr, const fs::path& OutFileStr,
                     std::vector<uint8_t>& PSrcAudio, std::vector<uint8_t>& PSrcWaveFormat,
                     uint32_t& SrcAudioDataSizeBytes, int32_t& SrcWaveFormatSize,
                     int32_t& SrcWaveDataOffset, uint32_t PartialLoadSampOffset,
                     uint32_t PartialLoadNumSamps, uint32_t DestSampRate, bool AlsoSaveWavFile,
                     bool ConvertTo16BitAndResampIfNecessary) {
    const fs::path wav = asWav(InFileStr);
    std::error_code ec;
    if (!fs::exists(wav, ec))
        return false;
    PSrcAudio.clear();
    std::unique_ptr<AudioFileStream> file;
    if (!ParseWavHeader(wav, PSrcWaveFormat, SrcAudioDataSizeBytes, SrcWaveFormatSize,
                        SrcWaveDataOffset, &file))
        return false;
    std::vector<uint8_t>& r = PSrcWaveFormat;
    if (!channelsFit(r))
        return false;
    int tag = get16(r, kTag);
    // An extensible PCM record becomes a plain 18-byte PCM record with cbSize 0. Extensible float
    // stays as it is but must be 32-bit, and any other sub-format is refused.
    if (tag == WU_WAVE_FORMAT_EXTENSIBLE) {
        tag = effectiveTag(r);
        if (tag == WU_WAVE_FORMAT_PCM) {
            set16(r, kTag, WU_WAVE_FORMAT_PCM);
            set16(r, kCbSize, 0);
            r.resize(18);
            SrcWaveFormatSize = 18;
        } else if (tag == WU_WAVE_FORMAT_IEEE_FLOAT) {
            if (get16(r, kBits) != 32)
                return false;
        } else if (tag != WU_WAVE_FORMAT_MPEGLAYER3) {
            return false;
        }
    }
    // MP3 data is reloaded by the compressed-file reader, the only path that uses the partial-load
    // arguments.
    if (tag == WU_WAVE_FORMAT_MPEGLAYER3) {
        file.reset();
        PSrcWaveFormat.clear();
        SrcAudioDataSizeBytes = 0;
        SrcWaveFormatSize = SrcWaveDataOffset = 0;
        if (!ReadWMAOrMP3ToMemory(wav, OutFileStr, PSrcAudio, PSrcWaveFormat, SrcAudioDataSizeBytes,
                                  SrcWaveFormatSize, PartialLoadSampOffset, PartialLoadNumSamps,
                                  DestSampRate, AlsoSaveWavFile))
            return false;
        // 28 is the canonical layout: a 12-byte RIFF header, an 8-byte fmt header and an 8-byte
        // data header around the record, so an 18-byte record gives offset 46.
        SrcWaveDataOffset = SrcWaveFormatSize + 28;
        return true;
    }
    if (tag != WU_WAVE_FORMAT_PCM && tag != WU_WAVE_FORMAT_IEEE_FLOAT)
        return false;
    int bits = get16(r, kBits);
    if (bits < 8)
        return false;
    // Rounds up to whole bytes, so 20 bits becomes 24; the record is updated to match.
    bits = (bits + 7) / 8 * 8;  // 12 bits live in 16-bit containers
    set16(r, kBits, uint32_t(bits));
    const int bps = bits / 8;
    // Floats are 32-bit; other widths are not float samples at all.
    if (bps > 4 || (tag == WU_WAVE_FORMAT_IEEE_FLOAT && bps != 4))
        return false;
    const int channels = get16(r, kChannels);
    const int64_t frameBytes = int64_t(bps) * channels;
    const int64_t available = std::max<int64_t>(0, file->size() - SrcWaveDataOffset);
    // Never more than the file holds, whatever the header says.
    int64_t frames = std::min<int64_t>(SrcAudioDataSizeBytes, available) / frameBytes;
    PSrcAudio.assign(size_t(frames * frameBytes), 0);
    file->seek(SrcWaveDataOffset);
    const int64_t got = file->read(PSrcAudio.data(), int64_t(PSrcAudio.size()));
    // A short read shrinks the buffer to the whole frames actually read.
    frames = got / frameBytes;
    PSrcAudio.resize(size_t(frames * frameBytes));
    SrcAudioDataSizeBytes = uint32_t(PSrcAudio.size());
    file.reset();
    if (!ConvertTo16BitAndResampIfNecessary)
        return true;

    // Each sample becomes two bytes. 8-bit samples are unsigned around 128: 0 maps to -1.0 and 255
    // to about 0.992. For 8-bit, the byte count passed on is recounted at four bytes per float.
    if (bits != 16) {
        std::vector<uint8_t> shorts(size_t(frames * channels * 2));
        int64_t bytes = int64_t(PSrcAudio.size());
        if (tag == WU_WAVE_FORMAT_IEEE_FLOAT) {
            FloatToShort(PSrcAudio.data(), shorts.data(), bytes);
            set16(r, kTag, WU_WAVE_FORMAT_PCM);
        } else if (bits == 8) {
            std::vector<float> f(PSrcAudio.size());
            for (size_t i = 0; i < f.size(); ++i)
                f[i] = float((int(PSrcAudio[i]) - 128) / 128.0);
            bytes = int64_t(f.size()) * 4;
            FloatToShort(f.data(), shorts.data(), bytes);
        } else if (bits == 24) {
            TwentyFourBitToShort(PSrcAudio.data(), shorts.data(), bytes);
        } else {
            LongToShort(PSrcAudio.data(), shorts.data(), bytes);
        }
        PSrcAudio = std::move(shorts);
        // The record is rewritten for 16-bit: 44,100 Hz stereo gives 176,400 bytes per second and
        // a block align of 4.
        set32(r, kAvgBytes, get32(r, kRate) * uint32_t(channels) * 2);
        set16(r, kBlockAlign, uint32_t(channels * 2));
        set16(r, kBits, 16);
        SrcAudioDataSizeBytes = uint32_t(PSrcAudio.size());
    }
    const uint32_t rate = get32(r, kRate);
    // Resampling runs only for a nonzero rate that differs from the source. If the resampler does
    // not return 1, the rate fields are left alone and the call still returns true.
    if (DestSampRate != 0 && DestSampRate != rate) {
        WAVEFORMATEX wfx{};
        std::memcpy(&wfx, r.data(), sizeof wfx);
        if (SC_ResampShortAudioInMemory(int32_t(rate), int32_t(DestSampRate), PSrcAudio, wfx,
                                        SrcAudioDataSizeBytes) == 1) {
            set32(r, kRate, wfx.nSamplesPerSec);
            set32(r, kAvgBytes, wfx.nAvgBytesPerSec);
        }
    }
    return true;
}
