/*
 * Turns MP3, WMA or any other file the shared decoder reads into 16-bit PCM, as a WAV file on
 * disk, in memory, or both, and turns plain PCM WAV files into WMA. TWMAReader probes the source
 * once in its constructor to learn its rate, channels and duration. Each ReadSamples overload then
 * decodes the whole file again, streaming the bytes to the destination. The free functions wrap
 * the reader and the writer, and the reading ones record each outcome in DecodeToWavErrNum and
 * DecodeToWavErrStr. TWMAWriter reads the WAV through TWAVdescription, accepts only 16-bit PCM
 * mono or stereo at a listed rate, and encodes it with the shared encoder.
 */
#include "audio/media_decoder.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <system_error>
#include <utility>

#include "audio/audio_description.h"
#include "audio/audio_file_stream.h"
#include "audio/media_codec.h"
#include "audio/stream_resampler.h"

namespace fs = std::filesystem;

// Outcome of the last decode: 0, or one of the negative codes that errorText knows.
// DecodeToWavErrStr holds the matching text.
int32_t DecodeToWavErrNum = 0;
std::string DecodeToWavErrStr;
// The in-memory reader turns this off for the length of its call, and the WMA writer sets it to
// the caller's choice; both put the old value back afterwards.
bool UseProgress2 = true;

namespace {

// The program's texts for the decoding outcomes.
std::string errorText(int32_t code) {
    // The file-error texts add strerror(errno) as errno stands when setOutcome runs. The default
    // case covers −2000, which comes from a failed allocation.
    switch (code) {
        case 0:
            return {};
        case -1000:
            return "Could not create the file decoder object.";
        case -1001:
            return "The file decoder does not recognize this file.";
        case -1002:
            return std::string("The destination file is locked. ") + std::strerror(errno);
        case -1003:
            return std::string("Could not write to the destination file. ") + std::strerror(errno);
        case -1004:
            return std::string("Could not write the destination file audio data. ") +
                   std::strerror(errno);
        case -1005:
            return "Could not decode the source file audio data.";
        default:
            return "Could not allocate memory for the decoded audio.";
    }
}

void setOutcome(int32_t code) {
    DecodeToWavErrNum = code;
    DecodeToWavErrStr = errorText(code);
}

std::string upperExtension(const fs::path& p) {
    std::string e = p.extension().string();
    for (char& c : e)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return e;
}

// For example, stereo at 44100 Hz gives nBlockAlign 4 and nAvgBytesPerSec 176400. Every field not
// set here stays zero.
WAVEFORMATEX pcm16(int channels, uint32_t rate) {
    WAVEFORMATEX w{};
    w.wFormatTag = 1;
    w.nChannels = uint16_t(channels);
    w.nSamplesPerSec = rate;
    w.wBitsPerSample = 16;
    w.nBlockAlign = uint16_t(channels * 2);
    w.nAvgBytesPerSec = rate * w.nBlockAlign;
    return w;
}

// The struct's raw bytes, sizeof WAVEFORMATEX long. This is the form kept in PReaderWaveFormat and
// handed to callers.
std::vector<uint8_t> formatBytes(const WAVEFORMATEX& w) {
    const auto* p = reinterpret_cast<const uint8_t*>(&w);
    return {p, p + sizeof w};
}

WAVEFORMATEX formatOf(const std::vector<uint8_t>& bytes) {
    WAVEFORMATEX w{};
    // Copies no more than the struct holds. A shorter vector leaves the remaining fields zero.
    std::memcpy(&w, bytes.data(), std::min(bytes.size(), sizeof w));
    return w;
}

// "RIFF", size, "WAVE", "fmt ", the format block, "data", size.
bool writeWavHeader(AudioFileStream& s, const std::vector<uint8_t>& format, uint32_t dataBytes) {
    const uint32_t formatSize = uint32_t(format.size());
    // Counts everything after the RIFF size field: "WAVE", "fmt ", its size, the format block,
    // "data" and its size. An 18-byte format with 1000 data bytes gives 1038.
    const uint32_t riffSize = dataBytes + formatSize + 20;
    std::vector<uint8_t> h;
    auto id = [&](const char* t) { h.insert(h.end(), t, t + 4); };
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            h.push_back(uint8_t(v >> (8 * i)));
    };
    id("RIFF");
    u32(riffSize);
    id("WAVE");
    id("fmt ");
    u32(formatSize);
    h.insert(h.end(), format.begin(), format.end());
    id("data");
    u32(dataBytes);
    // Seeking to 0 lets the same call first write a placeholder with size 0 and later rewrite the
    // header once the real size is known.
    s.seek(0);
    return s.write(h.data(), int64_t(h.size())) == int64_t(h.size());
}

// A file the program may overwrite: its read-only flag goes first.
void makeWritable(const fs::path& p) {
    // The error_code overloads mean a failure leaves the file as it is, without throwing.
    std::error_code ec;
    if (fs::exists(p, ec))
        fs::permissions(p, fs::perms::owner_write, fs::perm_options::add, ec);
}

}  // namespace

// ---------------------------------------------------------------- reader

TWMAReader::TWMAReader(const fs::path& InFileStr, const fs::path& OutFileStr) {
    std::error_code ec;
    // A source that is not a regular file returns before any member is set.
    if (!fs::is_regular_file(InFileStr, ec))
        return;
    SrcStr = InFileStr;
    DstStr = OutFileStr;
    // fReadyToGo is 2 while probing, 4 when the decoder cannot open the source, and 0 when ready.
    // Both ReadSamples overloads refuse anything but 0.
    fReadyToGo = 2;
    // The decoder's default output: 16-bit PCM at the source's rate and channels.
    DecodeInfo found;
    bool opened = false;
    // The probe's onStart copies the info and returns false. Decoding therefore stops before any
    // packet is read, and the error it returns is ignored here.
    decodeAudioFile(
        SrcStr, PcmSpecs{},
        [&](const DecodeInfo& info) {
            found = info;
            opened = true;
            return false;
        },
        [](const uint8_t*, size_t) { return true; });
    if (!opened) {
        fReadyToGo = 4;
        return;
    }
    ReaderSampRate = uint32_t(found.delivered.sampleRate);
    DurationFrames = found.durationFrames;
    // PcmSpecs{} asks for 16-bit integer PCM with the source's rate and channels, so the stored
    // format is always 16-bit PCM.
    PReaderWaveFormat = formatBytes(pcm16(found.delivered.channels, ReaderSampRate));
    fReadyToGo = 0;
}

uint16_t TWMAReader::blockAlign() const {
    return formatOf(PReaderWaveFormat).nBlockAlign;
}

int64_t TWMAReader::SampsTo100NSUnits(int64_t Samps) const {
    // For example, 44100 samples at 44100 Hz give 10,000,000 units, which is one second. A rate of
    // 0 gives 0.
    return ReaderSampRate ? std::llround(double(Samps) / ReaderSampRate * 1e7) : 0;
}

int64_t TWMAReader::SampsFrom100NSUnits(int64_t TimeIn100NSUnits) const {
    return std::llround(double(TimeIn100NSUnits) / 1e7 * ReaderSampRate);
}

int32_t TWMAReader::ReadSamples() {
    if (fReadyToGo != 0)
        return -1001;
    // Clears a read-only flag, so that Create can replace an existing file.
    makeWritable(DstStr);
    int32_t code = 0;
    {
        auto out = AudioFileStream::open(DstStr, AudioFileStream::Mode::Create);
        if (!out)
            return -1002;
        if (!writeWavHeader(*out, PReaderWaveFormat, 0))
            return -1003;
        dwConvertedNumBytes = 0;
        const int r = decodeAudioFile(
            SrcStr, PcmSpecs{}, [](const DecodeInfo&) { return true; },
            [&](const uint8_t* data, size_t n) {
                if (out->write(data, int64_t(n)) != int64_t(n)) {
                    HadFileWriteError = true;
                    return false;
                }
                dwConvertedNumBytes += uint32_t(n);
                return true;
            });
        // A write failure is reported ahead of a decoding error, because refusing the data also
        // makes decodeAudioFile return a negative code.
        code = HadFileWriteError ? -1004 : r < 0 ? -1005 : 0;
        if (code == 0 && !writeWavHeader(*out, PReaderWaveFormat, dwConvertedNumBytes))
            code = -1004;
    }
    std::error_code ec;
    // On any failure the partly written WAV is deleted.
    if (code != 0)
        fs::remove(DstStr, ec);
    return code;
}

int32_t TWMAReader::ReadSamples(std::vector<uint8_t>& audio, std::vector<uint8_t>& format,
                                uint32_t& dataSize, int32_t& formatSize,
                                uint32_t PartialLoadSampOffset, uint32_t PartialLoadNumSamps,
                                bool AlsoSaveWavFile) {
    audio.clear();
    format.clear();
    dataSize = 0;
    formatSize = 0;
    if (fReadyToGo != 0)
        return -1001;
    const bool partial = PartialLoadSampOffset != 0 || PartialLoadNumSamps != 0;
    // The WAV is saved only when loading starts at the beginning, since otherwise the file would
    // lack the head of the audio.
    const bool save = AlsoSaveWavFile && PartialLoadSampOffset == 0;
    const uint32_t align = blockAlign();
    std::unique_ptr<AudioFileStream> out;
    if (save) {
        makeWritable(DstStr);
        out = AudioFileStream::open(DstStr, AudioFileStream::Mode::Create);
        if (!out)
            return -1002;
        if (!writeWavHeader(*out, PReaderWaveFormat, 0))
            return -1003;
    }
    // Offset and count are given in frames and turned into bytes. For example, stereo 16-bit
    // (align 4) with offset 1000 and count 500 gives a skip of 4000 bytes and wants 2000.
    const uint64_t wanted = uint64_t(PartialLoadNumSamps) * align;
    const uint64_t skip = uint64_t(PartialLoadSampOffset) * align;
    uint64_t seen = 0;
    int32_t code = 0;
    try {
        // Three minutes, or the stated duration and two seconds more.
        const uint64_t expected = DurationFrames > 0
                                      ? uint64_t(DurationFrames + 2 * ReaderSampRate) * align
                                      : uint64_t(180) * ReaderSampRate * align;
        audio.reserve(size_t(partial ? wanted : expected));
        const int r = decodeAudioFile(
            SrcStr, PcmSpecs{}, [](const DecodeInfo&) { return true; },
            [&](const uint8_t* data, size_t n) {
                if (save && out->write(data, int64_t(n)) != int64_t(n)) {
                    HadFileWriteError = true;
                    return false;
                }
                if (!partial) {
                    audio.insert(audio.end(), data, data + n);
                    return true;
                }
                // From the exact frame of the offset on, until the count is full.
                const uint64_t begin = std::max(seen, skip),
                               end = std::min(seen + n, skip + wanted);
                if (end > begin)
                    audio.insert(audio.end(), data + (begin - seen), data + (end - seen));
                seen += n;
                // Decoding stops once the count is filled, unless the WAV still needs the rest of
                // the file.
                return save || audio.size() < wanted;
            });
        const bool filled = partial && audio.size() >= wanted;
        // Stopping early makes decodeAudioFile return a negative code, so that code is accepted
        // when the requested range was filled.
        code = HadFileWriteError ? -1004 : (r < 0 && !filled) ? -1005 : 0;
    } catch (const std::bad_alloc&) {
        // Covers a failed reserve or insert for a very large file.
        code = -2000;
    }
    if (save) {
        if (code == 0)
            writeWavHeader(*out, PReaderWaveFormat, uint32_t(audio.size()));
        out.reset();
        std::error_code ec;
        // Only write and decode failures delete the file. After an allocation failure it is left
        // in place.
        if (code == -1004 || code == -1005)
            fs::remove(DstStr, ec);
    }
    if (code != 0) {
        audio.clear();
        return code;
    }
    audio.shrink_to_fit();
    dataSize = uint32_t(audio.size());
    format = PReaderWaveFormat;
    formatSize = int32_t(format.size());
    return 0;
}

bool ConvertWMAOrMP3ToWav(const fs::path& InFileStr, const fs::path& OutFileStr) {
    TWMAReader reader(InFileStr, OutFileStr);
    setOutcome(reader.fReadyToGo == 0 ? reader.ReadSamples() : -1001);
    return DecodeToWavErrNum == 0;
}

bool ReadWMAOrMP3ToMemory(const fs::path& InFileStr, const fs::path& OutFileStr,
                          std::vector<uint8_t>& PSrcAudio, std::vector<uint8_t>& PSrcWaveFormat,
                          uint32_t& SrcAudioDataSizeBytes, int32_t& SrcWaveFormatSize,
                          uint32_t PartialLoadSampOffset, uint32_t PartialLoadNumSamps,
                          uint32_t DestSampRate, bool AlsoSaveWavFile) {
    // Restore's destructor puts the old value back on every return path.
    const bool progress = std::exchange(UseProgress2, false);
    struct Restore {
        bool value;
        ~Restore() { UseProgress2 = value; }
    } restore{progress};
    // An offset without a count is rejected.
    if (PartialLoadSampOffset != 0 && PartialLoadNumSamps == 0)
        return false;
    std::error_code ec;
    fs::path source = InFileStr;
    // A name with no extension is tried as .wma first, then as .mp3.
    if (upperExtension(source).empty()) {
        fs::path wma = source, mp3 = source;
        wma += ".wma";
        mp3 += ".mp3";
        if (fs::is_regular_file(wma, ec))
            source = wma;
        else if (fs::is_regular_file(mp3, ec))
            source = mp3;
        else
            return false;
    } else if (!fs::is_regular_file(source, ec)) {
        return false;
    }
    fs::path out = OutFileStr;
    out.replace_extension(".wav");
    bool save = AlsoSaveWavFile;
    // Saving is skipped when the WAV's time is not older than the source's.
    if (save && fs::is_regular_file(out, ec) &&
        fs::last_write_time(out, ec) >= fs::last_write_time(source, ec))
        save = false;  // an up-to-date WAV is already there

    TWMAReader reader(source, out);
    if (reader.fReadyToGo != 0) {
        setOutcome(-1001);
        return false;
    }
    setOutcome(reader.ReadSamples(PSrcAudio, PSrcWaveFormat, SrcAudioDataSizeBytes,
                                  SrcWaveFormatSize, PartialLoadSampOffset, PartialLoadNumSamps,
                                  save));
    if (DecodeToWavErrNum != 0)
        return false;

    WAVEFORMATEX wfx = formatOf(PSrcWaveFormat);
    const int channels = wfx.nChannels;
    // The first of the first 1152 frames in which any channel reaches a magnitude of 32 becomes
    // the start. For example, if stereo frame 576 is the first loud one, 2304 bytes are erased. If
    // no frame is loud, nothing is trimmed.
    if (upperExtension(source) == ".MP3") {
        if (channels != 1 && channels != 2)
            return true;
        // The encoder's near-silent lead-in, within the first 1,152 frames.
        const size_t frameBytes = size_t(channels) * 2;
        const size_t frames = std::min<size_t>(1152, PSrcAudio.size() / frameBytes);
        for (size_t f = 0; f < frames; ++f) {
            bool loud = false;
            for (int c = 0; c < channels; ++c) {
                int16_t s;
                std::memcpy(&s, &PSrcAudio[f * frameBytes + size_t(c) * 2], 2);
                loud = loud || std::abs(int(s)) >= 32;
            }
            if (loud) {
                PSrcAudio.erase(PSrcAudio.begin(), PSrcAudio.begin() + long(f * frameBytes));
                SrcAudioDataSizeBytes = uint32_t(PSrcAudio.size());
                break;
            }
        }
    }
    // The resampler updates wfx and the data size in place, and the format bytes are then rebuilt
    // from wfx.
    if (DestSampRate != 0 && DestSampRate != wfx.nSamplesPerSec) {
        SC_ResampShortAudioInMemory(int32_t(wfx.nSamplesPerSec), int32_t(DestSampRate), PSrcAudio,
                                    wfx, SrcAudioDataSizeBytes);
        PSrcWaveFormat = formatBytes(wfx);
    }
    return true;
}

// ---------------------------------------------------------------- writer

namespace {

// The nine presets by quality index: bit rate (the encoder keeps the source's channels).
constexpr int64_t kWmaBitRates[9] = {128000, 6000,  28800, 28800, 32000,
                                     48000,  64000, 96000, 128000};

}  // namespace

TWMAWriter::TWMAWriter(const fs::path& InFileStr, const fs::path& OutFileStr, int quality,
                       const std::string& TitleMeta, const std::string& AuthorMeta,
                       const std::string& DescriptionMeta, const std::string& CopyrightMeta)
    : TitleStr(TitleMeta),
      AuthorStr(AuthorMeta),
      DescriptionStr(DescriptionMeta),
      CopyrightStr(CopyrightMeta),
      quality_(std::clamp(quality, 0, 8)) {
    std::error_code ec;
    if (!fs::is_regular_file(InFileStr, ec))
        return;
    SrcStr = InFileStr;
    OutStr = OutFileStr;
    // fReadyToGo is 2 until the WAV is parsed, 5 when its format does not match, and 0 when ready.
    fReadyToGo = 2;
    auto wav = TWAVdescription::create(SrcStr);
    if (!wav || !wav->audioDefined())
        return;
    channels_ = wav->channels();
    rate_ = wav->sampleRate();
    bits_ = wav->bitDepth();
    tag_ = wav->dataType();
    // For example, stereo 16-bit at 44100 Hz expects a block align of 4 and 176400 bytes per
    // second. If the header states other values, tag_ becomes 0, so MatchFormat fails.
    nBlockAlign = channels_ * bits_ / 8;
    nAvgBytesPerSec = rate_ * nBlockAlign;
    if (int64_t(wav->fmt_Chunk->pblockalign()) != nBlockAlign ||
        int64_t(wav->fmt_Chunk->pbytespersecond()) != nAvgBytesPerSec)
        tag_ = 0;  // not an exact PCM format
    fReadyToGo = 5;
    if (MatchFormat() == 0)
        fReadyToGo = 0;
    // Any existing output is removed, whether or not the writer is ready.
    if (fs::exists(OutStr, ec)) {
        makeWritable(OutStr);
        fs::remove(OutStr, ec);
    }
}

int32_t TWMAWriter::MatchFormat() const {
    static const int kRates[] = {8000, 11025, 16000, 22050, 32000, 44100, 48000};
    const bool rateOk = std::find(std::begin(kRates), std::end(kRates), rate_) != std::end(kRates);
    // Returns 0 only for integer PCM (tag 1) with 16 bits, one or two channels, and a rate in
    // kRates.
    return tag_ == 1 && bits_ == 16 && (channels_ == 1 || channels_ == 2) && rateOk ? 0 : -1;
}

int32_t TWMAWriter::WriteSamples() {
    auto wav = TWAVdescription::create(SrcStr);
    if (!wav)
        return -1;
    std::vector<float> samples;
    int64_t from = 0, to = -1, size = 0;
    int channels = 0;
    // A file with no frames skips reading and encodes an empty sample vector.
    if (wav->totalFrames() > 0 && !wav->getAudioData(from, to, samples, size, channels))
        return -1;
    const std::map<std::string, std::string> metadata = {
        {"author", AuthorStr},      {"title", TitleStr},      {"copyright", CopyrightStr},
        {"WM/Composer", AuthorStr}, {"WM/Writer", AuthorStr}, {"comment", DescriptionStr},
    };
    const int r =
        encodeAudioFile(samples.data(), int64_t(samples.size()) / std::max(channels_, 1), channels_,
                        rate_, EncodedKind::Wma, kWmaBitRates[quality_], OutStr, metadata);
    // A failed encode removes the partial output.
    if (r < 0) {
        std::error_code ec;
        fs::remove(OutStr, ec);
    }
    return r;
}

bool ConvertWavToWMA(const fs::path& InFileStr, const fs::path& OutFileStr, int Quality,
                     bool ShowProgressDlg, const std::string& TitleMeta,
                     const std::string& AuthorMeta, const std::string& DescriptionMeta,
                     const std::string& CopyrightMeta) {
    const bool progress = std::exchange(UseProgress2, ShowProgressDlg);
    TWMAWriter writer(InFileStr, OutFileStr, Quality, TitleMeta, AuthorMeta, DescriptionMeta,
                      CopyrightMeta);
    // WriteSamples runs only when the constructor left the writer ready.
    const bool ok = writer.fReadyToGo == 0 && writer.WriteSamples() >= 0;
    UseProgress2 = progress;
    return ok;
}
