/*
 * Implements the helper library's entry points on top of decodeAudioFile and encodeAudioFile.
 * Conversion to a compressed file decodes the whole source to interleaved float in memory and then
 * encodes it in one call. Conversion to PCM streams decoded blocks either into a WAV file or to a
 * host callback. Bit-rate lists are built once, on first request, by running each encoder's format
 * iteration while a file-scope pointer names the list that collects the offers. The probe shares
 * one MediaInfo instance behind a mutex and opens and closes the file for each query.
 */
#include "audio/media_library.h"

#include <MediaInfo/MediaInfo.h>
#include <ZenLib/Ztring.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>

#include "audio/audio_file_stream.h"
#include "audio/media_codec.h"

namespace fs = std::filesystem;

// ---------------------------------------------------------------- system and library

int32_t libtonekit_getWindowsVersion(bool& isServerVersion) {
    // The server flag is always cleared and the fixed code is returned, whatever the host.
    isServerVersion = false;
    return 100;
}

int32_t getWindowsVersion() {
    // A function-local static is initialised once, thread-safely by the language; later calls
    // return the cached value.
    static const int32_t version = [] {
        bool server = false;
        return libtonekit_getWindowsVersion(server);
    }();
    return version;
}

int32_t libtonekit_getLibraryVersion() {
    return 2;
}

intptr_t libtonekit_ACMgetMP3DriverHandle(int32_t) {
    return 0;
}

int32_t libtonekit_ACMiterateOutputFormatsMP3(int32_t, int32_t, ProcCallbackFormatSpecs) {
    return -1;
}

void libtonekit_uninitialize() {}

// ---------------------------------------------------------------- conversion

namespace {

// Maps a format tag to the codec layer's kind; any tag not listed, including PCM and float, yields
// false, which callers turn into −1.
bool kindOf(int32_t oType, EncodedKind& kind) {
    switch (oType) {
        case AUDIO_FORMAT_MPEGLAYER3:
            kind = EncodedKind::Mp3;
            return true;
        case AUDIO_FORMAT_WMAUDIO2:
        case AUDIO_FORMAT_WMAUDIO3:
        case AUDIO_FORMAT_WMAUDIO_LOSSLESS:
            kind = EncodedKind::Wma;
            return true;
        case AUDIO_FORMAT_MPEG_HEAAC:
            kind = EncodedKind::AacM4a;
            return true;
        default:
            return false;
    }
}

// Negative values clamp to 0, which keeps the source's value; any depth other than 8, 24 or 32
// becomes 16, and only 32 bits is asked for as float (3). For example, bits 20 gives 16-bit
// integer PCM.
PcmSpecs wantedSpecs(int32_t channels, int32_t bits, int32_t rate) {
    PcmSpecs s;
    s.channels = std::max(channels, 0);
    s.sampleRate = std::max(rate, 0);
    s.bitDepth = bits == 8 || bits == 24 || bits == 32 ? bits : 16;
    s.dataType = s.bitDepth == 32 ? 3 : 1;
    return s;
}

// Packs a delivered format into the callback header; for example 2 channels at 16 bits and 44,100
// Hz give blockAlign 4 and bytesPerSecond 176,400.
AudioStreamSpecs specsOf(const PcmSpecs& p) {
    AudioStreamSpecs s{};
    s.dataType = uint32_t(p.dataType);
    s.channels = uint32_t(p.channels);
    s.sampleRate = uint32_t(p.sampleRate);
    s.bitDepth = uint32_t(p.bitDepth);
    s.blockAlign = s.channels * s.bitDepth / 8;
    s.bytesPerSecond = s.blockAlign * s.sampleRate;
    return s;
}

}  // namespace

int32_t libtonekit_MFTconvertAudioFile(const fs::path& iURL, int32_t oType, int32_t oBitRate,
                                       const fs::path& oURL) {
    EncodedKind kind;
    if (!kindOf(oType, kind))
        return -1;
    std::vector<float> samples;
    PcmSpecs got;
    PcmSpecs wanted;
    // Float is requested so that the data callback can read the delivered bytes directly as
    // floats.
    wanted.dataType = 3;
    wanted.bitDepth = 32;
    int r = decodeAudioFile(
        iURL, wanted,
        [&](const DecodeInfo& info) {
            // The delivered format is kept for the encoder, and a source with more than two
            // channels is refused here.
            got = info.delivered;
            return got.channels <= 2;
        },
        [&](const uint8_t* data, size_t n) {
            const auto* f = reinterpret_cast<const float*>(data);
            // n / 4 floats are appended; a trailing partial float would be dropped.
            samples.insert(samples.end(), f, f + n / 4);
            return true;
        });
    if (r < 0)
        return r;
    // Frames are samples divided by channels; the max guards against a division by zero when no
    // format was delivered.
    r = encodeAudioFile(samples.data(), int64_t(samples.size()) / std::max(got.channels, 1),
                        got.channels, got.sampleRate, kind, oBitRate > 0 ? oBitRate : 128000, oURL);
    // A failed encode leaves no partial output; an error from the removal is ignored through the
    // error_code.
    if (r < 0) {
        std::error_code ec;
        fs::remove(oURL, ec);
    }
    // Positive results from the encoder collapse to 0.
    return std::min(r, 0);
}

int32_t libtonekit_MFTconvertAudioFileToPCM(const fs::path& iURL, const fs::path& oURL,
                                            int32_t oChannels, int32_t oBitDepth,
                                            int32_t oSampleRate) {
    std::unique_ptr<TWAVdescription> wav;
    std::unique_ptr<AudioFileStream> stream;
    int64_t bytes = 0;
    const int r = decodeAudioFile(
        iURL, wantedSpecs(oChannels, oBitDepth, oSampleRate),
        [&](const DecodeInfo& info) {
            const PcmSpecs& p = info.delivered;
            // The WAV header is written once the delivered format is known; the file is then
            // reopened read-write and positioned at its end so that the data follows the header.
            wav = TWAVdescription::create(oURL, p.dataType, p.channels, p.sampleRate, p.bitDepth,
                                          true);
            if (wav)
                stream = AudioFileStream::open(oURL, AudioFileStream::Mode::ReadWrite);
            if (stream)
                stream->seek(stream->size());
            // Returning false refuses the stream when the header or the reopen failed.
            return stream != nullptr;
        },
        [&](const uint8_t* data, size_t n) {
            // The running byte count feeds the header later; a short write, or a total reaching 64
            // bytes below the 32-bit size limit, is returned to the decoder as a refusal.
            bytes += int64_t(n);
            return stream->write(data, int64_t(n)) == int64_t(n) &&
                   bytes < int64_t(UINT32_MAX) - 64;
        });
    // No header means the format callback never ran or creation failed; the stream is closed
    // before the file is removed.
    if (r < 0 || !wav) {
        stream.reset();
        std::error_code ec;
        fs::remove(oURL, ec);
        return r < 0 ? r : -1;
    }
    // The data size is known only now, so it is set and all chunks are rewritten; a result below 2
    // counts as failure.
    wav->setDataBytes(bytes);
    return wav->writeAllChunks(stream.get(), true) >= 2 ? 0 : -1;
}

int32_t libtonekit_MFTconvertAudioFileToPCMwithCallback(const fs::path& iURL, int32_t oChannels,
                                                        int32_t oBitDepth, int32_t oSampleRate,
                                                        ProcReceiveAudioData hostCallback,
                                                        void* hostRefCon) {
    if (!hostCallback)
        return -1;
    const int r = decodeAudioFile(
        iURL, wantedSpecs(oChannels, oBitDepth, oSampleRate),
        [&](const DecodeInfo& info) {
            const AudioStreamSpecs specs = specsOf(info.delivered);
            // The host first receives the 24-byte specs; any nonzero reply refuses the stream.
            return hostCallback(hostRefCon, &specs, sizeof specs,
                                AUDIOCALLBACKFLAG_STREAM_INITIALIZE) == 0;
        },
        [&](const uint8_t* data, size_t n) {
            return hostCallback(hostRefCon, data, uint32_t(n), AUDIOCALLBACKFLAG_STREAM_DATA) == 0;
        });
    if (r < 0)
        return r;
    // The end notice is sent only after a successful decode; a nonzero reply turns the result into
    // −1.
    return hostCallback(hostRefCon, nullptr, 0, AUDIOCALLBACKFLAG_STREAM_FINALIZE) == 0 ? 0 : -1;
}

int32_t libtonekit_MFTiterateOutputFormats(int32_t oType, int32_t iChannels, int32_t iSampleRate,
                                           int32_t, ProcCallbackFormatSpecs callback) {
    EncodedKind kind;
    // Lossless has no bit rates to offer, so it fails like an unknown tag.
    if (!callback || !kindOf(oType, kind) || oType == AUDIO_FORMAT_WMAUDIO_LOSSLESS)
        return -1;
    static const std::vector<int32_t> mp3 = {64000, 96000, 128000, 160000, 192000, 256000, 320000};
    static const std::vector<int32_t> wma = {48000, 64000, 96000, 128000, 160000, 192000};
    static const std::vector<int32_t> aac = {64000, 96000, 128000, 160000, 192000, 256000};
    const auto& rates = kind == EncodedKind::Mp3 ? mp3 : kind == EncodedKind::Wma ? wma : aac;
    for (int32_t rate : rates) {
        // Each fixed rate is offered as a WAVEFORMATEX with nBlockAlign 1 and bytes per second of
        // rate / 8; for example 128,000 gives 16,000. The bit-depth argument is not used.
        WAVEFORMATEX w{};
        w.wFormatTag = uint16_t(oType);
        w.nChannels = uint16_t(iChannels);
        w.nSamplesPerSec = uint32_t(iSampleRate);
        w.nAvgBytesPerSec = uint32_t(rate / 8);
        w.nBlockAlign = 1;
        callback(&w, sizeof w);
    }
    return 0;
}

// ---------------------------------------------------------------- bit-rate lists

namespace {

// The lists are owned here until the program ends, so references handed out by getBitrateList stay
// valid.
std::vector<std::unique_ptr<TBitRateList>> gBitrateLists;
// Set only while one row is being filled in buildLists, and cleared afterwards, so an offer made
// outside that window is dropped.
TBitRateList* gActiveBitrateList = nullptr;
std::once_flag gListsBuilt;

void offerFormat(const void* fmtData, uint32_t fmtDataSize) {
    if (gActiveBitrateList)
        gActiveBitrateList->allocateFormatStruct(fmtData, fmtDataSize);
}

void buildLists() {
    struct Row {
        enumEncoderType encoder;
        int32_t tag, channels;
    };
    // The first row is the empty fallback that getBitrateList returns; rows whose iterator offers
    // nothing (lossless, and both ACM rows) stay empty and are never matched.
    const Row rows[] = {
        {eEncoderUNKNOWN, 0, 0}, {eEncoderMFT, 354, 1},  {eEncoderMFT, 354, 2},
        {eEncoderMFT, 355, 2},   {eEncoderMFT, 5648, 1}, {eEncoderMFT, 5648, 2},
        {eEncoderMFT, 85, 1},    {eEncoderMFT, 85, 2},   {eEncoderACM, 85, 1},
        {eEncoderACM, 85, 2},
    };
    for (const Row& row : rows) {
        auto list = std::make_unique<TBitRateList>();
        list->encoderType = row.encoder;
        list->wFormatTag = row.tag;
        list->nChannels = row.channels;
        // Every real list is built for 44,100 Hz only; the fallback keeps rate 0.
        list->nSamplesPerSec = row.encoder == eEncoderUNKNOWN ? 0 : 44100;
        gActiveBitrateList = list.get();
        if (row.encoder == eEncoderMFT)
            libtonekit_MFTiterateOutputFormats(row.tag, row.channels, 44100, 16, offerFormat);
        else if (row.encoder == eEncoderACM)
            libtonekit_ACMiterateOutputFormatsMP3(row.channels, 44100, offerFormat);
        gActiveBitrateList = nullptr;
        gBitrateLists.push_back(std::move(list));
    }
}

}  // namespace

void TBitRateList::allocateFormatStruct(const void* fmtData, uint32_t fmtDataSize) {
    Entry e{};
    // At most sizeof(WAVEFORMATEX) bytes are copied, and a shorter offer leaves the rest zero; the
    // text is bytes per second times 8, e.g. 16,000 gives "128000 bits/s".
    std::memcpy(&e.format, fmtData, std::min<size_t>(fmtDataSize, sizeof e.format));
    e.text = std::to_string(int64_t(e.format.nAvgBytesPerSec) * 8) + " bits/s";
    entries.push_back(e);
}

const WAVEFORMATEX* TBitRateList::pWFX(int index) const {
    return index >= 0 && size_t(index) < entries.size() ? &entries[size_t(index)].format : nullptr;
}

int64_t TBitRateList::bitRate(int index) const {
    const WAVEFORMATEX* w = pWFX(index);
    return w ? int64_t(w->nAvgBytesPerSec) * 8 : 0;
}

int64_t TBitRateList::selectedBitRate() const {
    // With the default idx of −1, or any index out of range, the result is −1.
    return pWFX(idx) ? bitRate(idx) : -1;
}

int TBitRateList::findHighestBitRateIdx() const {
    int best = -1;
    for (int i = 0; i < int(entries.size()); ++i)
        if (best < 0 || bitRate(i) > bitRate(best))
            best = i;
    return best;
}

int TBitRateList::findLowestBitRateIdx() const {
    int best = -1;
    for (int i = 0; i < int(entries.size()); ++i)
        if (best < 0 || bitRate(i) < bitRate(best))
            best = i;
    return best;
}

int TBitRateList::findBitRateIdx(int64_t wanted) const {
    if (entries.empty())
        return -1;
    // FIND_ANY is 0, so a request for 0 returns the first entry instead of searching for a rate of
    // 0.
    if (wanted == AUDIO_BITRATE_FIND_ANY)
        return 0;
    if (wanted == AUDIO_BITRATE_FIND_HIGHEST)
        return findHighestBitRateIdx();
    if (wanted == AUDIO_BITRATE_FIND_LOWEST)
        return findLowestBitRateIdx();
    for (int i = 0; i < int(entries.size()); ++i)
        if (bitRate(i) == wanted)
            return i;
    return -1;
}

TBitRateList& TBitRateList::getBitrateList(int32_t oType, int32_t iChannels, int32_t iSampleRate,
                                           int32_t, enumEncoderType preferredEncoder) {
    // call_once builds the lists once even when the first calls race.
    std::call_once(gListsBuilt, buildLists);
    // Only 44,100 Hz lists exist, so any other rate, channel count or tag gets the empty fallback;
    // the bit-depth argument is not used.
    for (auto& list : gBitrateLists)
        if ((preferredEncoder == eEncoderUNKNOWN || list->encoderType == preferredEncoder) &&
            list->wFormatTag == oType && list->nChannels == iChannels &&
            list->nSamplesPerSec == iSampleRate && !list->entries.empty())
            return *list;
    return *gBitrateLists.front();
}

// ---------------------------------------------------------------- the probe

namespace {

// One probe instance with internet look-ups off, made on first use.
MediaInfoLib::MediaInfo* getMediaInfoInstance() {
    // The instance is never deleted and lives until the program exits.
    static MediaInfoLib::MediaInfo* instance = [] {
        auto* mi = new MediaInfoLib::MediaInfo;
        mi->Option(__T("Internet"), __T("No"));
        return mi;
    }();
    return instance;
}

// A single lock serialises every query, since they share one instance and its open file.
std::mutex gProbeLock;

}  // namespace

std::string getMediaInfoString(const fs::path& filepath, const std::string& param,
                               bool audioStream) {
    std::lock_guard lock(gProbeLock);
    MediaInfoLib::MediaInfo* mi = getMediaInfoInstance();
    // An Open result of 0 means the file could not be read, which gives an empty answer.
    if (!mi || mi->Open(ZenLib::Ztring().From_UTF8(filepath.string())) == 0)
        return {};
    ZenLib::Ztring answer;
    if (param == "FULL_INFORM")
        answer = mi->Inform();
    else
        answer = mi->Get(audioStream ? MediaInfoLib::Stream_Audio : MediaInfoLib::Stream_Video, 0,
                         ZenLib::Ztring().From_UTF8(param), MediaInfoLib::Info_Text,
                         MediaInfoLib::Info_Name);
    // Closed before returning, so the next query starts from a fresh open.
    mi->Close();
    return answer.To_UTF8();
}
